#include "OsServices.h"
#include "os/CTimer.h"

#include "host/Clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using irr::u32;

// The engine clock is one static state: each test starts it from a known point of the virtual
// host clock and leaves it running at speed 1.
class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::Clock::useVirtual(10000000); // 10 s
        timer.setSpeed(1.0f);
        timer.setTime(0);
        irr::os::Timer::initTimer();
        ASSERT_FALSE(timer.isStopped());
    }
    void TearDown() override
    {
        timer.setSpeed(1.0f);
        host::Clock::useMonotonic();
    }

    static void advanceMs(u32 ms) { host::Clock::advanceMicros(ms * 1000ull); }

    //! Lets ms of real time pass, ticks the clock and reads the virtual time.
    u32 timeAfter(u32 ms)
    {
        advanceMs(ms);
        timer.tick();
        return timer.getTime();
    }

    irr::CTimer timer;
};

TEST_F(TimerTest, RealTimeIsTheHostClockInMilliseconds)
{
    EXPECT_EQ(timer.getRealTime(), 10000u);
    host::Clock::advanceMicros(2999);
    EXPECT_EQ(timer.getRealTime(), 10002u);
}

TEST_F(TimerTest, RealTimeWrapsIn32Bits)
{
    host::Clock::useVirtual((4294967296ull + 5) * 1000);
    EXPECT_EQ(timer.getRealTime(), 5u);
}

TEST_F(TimerTest, VirtualTimeOnlyMovesOnTick)
{
    advanceMs(5000);
    EXPECT_EQ(timer.getTime(), 0u);

    timer.tick();
    EXPECT_EQ(timer.getTime(), 5000u);

    advanceMs(100);
    EXPECT_EQ(timer.getTime(), 5000u);
    timer.tick();
    EXPECT_EQ(timer.getTime(), 5100u);
}

TEST_F(TimerTest, SpeedScalesTheTimeSinceTheLastChange)
{
    struct Case
    {
        float speed;
        u32 realMs;
        u32 expected;
    };
    // Each case starts from setTime(1000); a negative speed is stored as 0.
    const Case cases[] = {
        {2.0f, 500, 2000}, {0.5f, 500, 1250}, {0.0f, 500, 1000}, {-1.0f, 500, 1000}, {1.0f, 0, 1000},
    };
    for (const Case& c : cases)
    {
        timer.setTime(1000);
        timer.setSpeed(c.speed);
        EXPECT_EQ(timeAfter(c.realMs), c.expected) << "speed " << c.speed;
        EXPECT_GE(timer.getSpeed(), 0.0f);
    }
}

TEST_F(TimerTest, SpeedChangeKeepsTheTimeReachedSoFar)
{
    advanceMs(300);
    timer.tick();
    timer.setSpeed(3.0f);
    EXPECT_EQ(timer.getTime(), 300u);
    EXPECT_FLOAT_EQ(timer.getSpeed(), 3.0f);

    EXPECT_EQ(timeAfter(100), 600u);
}

TEST_F(TimerTest, NegativeOrNaNSpeedIsStoredAsZero)
{
    const float speeds[] = {-1.0f, -0.0001f, std::numeric_limits<float>::quiet_NaN()};
    for (float s : speeds)
    {
        timer.setSpeed(s);
        EXPECT_EQ(timer.getSpeed(), 0.0f) << s;
        EXPECT_EQ(timeAfter(1000), 0u) << s;
    }
}

TEST_F(TimerTest, SetTimeRestartsFromTheGivenValue)
{
    advanceMs(700);
    timer.tick();
    timer.setTime(42);
    EXPECT_EQ(timer.getTime(), 42u);
    EXPECT_EQ(timeAfter(8), 50u);
}

TEST_F(TimerTest, StopsNestAndTheTimeGoesOnFromWhereItStopped)
{
    advanceMs(100);
    timer.tick();

    timer.stop();
    timer.stop();
    timer.start();
    EXPECT_TRUE(timer.isStopped());

    EXPECT_EQ(timeAfter(1000), 100u);

    timer.start();
    EXPECT_FALSE(timer.isStopped());
    EXPECT_EQ(timer.getTime(), 100u);

    EXPECT_EQ(timeAfter(25), 125u);
}

TEST_F(TimerTest, SetTimeWhileStoppedIsReadBack)
{
    timer.stop();
    timer.setTime(900);
    EXPECT_EQ(timeAfter(50), 900u);
    timer.start();
    EXPECT_EQ(timeAfter(50), 950u);
}

// A start without a stop also stops the clock; neither that nor the balancing stop may make the
// virtual time jump backwards or forwards.
TEST_F(TimerTest, UnmatchedStartFreezesWithoutJumps)
{
    advanceMs(400);
    timer.tick();

    timer.start();
    EXPECT_TRUE(timer.isStopped());
    EXPECT_EQ(timer.getTime(), 400u);

    EXPECT_EQ(timeAfter(600), 400u);

    timer.stop();
    EXPECT_FALSE(timer.isStopped());
    timer.tick();
    EXPECT_EQ(timer.getTime(), 400u);
    EXPECT_EQ(timeAfter(10), 410u);
}

TEST_F(TimerTest, AllTimersShareTheOneClock)
{
    irr::CTimer other;
    other.setTime(77);
    EXPECT_EQ(timer.getTime(), 77u);
    other.stop();
    EXPECT_TRUE(timer.isStopped());
    other.start();
}

} // namespace
