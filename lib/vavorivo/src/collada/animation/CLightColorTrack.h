// Light colours: three bytes r, g, b per key, a value of four floats whose alpha the keys leave
// alone. Weighted calls are ignored.
#pragma once

#include "collada/animation/CAnimationTrackEx.h"
#include "collada/animation/CAnimationTrackOf.h"

namespace irr
{
namespace collada
{
namespace animation_track
{

class CLightColorEx : public CAnimationTrackEx
{
public:
    static CLightColorEx s_Instance;
    static CLightColorEx& getInstance() { return s_Instance; }

    void getIdentityValue(void* out) const override;
    s32 getValueSize() const override { return 16; }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getAddedValue(void* values, f32* weights, s32 count, void* out) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t, void* out) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out) const override;
    void getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* out) const override;
    using CAnimationTrackEx::getBlendedValue;
    using CAnimationTrackEx::getKeyBasedValue;
};

typedef CAnimationTrackOf<CLightColorEx> CLightColor;

} // namespace animation_track
} // namespace collada
} // namespace irr
