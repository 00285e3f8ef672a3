// The profiler on the virtual clock: per-frame times, the 20-frame average, the worst-frame
// snapshot and slots that accumulate across frames.
#include "Corelet/CProfiler.h"

#include "GlobalServices.h"

#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ProfilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keep the millisecond clock off 0, which marks a slot that is not measuring.
        GetCurrentTimeMiliseconds();
        m_clock.advance(1000);
    }

    void time(int slot, unsigned ms)
    {
        m_profiler.StartProfiling(slot);
        m_clock.advance(ms);
        m_profiler.EndProfiling(slot);
    }

    test_support::VirtualClock m_clock;
    CProfiler m_profiler;
};

TEST_F(ProfilerTest, AveragesEveryTwentyFrames)
{
    m_profiler.EnableSlot(1, "Scene Update");
    EXPECT_STREQ("Scene Update", m_profiler.m_slotNames[1]);
    for (unsigned frame = 1; frame <= 20; ++frame)
    {
        time(1, frame);
        m_profiler.Reset();
        EXPECT_EQ(frame, m_profiler.m_last[1]);
        EXPECT_EQ(0u, m_profiler.m_current[1]);
    }
    EXPECT_EQ(0u, m_profiler.m_average[1]) << "the run of 20 closes at the next frame";
    time(1, 7);
    m_profiler.Reset();
    EXPECT_EQ(210u / 20, m_profiler.m_average[1]);
    EXPECT_EQ(7u, m_profiler.m_sum[1]);
    EXPECT_EQ(1, m_profiler.m_frameCount);
}

TEST_F(ProfilerTest, WorstFrameIsASnapshotOfTheFrameWhereSlotZeroWasSlowest)
{
    m_profiler.EnableSlot(0, "Frame");
    m_profiler.EnableSlot(5, "Part");
    const unsigned frames[][2] = {{10, 3}, {30, 4}, {20, 9}};
    for (const auto& frame : frames)
    {
        time(0, frame[0]);
        time(5, frame[1]);
        m_profiler.Reset();
    }
    EXPECT_EQ(30u, m_profiler.m_worst[0]);
    EXPECT_EQ(4u, m_profiler.m_worst[5]) << "slot 5's time in slot 0's slowest frame";
}

TEST_F(ProfilerTest, AccumulatingSlotsAndUnmatchedCalls)
{
    m_profiler.EnableSlot(2, "Total");
    m_profiler.m_slotFlags[2] = CProfiler::kFlagAccumulate;
    m_profiler.EnableSlot(3, "Other");
    for (int frame = 0; frame < 3; ++frame)
    {
        time(2, 5);
        m_profiler.Reset();
    }
    EXPECT_EQ(15u, m_profiler.m_last[2]);
    EXPECT_EQ(15u, m_profiler.m_current[2]);

    // An end without a start, a slot never enabled and slots out of range add nothing.
    m_clock.advance(50);
    m_profiler.EndProfiling(3);
    time(4, 8);
    time(19, 8);
    m_profiler.EnableSlot(19, "none");
    EXPECT_EQ(0u, m_profiler.m_current[3]);
    EXPECT_EQ(0u, m_profiler.m_current[4]);
    EXPECT_FALSE(m_profiler.m_enabled[4]);

    // A started measurement cut short by the frame's end is dropped.
    m_profiler.StartProfiling(3);
    m_profiler.Reset();
    m_clock.advance(5);
    m_profiler.EndProfiling(3);
    EXPECT_EQ(0u, m_profiler.m_current[3]);
}

TEST_F(ProfilerTest, MicrosecondSlotsAndLongNames)
{
    m_profiler.EnableSlot(6, "Micro");
    m_profiler.m_micro[6] = true;
    GetCurrentTimeMicroseconds();
    m_clock.advance(1000);
    time(6, 3);
    EXPECT_EQ(3000u, m_profiler.m_current[6]);

    const std::string longName(400, 'n');
    m_profiler.EnableSlot(7, longName.c_str());
    EXPECT_EQ(std::string(255, 'n'), m_profiler.m_slotNames[7]);
    EXPECT_EQ(1, m_profiler.m_slotFlags[7]);
}
} // namespace
