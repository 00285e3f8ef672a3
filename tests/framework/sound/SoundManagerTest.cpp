#include "SoundTestSupport.h"

#include "CAdpcmMusic.h"
#include "CIPhoneSoundEngine.h"
#include "CMSWavStreamedSound.h"
#include "CSoundManager.h"
#include "Device.h"
#include "IGame.h"
#include "IMusic.h"
#include "ISound.h"
#include "ISoundPackDef.h"
#include "CMediaPlayerStateGetter.h"
#include "host/AudioSession.h"
#include "host/Clock.h"
#include "host/DeviceFacts.h"
#include "host/Folders.h"
#include "host/MusicPlayer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

using namespace sound_test;

namespace
{
enum SoundId
{
    STREAM = 0,  // ADPCM stream, group 0
    WAV = 1,     // WAV decoded whole, group 1
    NOTHING = 2, // placeholder
    UNKNOWN = 3, // a kind the manager does not know
    SOUND_COUNT = 4
};

enum MusicIndex
{
    MUSIC_A = 0,
    MUSIC_B = 1,
    MUSIC_UNKNOWN = 2,
    MUSIC_COUNT = 3
};

class TestPack : public ISoundPackDef
{
public:
    explicit TestPack(const test_support::TempFolder& folder)
        : m_stream(folder.path("stream.msadpcm")), m_wav(folder.path("effect.wav")), m_musicA(folder.path("a.msadpcm")),
          m_musicB(folder.path("b.msadpcm"))
    {
    }

    unsigned int GetSoundCount() override { return SOUND_COUNT; }
    unsigned int GetMusicCount() override { return MUSIC_COUNT; }
    const char* GetSoundFileName(unsigned int id) override
    {
        static const char* const other[] = {nullptr, nullptr, "sound/none.mpc", "sound/odd.kind"};
        return id == STREAM ? m_stream.c_str() : id == WAV ? m_wav.c_str() : other[id];
    }
    const char* GetMusicFileName(unsigned int index) override
    {
        return index == MUSIC_A ? m_musicA.c_str() : index == MUSIC_B ? m_musicB.c_str() : "music/odd.kind";
    }
    int GetSoundType(unsigned int id) override
    {
        static const int types[] = {3, 0, 2, 9};
        return types[id];
    }
    int GetMusicType(unsigned int index) override { return index == MUSIC_UNKNOWN ? 5 : 1; }
    int GetSoundGroup(unsigned int id) override { return id == WAV ? 1 : 0; }
    int GetSoundGroupCount() override { return 2; }

