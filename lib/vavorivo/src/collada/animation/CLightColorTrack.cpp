/*
 * Implements the light colour kind. Keys hold three bytes that are scaled to [0, 1] floats, and
 * the value is four floats whose fourth is alpha. Blending mixes all four floats step by step into
 * a running result. Adding sums only red, green and blue over an alpha of 1, and the key
 * operations write just the first three floats.
 */
#include "collada/animation/CLightColorTrack.h"

#include "collada/animation/TrackValues.h"

namespace irr
{
namespace collada
{
namespace animation_track
{

namespace
{
const u32 ColorSize = 16;

f32 channel(const SAnimationKeys& a, s32 key, u32 c)
{
    // Key k's channel c sits at byte 3k + c, so a byte of 255 reads as 1 and 128 reads as about
    // 0.502.
    return f32(a.keys().Values[3 * size_t(key) + c]) / 255.f;
}

f32* floats(void* p)
{
    return static_cast<f32*>(p);
}

//! A factor kept in [0, 1] (a NaN from a zero total gives 0).
f32 clamp01(f32 f)
{
    return f >= 0.f ? (f > 1.f ? 1.f : f) : 0.f;
}

void mix(f32* result, const void* values, s32 i, f32 f)
{
    for (u32 c = 0; c < 4; ++c)
        result[c] = f * valueFloat(values, i, ColorSize, c) + (1.f - f) * result[c];
}
} // namespace

// A single instance, built at static initialisation, which every CLightColor track forwards to.
CLightColorEx CLightColorEx::s_Instance;

void CLightColorEx::getIdentityValue(void* out) const
{
    const f32 identity[4] = {0.f, 0.f, 0.f, 1.f};
    std::memcpy(out, identity, ColorSize);
}

void CLightColorEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    if (count <= 0)
        return;
    f32 result[4];
    std::memcpy(result, values, ColorSize);
    // Two values: a zero first weight takes the second whole and a zero second weight keeps the
    // first; otherwise weights 1 and 3 give the second value a factor of 0.75.
    if (count == 2)
    {
        if (weights[0] == 0.f)
            mix(result, values, 1, 1.f);
        else if (weights[1] != 0.f)
            mix(result, values, 1, clamp01(weights[1] / (weights[0] + weights[1])));
    }
    else
    {
        forEachShare(weights, 0, count, true, [&](s32 i, f32 share) { mix(result, values, i, clamp01(share)); });
    }
    std::memcpy(out, result, ColorSize);
}

void CLightColorEx::getAddedValue(void* values, f32* weights, s32 count, void* out) const
{
    // Weights are not normalised here, and a zero weight still adds nothing, so weights 0.5 and
    // 0.5 on reds 1 and 0.4 give 0.7.
    f32 sum[4] = {0.f, 0.f, 0.f, 1.f};
    for (s32 i = 0; i < count; ++i)
        for (u32 c = 0; c < 3; ++c)
            sum[c] += weights[i] * valueFloat(values, i, ColorSize, c);
    std::memcpy(out, sum, ColorSize);
}

void CLightColorEx::getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out) const
{
    // Only three floats are written; out's alpha keeps whatever the caller put there.
    for (u32 c = 0; c < 3; ++c)
        floats(out)[c] = lerp(channel(a, key0, c), channel(a, key1, c), t);
}

void CLightColorEx::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t, void* out) const
{
    // The difference from the reference key is not clamped, so a channel can come out negative,
    // such as 0.2 - 0.5 = -0.3.
    for (u32 c = 0; c < 3; ++c)
        floats(out)[c] = lerp(channel(a, key0, c), channel(a, key1, c), t) - channel(a, keyRef, c);
}

void CLightColorEx::getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out) const
{
    for (u32 c = 0; c < 3; ++c)
        floats(out)[c] = channel(a, key, c);
}

void CLightColorEx::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* out) const
{
    for (u32 c = 0; c < 3; ++c)
        floats(out)[c] = channel(a, key, c) - channel(a, keyRef, c);
}

} // namespace animation_track
} // namespace collada
} // namespace irr
