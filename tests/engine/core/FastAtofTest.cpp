/*
 * Pins down how the engine's number readers parse text: fast_atof_move and fast_atof for floats,
 * readDecimal, and strtol10 and strtoul10 for integers. Each case gives the expected value and how
 * many characters are consumed, which shows where parsing stops, which signs and exponents count,
 * and how out-of-range integers clamp.
 */
#include "FastAtof.h"

#include <gtest/gtest.h>

using irr::c8;
using irr::f32;
using irr::s32;
using irr::u32;
using irr::core::fast_atof;
using irr::core::fast_atof_move;

TEST(FastAtof, ReadsTheDecimalForm)
{
    struct Case
    {
        const c8* text;
        f32 value;
        u32 consumed;
    };
    // The consumed count is the distance to the pointer fast_atof_move returns. For example,
    // "5.e3" is read whole, 4 characters, as 5000, because a point with no digits after it still
    // lets an exponent follow, while "1e5" stops after the "1".
    const Case cases[] = {
        {"1e5", 1.f, 1},                               // an exponent only counts after a fraction
        {"2.5e2", 250.f, 5},                           //
        {"-0.25", -0.25f, 5},                          //
        {"abc", 0.f, 0},                               //
        {"+1", 0.f, 0},                                // "+" is not a sign here
        {"12", 12.f, 2},                               //
        {"3.75,1", 3.75f, 4},                          // stops at the first character that does not fit
        {"5.e3", 5000.f, 4},                           //
        {"0.5e-1", 0.05f, 6},                          //
        {"1.5E2", 1.5f, 3},                            // only a lower-case "e"
        {"", 0.f, 0},                                  //
        {"-", 0.f, 1},                                 //
        {"4294967296", 4294967296.f, 10},              // no wrap past 32 bits
        {"0.1234567890123456789", 0.12345678901f, 21}, // digits past the fifteenth are skipped
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Starting from -99 shows that the reader writes its output even when it consumes nothing,
        // as for "abc", where 0 is expected.
        f32 value = -99.f;
        const c8* end = fast_atof_move(c.text, value);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(static_cast<u32>(end - c.text), c.consumed);
        // fast_atof must give the same value as fast_atof_move.
        EXPECT_FLOAT_EQ(fast_atof(c.text), c.value);
    }
    EXPECT_EQ(fast_atof(nullptr), 0.f);

    f32 value = 0.f;
    const c8* text = "1e5,";
    // With its third argument false, readDecimal does take an exponent after a bare integer:
    // "1e5," gives 100000 and the returned pointer sits at the comma, three characters in.
    EXPECT_EQ(irr::core::readDecimal(text, value, false), text + 3);
    EXPECT_FLOAT_EQ(value, 100000.f);
    EXPECT_EQ(irr::core::fast_atof_table[0], 0.f);
    EXPECT_FLOAT_EQ(irr::core::fast_atof_table[15], 1e-15f);
}

TEST(FastAtof, ReadsIntegers)
{
    struct Case
    {
        const c8* text;
        s32 value;
        u32 consumed;
    };
    const Case cases[] = {{"42", 42, 2},
                          {"-17x", -17, 3},
                          {"+8", 8, 2},
                          {"x", 0, 0},
                          {"2147483647", 2147483647, 10},
                          {"99999999999", 2147483647, 11},
                          {"-99999999999", -2147483647 - 1, 12}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const c8* end = nullptr;
        EXPECT_EQ(irr::core::strtol10(c.text, &end), c.value);
        EXPECT_EQ(static_cast<u32>(end - c.text), c.consumed);
    }
    EXPECT_EQ(irr::core::strtoul10("4294967295"), 4294967295u);
    // strtoul10 clamps rather than wrapping: one past the 32-bit maximum still gives 4294967295.
    EXPECT_EQ(irr::core::strtoul10("4294967296"), 4294967295u);
}