    std::string m_stream, m_wav, m_musicA, m_musicB;
};

std::string Float(float v)
{
    irr::u32 bits = 0;
    std::memcpy(&bits, &v, 4);
    return Le32(bits);
}

float GainOf(ALuint source)
{
    ALfloat gain = -1.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
}

// The device's own music player, shared with the music application.
host::MusicPlayer& DevicePlayer()
{
    return host::MusicPlayer::device();
}

void PlayOnTheDevicePlayer()
{
    DevicePlayer().setQueue({7});
    DevicePlayer().play();
}

ALuint MusicSource(CSoundManager& m)
{
    CAdpcmMusic* music = dynamic_cast<CAdpcmMusic*>(m.GetMusic());
    return music ? music->GetStream()->GetSource() : 0;
}

class SoundManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_content = new test_support::TempFolder();
        TestPack pack(*s_content);
        MakeAdpcmFile(pack.m_stream, 44100, 2, "0.3 sine 440 sine 660", false);
        MakePcmFile(pack.m_wav, 44100, 2, 16, "0.2 sine 300");
        MakeAdpcmFile(pack.m_musicA, 22050, 1, "1 sine 220", true);
        MakeAdpcmFile(pack.m_musicB, 22050, 1, "1 sine 330", true);
    }

    static void TearDownTestSuite()
    {
        delete s_content;
        s_content = nullptr;
    }

    void SetUp() override
    {
        host::Folders::setDocuments(m_documents.root());
        host::Clock::useVirtual(50000000);
        host::AudioSession::clear();
        UseLoopback();
        DevicePlayer().reset();
        host::DeviceFacts::setOSVersion("3.1.3"); // a device with a music player
        Device::s_instance = new Device();
    }

    void TearDown() override
    {
        m_manager.reset();
        delete Device::s_instance;
        DevicePlayer().reset();
        host::DeviceFacts::reset();
        host::Clock::useMonotonic();
        host::Folders::setDocuments("");
    }

    CSoundManager& Start()
    {
        m_manager.reset(new CSoundManager());
        m_manager->Init(&m_pack);
        return *m_manager;
    }

    std::string SettingsPath() const { return m_documents.path("_sound.cfg"); }

    //! A game frame: the manager's update, then a frame's worth of mixing. The device player's
    //! state reader that the update may have started is waited for, so that the next poll sees
    //! what it read.
    void Frame(unsigned int ms = 33)
    {
        host::Clock::advanceMicros(ms * 1000ull);
        m_manager->OnUpdate(ms);
        Render(m_manager->GetSoundEngine()->GetDevice(), ms * 441 / 10);
        if (CMediaPlayerStateGetter* reader = m_manager->GetDevicePlayerStateGetter())
            while (reader->IsGetting())
                std::this_thread::yield();
    }

    static test_support::TempFolder* s_content;
    test_support::TempFolder m_documents;
    TestPack m_pack{*s_content};
    std::unique_ptr<CSoundManager> m_manager;
};

test_support::TempFolder* SoundManagerTest::s_content = nullptr;

const std::string kDefaults = std::string("\x01\x01", 2) + Float(1.0f) + Float(1.0f) + Float(1.0f) + Float(1.0f);

TEST_F(SoundManagerTest, FirstRunWritesTheDefaultSettings)
{
    CSoundManager& m = Start();
    EXPECT_EQ(test_support::readBytes(SettingsPath()), kDefaults);
    EXPECT_TRUE(m.IsSoundEnabled());
    EXPECT_TRUE(m.IsMusicEnabled());
    EXPECT_EQ(m.GetSoundGroupVolume(1), 1.0f);
    // The engine took the audio session: ambient and active.
    EXPECT_EQ(host::AudioSession::details("category"), std::vector<std::string>{"ambi"});
    EXPECT_TRUE(host::AudioSession::isActive());
    EXPECT_TRUE(host::AudioSession::details("other-audio").empty());
}

TEST_F(SoundManagerTest, SavedSettingsAreReadAndChangesWrittenAtTheEndOfTheFrame)
{
    test_support::writeBytes(SettingsPath(),
                             std::string("\x00\x00", 2) + Float(0.25f) + Float(0.5f) + Float(0.75f) + Float(0.125f));
    CSoundManager& m = Start();
    EXPECT_FALSE(m.IsSoundEnabled());
    EXPECT_FALSE(m.IsMusicEnabled());
    EXPECT_EQ(m.GetMasterSoundVolume(), 0.25f);
    EXPECT_EQ(m.GetMasterMusicVolume(), 0.5f);
    EXPECT_EQ(m.GetSoundGroupVolume(0), 0.75f);
    EXPECT_EQ(m.GetSoundGroupVolume(1), 0.125f);
    // With music off, the engine asked whether other audio plays.
    EXPECT_EQ(host::AudioSession::details("other-audio"), std::vector<std::string>{"no"});

    // Setting what is already there changes nothing and writes nothing.
    std::remove(SettingsPath().c_str());
    m.SetMasterSoundVolume(0.25f);
    m.SetSoundEnabled(false);
    m.SetSoundGroupVolume(1, 0.125f);
    Frame();
    EXPECT_EQ(test_support::readBytes(SettingsPath()), "");

    m.SetSoundEnabled(true);
    m.SetMusicEnabled(true);
    m.SetMasterMusicVolume(0.9f);
    m.SetSoundGroupVolume(0, 0.3f);
    EXPECT_EQ(test_support::readBytes(SettingsPath()), "");
    Frame();
    EXPECT_EQ(test_support::readBytes(SettingsPath()),
              std::string("\x01\x01", 2) + Float(0.25f) + Float(0.9f) + Float(0.3f) + Float(0.125f));
}

