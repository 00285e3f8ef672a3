// Node positions and scales (the whole vector or one component) and plain three-float vectors.
// A value is always three floats; the single-component kinds key, blend, add and relate only
// their component, one float per key, and leave the other two as they are.
#pragma once

#include "collada/animation/CAnimationTrackEx.h"
#include "collada/animation/CAnimationTrackOf.h"
#include "collada/animation/TrackValues.h"

namespace irr
{
namespace collada
{
namespace animation_track
{

template <u32 First, u32 Count> class TPositionEx : public CAnimationTrackEx
{
public:
    static TPositionEx s_Instance;
    static TPositionEx& getInstance() { return s_Instance; }

    ANIMATION_KIND_COMBINATIONS;
    s32 getValueSize() const override { return 12; }
    ANIMATION_KIND_KEY_OPERATIONS;
    ANIMATION_KIND_WEIGHTED_OPERATIONS;
    void applyValue(void* value, void* target) const override;
    using CAnimationTrackEx::applyKeyBasedValue;
    using CAnimationTrackEx::applyValue;

protected:
    //! Component c of key k.
    static f32 key(const SAnimationKeys& a, s32 k, u32 c) { return keyFloat(a.keys(), k, Count, c - First); }
};

extern template class TPositionEx<0, 3>;
extern template class TPositionEx<0, 1>;
extern template class TPositionEx<1, 1>;
extern template class TPositionEx<2, 1>;

typedef TPositionEx<0, 3> CPositionEx;
typedef TPositionEx<0, 1> CPositionXEx;
typedef TPositionEx<1, 1> CPositionYEx;
typedef TPositionEx<2, 1> CPositionZEx;

//! Three-float parameters: keyed like positions, blended as a running mean, added and related as
//! directions.
class CVector3dEx : public CPositionEx
{
public:
    static CVector3dEx s_Instance;
    static CVector3dEx& getInstance() { return s_Instance; }

    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getAddedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* out) const override;
    using CPositionEx::getBlendedValue;
    using CPositionEx::getKeyBasedValue;
};

typedef CAnimationTrackOf<CPositionEx> CPosition;
typedef CAnimationTrackOf<CPositionXEx> CPositionX;
typedef CAnimationTrackOf<CPositionYEx> CPositionY;
typedef CAnimationTrackOf<CPositionZEx> CPositionZ;
typedef CAnimationTrackOf<CVector3dEx> CVector3d;

} // namespace animation_track
} // namespace collada
} // namespace irr
