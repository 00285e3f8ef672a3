/*
 * Computes values for the position-like track kinds. A value is three floats. TPositionEx<First,
 * Count> reads Count floats per key and writes only floats First to First + Count - 1. The
 * weighted variants lerp what the output already holds toward the computed value, and the apply
 * calls forward to them because the target is written in place. CVector3dEx reuses the position
 * keying but treats sums and reference-relative values as unit directions.
 */
#include "collada/animation/CPositionTrack.h"

#include <cmath>

namespace irr
{
namespace collada
{
namespace animation_track
{

namespace
{
// Byte size of one packed value (three floats, matching getValueSize), passed as the stride when
// reading the i-th value.
const u32 VectorSize = 12;

f32* positionFloats(void* p)
{
    return static_cast<f32*>(p);
}

f32 component(const void* values, s32 i, u32 c)
{
    return valueFloat(values, i, VectorSize, c);
}
} // namespace

template <u32 First, u32 Count> TPositionEx<First, Count> TPositionEx<First, Count>::s_Instance;

template <u32 F, u32 C> void TPositionEx<F, C>::getIdentityValue(void* out) const
{
    // Only this kind's components are zeroed; for the single-axis kinds the other two floats keep
    // their contents.
    for (u32 c = F; c < F + C; ++c)
        positionFloats(out)[c] = 0.f;
}

template <u32 F, u32 C> void TPositionEx<F, C>::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    // With no values the output is left untouched.
    if (count <= 0)
        return;
    for (u32 c = F; c < F + C; ++c)
    {
        f32 result = component(values, 0, c);
        // With two values, a zero first weight takes the second value outright. A zero second
        // weight or a zero total keeps the first. Otherwise the result is a lerp by the second's
        // share, e.g. weights 1 and 3 give t = 0.75.
        if (count == 2)
        {
            const f32 sum = weights[0] + weights[1];
            if (weights[0] == 0.f)
                result = component(values, 1, c);
            else if (weights[1] != 0.f && sum != 0.f)
                result = lerp(result, component(values, 1, c), weights[1] / sum);
        }
        else
        {
            // A running weighted mean; zero weights are skipped, a total of 0 keeps the result.
            forEachShare(weights, 0, count, true,
                         [&](s32 i, f32 share)
                         {
                             // A share that is not finite is skipped so it cannot turn the
                             // component into NaN or infinity.
                             if (std::isfinite(share))
                                 result = lerp(result, component(values, i, c), share);
                         });
        }
        positionFloats(out)[c] = result;
    }
}

template <u32 F, u32 C> void TPositionEx<F, C>::getAddedValue(void* values, f32* weights, s32 count, void* out) const
{
    for (u32 c = F; c < F + C; ++c)
    {
        f32 sum = 0.f;
        // Plain weighted sum; with count 0 the component becomes 0. For example weights 0.5 and 2
        // on values 4 and 1 give 4.
        for (s32 i = 0; i < count; ++i)
            sum += weights[i] * component(values, i, c);
        positionFloats(out)[c] = sum;
    }
}

template <u32 F, u32 C>
void TPositionEx<F, C>::getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out) const
{
    for (u32 c = F; c < F + C; ++c)
        positionFloats(out)[c] = lerp(key(a, key0, c), key(a, key1, c), t);
}

template <u32 F, u32 C>
void TPositionEx<F, C>::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t,
                                         void* out) const
{
    // The interpolated value is taken relative to the reference key: keys 2 and 6 at t = 0.5 with
    // reference 1 give 3.
    for (u32 c = F; c < F + C; ++c)
        positionFloats(out)[c] = lerp(key(a, key0, c), key(a, key1, c), t) - key(a, keyRef, c);
}

template <u32 F, u32 C> void TPositionEx<F, C>::getKeyBasedValue(const SAnimationKeys& a, s32 k, void* out) const
{
    for (u32 c = F; c < F + C; ++c)
        positionFloats(out)[c] = key(a, k, c);
}

template <u32 F, u32 C>
void TPositionEx<F, C>::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 k, void* out) const
{
    for (u32 c = F; c < F + C; ++c)
        positionFloats(out)[c] = key(a, k, c) - key(a, keyRef, c);
}

template <u32 F, u32 C>
void TPositionEx<F, C>::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    // Scratch holds all three floats so components indexed by c line up with out. If count is 0 or
    // less it stays zero and the output is pulled toward 0 by weight.
    f32 blended[3] = {0.f, 0.f, 0.f};
    getBlendedValue(values, weights, count, blended);
    for (u32 c = F; c < F + C; ++c)
        positionFloats(out)[c] = lerp(positionFloats(out)[c], blended[c], weight);
}