TEST_F(SoundManagerTest, ShortOrDamagedSettingsKeepSaneValues)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool soundEnabled;
        float masterSound, masterMusic, group1;
    } cases[] = {
        {"short", std::string("\x00\x01", 2) + Float(0.5f), false, 0.5f, 1.0f, 1.0f},
        {"odd flag, NaN, negative",
         std::string("\x07\x01", 2) + Float(NAN) + Float(-2.0f) + Float(0.5f) + Float(INFINITY), true, 1.0f, 0.0f,
         1.0f},
        {"longer", kDefaults + "extra bytes", true, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        test_support::writeBytes(SettingsPath(), c.bytes);
        CSoundManager& m = Start();
        EXPECT_EQ(m.IsSoundEnabled(), c.soundEnabled);
        EXPECT_EQ(m.GetMasterSoundVolume(), c.masterSound);
        EXPECT_EQ(m.GetMasterMusicVolume(), c.masterMusic);
        EXPECT_EQ(m.GetSoundGroupVolume(1), c.group1);
        m_manager.reset();
    }
}

TEST_F(SoundManagerTest, GroupsOutsideTheRangeAreIgnored)
{
    CSoundManager& m = Start();
    for (const int group : {-1, 2})
    {
        m.SetSoundGroupVolume(group, 0.5f);
        EXPECT_EQ(m.GetSoundGroupVolume(group), 0.0f);
    }
    Frame();
    EXPECT_EQ(test_support::readBytes(SettingsPath()), kDefaults);
}

// An effect's gain is master sound × group × own volume; a music's own volume is the master music
// volume, so it is heard at its square, and 0 while the device's player has the music.
TEST_F(SoundManagerTest, GainsFollowTheVolumes)
{
    CSoundManager& m = Start();
    Frame(); // the music source settles: the device player is stopped
    ASSERT_EQ(m.GetMusicSource(), MUSICSOURCE_GAME);
    m.SetSoundNeeded(WAV, true);
    m.RefreshSounds();
    ISound* wav = m.GetSound(WAV);
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->GetGroup(), 1);
    m.SetMasterSoundVolume(0.8f);
    m.SetSoundGroupVolume(1, 0.5f);
    m.SetSoundVolume(WAV, 0.5f);
    EXPECT_FLOAT_EQ(GainOf(wav->GetSource()), 0.2f);

    m.SetMasterMusicVolume(0.8f);
    m.PlayMusic(MUSIC_A, true);
    ASSERT_NE(m.GetMusic(), nullptr);
    Frame();
    const ALuint music = MusicSource(m);
    EXPECT_FLOAT_EQ(GainOf(music), 0.64f);
    m.SetMusicSource(MUSICSOURCE_DEVICE_PLAYER);
    EXPECT_FLOAT_EQ(GainOf(music), 0.0f);
    EXPECT_EQ(m.GetMusicStatus(), 0); // still running, silently
    m.SetMusicSource(MUSICSOURCE_GAME);
    EXPECT_FLOAT_EQ(GainOf(music), 0.64f);
}

