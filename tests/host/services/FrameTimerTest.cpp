// The frame timer: tick times on the virtual clock, event delivery before the right ticks, the
// ways a run ends, and alert answers between ticks.
#include "host/Clock.h"
#include "host/FrameTimer.h"
#include "host/InputScript.h"
#include "host/Record.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace host;

class FrameTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::useVirtual(5000000);
        Record::clear();
    }
    void TearDown() override
    {
        Clock::useMonotonic();
        Record::clear();
    }
};

TEST_F(FrameTimerTest, ThirtyFramesTakeOneSecondOfVirtualTime)
{
    FrameTimer timer(1.0 / 30.0);
    std::vector<uint64_t> tickTimes;
    timer.setTick([&] { tickTimes.push_back(Clock::nowMicros() - 5000000); });

    EXPECT_EQ(timer.run(30), 30u);
    ASSERT_EQ(tickTimes.size(), 30u);
    // Tick k comes at k / 30 s, rounded to the microsecond, without drift.
    EXPECT_EQ(tickTimes[0], 0u);
    EXPECT_EQ(tickTimes[1], 33333u);
    EXPECT_EQ(tickTimes[2], 66667u);
    EXPECT_EQ(tickTimes[3], 100000u);
    EXPECT_EQ(tickTimes[29], 966667u);
    EXPECT_EQ(Clock::nowMicros(), 5000000u + 1000000u);
    EXPECT_EQ(timer.frames(), 30u);
    EXPECT_FALSE(timer.running());
}

TEST_F(FrameTimerTest, TheAfterTickFollowsEveryTickWhoeverSetsTheTick)
{
    FrameTimer timer(1.0 / 30.0);
    std::vector<std::string> calls;
    timer.setAfterTick([&](double seconds) { calls.push_back("after " + std::to_string(seconds)); });
    timer.setTick(
        [&]
        {
            calls.push_back("tick");
            timer.setTick(nullptr); // a view stopping its animation keeps the after-tick
        });
    EXPECT_EQ(timer.run(2), 2u);
    const std::vector<std::string> expected = {"tick", "after 0.033333", "after 0.033333"};
    EXPECT_EQ(calls, expected);
}

TEST_F(FrameTimerTest, EventsArriveInTimeOrderBeforeTheRightTick)
{
    std::string error;
    auto script = InputScript::parse("0 orientation 3\n"
                                     "100 touch 0 began 10 20\n"
                                     "120 touch 0 moved 11 21\n"
                                     "120 accel 0 0 -1\n"
                                     "134 resign\n",
                                     "script", &error);
    ASSERT_TRUE(script) << error;
    FrameTimer timer(1.0 / 30.0);
    timer.addSource(script.get());
    // Pushed directly and out of order: delivered by time; at equal times the event queued first
    // (this one, queued before the script's were polled) comes first.
    PlatformEvent memory;
    memory.kind = EventKind::MemoryWarning;
    memory.timeMillis = 120;
    timer.events().push(memory);
    PlatformEvent text;
    text.kind = EventKind::Text;
    text.timeMillis = 30;
    timer.events().push(text);

    std::vector<std::string> log;
    timer.setEventHandler(
        [&](const PlatformEvent& e)
        { log.push_back(std::to_string(static_cast<int>(e.kind)) + "@" + std::to_string(timer.frames())); });
    timer.run(6);

    // Ticks come at 0, 33, 66, 100, 133 and 166 ms: an event is seen before the first tick at or
    // after its time.
    const auto at = [](EventKind kind, int frame)
    { return std::to_string(static_cast<int>(kind)) + "@" + std::to_string(frame); };
    const std::vector<std::string> expected = {
        at(EventKind::Orientation, 0),   at(EventKind::Text, 1),  at(EventKind::Touch, 3),
        at(EventKind::MemoryWarning, 4), at(EventKind::Touch, 4), at(EventKind::Acceleration, 4),
        at(EventKind::ResignActive, 5),
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(script->finished());
}

TEST_F(FrameTimerTest, TerminateEndsTheRunWithoutAnotherTick)
{
    auto script = InputScript::parse("50 terminate\n60 resign\n");
    ASSERT_TRUE(script);
    FrameTimer timer;
    timer.addSource(script.get());
    std::vector<EventKind> seen;
    timer.setEventHandler([&](const PlatformEvent& e) { seen.push_back(e.kind); });

    EXPECT_EQ(timer.run(100), 2u); // ticks at 0 and 33 ms; the terminate comes before the one at 66
    EXPECT_EQ(seen, std::vector<EventKind>{EventKind::Terminate});
}

TEST_F(FrameTimerTest, StopFromATickEndsTheRun)
{
    FrameTimer timer;
    timer.setTick(
        [&]
        {
            if (timer.frames() == 4)
                timer.stop();
        });
    EXPECT_EQ(timer.run(), 5u);
    // A later run starts afresh.
    timer.setTick(nullptr);
    EXPECT_EQ(timer.run(3), 3u);
}

TEST_F(FrameTimerTest, IntervalIsCheckedAndAChangeAppliesFromTheNextTick)
{
    FrameTimer timer(1.0 / 30.0);
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(timer.setInterval(bad)) << bad;
    EXPECT_DOUBLE_EQ(timer.interval(), 1.0 / 30.0);

    std::vector<uint64_t> tickTimes;
    timer.setTick(
        [&]
        {
            tickTimes.push_back(Clock::nowMicros() - 5000000);
            if (tickTimes.size() == 2)
                timer.setInterval(0.1);
        });
    timer.run(4);
    EXPECT_EQ(tickTimes, (std::vector<uint64_t>{0, 33333, 133333, 233333}));
}

TEST_F(FrameTimerTest, AlertsAreAnsweredBeforeTheNextTick)
{
    FrameTimer timer;
    std::vector<std::string> log;
    timer.setTick(
        [&]
        {
            log.push_back("tick " + std::to_string(timer.frames()));
            if (timer.frames() == 0)
                Record::showAlert("", "No connection", "OK", {},
                                  [&](int button) { log.push_back("answer " + std::to_string(button)); });
        });
    timer.run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"tick 0", "answer 0", "tick 1"}));
}

} // namespace
