/*
 * Checks music playback on a loopback device. Each fixture test builds a CMusic or CAdpcmMusic
 * from files generated once per suite, drives it with Play, Pause and Stop, and compares the mixed
 * output sample by sample with sox's decoding of the same file. Play mixes 0.1 s at a time and
 * waits after each piece for the queue's thread to refill, so every mix starts with the queue
 * topped up.
 */
#include "SoundTestSupport.h"

#include "CAdpcmMusic.h"
#include "CMSWavStreamedSound.h"
#include "CMusic.h"
#include "IReleaseable.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace sound_test;

namespace
{
// Each expected size is half a second of audio, held between 0x4000 and 0x50000 unless one packet
// alone is bigger. For example, at 44100 Hz with 1152 frames per packet: 22050 frames / 1152 =
// 19.14 packets, × 1000 bytes = 19140.
TEST(MusicBufferSizeTest, HoldsHalfASecondWithinBounds)
{
    struct Case
    {
        double rate;
        irr::u32 framesPerPacket, maxPacketSize, expected;
    } cases[] = {
        {44100, 1, 4, 88200},         // 16-bit stereo PCM
        {11025, 1, 2, 0x4000},        // 11025 bytes, raised to the minimum
        {44100, 1152, 1000, 19140},   // compressed packets
        {48000, 1, 16, 0x50000},      // 384000 bytes, cut to the maximum
        {44100, 0, 2000, 0x50000},    // unknown frames per packet
        {44100, 0, 0x60000, 0x60000}, // a packet larger than the maximum
        {1e9, 1, 65535, 0x50000},     // far beyond 32 bits
    };
    for (const auto& c : cases)
    {
        SMusicDataFormat format{};
        format.sampleRate = c.rate;
        format.framesPerPacket = c.framesPerPacket;
        EXPECT_EQ(CMusic::ComputeBufferByteSize(format, c.maxPacketSize), c.expected)
            << c.rate << " " << c.maxPacketSize;
    }
}

class MusicTest : public LoopbackTest
{
protected:
    // The base class must run first, since it creates the shared folder that the generated files
    // and their reference decodings go into.
    static void SetUpTestSuite()
    {
        LoopbackTest::SetUpTestSuite();
        MakePcmFile(WavFile(), 44100, 2, 16, "1.2 sine 440 sine 700");
        s_samples = SoxDecode(WavFile());
        MakeAdpcmFile(AdpcmFile(), 44100, 2, "1 sine 440 sine 660", false);
        s_adpcm = SoxDecode(AdpcmFile());
    }

    static std::string WavFile() { return s_folder->path("music.wav"); }
    static std::string AdpcmFile() { return s_folder->path("music.msadpcm"); }