TEST_F(SoundManagerTest, MusicSourceFollowsTheDevicePlayer)
{
    CSoundManager& m = Start();
    EXPECT_EQ(m.GetMusicSource(), MUSICSOURCE_DEVICE_PLAYER); // the device has a music player
    m.SetMasterMusicVolume(0.5f);
    m.PlayMusic(MUSIC_A, true);
    // The constructor's first poll time lies 4 s ahead, so the first query polls at once.
    Frame();
    EXPECT_EQ(m.GetMusicSource(), MUSICSOURCE_GAME);
    EXPECT_FLOAT_EQ(GainOf(MusicSource(m)), 0.25f);

    // A poll sees the state read in the background after the poll before it.
    PlayOnTheDevicePlayer();
    Frame(500); // polled at most once a second
    Frame(600); // reads "playing" for the next poll
    EXPECT_EQ(m.GetMusicSource(), MUSICSOURCE_GAME);
    Frame(1100);
    EXPECT_EQ(m.GetMusicSource(), MUSICSOURCE_DEVICE_PLAYER);
    EXPECT_FLOAT_EQ(GainOf(MusicSource(m)), 0.0f);
    EXPECT_EQ(m.GetMusicStatus(), 0);

    DevicePlayer().pause(); // paused still counts as playing
    Frame(1100);
    Frame(1100);
    EXPECT_EQ(m.GetMusicSource(), MUSICSOURCE_DEVICE_PLAYER);
    DevicePlayer().stop();
    Frame(1100);
    Frame(1100);
    EXPECT_EQ(m.GetMusicSource(), MUSICSOURCE_GAME);
    EXPECT_FLOAT_EQ(GainOf(MusicSource(m)), 0.25f);

    m.SetMusicSource(MUSICSOURCE_NONE); // decided again on the next frame
    Frame();
    EXPECT_EQ(m.GetMusicSource(), MUSICSOURCE_GAME);
}

// Only a device whose OS has a music player (3.0 and later) hands that player the music: the
// engine stops the player for the game's music, and the manager follows the player's state.
TEST_F(SoundManagerTest, TheDevicePlayerExistsFromOS3On)
{
    const struct
    {
        const char* os;
        bool hasPlayer;
    } cases[] = {{"2.2", false}, {"2.99", false}, {"3.0", true}, {"4.1", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.os);
        host::DeviceFacts::setOSVersion(c.os);
        PlayOnTheDevicePlayer();
        CSoundManager& m = Start();
        EXPECT_EQ(DevicePlayer().state(), c.hasPlayer ? host::PlaybackState::Stopped : host::PlaybackState::Playing);
        EXPECT_EQ(m.GetMusicSource(), c.hasPlayer ? MUSICSOURCE_DEVICE_PLAYER : MUSICSOURCE_GAME);

        PlayOnTheDevicePlayer();
        for (int i = 0; i < 3; ++i)
            Frame(1100);
        EXPECT_EQ(m.GetMusicSource(), c.hasPlayer ? MUSICSOURCE_DEVICE_PLAYER : MUSICSOURCE_GAME);
        EXPECT_EQ(m.GetDevicePlayerStateGetter() != nullptr, c.hasPlayer) << "the player is only asked when it exists";

        m_manager.reset();
        delete Device::s_instance;
        Device::s_instance = new Device();
        DevicePlayer().reset();
    }
}

TEST_F(SoundManagerTest, RefreshLoadsWhatIsNeededAndReleasesTheRest)
{
    CSoundManager& m = Start();
    for (unsigned int id = 0; id < SOUND_COUNT; ++id)
        m.SetSoundNeeded(id, true);
    m.RefreshSounds();
    EXPECT_EQ(m.GetSoundStatus(STREAM), 2);
    EXPECT_EQ(m.GetSoundStatus(WAV), 2);
    EXPECT_EQ(m.GetSoundStatus(NOTHING), 2);
    EXPECT_EQ(m.GetSoundStatus(UNKNOWN), CSoundManager::SOUND_NOT_LOADED);
    EXPECT_FLOAT_EQ(m.GetAudioLength(WAV), 0.2f);
    EXPECT_FLOAT_EQ(m.GetAudioLength(STREAM), 13635.0f / 44100.0f); // 27 blocks of 505 frames
    ISound* stream = m.GetSound(STREAM);
    m.RefreshSounds(); // already loaded: the same objects
    EXPECT_EQ(m.GetSound(STREAM), stream);

    m.SetSoundNeeded(STREAM, false);
    m.SetSoundNeeded(WAV, false);
    m.RefreshSounds();
    EXPECT_EQ(m.GetSoundStatus(STREAM), CSoundManager::SOUND_NOT_LOADED);
    EXPECT_EQ(m.GetSoundStatus(WAV), CSoundManager::SOUND_NOT_LOADED);
    EXPECT_EQ(m.GetAudioLength(WAV), 0.0f);
    EXPECT_EQ(IReleaseable::s_releaseables.size(), 2u);
    Frame();
    EXPECT_TRUE(IReleaseable::s_releaseables.empty());

    // Ids past the pack's count are left alone.
    m.SetSoundNeeded(SOUND_COUNT + 5, true);
    m.PlaySound(SOUND_COUNT + 5, false);
    EXPECT_EQ(m.GetSoundStatus(SOUND_COUNT + 5), CSoundManager::SOUND_NOT_LOADED);
}

