// Reading packed key values and value buffers without assuming their alignment or type.
#pragma once

#include "collada/animation/SAnimationKeys.h"

#include <cstring>

namespace irr
{
namespace collada
{
namespace animation_track
{

inline f32 loadFloat(const void* at)
{
    f32 value;
    std::memcpy(&value, at, 4);
    return value;
}

inline void storeFloat(void* at, f32 value)
{
    std::memcpy(at, &value, 4);
}

//! Float `index` of key `key` in a channel whose keys hold `perKey` floats.
inline f32 keyFloat(const SChannelKeys& keys, s32 key, u32 perKey, u32 index = 0)
{
    return loadFloat(keys.Values + 4 * (size_t(key) * perKey + index));
}

//! Float `index` of the value `i` in a packed set of values of `size` bytes each.
inline f32 valueFloat(const void* values, s32 i, u32 size, u32 index)
{
    return loadFloat(static_cast<const u8*>(values) + size_t(i) * size + 4 * index);
}

inline f32 lerp(f32 a, f32 b, f32 t)
{
    return a + t * (b - a);
}

//! The running weighted mean of a blend: from value `first` on, each later value (zero weights
//! skipped when asked) adds its weight to the total and step(i, weight / total) moves the result
//! toward it. A total of 0 gives a share that is not finite.
template <class Step> void forEachShare(const f32* weights, s32 first, s32 count, bool skipZeros, Step step)
{
    f32 total = weights[first];
    for (s32 i = first + 1; i < count; ++i)
    {
        if (skipZeros && weights[i] == 0.f)
            continue;
        total += weights[i];
        step(i, weights[i] / total);
    }
}

} // namespace animation_track
} // namespace collada
} // namespace irr
