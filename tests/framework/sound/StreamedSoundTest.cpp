#include "SoundTestSupport.h"

#include "CIPhoneSoundEngine.h"
#include "CMSWavStreamedSound.h"
#include "IReleaseable.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace sound_test;

namespace
{
class StreamedSoundTest : public LoopbackTest
{
protected:
    static void SetUpTestSuite()
    {
        LoopbackTest::SetUpTestSuite();
        // sox's own writer: 505 frames per block and the exact frame count in the fact chunk, so
        // the last block is padded.
        MakeAdpcmFile(LongFile(), 44100, 2, "1 sine 440 sine 660", false);
        MakeAdpcmFile(ShortFile(), 44100, 2, "0.3 sine 500 sine 1500", false);
        s_long = SoxDecode(LongFile());
        s_short = SoxDecode(ShortFile());
    }

    static std::string LongFile() { return s_folder->path("long.wav"); }
    static std::string ShortFile() { return s_folder->path("short.wav"); }

    static std::vector<short> s_long;
    static std::vector<short> s_short;
};

std::vector<short> StreamedSoundTest::s_long;
std::vector<short> StreamedSoundTest::s_short;

// The loop goes on from the first block right after the last real frame: no gap, no padding.
TEST_F(StreamedSoundTest, LoopingStereoStreamRendersTheDecodedSamplesTimesTheGain)
{
    CMSWavStreamedSound sound(LongFile().c_str());
    ASSERT_TRUE(sound.IsValid());
    sound.SetVolume(0.5f);
    sound.Play(true);
    EXPECT_EQ(sound.GetState(), 0);
    const std::vector<short> out = Ticks(sound, 75); // 2.5 s

    std::vector<short> pass(s_long.begin(), s_long.begin() + 44100 * 2);
    std::vector<short> expected;
    while (expected.size() < out.size())
        expected.insert(expected.end(), pass.begin(), pass.end());
    ExpectScaled(out, expected, 0.5f, out.size());
    EXPECT_EQ(sound.GetState(), 0);
    EXPECT_FLOAT_EQ(sound.GetLength(), 44440.0f / 44100.0f);
}

TEST_F(StreamedSoundTest, NonLoopingStreamPlaysToTheEndThenStops)
{
    CMSWavStreamedSound sound(ShortFile().c_str());
    sound.Play(false);
    std::vector<int> states;
    const std::vector<short> out = Ticks(sound, 20, &states);
    ExpectScaled(out, s_short, 1.0f);
    ExpectSilent(out, s_short.size(), out.size());
    // Playing, stopping once the last buffer is queued, stopped once OpenAL has played it.
    EXPECT_EQ(states, (std::vector<int>{0, 3, 2}));
    EXPECT_TRUE(sound.CanBeReleased());
}

// Play while playing, Pause while paused and Resume while playing change nothing.
TEST_F(StreamedSoundTest, PauseAndResumeContinueWhereItStopped)
{
    CMSWavStreamedSound sound(LongFile().c_str());
    sound.Play(false);
    std::vector<short> heard = Ticks(sound, 4);
    sound.Play(false);
    std::vector<short> more = Ticks(sound, 3);
    heard.insert(heard.end(), more.begin(), more.end());

    sound.Pause();
    sound.Pause();
    EXPECT_EQ(sound.GetState(), 1);
    const std::vector<short> paused = Ticks(sound, 5);
    ExpectSilent(paused, 0, paused.size());

    sound.Resume();
    sound.Resume();
    EXPECT_EQ(sound.GetState(), 0);
    more = Ticks(sound, 20);
    heard.insert(heard.end(), more.begin(), more.end());
    ExpectScaled(heard, s_long, 1.0f, heard.size());
}

TEST_F(StreamedSoundTest, PlayAfterPauseOrStopStartsFromTheBeginning)
{
    for (const bool stop : {false, true})
    {
        SCOPED_TRACE(stop ? "stop" : "pause");
        CMSWavStreamedSound sound(LongFile().c_str());
        sound.Play(false);
        Ticks(sound, 9);
        if (stop)
            sound.Stop();
        else
            sound.Pause();
        sound.Play(false);
        EXPECT_EQ(sound.GetState(), 0);
        const std::vector<short> out = Ticks(sound, 10);
        ExpectScaled(out, s_long, 1.0f, out.size());
    }
}

// Stop mutes at once; the source plays out what it holds, and then the stream is stopped and may be
// deleted. A released stream is deleted by the release pass only then.
TEST_F(StreamedSoundTest, StopGoesSilentThenStopsAndIsReleasedOnlyThen)
{
    CMSWavStreamedSound* sound = new CMSWavStreamedSound(LongFile().c_str());
    sound->Play(true);
    Ticks(*sound, 9);
    sound->Stop();
    EXPECT_EQ(sound->GetState(), 3);
    sound->SetVolume(1.0f); // a stopping stream stays silent
    sound->Release();
    sound->Release();
    ASSERT_EQ(IReleaseable::s_releaseables.size(), 1u);

    std::vector<short> drained;
    int frames = 0;
    while (!IReleaseable::s_releaseables.empty() && frames < 60)
    {
        IReleaseable::Update2(); // updates the stream, deletes it once stopped
        const std::vector<short> piece = Mix(kFramesPerTick);
        drained.insert(drained.end(), piece.begin(), piece.end());
        ++frames;
    }
    EXPECT_TRUE(IReleaseable::s_releaseables.empty());
    // A few frames: the queued buffers played out silently before the deletion.
    EXPECT_GT(frames, 2);
    // OpenAL fades a change of gain over one mix, the frame after Stop.
    ExpectSilent(drained, 2 * kFramesPerTick, drained.size());
}

// The source ran dry because nobody updated the stream: the next update primes it again from where
// decoding stood, so nothing of the file is lost.
TEST_F(StreamedSoundTest, UnderrunIsPrimedAgainWithoutLosingData)
{
    CMSWavStreamedSound sound(LongFile().c_str());
    sound.Play(false);
    std::vector<short> heard = Ticks(sound, 3);
    const std::vector<short> dry = Mix(44100);
    heard.insert(heard.end(), dry.begin(), dry.end());
    const std::vector<short> more = Ticks(sound, 10);
    heard.insert(heard.end(), more.begin(), more.end());
    EXPECT_EQ(sound.GetState(), 0);

    // Leave out the silence of the underrun (the longest silent stretch), then compare.
    size_t runStart = 0, bestStart = 0, bestLength = 0;
    for (size_t f = 0; f * 2 < heard.size(); ++f)
    {
        const bool silent = std::abs(heard[2 * f]) <= 2 && std::abs(heard[2 * f + 1]) <= 2;
        if (!silent)
            runStart = f + 1;
        else if (f + 1 - runStart > bestLength)
        {
            bestStart = runStart;
            bestLength = f + 1 - runStart;
        }
    }
    ASSERT_GT(bestLength, 10000u);
    const size_t played = heard.size() - 2 * bestLength;
    EXPECT_GT(played, 2 * static_cast<size_t>(3 * kFramesPerTick + 2 * 4 * sound.GetSamplesPerDecode()));
    heard.erase(heard.begin() + 2 * bestStart, heard.begin() + 2 * (bestStart + bestLength));
    ExpectScaled(heard, s_long, 1.0f, heard.size());
}

TEST_F(StreamedSoundTest, UnreadableFileGivesASilentStoppedStream)
{
    const std::string pcm = s_folder->path("pcm.wav");
    MakePcmFile(pcm, 22050, 1, 16, "0.1 sine 300");
    const std::string garbage = s_folder->path("garbage.msadpcm");
    test_support::writeBytes(garbage, "RIFF\x04\0\0\0WAVEjunk");
    for (const std::string& name : {s_folder->path("missing.msadpcm"), pcm, garbage})
    {
        SCOPED_TRACE(name);
        CMSWavStreamedSound sound(name.c_str());
        EXPECT_FALSE(sound.IsValid());
        sound.Play(true);
        sound.Update();
        EXPECT_EQ(sound.GetState(), 2);
        sound.Pause();
        sound.Resume();
        sound.Stop();
        sound.Update();
        EXPECT_EQ(sound.GetState(), 2);
        EXPECT_TRUE(sound.CanBeReleased());
        EXPECT_EQ(sound.GetLength(), 0.0f);
        const std::vector<short> out = Mix(2000);
        ExpectSilent(out, 0, out.size());
    }
}
} // namespace
