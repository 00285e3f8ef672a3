/*
 * Tests the host clock's two modes: a virtual clock that stays at the microsecond count given to
 * useVirtual and moves only by advanceMicros, and the monotonic clock it switches back to. The
 * fixture returns to the monotonic clock after each test, so a virtual time set in one test does
 * not reach the later ones.
 */
#include "host/Clock.h"

#include <gtest/gtest.h>

namespace
{

class VirtualClockTest : public ::testing::Test
{
protected:
    void TearDown() override { host::Clock::useMonotonic(); }
};

TEST_F(VirtualClockTest, StandsStillUntilAdvanced)
{
    host::Clock::useVirtual(5000000);
    EXPECT_TRUE(host::Clock::isVirtual());
    EXPECT_EQ(host::Clock::nowMicros(), 5000000u);
    EXPECT_EQ(host::Clock::nowMicros(), 5000000u);

    // Two frames of 16667 microseconds each add 33334, so the clock reads 5033334; in milliseconds
    // that is cut down to 5033.
    host::Clock::advanceMicros(16667);
    host::Clock::advanceMicros(16667);
    EXPECT_EQ(host::Clock::nowMicros(), 5033334u);
    EXPECT_EQ(host::Clock::nowMillis(), 5033u);
}

TEST_F(VirtualClockTest, SplitsIntoSecondsAndMicroseconds)
{
    struct Case
    {
        uint64_t micros;
        int64_t seconds;
        int32_t microseconds;
    };
    // Seconds are the count divided by a million and microseconds the remainder: 4294967296123
    // gives 4294967 and 296123, and its 4294967296 milliseconds would not fit in 32 bits.
    const Case cases[] = {
        {0, 0, 0},
        {999999, 0, 999999},
        {1000000, 1, 0},
        {4294967296123ull, 4294967, 296123}, // beyond 32 bits of milliseconds
    };
    for (const Case& c : cases)
    {
        host::Clock::useVirtual(c.micros);
        const host::ClockTime t = host::Clock::now();
        EXPECT_EQ(t.seconds, c.seconds) << c.micros;
        EXPECT_EQ(t.microseconds, c.microseconds) << c.micros;
    }
}

TEST_F(VirtualClockTest, UseVirtualRestartsFromTheGivenPoint)
{
    host::Clock::useVirtual(100);
    host::Clock::advanceMicros(50);
    // A second useVirtual sets an absolute point, so the 50 microseconds advanced before are
    // dropped and the clock reads 7.
    host::Clock::useVirtual(7);
    EXPECT_EQ(host::Clock::nowMicros(), 7u);
}

TEST(MonotonicClockTest, ComesBackAfterVirtualAndNeverGoesBack)
{
    // This test uses no fixture, so it switches back to the monotonic clock itself before checking
    // that time never runs backwards.
    host::Clock::useVirtual(123);
    host::Clock::useMonotonic();
    EXPECT_FALSE(host::Clock::isVirtual());

    uint64_t previous = host::Clock::nowMicros();
    for (int i = 0; i < 1000; ++i)
    {
        const uint64_t now = host::Clock::nowMicros();
        ASSERT_GE(now, previous);
        previous = now;
    }
    const host::ClockTime t = host::Clock::now();
    EXPECT_GE(t.microseconds, 0);
    EXPECT_LT(t.microseconds, 1000000);
}

} // namespace
