#include "io/AttributeConversions.h"

#include "FastAtof.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace irr
{
namespace io
{
namespace
{
bool isDigit(c8 c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(c8 c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Exponents beyond this overflow or underflow a float whatever the mantissa.
const u32 MAX_EXPONENT = 100000;
} // namespace

const c8* readAttributeDecimal(const c8* in, f32& out)
{
    const c8* end = core::fast_atof_move(in, out);
    if (!end || *end != 'e')
        return end;
    // The core reader takes an exponent only after a fraction (and then it has read it already);
    // here an exponent may also follow the integer digits directly.
    for (const c8* p = in; p < end; ++p)
        if (*p == '.')
            return end;

    ++end;
    const bool negativeExponent = *end == '-';
    if (negativeExponent)
        ++end;
    u32 exponent = 0;
    for (; isDigit(*end); ++end)
    {
        if (exponent < MAX_EXPONENT)
            exponent = exponent * 10 + static_cast<u32>(*end - '0');
    }
    const f64 e = negativeExponent ? -static_cast<f64>(exponent) : static_cast<f64>(exponent);
    out = static_cast<f32>(static_cast<f64>(out) * std::pow(10.0, e));
    return end;
}

f32 attributeTextToFloat(const c8* text)
{
    f32 value = 0.f;
    readAttributeDecimal(text, value);
    return value;
}

s32 attributeTextToInt(const c8* text)
{
    if (!text)
        return 0;
    while (isSpace(*text))
        ++text;
    return core::strtol10(text);
}

s32 truncateToS32(f64 value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<s32>(value);
}

core::stringw widenSigned(const c8* text)
{
    core::stringw result;
    if (!text)
        return result;
    u32 length = 0;
    while (text[length])
        ++length;
    result.reserve(length + 1);
    for (u32 i = 0; i < length; ++i)
        result.append(static_cast<wchar_t>(static_cast<s8>(text[i])));
    return result;
}

core::stringc narrowLow8(const wchar_t* text)
{
    // The core string keeps the low 8 bits of each wide character.
    return core::stringc(text);
}

core::stringc formatFloat(f32 value)
{
    return core::stringc(static_cast<f64>(value));
}
} // namespace io
} // namespace irr