TEST_F(SoundManagerTest, PlaySoundOnlyWhileSoundIsEnabled)
{
    CSoundManager& m = Start();
    m.SetSoundNeeded(STREAM, true);
    m.RefreshSounds();
    m.SetSoundEnabled(false);
    m.PlaySound(STREAM, false);
    EXPECT_EQ(m.GetSoundStatus(STREAM), 2);
    m.SetSoundEnabled(true);
    m.PlaySound(STREAM, false);
    EXPECT_EQ(m.GetSoundStatus(STREAM), 0);
}

// A released stream is stopped (muted, state 3), lives on in the release list while its source
// plays out, and is deleted by the first release pass after it reports state 2.
TEST_F(SoundManagerTest, StopThenReleaseGoesThroughStoppingToDeletion)
{
    CSoundManager& m = Start();
    m.SetSoundNeeded(STREAM, true);
    m.RefreshSounds();
    m.PlaySound(STREAM, true);
    Frame();
    Frame();
    ISound* stream = m.GetSound(STREAM);
    m.ReleaseSound(STREAM);
    EXPECT_EQ(m.GetSoundStatus(STREAM), CSoundManager::SOUND_NOT_LOADED);
    ASSERT_EQ(IReleaseable::s_releaseables.size(), 1u);
    EXPECT_EQ(IReleaseable::s_releaseables[0], stream);
    EXPECT_EQ(stream->GetState(), 3);
    int frames = 0;
    while (!IReleaseable::s_releaseables.empty() && frames < 30)
    {
        EXPECT_EQ(stream->GetState(), 3);
        Frame();
        ++frames;
    }
    EXPECT_TRUE(IReleaseable::s_releaseables.empty());
    EXPECT_GT(frames, 1);
}

TEST_F(SoundManagerTest, QueuedSoundPlaysAfterItsDelayAndIsReleased)
{
    CSoundManager& m = Start();
    m.QueueSound(STREAM, 200, false, true);
    EXPECT_TRUE(m.IsAnySoundQueued());
    EXPECT_EQ(m.GetSoundStatus(STREAM), 2); // loaded when queued
    Frame(100);
    EXPECT_EQ(m.GetSoundStatus(STREAM), 2);
    Frame(99);
    EXPECT_EQ(m.GetSoundStatus(STREAM), 2);
    Frame(1); // 200 ms counted off
    EXPECT_EQ(m.GetSoundStatus(STREAM), 0);
    int frames = 0;
    while (m.IsAnySoundQueued() && frames < 60)
    {
        Frame();
        ++frames;
    }
    // Removed on the frame after its stream reported state 2, which released the sound.
    EXPECT_FALSE(m.IsAnySoundQueued());
    EXPECT_GT(frames, 5);
    EXPECT_EQ(m.GetSoundStatus(STREAM), CSoundManager::SOUND_NOT_LOADED);

    // Not managed, delay 0: triggered on the first frame, removed on the next; the sound stays.
    m.SetSoundNeeded(WAV, true);
    m.RefreshSounds();
    m.QueueSound(WAV, 0, false, false);
    Frame(1);
    EXPECT_EQ(m.GetSoundStatus(WAV), 0);
    EXPECT_TRUE(m.IsAnySoundQueued());
    Frame(1);
    EXPECT_FALSE(m.IsAnySoundQueued());
    EXPECT_EQ(m.GetSoundStatus(WAV), 0);

    // A managed sound that cannot load counts as finished.
    m.QueueSound(UNKNOWN, 0, false, true);
    Frame(1);
    Frame(1);
    EXPECT_FALSE(m.IsAnySoundQueued());
}

