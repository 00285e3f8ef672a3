/*
 * Resolves an animation record's samplers into native pointers to key times and packed key values,
 * then finds where a time falls among one channel's keys. resolve checks every channel's sources
 * against the layout before storing them. On any failure it resets the whole struct, so callers
 * see either every driven channel usable or none. lookupKey reads one resolved channel at a time.
 */
#include "collada/animation/SAnimationKeys.h"

#include "ResFile.h"
#include "SColladaRecords.h"

namespace irr
{
namespace collada
{

namespace
{
bool resolveChannel(const res::File& image, const SSampler& sampler, const SKeyLayout& layout, SChannelKeys& out)
{
    const SSource* input = image.get(sampler.Input);
    const SSource* output = image.get(sampler.Output);
    if (!input || !output || input->Elements.Count <= 0)
        return false;
    // Counts are widened to 64 bits so that keys × elements per key × element size cannot wrap.
    // For example, 10 keys of 3 four-byte elements need at least 30 output elements and 120 bytes
    // within the image.
    const u64 keys = u64(input->Elements.Count);
    const u64 values = keys * layout.ElementsPerKey;
    if (output->Elements.Count < 0 || u64(output->Elements.Count) < values ||
        values * layout.ElementSize > image.getSize())
        return false;
    out.Times = image.getAs<s32>(input->Elements.Data, u32(keys));
    out.Values = layout.ElementSize == 4
                     ? reinterpret_cast<const u8*>(image.getAs<u32>(output->Elements.Data, u32(values)))
                     : image.getAs<u8>(output->Elements.Data, u32(values * layout.ElementSize));
    out.KeyCount = s32(keys);
    out.Interpolation = sampler.Interpolation;
    // A null pointer from either lookup fails the channel.
    return out.Times && out.Values;
}
} // namespace

bool SAnimationKeys::resolve(const res::File& image, const SAnimation& animation, const SKeyLayout& layout)
{
    *this = SAnimationKeys();
    const res::Span<SSampler> samplers = image.items(animation.Samplers);
    const res::Span<SChannel> channels = image.items(animation.Channels);
    // A kind driving one channel uses only sampler 0 and channel 0. Otherwise channels past
    // MaxChannels (5) are dropped, not rejected.
    u32 count = layout.AllChannels ? channels.Size : 1u;
    if (count > MaxChannels)
        count = MaxChannels;
    if (count == 0 || channels.Size < count || samplers.Size < count)
        return false;
    for (u32 i = 0; i < count; ++i)
    {
        if (!resolveChannel(image, samplers[i], layout, Channels[i]))
        {
            *this = SAnimationKeys();
            return false;
        }
        Channels[i].ChannelType = channels[i].Type;
    }
    ChannelCount = count;
    Animation = &animation;
    if (layout.DefaultSize != 0 && animation.DefaultValue.Offset != 0)
        DefaultValue = image.get(animation.DefaultValue, layout.DefaultSize);
    return true;
}

SKeyLookup lookupKey(const SChannelKeys& keys, s32 time, bool interpolate)
{
    const s32 n = keys.KeyCount;
    s32 key = n - 1;
    // The search starts at 1 and ends with hi on the last key whose time is at or before the time.
    // With times {0, 100, 200}: time 150 gives key 1, and time -5 gives key 0.
    if (n - 1 >= 1)
    {
        s32 lo = 1;
        s32 hi = n - 1;
        while (lo <= hi)
        {
            const s32 mid = (lo + hi) >> 1;
            if (time < keys.Times[mid])
                hi = mid - 1;
            else
                lo = mid + 1;
        }
        key = hi;
    }
    SKeyLookup found = {key, false, 0.f};
    // The last key has no next key, so its value is used as is.
    if (time == keys.Times[key] || key == n - 1 || !interpolate || keys.Interpolation == 0)
        return found;
    // 64-bit differences: key times come from the file and may lie anywhere.
    f32 t = f32(s64(time) - keys.Times[key]) / f32(s64(keys.Times[key + 1]) - keys.Times[key]);
    // With times 100 and 200, time 150 gives t = 50 / 100 = 0.5. A time before the first key gives
    // a negative t, clamped to 0. The negated test also sends a NaN to 1.
    if (t < 0.f)
        t = 0.f;
    else if (!(t < 1.f))
        t = 1.f;
    found.Interpolate = true;
    found.T = t;
    return found;
}

} // namespace collada
} // namespace irr
