// The device's music player heard through the loopback device: tracks of a library folder,
// written by libsndfile here, decoded, resampled to the mixer's rate and played in the queue's
// order under the repeat and skip rules; a file that cannot be decoded is skipped.
#include "SoundTestSupport.h"

#include "host/MusicLibrary.h"
#include "host/MusicPlayer.h"
#include "support/MusicFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sound_test;

namespace
{
using host::MusicPlayer;
using host::PlaybackState;

using test_support::ReadTrack;
using test_support::ToneSamples;
using test_support::WriteTrack;

class MusicPlayerTest : public LoopbackTest
{
protected:
    static void SetUpTestSuite()
    {
        LoopbackTest::SetUpTestSuite();
        // a/1.wav: 0.3 s of mono at 22050 Hz; b/2.ogg: 0.4 s of stereo Vorbis at 44100 Hz;
        // c/3.wav: a sound file when the library is read, spoilt afterwards. In the library's order:
        // 1, 2, 3.
        s_wav = ToneSamples(6615, 1, 440.0 / 22050, 12000);
        ASSERT_TRUE(WriteTrack(s_folder->path("lib/a/1.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, s_wav));
        ASSERT_TRUE(WriteTrack(s_folder->path("lib/b/2.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2,
                               ToneSamples(17640, 2, 300.0 / 44100, 9000)));
        s_ogg = ReadTrack(s_folder->path("lib/b/2.ogg"));
        ASSERT_EQ(s_ogg.size(), 2u * 17640);
    }

    void SetUp() override
    {
        LoopbackTest::SetUp();
        ASSERT_TRUE(test_support::WriteShortTrack(s_folder->path("lib/c/3.wav")));
        std::string error;
        ASSERT_TRUE(host::MusicLibrary::setSource(s_folder->path("lib"), &error)) << error;
        for (const host::MusicTrack& track : host::MusicLibrary::device().tracks())
            m_ids.push_back(track.id);
        ASSERT_EQ(m_ids.size(), 3u);
        test_support::writeBytes(s_folder->path("lib/c/3.wav"), "RIFF, but nothing more of a sound file");
    }

    void TearDown() override
    {
        player().reset();
        player().setVolume(1.0f);
        player().update();
        LoopbackTest::TearDown();
    }

    static MusicPlayer& player() { return MusicPlayer::device(); }

    // Game frames: the player's update, then one frame's worth of mixing.
    std::vector<short> Frames(int count)
    {
        std::vector<short> out;
        for (int i = 0; i < count; ++i)
        {
            player().update();
            const std::vector<short> piece = Mix(kFramesPerTick);
            out.insert(out.end(), piece.begin(), piece.end());
        }
        return out;
    }

    // The mono WAV as heard at 44100 Hz: each frame on both sides, and midway between two frames.
    static std::vector<short> WavHeard()
    {
        std::vector<short> heard;
        for (size_t f = 0; f < s_wav.size(); ++f)
        {
            const int next = f + 1 < s_wav.size() ? s_wav[f + 1] : s_wav[f];
            const short mid = static_cast<short>((s_wav[f] + next) / 2);
            heard.insert(heard.end(), {s_wav[f], s_wav[f], mid, mid});
        }
        return heard;
    }

    std::vector<uint64_t> m_ids;
    static std::vector<short> s_wav;
    static std::vector<short> s_ogg;
};

std::vector<short> MusicPlayerTest::s_wav;
std::vector<short> MusicPlayerTest::s_ogg;

// The queue plays through without a gap at the game's volume, skipping the file that cannot be
// decoded, and without repeat stops after its last item.
TEST_F(MusicPlayerTest, QueuePlaysSampleExactInOrderAndSkipsWhatCannotBeDecoded)
{
    player().setQueue({m_ids[0], m_ids[2], m_ids[1]});
    player().setVolume(0.5f);
    player().play();
    testing::internal::CaptureStderr();
    const std::vector<short> out = Frames(30); // 1 s
    const std::string log = testing::internal::GetCapturedStderr();

    std::vector<short> expected = WavHeard();
    const size_t wavEnd = expected.size();
    expected.insert(expected.end(), s_ogg.begin(), s_ogg.end());
    ExpectScaled(out, expected, 0.5f);
    ExpectSilent(out, expected.size(), out.size());
    EXPECT_LT(wavEnd, expected.size());
    EXPECT_EQ(log.rfind("music player: skipping " + s_folder->path("lib/c/3.wav") + ": ", 0), 0u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(player().state(), PlaybackState::Stopped);
    EXPECT_EQ(player().currentIndex(), 0u);
}

TEST_F(MusicPlayerTest, RepeatAllWrapsAroundToTheFirstItem)
{
    player().setQueue({m_ids[1], m_ids[0]});
    player().setRepeatAll(true);
    player().play();
    const std::vector<short> out = Frames(27); // 0.9 s: the Ogg, the WAV and the Ogg's start
    std::vector<short> expected = s_ogg;
    const std::vector<short> wav = WavHeard();
    expected.insert(expected.end(), wav.begin(), wav.end());
    expected.insert(expected.end(), s_ogg.begin(), s_ogg.begin() + static_cast<long>(out.size() - expected.size()));
    ExpectScaled(out, expected, 1.0f);
    EXPECT_EQ(player().state(), PlaybackState::Playing);
}

// Pausing holds the sound where it is; skipping starts the new item at its beginning; stopping
// silences the player, and playing again starts the current item over.
TEST_F(MusicPlayerTest, PauseSkipAndStopFollowThePlayersRules)
{
    player().setQueue({m_ids[1], m_ids[0]});
    player().play();
    std::vector<short> heard = Frames(3);
    player().pause();
    ExpectSilent(Frames(2), 0, 2 * 2 * kFramesPerTick);
    player().play();
    const std::vector<short> more = Frames(2);
    heard.insert(heard.end(), more.begin(), more.end());
    ExpectScaled(heard, s_ogg, 1.0f, heard.size());

    player().skip(MusicPlayer::Skip::Next);
    ExpectScaled(Frames(3), WavHeard(), 1.0f, 3 * 2 * kFramesPerTick);
    player().skip(MusicPlayer::Skip::Previous);
    ExpectScaled(Frames(2), s_ogg, 1.0f, 2 * 2 * kFramesPerTick);

    player().stop();
    ExpectSilent(Frames(2), 0, 2 * 2 * kFramesPerTick);
    EXPECT_EQ(player().currentIndex(), 0u);
    player().play();
    ExpectScaled(Frames(2), s_ogg, 1.0f, 2 * 2 * kFramesPerTick);

    // Past the last item without repeat: stopped at the first.
    player().skip(MusicPlayer::Skip::Next);
    player().skip(MusicPlayer::Skip::Next);
    EXPECT_EQ(player().state(), PlaybackState::Stopped);
    ExpectSilent(Frames(2), 0, 2 * 2 * kFramesPerTick);
}

TEST_F(MusicPlayerTest, AQueueOfNothingDecodableStopsWithOneLineEach)
{
    player().setQueue({m_ids[2]});
    player().setRepeatAll(true);
    player().play();
    testing::internal::CaptureStderr();
    const std::vector<short> out = Frames(3);
    const std::string log = testing::internal::GetCapturedStderr();
    ExpectSilent(out, 0, out.size());
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    EXPECT_EQ(player().state(), PlaybackState::Stopped);
}
} // namespace
