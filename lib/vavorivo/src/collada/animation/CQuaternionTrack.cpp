/*
 * Computes rotation values packed as four floats x, y, z, w, copied with memcpy so the packed
 * buffers need no particular alignment. Quaternion keys interpolate by slerp, and
 * reference-relative lookups multiply by the conjugate of the reference key. Angle keys hold one
 * float each and rebuild a rotation about the axis of what the output already holds, so the output
 * must carry the wanted axis first. The per-animation angle track mixes in rotations about (0, 1,
 * 0) for its weighted calls.
 */
#include "collada/animation/CQuaternionTrack.h"

#include "collada/animation/TrackValues.h"

#include <cmath>
#include <cstring>

namespace irr
{
namespace collada
{
namespace animation_track
{

namespace
{
const u32 RotationSize = 16;

core::quaternion load(const void* at)
{
    f32 v[4];
    std::memcpy(v, at, RotationSize);
    return core::quaternion(v[0], v[1], v[2], v[3]);
}

void store(void* at, const core::quaternion& q)
{
    const f32 v[4] = {q.X, q.Y, q.Z, q.W};
    std::memcpy(at, v, RotationSize);
}

core::quaternion keyRotation(const SAnimationKeys& a, s32 key)
{
    return load(a.keys().Values + size_t(key) * RotationSize);
}

core::quaternion slerp(const core::quaternion& q1, const core::quaternion& q2, f32 t)
{
    core::quaternion result;
    result.slerp(q1, q2, t);
    return result;
}

core::quaternion conjugate(const core::quaternion& q)
{
    // Negating the vector part inverts a unit rotation; the relative lookups rely on this to undo
    // the reference key.
    return core::quaternion(-q.X, -q.Y, -q.Z, q.W);
}

f32 angleAt(const SAnimationKeys& a, s32 key)
{
    return keyFloat(a.keys(), key, 1);
}

const core::vector3df UpAxis(0.f, 1.f, 0.f);
} // namespace

CQuaternionEx CQuaternionEx::s_Instance;
CQuaternionAngleEx CQuaternionAngleEx::s_Instance;

core::quaternion CQuaternionEx::blend(const void* values, const f32* weights, s32 count, const core::quaternion& none)
{
    // With no values the caller's fallback is returned; a single value is returned whatever its
    // weight.
    if (count <= 0)
        return none;
    const core::quaternion first = load(values);
    if (count == 1)
        return first;
    if (count == 2)
    {
        // With two values, a second weight of 0 keeps the first and a second weight of 1 takes the
        // second. A zero total keeps the first. Otherwise the result is a slerp by the second's
        // share, e.g. weights 1 and 3 give t = 0.75.
        const f32 sum = weights[1] + weights[0];
        if (weights[1] == 0.f)
            return first;
        if (weights[1] == 1.f)
            return load(static_cast<const u8*>(values) + RotationSize);
        if (sum == 0.f)
            return first;
        return slerp(first, load(static_cast<const u8*>(values) + RotationSize), weights[1] / sum);
    }
    s32 i = 0;
    // Leading zero weights are skipped; if all are zero the identity is returned, not the caller's
    // fallback.
    while (i < count && weights[i] == 0.f)
        ++i;
    if (i == count)
        return core::quaternion(0.f, 0.f, 0.f, 1.f);
    core::quaternion result = load(static_cast<const u8*>(values) + size_t(i) * RotationSize);
    // A first non-zero weight of exactly 1 returns that value and ignores the rest.
    if (weights[i] == 1.f)
        return result;
    forEachShare(weights, i, count, true,
                 [&](s32 k, f32 share)
                 {
                     if (std::isfinite(share))
                         result = slerp(result, load(static_cast<const u8*>(values) + size_t(k) * RotationSize), share);
                 });
    return result;
}

core::quaternion CQuaternionEx::rotation(const core::vector3df& axis, f32 angle)
{
    // Half-angle form with the axis taken as unit length: angle pi about (0, 1, 0) gives (0, 1, 0,
    // 0).
    const f32 s = std::sin(angle / 2.f);
    return core::quaternion(axis.X * s, axis.Y * s, axis.Z * s, std::cos(angle / 2.f));
}

core::vector3df CQuaternionEx::axisOf(const void* held)
{
    const core::quaternion q = load(held);
    const f32 length = std::sqrt(q.X * q.X + q.Y * q.Y + q.Z * q.Z);
    if (length <= 0.000001f || q.W > 1.f || q.W < -1.f)
        return UpAxis;
    return core::vector3df(q.X / length, q.Y / length, q.Z / length);
}

void CQuaternionEx::getIdentityValue(void* out) const
{
    store(out, core::quaternion(0.f, 0.f, 0.f, 1.f));
}

void CQuaternionEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    if (count > 0)
        store(out, blend(values, weights, count, core::quaternion()));
}

void CQuaternionEx::getAddedValue(void* values, f32* weights, s32 count, void* out) const
{
    // The product of the weighted rotations, in order, starting from the first non-zero weight.
    core::quaternion result(0.f, 0.f, 0.f, 1.f);
    bool started = false;
    for (s32 i = 0; i < count; ++i)
    {
        if (weights[i] == 0.f)
            continue;
        // The weight scales all four components and the product is not renormalised; with no
        // non-zero weight the identity is stored.
        const core::quaternion scaled = load(static_cast<const u8*>(values) + size_t(i) * RotationSize) * weights[i];
        result = started ? result * scaled : scaled;
        started = true;
    }
    store(out, result);
}

void CQuaternionEx::getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out) const
{
    store(out, slerp(keyRotation(a, key0), keyRotation(a, key1), t));
}

void CQuaternionEx::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t, void* out) const
{
    // The conjugate of the reference key on the left gives the interpolated rotation relative to
    // the reference.
    store(out, conjugate(keyRotation(a, keyRef)) * slerp(keyRotation(a, key0), keyRotation(a, key1), t));
}

