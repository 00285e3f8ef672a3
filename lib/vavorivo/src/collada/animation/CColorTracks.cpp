/*
 * Implements the byte interpolation and colour difference the key policies use, and the blend and
 * sum of packed four-byte SColor values that every colour kind calls for its blended and added
 * values and for the applies built on them.
 */
#include "collada/animation/CColorTracks.h"

#include "collada/animation/TrackValues.h"

namespace irr
{
namespace collada
{
namespace animation_track
{

namespace color_track
{
u8 lerpByte(s32 b0, s32 b1, f32 t)
{
    const f32 value = f32(b0) + t * f32(b1 - b0);
    // Truncated toward zero; a negative result gives 0, and the low 8 bits are kept.
    if (!(value > 0.f))
        return 0;
    // Values at or above the u32 range become 0xffffffff, so the byte is 255; below it the low
    // byte of the truncation is kept, so 300.7 gives 300 and then 44.
    return u8(value < 4294967296.f ? u32(value) : 0xffffffffu);
}

video::SColor difference(const video::SColor& a, const video::SColor& b)
{
    return video::SColor(a.getAlpha(), a.getRed() - b.getRed(), a.getGreen() - b.getGreen(), a.getBlue() - b.getBlue());
}
} // namespace color_track

void CColorBlending::blend(const void* values, const f32* weights, s32 count, void* out)
{
    if (count <= 0)
        return;
    const u8* v = static_cast<const u8*>(values);
    video::SColor result = color_track::load(v);
    if (count == 2)
    {
        // A zero first weight takes the second colour whole; a zero second weight keeps the first;
        // otherwise the second colour gets weights[1] / (weights[0] + weights[1]), so weights 1
        // and 3 give it 0.75.
        if (weights[0] == 0.f)
            result = color_track::load(v + 4);
        else if (weights[1] != 0.f)
            result = color_track::load(v + 4).getInterpolated(result, weights[1] / (weights[0] + weights[1]));
    }
    else if (count > 2)
    {
        forEachShare(weights, 0, count, true,
                     [&](s32 i, f32 share)
                     { result = color_track::load(v + 4 * size_t(i)).getInterpolated(result, share); });
    }
    color_track::store(out, result);
}

void CColorBlending::sum(const void* values, const f32* weights, s32 count, void* out)
{
    const u8* v = static_cast<const u8*>(values);
    // Alpha is never summed (only channels 0 to 2 are), so the result always has alpha 255.
    u8 result[4] = {0, 0, 0, 255};
    for (s32 i = 0; i < count; ++i)
    {
        if (weights[i] == 0.f)
            continue;
        for (u32 c = 0; c < 3; ++c)
        {
            const f32 value = f32(result[c]) + weights[i] * f32(v[4 * size_t(i) + c]);
            // Each step truncates before the next weight is added, so 200 + 0.5 * 250 = 325 keeps
            // 69.
            result[c] = value > 0.f ? u8(value < 4294967296.f ? u32(value) : 0xffffffffu) : 0;
        }
    }
    std::memcpy(out, result, 4);
}

} // namespace animation_track
} // namespace collada
} // namespace irr
