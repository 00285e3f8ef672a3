/*
 * Tests sounds that are decoded whole into one OpenAL buffer. WAV and Ogg files made by sox, or
 * written byte by byte, are loaded through CSoundWav or CSoundOgg. Each test then reads the
 * buffer's format back from OpenAL, or renders the sound on the loopback device and compares it
 * with sox's own decoding scaled by the gain. The suite makes one stereo file and its decoding
 * (s_stereo) once, for the tests that play it. Unreadable files and the placeholder are expected
 * to stay silent, in state 2 and of zero length.
 */
#include "SoundTestSupport.h"

#include "CSoundMpc.h"
#include "CSoundOgg.h"
#include "CSoundWav.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace sound_test;

namespace
{
// Format and byte size of the buffer attached to a sound's source; every field stays 0 when there
// is none.
struct BufferFacts
{
    int channels = 0, bits = 0, frequency = 0, size = 0;
};

// Asks OpenAL which buffer the source holds; a name of 0 leaves all facts at zero, as for a sound
// that failed to load.
BufferFacts FactsOf(const ISound& sound)
{
    BufferFacts facts;
    ALint buffer = 0;
    alGetSourcei(sound.GetSource(), AL_BUFFER, &buffer);
    if (buffer > 0)
    {
        alGetBufferi(static_cast<ALuint>(buffer), AL_CHANNELS, &facts.channels);
        alGetBufferi(static_cast<ALuint>(buffer), AL_BITS, &facts.bits);
        alGetBufferi(static_cast<ALuint>(buffer), AL_FREQUENCY, &facts.frequency);
        alGetBufferi(static_cast<ALuint>(buffer), AL_SIZE, &facts.size);
    }
    return facts;
}

class StaticSoundTest : public LoopbackTest
{
protected:
    // The base call comes first because it makes s_folder, which StereoWav() needs.
    static void SetUpTestSuite()
    {
        LoopbackTest::SetUpTestSuite();
        MakePcmFile(StereoWav(), 44100, 2, 16, "1 sine 440 sine 1000");
        s_stereo = SoxDecode(StereoWav());
    }

    static std::string StereoWav() { return s_folder->path("stereo.wav"); }

