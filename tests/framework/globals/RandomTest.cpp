#include "GlobalServices.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace
{
uint32_t Step(uint32_t seed)
{
    return seed * 1664525u + 1013904223u;
}

TEST(SharedRandomTest, IntegerFormFollowsTheGenerator)
{
    setRand(0);
    EXPECT_EQ(getRand(0, 9), 0); // seed 1013904223, upper half 15470
    EXPECT_EQ(g_nRandomSeed, 1013904223u);
    EXPECT_EQ(g_nRandomSeed, Step(0));

    const uint32_t before = g_nRandomSeed;
    const uint32_t next = Step(before);
    EXPECT_EQ(getRand(100, 199), 100 + static_cast<int>((next >> 16) % 100));
    EXPECT_EQ(g_nRandomSeed, next);

    // A negative seed is the same bit pattern.
    setRand(-1);
    EXPECT_EQ(g_nRandomSeed, 0xFFFFFFFFu);
}

TEST(SharedRandomTest, DegenerateRangesStillAdvanceTheGenerator)
{
    struct Case
    {
        int low, high, expected;
    };
    // An empty range yields low instead of dividing by zero.
    const Case cases[] = {{5, 5, 5}, {-3, -3, -3}, {7, 2, 7}, {0, -1, 0}};
    setRand(12345);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        const uint32_t next = Step(g_nRandomSeed);
        EXPECT_EQ(getRand(c.low, c.high), c.expected);
        EXPECT_EQ(g_nRandomSeed, next);
    }
}

TEST(SharedRandomTest, WidestRangeDoesNotOverflow)
{
    setRand(7);
    const uint32_t next = Step(7);
    EXPECT_EQ(getRand(INT_MIN, INT_MAX), INT_MIN + static_cast<int>(next >> 16));
    // Negative bounds keep the value inside the range.
    for (int i = 0; i < 1000; ++i)
    {
        const int v = getRand(-10, -5);
        ASSERT_GE(v, -10);
        ASSERT_LE(v, -5);
    }
}

TEST(SharedRandomTest, FloatFormCoversBothBounds)
{
    setRand(0);
    const uint32_t r = Step(0) >> 16;
    EXPECT_FLOAT_EQ(getRand(2.0f, 4.0f), 2.0f + (2.0f * 1.5259022e-05f) * static_cast<float>(r));
    EXPECT_EQ(g_nRandomSeed, Step(0));

    // Find seeds whose next upper half is 0 and 65535: these give exactly low and, within a float step, high.
    uint32_t lowSeed = 0, highSeed = 0;
    bool foundLow = false, foundHigh = false;
    for (uint32_t s = 0; !(foundLow && foundHigh); ++s)
    {
        const uint32_t upper = Step(s) >> 16;
        if (upper == 0 && !foundLow)
        {
            lowSeed = s;
            foundLow = true;
        }
        if (upper == 0xFFFF && !foundHigh)
        {
            highSeed = s;
            foundHigh = true;
        }
    }
    setRand(static_cast<int>(lowSeed));
    EXPECT_EQ(getRand(-1.0f, 3.0f), -1.0f);
    setRand(static_cast<int>(highSeed));
    EXPECT_NEAR(getRand(-1.0f, 3.0f), 3.0f, 1e-6f);
}
} // namespace
