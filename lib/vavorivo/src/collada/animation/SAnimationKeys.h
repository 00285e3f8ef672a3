// The keys of an animation record, resolved once through the image that holds it: native pointers
// to the key times and packed key values of each driven channel, with their counts checked against
// what the track kind reads. Tracks and stateless kinds evaluate these, never the raw words.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace res
{
class File;
} // namespace res

namespace collada
{
struct SAnimation;

//! How a track kind stores its keys in the output source.
struct SKeyLayout
{
    //! Bytes of one element of the output source: 4 (floats, words) or 1 (colour bytes).
    u32 ElementSize;
    //! Elements that make up one key.
    u32 ElementsPerKey;
    //! Bytes of the default value the kind reads; 0 when it reads none.
    u32 DefaultSize;
    //! True when the kind drives every channel of the animation (channel i with sampler i).
    bool AllChannels;
};

//! One channel's keys: ascending times in milliseconds and values packed per key.
struct SChannelKeys
{
    const s32* Times;
    const u8* Values;
    s32 KeyCount;
    u32 Interpolation;
    s32 ChannelType;
};

struct SAnimationKeys
{
    static const u32 MaxChannels = 5;

    //! False when the animation has no keys, a missing or unresolvable source, or fewer output
    //! values than the layout reads for its keys; the keys are then unusable.
    bool resolve(const res::File& image, const SAnimation& animation, const SKeyLayout& layout);

    //! The first channel, the one every kind drives.
    const SChannelKeys& keys() const { return Channels[0]; }

    const SAnimation* Animation = nullptr;
    SChannelKeys Channels[MaxChannels] = {};
    u32 ChannelCount = 0;
    //! The default value, or null when the record has none.
    const u8* DefaultValue = nullptr;
};

//! Where a time falls among a channel's keys: the key found, and the factor toward the next key
//! when the value is interpolated between the two.
struct SKeyLookup
{
    s32 Key;
    bool Interpolate;
    f32 T;
};

//! Binary search for the last key at or before time (0 before the second key); the value is
//! interpolated only off a key, before the last key, with interpolation asked and the sampler's
//! interpolation on. The factor lies in [0, 1].
SKeyLookup lookupKey(const SChannelKeys& keys, s32 time, bool interpolate);

} // namespace collada
} // namespace irr