void CQuaternionEx::getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out) const
{
    store(out, keyRotation(a, key));
}

void CQuaternionEx::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* out) const
{
    store(out, conjugate(keyRotation(a, keyRef)) * keyRotation(a, key));
}

void CQuaternionEx::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    // Blending no values yields the identity, so the output is then pulled toward identity by
    // weight; weight 0 keeps the held rotation, weight 1 replaces it.
    const core::quaternion blended = blend(values, weights, count, core::quaternion(0.f, 0.f, 0.f, 1.f));
    store(out, slerp(load(out), blended, weight));
}

void CQuaternionEx::getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out, f32 weight) const
{
    store(out, slerp(load(out), slerp(keyRotation(a, key0), keyRotation(a, key1), t), weight));
}

void CQuaternionEx::getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out, f32 weight) const
{
    store(out, slerp(load(out), keyRotation(a, key), weight));
}

void CQuaternionEx::applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight) const
{
    getBlendedValue(values, weights, count, target, weight);
}

void CQuaternionEx::applyKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* target,
                                       f32 weight) const
{
    getKeyBasedValue(a, key0, key1, t, target, weight);
}

void CQuaternionEx::applyKeyBasedValue(const SAnimationKeys& a, s32 key, void* target, f32 weight) const
{
    getKeyBasedValue(a, key, target, weight);
}

// Angle keys.

void CQuaternionAngleEx::getIdentityValue(void* out) const
{
    // A zero angle would leave a vector part of length 0, which axisOf reads as (0, 1, 0). An
    // angle of 0.0001 rad keeps a vector part of about 0.00005, above its 0.000001 cutoff, so the
    // held axis survives later angle lookups.
    store(out, rotation(axisOf(out), 0.0001f));
}

void CQuaternionAngleEx::getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out) const
{
    // The axis comes from the rotation out holds before the call, and the angles interpolate
    // linearly in radians.
    store(out, rotation(axisOf(out), lerp(angleAt(a, key0), angleAt(a, key1), t)));
}

void CQuaternionAngleEx::relative(f32 d, void* out)
{
    // No difference stores the identity, whose vector part is 0, so later axisOf calls on this
    // output fall back to (0, 1, 0).
    if (d == 0.f)
    {
        store(out, core::quaternion(0.f, 0.f, 0.f, 1.f));
        return;
    }
    core::quaternion q = rotation(axisOf(out), std::fabs(d));
    // A negative difference becomes the conjugate of the positive-angle rotation, which equals
    // rotating by d: d = -0.5 gives the conjugate of the 0.5 rotation.
    if (d < 0.f)
        q = conjugate(q);
    store(out, q);
}

void CQuaternionAngleEx::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t,
                                          void* out) const
{
    relative(lerp(angleAt(a, key0), angleAt(a, key1), t) - angleAt(a, keyRef), out);
}

void CQuaternionAngleEx::getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out) const
{
    store(out, rotation(axisOf(out), angleAt(a, key)));
}

void CQuaternionAngleEx::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* out) const
{
    relative(angleAt(a, key) - angleAt(a, keyRef), out);
}

// Weighted calls on the shared angle kind do nothing; CQuaternionAngle supplies its own.
void CQuaternionAngleEx::getBlendedValue(void*, f32*, s32, void*, f32) const {}
void CQuaternionAngleEx::getKeyBasedValue(const SAnimationKeys&, s32, s32, f32, void*, f32) const {}
void CQuaternionAngleEx::getKeyBasedValue(const SAnimationKeys&, s32, void*, f32) const {}
void CQuaternionAngleEx::applyBlendedValue(void*, f32*, s32, void*, f32) const {}
void CQuaternionAngleEx::applyKeyBasedValue(const SAnimationKeys&, s32, s32, f32, void*, f32) const {}
void CQuaternionAngleEx::applyKeyBasedValue(const SAnimationKeys&, s32, void*, f32) const {}

void CQuaternionAngle::getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const
{
    // The values being blended are full quaternions, so the quaternion kind's weighted blend is
    // used.
    CQuaternionEx::getInstance().getBlendedValue(values, weights, count, out, weight);
}

void CQuaternionAngle::applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight)
{
    getBlendedValue(values, weights, count, target, weight);
}

void CQuaternionAngle::getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out, f32 weight) const
{
    const f32 angle = lerp(angleAt(m_keys, key0), angleAt(m_keys, key1), t);
    // The interpolated angle becomes a rotation about (0, 1, 0), not the held axis, and the held
    // rotation is slerped toward it by weight.
    store(out, slerp(load(out), CQuaternionEx::rotation(UpAxis, angle), weight));
}

void CQuaternionAngle::applyKeyBasedValue(s32 key0, s32 key1, f32 t, void* target, f32 weight) const
{
    getKeyBasedValue(key0, key1, t, target, weight);
}

void CQuaternionAngle::getKeyBasedValue(s32 key, void* out, f32 weight) const
{
    store(out, slerp(load(out), CQuaternionEx::rotation(UpAxis, angleAt(m_keys, key)), weight));
}

void CQuaternionAngle::applyKeyBasedValue(s32 key, void* target, f32 weight) const
{
    getKeyBasedValue(key, target, weight);
}

} // namespace animation_track
} // namespace collada
} // namespace irr
