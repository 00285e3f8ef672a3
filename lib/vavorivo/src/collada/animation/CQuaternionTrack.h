// Node rotations, keyed as quaternions (x, y, z, w) or as angles in radians about the axis of the
// rotation the output already holds. Pairs interpolate by slerp; blends slerp toward each value by
// its share of the weight; additions multiply the weighted rotations.
#pragma once

#include "Quaternion.h"
#include "collada/animation/CAnimationTrackEx.h"
#include "collada/animation/CAnimationTrackOf.h"

namespace irr
{
namespace collada
{
namespace animation_track
{

class CQuaternionEx : public CAnimationTrackEx
{
public:
    static CQuaternionEx s_Instance;
    static CQuaternionEx& getInstance() { return s_Instance; }

    ANIMATION_KIND_COMBINATIONS;
    s32 getValueSize() const override { return 16; }
    ANIMATION_KIND_KEY_OPERATIONS;
    ANIMATION_KIND_WEIGHTED_OPERATIONS;
    using CAnimationTrackEx::applyKeyBasedValue;

    //! Weighted blend of packed rotations (no weight: none, one: that value).
    static core::quaternion blend(const void* values, const f32* weights, s32 count, const core::quaternion& none);
    //! The rotation of angle about axis.
    static core::quaternion rotation(const core::vector3df& axis, f32 angle);
    //! The axis of a held rotation: its vector part normalised, or (0, 1, 0) for a vector part of
    //! length 0.000001 or less or a w outside [-1, 1].
    static core::vector3df axisOf(const void* held);
};

//! Rotations keyed as angles. Weighted calls are ignored.
class CQuaternionAngleEx : public CQuaternionEx
{
public:
    static CQuaternionAngleEx s_Instance;
    static CQuaternionAngleEx& getInstance() { return s_Instance; }

    void getIdentityValue(void* out) const override;
    ANIMATION_KIND_KEY_OPERATIONS;
    ANIMATION_KIND_WEIGHTED_OPERATIONS;
    using CQuaternionEx::applyKeyBasedValue;
    using CQuaternionEx::getBlendedValue;

private:
    //! The relative rotation for an angle difference d.
    static void relative(f32 d, void* out);
};

typedef CAnimationTrackOf<CQuaternionEx> CQuaternion;

//! The per-animation angle track: its weighted operations mix in the rotation about (0, 1, 0).
class CQuaternionAngle : public CAnimationTrackOf<CQuaternionAngleEx>
{
public:
    using CAnimationTrackOf<CQuaternionAngleEx>::CAnimationTrackOf;

    void getBlendedValue(void* values, f32* weights, s32 count, void* out, f32 weight) const override;
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target, f32 weight) override;
    void getKeyBasedValue(s32 key0, s32 key1, f32 t, void* out, f32 weight) const override;
    void applyKeyBasedValue(s32 key0, s32 key1, f32 t, void* target, f32 weight) const override;
    void getKeyBasedValue(s32 key, void* out, f32 weight) const override;
    void applyKeyBasedValue(s32 key, void* target, f32 weight) const override;
    using CAnimationTrackOf<CQuaternionAngleEx>::getBlendedValue;
    using CAnimationTrackOf<CQuaternionAngleEx>::applyBlendedValue;
    using CAnimationTrackOf<CQuaternionAngleEx>::getKeyBasedValue;
    using CAnimationTrackOf<CQuaternionAngleEx>::applyKeyBasedValue;
};

} // namespace animation_track
} // namespace collada
} // namespace irr
