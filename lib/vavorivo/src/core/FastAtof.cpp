/*
 * Parses unsigned, signed and decimal numbers from text, ignoring locale, and returns or stores
 * where reading stopped. Integers saturate at their type's limits instead of wrapping. Decimals
 * add up to 15 fraction digits through a table of negative powers of ten, plus an optional
 * lowercase exponent. fast_atof_move and fast_atof are thin entries to readDecimal.
 */
#include "FastAtof.h"

#include <climits>
#include <cmath>

namespace irr
{
namespace core
{
// Entry d is 10^-d, the scale of a fraction read as d digits. Entry 0 is 0, so a point with no
// digits after it adds nothing.
const f32 fast_atof_table[16] = {0.f,
                                 0.1f,
                                 0.01f,
                                 0.001f,
                                 0.0001f,
                                 0.00001f,
                                 0.000001f,
                                 0.0000001f,
                                 0.00000001f,
                                 0.000000001f,
                                 0.0000000001f,
                                 0.00000000001f,
                                 0.000000000001f,
                                 0.0000000000001f,
                                 0.00000000000001f,
                                 0.000000000000001f};

namespace
{
bool isDigit(c8 c)
{
    return c >= '0' && c <= '9';
}
} // namespace

// A null input reads nothing and gives 0, with *out set to that null.
u32 strtoul10(const c8* in, const c8** out)
{
    u64 value = 0;
    if (in)
    {
        for (; isDigit(*in); ++in)
        {
            value = value * 10 + static_cast<u32>(*in - '0');
            // "4294967296" exceeds the limit by one and returns 0xFFFFFFFF. Pinning the value also
            // keeps value * 10 from overflowing u64 on long digit runs.
            if (value > 0xFFFFFFFFu)
                value = 0x100000000ull; // saturated; keeps reading the digits
        }
    }
    if (out)
        *out = in;
    return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<u32>(value);
}

s32 strtol10(const c8* in, const c8** out)
{
    bool negative = false;
    if (in && (*in == '-' || *in == '+'))
    {
        negative = *in == '-';
        ++in;
    }
    const u32 magnitude = strtoul10(in, out);
    if (negative)
        return magnitude >= 0x80000000u ? INT_MIN : -static_cast<s32>(magnitude);
    return magnitude > static_cast<u32>(INT_MAX) ? INT_MAX : static_cast<s32>(magnitude);
}

const c8* readDecimal(const c8* in, f32& out, bool exponentOnlyAfterFraction)
{
    out = 0.f;
    if (!in)
        return in;

    // Only '-' is taken as a sign here. "+5" reads no digits, gives 0 and returns pointing at the
    // '+'.
    const bool negative = *in == '-';
    if (negative)
        ++in;

    // The integer part is gathered in a double so that long digit runs do not wrap.
    f64 whole = 0.0;
    for (; isDigit(*in); ++in)
        whole = whole * 10.0 + (*in - '0');
    f32 value = static_cast<f32>(whole);

    bool hadFraction = false;
    if (*in == '.')
    {
        ++in;
        hadFraction = true;
        u64 fraction = 0;
        u32 digits = 0;
        for (; isDigit(*in); ++in)
        {
            // Digits past the 15th are consumed but ignored, which keeps the table index at most
            // 15.
            if (digits < 15)
            {
                fraction = fraction * 10 + static_cast<u32>(*in - '0');
                ++digits;
            }
        }
        value += static_cast<f32>(fraction) * fast_atof_table[digits];
    }

    // With exponentOnlyAfterFraction set, as fast_atof_move passes it, "5e3" stops at the 'e' and
    // gives 5, while "5.0e3" gives 5000.
    if (*in == 'e' && (hadFraction || !exponentOnlyAfterFraction))
    {
        ++in;
        const bool negativeExponent = *in == '-';
        if (negativeExponent)
            ++in;
        s32 exponent = 0;
        for (; isDigit(*in); ++in)
        {
            // Beyond this any float overflows or vanishes anyway.
            if (exponent < 100000)
                exponent = exponent * 10 + (*in - '0');
        }
        // The scaling runs in double and is then narrowed; 1.5e2 gives 1.5 × 100 = 150.
        value = static_cast<f32>(value * std::pow(10.0, negativeExponent ? -exponent : exponent));
    }

    out = negative ? -value : value;
    return in;
}

const c8* fast_atof_move(const c8* in, f32& out)
{
    return readDecimal(in, out, true);
}

// out may be null; the value is returned either way.
f32 fast_atof(const c8* in, const c8** out)
{
    f32 value;
    const c8* end = fast_atof_move(in, value);
    if (out)
        *out = end;
    return value;
}
} // namespace core
} // namespace irr