template <u32 F, u32 C>
void TPositionEx<F, C>::getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out,
                                         f32 weight) const
{
    for (u32 c = F; c < F + C; ++c)
        positionFloats(out)[c] = lerp(positionFloats(out)[c], lerp(key(a, key0, c), key(a, key1, c), t), weight);
}

template <u32 F, u32 C>
void TPositionEx<F, C>::getKeyBasedValue(const SAnimationKeys& a, s32 k, void* out, f32 weight) const
{
    for (u32 c = F; c < F + C; ++c)
        positionFloats(out)[c] = lerp(positionFloats(out)[c], key(a, k, c), weight);
}

template <u32 F, u32 C>
void TPositionEx<F, C>::applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight) const
{
    getBlendedValue(values, weights, count, target, weight);
}

template <u32 F, u32 C>
void TPositionEx<F, C>::applyKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* target,
                                           f32 weight) const
{
    getKeyBasedValue(a, key0, key1, t, target, weight);
}

template <u32 F, u32 C>
void TPositionEx<F, C>::applyKeyBasedValue(const SAnimationKeys& a, s32 k, void* target, f32 weight) const
{
    getKeyBasedValue(a, k, target, weight);
}

template <u32 F, u32 C> void TPositionEx<F, C>::applyValue(void* value, void* target) const
{
    for (u32 c = F; c < F + C; ++c)
        positionFloats(target)[c] = positionFloats(value)[c];
}

// The four kinds the header declares extern are instantiated here; no other First/Count pair has
// definitions.
template class TPositionEx<0, 3>;
template class TPositionEx<0, 1>;
template class TPositionEx<1, 1>;
template class TPositionEx<2, 1>;

CVector3dEx CVector3dEx::s_Instance;

namespace
{
//! Scales v to length 1; a zero vector stays as it is.
void normalise(f32* v)
{
    const f32 length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.f)
        return;
    for (u32 c = 0; c < 3; ++c)
        v[c] /= length;
}

// Unit direction from key from to key to, reading three floats per key; equal keys give the zero
// vector.
void direction(const SAnimationKeys& a, s32 from, s32 to, f32* out)
{
    for (u32 c = 0; c < 3; ++c)
        out[c] = keyFloat(a.keys(), to, 3, c) - keyFloat(a.keys(), from, 3, c);
    normalise(out);
}
} // namespace

void CVector3dEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    if (count <= 0)
        return;
    for (u32 c = 0; c < 3; ++c)
    {
        // The running mean of every value; a total weight of 0 keeps what came before.
        f32 result = component(values, 0, c);
        // Unlike the position blend, two values get no special case: every value goes through the
        // share walk.
        forEachShare(weights, 0, count, false,
                     [&](s32 i, f32 share)
                     {
                         if (std::isfinite(share))
                             result = lerp(result, component(values, i, c), share);
                     });
        positionFloats(out)[c] = result;
    }
}

void CVector3dEx::getAddedValue(void* values, f32* weights, s32 count, void* out) const
{
    f32 sum[3] = {0.f, 0.f, 0.f};
    for (s32 i = 0; i < count; ++i)
    {
        for (u32 c = 0; c < 3; ++c)
            sum[c] += weights[i] * component(values, i, c);
        // The running sum is renormalised after each value beyond the first, so a single value
        // keeps its weighted length. Weight 2 on (1, 0, 0) gives (2, 0, 0); adding (0, 3, 0) with
        // weight 1 then gives about (0.55, 0.83, 0).
        if (i > 0)
            normalise(sum);
    }
    for (u32 c = 0; c < 3; ++c)
        positionFloats(out)[c] = sum[c];
}

void CVector3dEx::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t, void* out) const
{
    f32 d0[3];
    f32 d1[3];
    direction(a, keyRef, key0, d0);
    direction(a, keyRef, key1, d1);
    // Both directions start at the reference key and are mixed linearly without renormalising: (1,
    // 0, 0) and (0, 1, 0) at t = 0.5 give (0.5, 0.5, 0), of length about 0.71.
    for (u32 c = 0; c < 3; ++c)
        positionFloats(out)[c] = lerp(d0[c], d1[c], t);
}

void CVector3dEx::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 k, void* out) const
{
    f32 d[3];
    direction(a, keyRef, k, d);
    for (u32 c = 0; c < 3; ++c)
        positionFloats(out)[c] = d[c];
}

} // namespace animation_track
} // namespace collada
} // namespace irr
