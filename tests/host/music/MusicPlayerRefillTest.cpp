// The device's music player through a stalled frame: its own refill thread keeps the source fed
// while nothing calls update(). The mix is pulled from OpenAL's loopback device a frame's worth at
// a time, with one pass of the refill thread after each, so the run does not depend on the clock.
#include "host/AudioDevice.h"
#include "host/MusicLibrary.h"
#include "host/MusicPlayer.h"

#include "support/LoopbackAudio.h"
#include "support/MusicFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <AL/alc.h>

#include <cstdlib>

namespace
{
using host::MusicPlayer;
using host::PlaybackState;
using test_support::kFramesPerTick;

class MusicPlayerRefillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_device = host::openAudioDevice(true);
        ASSERT_NE(m_device, nullptr);
        m_context = host::createAudioContext(m_device, true, 44100);
        ASSERT_NE(m_context, nullptr);
        ASSERT_TRUE(alcMakeContextCurrent(m_context));
        // 2 s of a stereo tone at the mixer's rate: heard sample for sample.
        m_samples = test_support::ToneSamples(88200, 2, 330.0 / 44100, 10000);
        ASSERT_TRUE(
            test_support::WriteTrack(m_folder.path("lib/a/long.wav"), test_support::kWav16, 44100, 2, m_samples));
        std::string error;
        ASSERT_TRUE(host::MusicLibrary::setSource(m_folder.path("lib"), &error)) << error;
        ASSERT_EQ(host::MusicLibrary::device().tracks().size(), 1u);
        player().setQueue({host::MusicLibrary::device().tracks()[0].id});
    }

    void TearDown() override
    {
        player().reset();
        player().update();
        player().releaseAudio();
        host::MusicLibrary::setSource("");
        alcMakeContextCurrent(nullptr);
        if (m_context)
            alcDestroyContext(m_context);
        if (m_device)
            alcCloseDevice(m_device);
    }

    static MusicPlayer& player() { return MusicPlayer::device(); }

    //! A stalled frame: `ticks` frames' worth of mixing, the refill thread's pass after each, and
    //! no update().
    std::vector<short> Stall(int ticks)
    {
        std::vector<short> out;
        for (int i = 0; i < ticks; ++i)
        {
            const std::vector<short> piece = test_support::Render(m_device, kFramesPerTick);
            out.insert(out.end(), piece.begin(), piece.end());
            player().waitForRefill();
        }
        return out;
    }

    //! The index of the first sample of out that is not expected[offset + i] (±2), or -1.
    long FirstMismatch(const std::vector<short>& out, size_t offset) const
    {
        for (size_t i = 0; i < out.size(); ++i)
        {
            const int want = offset + i < m_samples.size() ? m_samples[offset + i] : 0;
            if (std::abs(out[i] - want) > 2)
                return static_cast<long>(i);
        }
        return -1;
    }

    test_support::TempFolder m_folder;
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    std::vector<short> m_samples;
};

// One frame starts the track; then the frame loop stalls for 1.5 s and the track plays on, sample
// for sample, without running dry. Pausing and stopping are heard at once, stall or not.
TEST_F(MusicPlayerRefillTest, TheTrackPlaysOnThroughAStalledFrame)
{
    player().play();
    player().update();
    const std::vector<short> heard = Stall(45);
    EXPECT_EQ(FirstMismatch(heard, 0), -1)
        << "the sound stopped at sample " << FirstMismatch(heard, 0) << " of " << heard.size();
    EXPECT_EQ(player().underruns(), 0u);
    EXPECT_EQ(player().state(), PlaybackState::Playing);

    // Paused in the middle of a stall: silence, then it goes on where it was.
    player().pause();
    player().waitForRefill();
    const std::vector<short> paused = Stall(3);
    for (short s : paused)
        ASSERT_LE(std::abs(s), 2);
    player().play();
    player().waitForRefill();
    const std::vector<short> resumed = Stall(5);
    EXPECT_EQ(FirstMismatch(resumed, heard.size()), -1);

    // To the end of the track and past it: the queue ends and the player stops by itself.
    Stall(30);
    EXPECT_EQ(player().state(), PlaybackState::Stopped);
    EXPECT_EQ(player().underruns(), 0u);
    const std::vector<short> after = Stall(2);
    for (short s : after)
        ASSERT_LE(std::abs(s), 2);
}

// Releasing the sound while the refill thread feeds ends the thread first; the next update()
// starts the sound again on the context that is current then.
TEST_F(MusicPlayerRefillTest, ReleasingTheSoundEndsTheRefillThread)
{
    player().play();
    player().update();
    Stall(2);
    player().releaseAudio();
    player().waitForRefill(); // no thread: returns at once
    EXPECT_EQ(player().state(), PlaybackState::Playing);
    player().update();
    const std::vector<short> heard = Stall(10);
    EXPECT_EQ(FirstMismatch(heard, 0), -1) << "the track starts over";
    player().stop();
    player().update();
    player().waitForRefill();
    const std::vector<short> stopped = Stall(2);
    for (short s : stopped)
        ASSERT_LE(std::abs(s), 2);
}
} // namespace