    static std::vector<short> s_stereo;
};

std::vector<short> StaticSoundTest::s_stereo;

TEST_F(StaticSoundTest, FilesDecodeIntoOneBufferOfTheirOwnFormat)
{
    struct Case
    {
        const char* file;
        int rate, channels, bits;
        const char* synth;
        int frames;
    } cases[] = {
        {"s16.wav", 44100, 2, 16, "0.5 sine 440", 22050},
        {"m8.wav", 22050, 1, 8, "0.25 sine 440", 5512},
        {"m16.wav", 8000, 1, 16, "0.1 sine 440", 800},
        {"m.ogg", 22050, 1, 16, "0.5 sine 440", 11025},
        {"s.ogg", 44100, 2, 16, "0.25 sine 440 sine 880", 11025},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string path = s_folder->path(c.file);
        ASSERT_TRUE(MakePcmFile(path, c.rate, c.channels, c.bits, c.synth));
        // Picks the decoder by the file's extension.
        const bool ogg = std::string(c.file).find(".ogg") != std::string::npos;
        std::unique_ptr<IStaticSound> sound(ogg ? static_cast<IStaticSound*>(new CSoundOgg(path.c_str()))
                                                : new CSoundWav(path.c_str()));
        const BufferFacts facts = FactsOf(*sound);
        EXPECT_EQ(facts.channels, c.channels);
        EXPECT_EQ(facts.bits, c.bits);
        EXPECT_EQ(facts.frequency, c.rate);
        // Bytes are frames × channels × bytes per sample: s16.wav gives 22050 × 2 × 2 = 88200,
        // m8.wav gives 5512 × 1 × 1 = 5512.
        EXPECT_EQ(facts.size, c.frames * c.channels * c.bits / 8);
        // The length is frames over rate, e.g. 800 / 8000 = 0.1 s for m16.wav.
        EXPECT_FLOAT_EQ(sound->GetLength(), static_cast<float>(c.frames) / c.rate);
        EXPECT_EQ(sound->GetName(), path.c_str());
    }
}

TEST_F(StaticSoundTest, StereoWavPlaysItsSamplesTimesTheGain)
{
    CSoundWav sound(StereoWav().c_str());
    sound.SetVolume(0.5f);
    sound.Play(false);
    // The render is expected to run past the file's end, so the samples after s_stereo.size() can
    // be checked as silence.
    const std::vector<short> out = Ticks(sound, 40);
    ExpectScaled(out, s_stereo, 0.5f);
    ExpectSilent(out, s_stereo.size(), out.size());
    EXPECT_EQ(sound.GetState(), 2);
}

TEST_F(StaticSoundTest, PauseResumeAndPlayFollowTheLoopAndPauseFlags)
{
    CSoundWav sound(StereoWav().c_str());
    sound.Pause(); // not playing: nothing
    EXPECT_EQ(sound.GetState(), 2);
    sound.Resume(); // not paused: nothing
    EXPECT_EQ(sound.GetState(), 2);

    sound.Play(true);
    std::vector<short> heard = Ticks(sound, 3);
    sound.Play(true); // a started looping sound is not restarted
    std::vector<short> more = Ticks(sound, 3);
    heard.insert(heard.end(), more.begin(), more.end());
    sound.Pause();
    EXPECT_EQ(sound.GetState(), 1);
    const std::vector<short> paused = Ticks(sound, 2);
    ExpectSilent(paused, 0, paused.size());
    // The sound loops, so only as many samples as were heard are compared.
    ExpectScaled(heard, s_stereo, 1.0f, heard.size());
    sound.Resume(); // from the saved offset
    EXPECT_EQ(sound.GetState(), 0);
    more = Ticks(sound, 4);
    // OpenAL fades a source that starts at an offset in over its first mix.
    const size_t tick = 2 * kFramesPerTick;
    const std::vector<short> rest(s_stereo.begin() + heard.size() + tick, s_stereo.end());
    ExpectScaled(more, rest, 1.0f, more.size() - tick, tick);

    sound.Stop(); // clears the loop flag: Play(true) starts again
    EXPECT_EQ(sound.GetState(), 2);
    sound.Play(true);
    EXPECT_EQ(sound.GetState(), 0);
    sound.Stop();
    sound.Play(false);
    Ticks(sound, 2);
    sound.Play(false); // a non-looping sound restarts from the beginning
    const std::vector<short> restarted = Ticks(sound, 2);
    ExpectScaled(restarted, s_stereo, 1.0f, restarted.size());
}

// The longer layouts of the "fmt " chunk: 18 bytes (an empty extension) and the extended one, whose
// sub-format GUID names the tag. sox reads the playable ones as the plain file.
TEST_F(StaticSoundTest, LongerFormatChunksPlayAsThePlainOne)
{
    // The PCM samples of the sox file: everything after the "data" tag and its 4-byte size field.
    const std::string plain = test_support::readBytes(StereoWav());
    const size_t data = plain.find("data");
    ASSERT_NE(data, std::string::npos);
    const std::string samples = plain.substr(data + 8);
    // A file with format tag 0xFFFE, the given extension bytes and the stereo samples.
    const auto extended = [&samples](const std::string& extension)
    { return WaveFile(0xFFFE, 2, 44100, 4, 16, extension, "", "", samples); };
    // Only the 18-byte chunk and the extended one with a PCM sub-format and 16 valid bits are
    // expected to play. A float sub-format, a GUID of another family, 24 valid bits over 16
    // stored, an empty extension and one cut to 10 bytes give a zero-length sound.
    const struct
    {
        const char* name;
        std::string bytes;
        bool plays;
    } cases[] = {
        {"fmt18.wav", WaveFile(0x01, 2, 44100, 4, 16, Le16(0), "", "", samples), true},
        {"extended.wav", extended(ExtendedFormat(16, 0x01)), true},
        {"floatSubFormat.wav", extended(ExtendedFormat(16, 0x03)), false},
        {"foreignGuid.wav", extended(ExtendedFormat(16, 0x01, true)), false},
        {"moreValidBitsThanStored.wav", extended(ExtendedFormat(24, 0x01)), false},
        {"extensionMissing.wav", extended(Le16(0)), false},
        {"extensionCut.wav", extended(ExtendedFormat(16, 0x01).substr(0, 10)), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = s_folder->path(c.name);
        test_support::writeBytes(path, c.bytes);
        CSoundWav sound(path.c_str());
        // For the rejected layouts only the zero length is checked.
        if (!c.plays)
        {
            EXPECT_EQ(sound.GetLength(), 0.0f);
            continue;
        }
        // sox decoding the built file as the plain one shows the bytes themselves are a valid
        // WAVE.
        EXPECT_EQ(SoxDecode(path), s_stereo);
        const BufferFacts facts = FactsOf(sound);
        EXPECT_EQ(facts.channels, 2);
        EXPECT_EQ(facts.bits, 16);
        EXPECT_EQ(facts.size, static_cast<int>(samples.size()));
        sound.Play(false);
        const std::vector<short> out = Ticks(sound, 3);
        ExpectScaled(out, s_stereo, 1.0f, out.size());
    }
}

TEST_F(StaticSoundTest, UnreadableFilesGiveSilentSounds)
{
    const std::string wav24 = s_folder->path("s24.wav");
    ASSERT_TRUE(MakePcmFile(wav24, 44100, 2, 24, "0.1 sine 440"));
    const std::string garbage = s_folder->path("garbage.ogg");
    // An Ogg capture tag followed by 60 bytes that are not a stream.
    test_support::writeBytes(garbage, std::string("OggS") + std::string(60, '\x01'));
    const std::string truncated = s_folder->path("truncated.wav");
    // Only the first 40 bytes of the stereo WAV, so the file ends early.
    test_support::writeBytes(truncated, test_support::readBytes(StereoWav()).substr(0, 40));
    struct Case
    {
        std::string path;
        bool ogg;
    } cases[] = {{s_folder->path("missing.wav"), false},
                 {s_folder->path("missing.ogg"), true},
                 {wav24, false},
                 {truncated, false},
                 {garbage, true},
                 {StereoWav(), true}};
    // The last case opens the valid stereo WAV through the Ogg decoder, which must fail like the
    // others.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::unique_ptr<IStaticSound> sound(c.ogg ? static_cast<IStaticSound*>(new CSoundOgg(c.path.c_str()))
                                                  : new CSoundWav(c.path.c_str()));
        // Even a looping Play must leave a failed sound silent and in state 2.
        sound->Play(true);
        const std::vector<short> out = Ticks(*sound, 2);
        ExpectSilent(out, 0, out.size());
        EXPECT_EQ(sound->GetState(), 2);
        EXPECT_EQ(sound->GetLength(), 0.0f);
    }
}

TEST_F(StaticSoundTest, PlaceholderAcceptsEveryOperation)
{
    // The placeholder has no OpenAL source (0) and is expected to ignore every call below.
    CSoundMpc sound("sound/none.mpc");
    EXPECT_EQ(sound.GetSource(), 0u);
    sound.Play(true);
    sound.SetVolume(0.3f);
    sound.SetPitch(2.0f);
    sound.SetPosition(irr::core::vector3d<float>(1, 2, 3));
    sound.Pause();
    sound.Resume();
    sound.Rewind();
    sound.Stop();
    EXPECT_EQ(sound.GetState(), 2);
    EXPECT_EQ(sound.GetLength(), 0.0f);
    // Being in state 2 with no source, it can be released at once.
    EXPECT_TRUE(sound.CanBeReleased());
    const std::vector<short> out = Ticks(sound, 1);
    ExpectSilent(out, 0, out.size());
}
} // namespace