TEST_F(SoundManagerTest, PlayMusicLoadsOnlyAnotherTrack)
{
    CSoundManager& m = Start();
    m.PlayMusic(MUSIC_A, true);
    IMusic* a = m.GetMusic();
    ASSERT_NE(a, nullptr);
    m.PlayMusic(MUSIC_A, true);
    EXPECT_EQ(m.GetMusic(), a);
    EXPECT_TRUE(IReleaseable::s_releaseables.empty());
    m.PlayMusic(MUSIC_B, false);
    EXPECT_NE(m.GetMusic(), a);
    ASSERT_EQ(IReleaseable::s_releaseables.size(), 1u);
    EXPECT_EQ(IReleaseable::s_releaseables[0], a);
    EXPECT_EQ(m.GetMusicStatus(), 0);

    // A kind the manager does not know leaves the slot empty, and RefreshSounds does not retry.
    m.SetCurrentMusic(MUSIC_UNKNOWN);
    m.RefreshSounds();
    EXPECT_EQ(m.GetMusic(), nullptr);
    EXPECT_EQ(m.GetMusicStatus(), CSoundManager::SOUND_NOT_LOADED);
    m.RefreshSounds();
    EXPECT_EQ(m.GetMusic(), nullptr);
}

TEST_F(SoundManagerTest, InterruptionPausesAndResumeGivesTheSessionBack)
{
    CSoundManager& m = Start();
    m.SetSoundNeeded(STREAM, true);
    m.RefreshSounds();
    m.PlaySound(STREAM, true);
    m.PlayMusic(MUSIC_A, true);
    Frame();
    m.OnInterrupt();
    EXPECT_EQ(m.GetSoundStatus(STREAM), 1);
    EXPECT_EQ(m.GetMusicStatus(), 1);
    EXPECT_FALSE(host::AudioSession::isActive());
    m.OnResume();
    EXPECT_TRUE(host::AudioSession::isActive());
    EXPECT_EQ(m.GetSoundStatus(STREAM), 1);
    m.ResumeAllPausedSounds();
    m.ResumeMusic();
    EXPECT_EQ(m.GetSoundStatus(STREAM), 0);
    EXPECT_EQ(m.GetMusicStatus(), 0);
}

TEST_F(SoundManagerTest, ListenerOrientationIsSet)
{
    CSoundManager& m = Start();
    m.SetListenerOrientation(irr::core::vector3d<float>(0, 0, -1), irr::core::vector3d<float>(0, 1, 0));
    ALfloat orientation[6] = {};
    alGetListenerfv(AL_ORIENTATION, orientation);
    const ALfloat expected[6] = {0, 0, -1, 0, 1, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(orientation[i], expected[i]);
}

class NamedGame : public IGame
{
public:
    void OnRun() override {}
    std::string GetName() override { return "Anglers"; }
    std::string GetCode() override { return "CODE"; }
    std::string GetTarget() override { return "TARGET"; }
    int GetOrientation() override { return 1; }
    bool GetNeedsAccelerometer() override { return false; }
    void OnGameInterrupt() override {}
    void OnGameResume() override {}
};

TEST_F(SoundManagerTest, SettingsFileIsNamedAfterTheGame)
{
    NamedGame game;
    game.CSoundManager::Init(&m_pack);
    EXPECT_EQ(test_support::readBytes(m_documents.path("Anglers_sound.cfg")), kDefaults);
}
} // namespace
