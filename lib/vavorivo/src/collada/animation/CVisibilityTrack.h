// Node visibility: a key is visible when its float is 1.0 or more; values are 32-bit 0 or 1, never
// interpolated. Applying sets the visibility of the target scene node. Weighted calls are ignored.
#pragma once

#include "collada/animation/CAnimationTrackEx.h"
#include "collada/animation/CAnimationTrackOf.h"

namespace irr
{
namespace collada
{
namespace animation_track
{

class CVisibilityEx : public CAnimationTrackEx
{
public:
    static CVisibilityEx s_Instance;
    static CVisibilityEx& getInstance() { return s_Instance; }

    ANIMATION_KIND_COMBINATIONS;
    s32 getValueSize() const override { return 4; }
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const override;
    void applyAddedValue(void* values, f32* weights, s32 count, void* target) const override;
    ANIMATION_KIND_KEY_OPERATIONS;
    void applyKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* target) const override;
    void applyKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t,
                            void* target) const override;
    void applyKeyBasedValue(const SAnimationKeys& a, s32 key, void* target) const override;
    void applyKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* target) const override;
    void applyValue(void* value, void* target) const override;
    void retrieveValue(void* target, void* out) const override;
    using CAnimationTrackEx::applyBlendedValue;
    using CAnimationTrackEx::applyKeyBasedValue;
    using CAnimationTrackEx::applyValue;
    using CAnimationTrackEx::getBlendedValue;
    using CAnimationTrackEx::getKeyBasedValue;
};

typedef CAnimationTrackOf<CVisibilityEx> CVisibility;

} // namespace animation_track
} // namespace collada
} // namespace irr
