/*
 * Checks that the framework's millisecond and microsecond readers follow host::Clock once it is
 * switched to a virtual clock that the test advances by hand. The first test reads in a child
 * process, so it sees the very first readings. The second checks only the differences across
 * advances. TearDown puts the monotonic clock back after each test.
 */
#include "GlobalServices.h"

#include "host/Clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{
class FrameworkClockTest : public ::testing::Test
{
protected:
    // Without this, a virtual clock set by one test would still drive every later test in the
    // process.
    void TearDown() override { host::Clock::useMonotonic(); }
};

// Runs in a fresh process, so this is the clocks' very first reading.
[[noreturn]] void ReadFreshClocks()
{
    // From 5123456 µs, the first readings drop the whole 5 s: 123 ms and 123456 µs. After a
    // further 1500000 µs they are 1623 ms and 1623456 µs.
    host::Clock::useVirtual(5123456); // 5 s and 123456 µs
    const unsigned int ms0 = GetCurrentTimeMiliseconds();
    const unsigned int us0 = GetCurrentTimeMicroseconds();
    host::Clock::advanceMicros(1500000);
    const unsigned int ms1 = GetCurrentTimeMiliseconds();
    const unsigned int us1 = GetCurrentTimeMicroseconds();
    // EXPECT_EXIT matches its pattern against the child's stderr, so the readings are printed
    // there and flushed before exiting.
    std::fprintf(stderr, "ms %u %u us %u %u\n", ms0, ms1, us0, us1);
    std::fflush(stderr);
    // _Exit ends the child at once with code 0, without running any of the test framework's exit
    // work.
    std::_Exit(0);
}

TEST_F(FrameworkClockTest, FirstReadingCountsFromTheStartOfItsSecond)
{
    // The threadsafe style runs the child as a fresh run of the test binary, so no earlier test
    // has read the clocks yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReadFreshClocks(), ::testing::ExitedWithCode(0), "ms 123 1623 us 123456 1623456");
}

TEST_F(FrameworkClockTest, DifferencesFollowTheClock)
{
    host::Clock::useVirtual(1000000000);
    struct Step
    {
        unsigned long long advanceMicros;
        unsigned int expectedMs, expectedUs;
    };
    // Steps across second boundaries and below a millisecond.
    const Step steps[] = {{1500000, 1500, 1500000}, {999, 0, 999}, {1, 1, 1}, {16667, 16, 16667}, {0, 0, 0}};
    // The clock starts at 1000000000 µs and each step adds to the last. Adding 999 µs gives 999 µs
    // but no new millisecond, the next 1 µs completes one, and 16667 µs gives 16 ms.
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.advanceMicros);
        const unsigned int ms = GetCurrentTimeMiliseconds();
        const unsigned int us = GetCurrentTimeMicroseconds();
        host::Clock::advanceMicros(s.advanceMicros);
        EXPECT_EQ(GetCurrentTimeMiliseconds() - ms, s.expectedMs);
        EXPECT_EQ(GetCurrentTimeMicroseconds() - us, s.expectedUs);
    }
}
} // namespace
