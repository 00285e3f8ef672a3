// Morph target weights and plain float parameters: one float per key, blended and added as
// weighted sums. Weighted calls are ignored.
#pragma once

#include "collada/animation/CAnimationTrackEx.h"
#include "collada/animation/CAnimationTrackOf.h"

namespace irr
{
namespace collada
{
namespace animation_track
{

//! One instance per use (Tag tells morph weights from parameters apart).
template <int Tag> class TScalarEx : public CAnimationTrackEx
{
public:
    static TScalarEx s_Instance;
    static TScalarEx& getInstance() { return s_Instance; }

    void getIdentityValue(void* out) const override;
    s32 getValueSize() const override { return 4; }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getAddedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* out) const override;
    using CAnimationTrackEx::getBlendedValue;
    using CAnimationTrackEx::getKeyBasedValue;
};

extern template class TScalarEx<0>;
extern template class TScalarEx<1>;

typedef TScalarEx<0> CWeightEx;
typedef TScalarEx<1> CFloatEx;
typedef CAnimationTrackOf<CWeightEx> CWeight;
typedef CAnimationTrackOf<CFloatEx> CFloat;

} // namespace animation_track
} // namespace collada
} // namespace irr
