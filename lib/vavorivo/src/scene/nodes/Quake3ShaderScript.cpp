// Reading the stage words of level shaders for the shader node.
#include "scene/nodes/Quake3ShaderScript.h"

#include "FastAtof.h"

#include <cmath>

namespace irr
{
namespace scene
{
namespace quake3
{
namespace
{
// The order of these words matches the func cases in SModifierFunction::evaluate, so the index a
// match returns can be stored as func directly.
const c8* const WAVE_WORDS[] = {"sin", "cos", "square", "triangle", "sawtooth", "inversesawtooth"};
const c8* const DEPTH_WORDS[] = {"lequal", "equal"};

// Takes the list's length from the array type, so the count handed to isEqual always matches the
// list; callers treat a negative result as no match.
template <size_t N> s32 firstWord(const core::stringc& text, u32& pos, const c8* const (&list)[N])
{
    return isEqual(text, pos, list, static_cast<u32>(N));
}

//! Fraction digits beyond the table's reach add nothing.
const u32 MAX_FRACTION_DIGITS = 15;
//! Exponents past this give an infinite or zero value anyway.
const u32 MAX_EXPONENT = 100000;

bool isDigit(c8 c)
{
    return c >= '0' && c <= '9';
}
} // namespace

f32 SModifierFunction::evaluate(f32 dt) const
{
    // The time is shifted by the phase and scaled by the frequency, e.g. dt 1.25, phase 0, freq 1
    // gives 1.25.
    f32 x = (dt + phase) * freq;
    // Keeps only the fractional part, in [0,1), so every wave repeats once per unit; floor also
    // wraps negatives, e.g. -0.25 becomes 0.75.
    x = x - std::floor(x);
    f32 y = 0.f;
    switch (func)
    {
    case 0:
        y = static_cast<f32>(std::sin(2.0 * 3.14159265358979323846 * static_cast<f64>(x)));
        break;
    case 1:
        y = static_cast<f32>(std::cos(2.0 * 3.14159265358979323846 * static_cast<f64>(x)));
        break;
    case 2:
        y = x < 0.5f ? 1.f : -1.f;
        break;
    case 3:
        // The triangle rises from -1 to 1 over the first half and falls back over the second, e.g.
        // x 0.25 gives -0.5.
        y = x < 0.5f ? 2.f * x - 1.f : 2.f - 2.f * x;
        break;
    case 4:
        y = x;
        break;
    case 5:
        y = 1.f - x;
        break;
    // An unknown func index leaves y at 0, so the result is just base.
    default:
        break;
    }
    // Example: base 0.5, amp 0.5, sine at x 0.25 gives 0.5 + 1 × 0.5 = 1.
    return base + y * amp;
}

f32 getAsFloat(const core::stringc& text, u32& pos)
{
    const u32 size = text.size();
    const c8* s = text.c_str();
    u32 p = pos;
    bool negative = false;
    if (p < size && s[p] == '-')
    {
        negative = true;
        ++p;
    }
    // 64-bit counts: fifteen fraction digits overflow 32 bits. (Digits past 19 wrap.)
    u64 whole = 0;
    while (p < size && isDigit(s[p]))
        whole = whole * 10u + static_cast<u64>(s[p++] - '0');
    // Whole digits first, e.g. "12.5" gives 12 here before the fraction is added.
    f32 value = static_cast<f32>(whole);

    if (p < size && s[p] == '.')
    {
        ++p;
        u64 fraction = 0;
        u32 digits = 0;
        while (p < size && isDigit(s[p]))
        {
            // Digits past the limit are still skipped over so pos lands after the whole number,
            // but they no longer change the fraction.
            if (digits < MAX_FRACTION_DIGITS)
            {
                fraction = fraction * 10u + static_cast<u64>(s[p] - '0');
                ++digits;
            }
            ++p;
        }
        // The table entry for the digit count scales the gathered digits down, e.g. "1.5" adds 5 ×
        // 0.1; with no digits after "." it adds 0.
        value += static_cast<f32>(fraction) * core::fast_atof_table[digits];

        // An exponent is only looked for after a "." part; "1.5e2" becomes 1.5 × 10^2 = 150.
        if (p < size && s[p] == 'e')
        {
            ++p;
            bool negativeExponent = false;
            if (p < size && s[p] == '-')
            {
                negativeExponent = true;
                ++p;
            }
            u32 exponent = 0;
            while (p < size && isDigit(s[p]))
            {
                if (exponent < MAX_EXPONENT)
                    exponent = exponent * 10u + static_cast<u32>(s[p] - '0');
                ++p;
            }
            const f64 power = static_cast<f64>(exponent);
            value = static_cast<f32>(static_cast<f64>(value) * std::pow(10.0, negativeExponent ? -power : power));
        }
    }
    // Steps over one more character, the separator after the number, e.g. "0.5 1" from 0 leaves
    // pos at 4, on the "1".
    pos = p + 1;
    // The sign is applied last, so "-0.5" reads 0.5 and returns -0.5.
    return negative ? -value : value;
}

void getModifierFunc(SModifierFunction& fill, const core::stringc& text, u32& pos)
{
    // An empty content leaves fill and pos untouched.
    if (text.size() == 0)
        return;
    const s32 wave = firstWord(text, pos, WAVE_WORDS);
    // An unrecognised wave word falls back to 0, the sine.
    fill.func = wave < 0 ? 0 : wave;
    // The four numbers are read in this fixed order, each call moving pos past the previous one.
    fill.base = getAsFloat(text, pos);
    fill.amp = getAsFloat(text, pos);
    fill.phase = getAsFloat(text, pos);
    fill.freq = getAsFloat(text, pos);
}

SBlendFunc getBlendFunc(const core::stringc& text)
{
    SBlendFunc blend;
    // Wraps the overload that fills a record in place.
    quake3::getBlendFunc(text, blend);
    return blend;
}

bool startsWithBlendWord(const core::stringc& text)
{
    u32 pos = 0;
    return isEqual(text, pos, blendWords, BLEND_WORD_COUNT) >= 0;
}

bool isTransparentBlend(const core::stringc& text)
{
    u32 pos = 0;
    const s32 first = isEqual(text, pos, blendWords, BLEND_WORD_COUNT);
    // No blend word at the start, or BW_FILTER first, counts as opaque.
    if (first < 0 || first == BW_FILTER)
        return false;
    const s32 second = isEqual(text, pos, blendWords, BLEND_WORD_COUNT);
    // BW_ONE or BW_SRC_COLOR followed by BW_ZERO counts as opaque; any other pair counts as
    // see-through.
    if ((first == BW_ONE || first == BW_SRC_COLOR) && second == BW_ZERO)
        return false;
    return true;
}

bool keepsBlendParameter(const core::stringc& text)
{
    u32 pos = 0;
    const s32 first = isEqual(text, pos, blendWords, BLEND_WORD_COUNT);
    // BW_ADD is enough on its own; the second word is not read.
    if (first == BW_ADD)
        return true;
    const s32 second = isEqual(text, pos, blendWords, BLEND_WORD_COUNT);
    return first == BW_ONE && (second == BW_ZERO || second == BW_ONE);
}

u32 getDepthFunction(const core::stringc& text)
{
    u32 pos = 0;
    // Any match in DEPTH_WORDS gives 1; every other content, the empty one included, gives 3.
    return firstWord(text, pos, DEPTH_WORDS) >= 0 ? 1u : 3u;
}

bool isDisabled(const core::stringc& text)
{
    // True exactly when getCullingFunction gives false for the content.
    return !getCullingFunction(text);
}
} // namespace quake3
} // namespace scene
} // namespace irr