    //! Waits (a bounded while) for the queue's thread to take back and refill what was played.
    static void WaitForRefill(CMusic& music)
    {
        // This polls up to 5000 times, 1 ms apart, for about 5 s in all; zero processed buffers
        // means none is still waiting to be taken back.
        for (int i = 0; i < 5000; ++i)
        {
            ALint processed = 0;
            alGetSourcei(music.GetSource(), AL_BUFFERS_PROCESSED, &processed);
            if (processed == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the queue's thread did not refill";
    }

    //! Mixes in pieces of 0.1 s, letting the queue refill after each.
    std::vector<short> Play(CMusic& music, double seconds)
    {
        std::vector<short> out;
        // Each piece is 4410 frames, and seconds × 10 sets the count, so 1.5 s gives 15 pieces.
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i)
        {
            const std::vector<short> piece = Mix(4410);
            out.insert(out.end(), piece.begin(), piece.end());
            WaitForRefill(music);
        }
        return out;
    }

    static std::vector<short> s_samples;
    static std::vector<short> s_adpcm;
};

std::vector<short> MusicTest::s_samples;
std::vector<short> MusicTest::s_adpcm;

TEST_F(MusicTest, QueuePlaysTheFileOnceAndStops)
{
    CMusic music(WavFile().c_str(), false);
    // Half a second of 44100 Hz 16-bit stereo is 88200 bytes, read as 88200 / 4 = 22050 one-frame
    // packets that need no descriptions.
    EXPECT_EQ(music.GetBufferByteSize(), 88200u);
    EXPECT_EQ(music.GetPacketsToRead(), 22050u);
    EXPECT_FALSE(music.HasPacketDescriptions());
    EXPECT_EQ(music.GetState(), 2);
    // The second Play must not disturb playback, because the output is still compared with the
    // file from its first sample.
    music.Play(false);
    music.Play(false);
    EXPECT_EQ(music.GetState(), 0);
    const std::vector<short> out = Play(music, 1.5);
    ExpectScaled(out, s_samples, 1.0f);
    // The 1.2 s file fills the start of the 1.5 s output, and everything after its last sample
    // must be silent.
    ExpectSilent(out, s_samples.size(), out.size());
    // The state can lag the audio while the queue's thread notices the end, so it is polled for
    // about 5 s.
    for (int i = 0; i < 5000 && music.GetState() != 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(music.GetState(), 2);
    EXPECT_TRUE(music.CanBeReleased());
}

TEST_F(MusicTest, LoopingQueueGoesOnFromTheStartWithoutAGap)
{
    CMusic music(WavFile().c_str(), false);
    music.Play(true);
    const std::vector<short> out = Play(music, 3.0);
    std::vector<short> expected;
    // The file is repeated back to back, so any gap at the loop point would shift the samples and
    // fail the comparison.
    while (expected.size() < out.size())
        expected.insert(expected.end(), s_samples.begin(), s_samples.end());
    ExpectScaled(out, expected, 1.0f, out.size());
    EXPECT_EQ(music.GetState(), 0);
}

TEST_F(MusicTest, PauseThenPlayGoesOnAndStopThenPlayStartsAgain)
{
    CMusic music(WavFile().c_str(), false);
    music.Play(false);
    std::vector<short> heard = Play(music, 0.3);
    music.Pause();
    EXPECT_EQ(music.GetState(), 1);
    const std::vector<short> paused = Mix(4410);
    ExpectSilent(paused, 0, paused.size());
    music.Play(false);
    const std::vector<short> more = Play(music, 0.3);
    heard.insert(heard.end(), more.begin(), more.end());
    // Both pieces joined must match the file from its start, which shows playback went on exactly
    // where it paused.
    ExpectScaled(heard, s_samples, 1.0f, heard.size());

    music.Stop();
    EXPECT_EQ(music.GetState(), 2);
    music.Play(false);
    const std::vector<short> again = Play(music, 0.5);
    ExpectScaled(again, s_samples, 1.0f, again.size());
}

TEST_F(MusicTest, MissingFilePlaysNothing)
{
    // A file that cannot be opened leaves the music in state 2 even after Play.
    CMusic music(s_folder->path("missing.wav").c_str(), false);
    music.Play(true);
    EXPECT_EQ(music.GetState(), 2);
    const std::vector<short> out = Mix(4410);
    ExpectSilent(out, 0, out.size());
}

TEST_F(MusicTest, AdpcmMusicResumesWhenPlayedWhilePaused)
{
    CAdpcmMusic music(AdpcmFile().c_str());
    EXPECT_TRUE(music.GetStream()->IsMusic());
    music.SetVolume(0.5f);
    music.Play(false);
    std::vector<short> heard = Ticks(*music.GetStream(), 6);
    music.Pause();
    EXPECT_EQ(music.GetState(), 1);
    music.Play(false);
    EXPECT_EQ(music.GetState(), 0);
    const std::vector<short> more = Ticks(*music.GetStream(), 6);
    heard.insert(heard.end(), more.begin(), more.end());
    ExpectScaled(heard, s_adpcm, 0.5f, heard.size());

    music.Stop();
    // Stop leaves state 3, and the music cannot be released until Ticks bring its stream to state
    // 2.
    EXPECT_EQ(music.GetState(), 3);
    EXPECT_FALSE(music.CanBeReleased());
    Ticks(*music.GetStream(), 12);
    EXPECT_EQ(music.GetState(), 2);
    EXPECT_TRUE(music.CanBeReleased());
}
} // namespace
