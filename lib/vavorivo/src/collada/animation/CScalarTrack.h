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

    ANIMATION_KIND_COMBINATIONS;
    s32 getValueSize() const override { return 4; }
    ANIMATION_KIND_KEY_OPERATIONS;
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
