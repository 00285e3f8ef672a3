/*
 * Tests the local time source: an instant fixed by set, which now returns until useWallClock, and
 * conversions between instants and broken-down local time under whatever TZ holds at the call.
 * TearDown returns to the wall clock so a fixed instant does not reach later tests.
 */
#include "host/LocalTime.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <ctime>

namespace
{

class LocalTimeTest : public ::testing::Test
{
protected:
    void TearDown() override { host::LocalTime::useWallClock(); }
};

TEST_F(LocalTimeTest, SetInstantStandsStillUntilTheWallClockReturns)
{
    EXPECT_FALSE(host::LocalTime::isSet());
    const int64_t wall = host::LocalTime::now();
    // Without a set instant, now follows std::time, allowing two seconds for the calls in between.
    EXPECT_NEAR(static_cast<double>(wall), static_cast<double>(std::time(nullptr)), 2.0);

    host::LocalTime::set(1234567890);
    EXPECT_TRUE(host::LocalTime::isSet());
    EXPECT_EQ(host::LocalTime::now(), 1234567890);
    EXPECT_EQ(host::LocalTime::now(), 1234567890);

    host::LocalTime::useWallClock();
    EXPECT_FALSE(host::LocalTime::isSet());
    // The wall clock has moved on since the first reading, so now can only be the same or later.
    EXPECT_GE(host::LocalTime::now(), wall);
}

// The zone is read on every call, so a test can change TZ between two conversions.
TEST_F(LocalTimeTest, ConvertsUnderTheCurrentZone)
{
    const int64_t instant = 1234567890; // 2009-02-13 23:31:30 UTC
    std::tm fields{};
    {
        test_support::ScopedEnv tz("TZ", "UTC");
        ASSERT_TRUE(host::LocalTime::toLocal(instant, fields));
        EXPECT_EQ(fields.tm_hour, 23);
        EXPECT_EQ(fields.tm_mday, 13);
    }
    {
        test_support::ScopedEnv tz("TZ", "Europe/Paris");
        ASSERT_TRUE(host::LocalTime::toLocal(instant, fields));
        // In winter this zone is one hour ahead of UTC, so 23:31 on the 13th becomes 00:31 on the
        // 14th, weekday 6.
        EXPECT_EQ(fields.tm_hour, 0);
        EXPECT_EQ(fields.tm_mday, 14);
        EXPECT_EQ(fields.tm_wday, 6);

        // Back again, and across a summer-time change: six days earlier at the same wall time.
        int64_t back = 0;
        fields.tm_mday -= 6;
        // A flag of -1 lets the conversion decide whether summer time applies, instead of carrying
        // over the flag toLocal filled in.
        fields.tm_isdst = -1;
        ASSERT_TRUE(host::LocalTime::fromLocal(fields, back));
        EXPECT_EQ(back, instant - 6 * 86400);

        std::tm march{};
        march.tm_year = 109;
        march.tm_mon = 2;
        // With summer time starting at 02:00 this day, the day from noon before to this noon lasts
        // 23 hours, not 24.
        march.tm_mday = 29; // summer time from 02:00 that day
        march.tm_hour = 12;
        march.tm_isdst = -1;
        int64_t noon = 0;
        ASSERT_TRUE(host::LocalTime::fromLocal(march, noon));
        march.tm_mday -= 1;
        // The flag is reset after the first conversion so the day before is judged on its own.
        march.tm_isdst = -1;
        int64_t before = 0;
        ASSERT_TRUE(host::LocalTime::fromLocal(march, before));
        EXPECT_EQ(noon - before, 23 * 3600);
    }
}

} // namespace
