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

    ANIMATION_KIND_COMBINATIONS;
    s32 getValueSize() const override { return 16; }
    ANIMATION_KIND_KEY_OPERATIONS;
    using CAnimationTrackEx::getBlendedValue;
    using CAnimationTrackEx::getKeyBasedValue;
};

typedef CAnimationTrackOf<CLightColorEx> CLightColor;

} // namespace animation_track
} // namespace collada
} // namespace irr
