/*
 * Implements two material kinds. The transparency kind's value is a whole SMaterial whose diffuse
 * alpha the keys set, and it never blends. The texture transform kind builds five floats, offset U
 * and V, rotation and scale U and V, each from its own channel over the record's default. It
 * applies them as texture matrix 0 of the target material. The CTextureTransform track applies by
 * first getting a value through the kind and then applying it.
 */
#include "collada/animation/CMaterialTracks.h"

#include "collada/animation/TrackValues.h"

#include <cmath>

namespace irr
{
namespace collada
{
namespace animation_track
{

namespace
{
video::SMaterial& material(void* p)
{
    return *static_cast<video::SMaterial*>(p);
}

f32 keyAt(const SAnimationKeys& a, s32 key)
{
    return keyFloat(a.keys(), key, 1);
}
} // namespace

// The single transparency instance, built at static initialisation.
CTransparencyEx CTransparencyEx::Instance;

void CTransparencyEx::setAlpha(video::SMaterial& target, f32 alpha)
{
    // Kept in [0, 1] first, so the byte never wraps or comes from an out-of-range conversion.
    alpha = alpha >= 0.f ? (alpha > 1.f ? 1.f : alpha) : 0.f;
    // Truncated, so 0.5 gives byte 127 and 1 gives 255.
    const u32 byte = u32(alpha * 255.f);
    // An equal alpha returns early, so setDiffuseColor is only called when the byte changes.
    if (target.DiffuseColor.getAlpha() == byte)
        return;
    video::SColor colour = target.DiffuseColor;
    colour.setAlpha(byte);
    target.setDiffuseColor(colour);
}

void CTransparencyEx::getIdentityValue(void* out) const
{
    // The identity is a default-constructed material, so every field is reset and not only the
    // alpha.
    material(out) = video::SMaterial();
}

// Both do nothing, so out keeps whatever it held before the call.
void CTransparencyEx::getBlendedValue(void*, f32*, s32, void*) const {}
void CTransparencyEx::getAddedValue(void*, f32*, s32, void*) const {}

void CTransparencyEx::getKeyBasedValue(const SAnimationKeys& a, s32 key0, s32 key1, f32 t, void* out) const
{
    setAlpha(material(out), lerp(keyAt(a, key0), keyAt(a, key1), t));
}

void CTransparencyEx::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key0, s32 key1, f32 t, void* out) const
{
    // A value below the reference clamps to alpha 0 in setAlpha, and it does not wrap.
    setAlpha(material(out), lerp(keyAt(a, key0), keyAt(a, key1), t) - keyAt(a, keyRef));
}

void CTransparencyEx::getKeyBasedValue(const SAnimationKeys& a, s32 key, void* out) const
{
    setAlpha(material(out), keyAt(a, key));
}

void CTransparencyEx::getKeyBasedValue(const SAnimationKeys& a, s32 keyRef, s32 key, void* out) const
{
    setAlpha(material(out), keyAt(a, key) - keyAt(a, keyRef));
}

void CTransparencyEx::applyValue(void* value, void* target) const
{
    // Copies the whole material, so any field of the target can change, not just its diffuse
    // alpha.
    material(target) = material(value);
}

void CTransparencyEx::retrieveValue(void* target, void* out) const
{
    material(out) = material(target);
}

// Texture transforms.

CTextureTransformEx CTextureTransformEx::s_Instance;

namespace
{
const STextureTransform IdentityTransform = {0.f, 0.f, 0.f, 1.f, 1.f};

//! The component a channel type selects (its low byte, 1 to 5), or null.
f32* componentOf(STextureTransform& value, s32 channelType)
{
    f32* const components[] = {&value.OffsetU, &value.OffsetV, &value.Rotation, &value.ScaleU, &value.ScaleV};
    // Only the low byte selects: for example 0x104 selects 4, which is ScaleU, while 0 or anything
    // above 5 gives null and the channel is skipped.
    const u32 which = u32(channelType) & 0xffu;
    return which >= 1 && which <= 5 ? components[which - 1] : nullptr;
}

STextureTransform defaultOf(const SAnimationKeys& a)
{
    STextureTransform value = IdentityTransform;
    if (a.DefaultValue)
        std::memcpy(&value, a.DefaultValue, sizeof(value));
    return value;
}

//! One channel's float at time, looked up as every track does.
f32 channelAt(const SChannelKeys& keys, s32 time, bool interpolate, s32* key)
{
    // The channel's key index is reported through key when asked for; if the lookup says to
    // interpolate, the value blends toward the next key by at.T.
    const SKeyLookup at = lookupKey(keys, time, interpolate);
    if (key)
        *key = at.Key;
    const f32 value = keyFloat(keys, at.Key, 1);
    return at.Interpolate ? lerp(value, keyFloat(keys, at.Key + 1, 1), at.T) : value;
}

STextureTransform weightedSum(const void* values, const f32* weights, s32 count)
{
    // The sum starts from the identity, so scales begin at 1 and weighted scales add to it:
    // weights 0.5 and 0.5 on scales 1 and 1 give 2.
    STextureTransform sum = {0.f, 0.f, 0.f, 1.f, 1.f};
    f32* out = &sum.OffsetU;
    for (s32 i = 0; i < count; ++i)
        for (u32 c = 0; c < 5; ++c)
            out[c] += weights[i] * valueFloat(values, i, sizeof(STextureTransform), c);
    return sum;
}

void store(void* out, const STextureTransform& value)
{
    std::memcpy(out, &value, sizeof(value));
}
} // namespace

void CTextureTransformEx::setTextureMatrix(video::SMaterial& target, const STextureTransform& v)
{
    // Rotation is stored in degrees and turned into radians here.
    const f32 r = v.Rotation / 180.f * 3.141596f;
    const f32 c = std::cos(r);
    const f32 s = std::sin(r);
    core::matrix4 m(core::matrix4::EM4CONST_NOTHING);
    // The upper-left 2x2 block is rotation times scale; at rotation 0 it reduces to ScaleU and
    // ScaleV on the diagonal.
    m[0] = v.ScaleU * c;
    m[1] = v.ScaleV * s;
    m[4] = -v.ScaleU * s;
    m[5] = v.ScaleV * c;
    // Entries 8 and 9 hold the translation, and it is chosen so that the rotation turns about the
    // texture centre (0.5, 0.5): at 0 degrees they are just the offsets, and at 90 degrees (c 0, s
    // 1) they become OffsetU + ScaleU and OffsetV.
    m[8] = v.OffsetU + v.ScaleU * (0.5f - 0.5f * c + 0.5f * s);
    m[9] = v.OffsetV + v.ScaleV * (0.5f - 0.5f * s - 0.5f * c);
    m[10] = 1.f;
    m[15] = 1.f;
    target.setTextureMatrix(0, m);
}

void CTextureTransformEx::getIdentityValue(void* out) const
{
    store(out, IdentityTransform);
}

void CTextureTransformEx::getBlendedValue(void* values, f32* weights, s32 count, void* out) const
{
    // Blending and adding build the same weighted sum over the identity.
    store(out, weightedSum(values, weights, count));
}

void CTextureTransformEx::getAddedValue(void* values, f32* weights, s32 count, void* out) const
{
    store(out, weightedSum(values, weights, count));
}

void CTextureTransformEx::applyBlendedValue(void* values, f32* weights, s32 count, void* target) const
{
    setTextureMatrix(material(target), weightedSum(values, weights, count));
}

void CTextureTransformEx::applyAddedValue(void* values, f32* weights, s32 count, void* target) const
{
    setTextureMatrix(material(target), weightedSum(values, weights, count));
}

void CTextureTransformEx::getValue(const SAnimationKeys& a, s32 time, void* out, s32& key, bool interpolate) const
{
    // Components with no channel keep the record's default, or the identity if there is none; a
    // channel whose type selects no component is skipped.
    STextureTransform value = defaultOf(a);
    for (u32 i = 0; i < a.ChannelCount; ++i)
        if (f32* component = componentOf(value, a.Channels[i].ChannelType))
            *component = channelAt(a.Channels[i], time, interpolate, i == 0 ? &key : nullptr);
    store(out, value);
}

void CTextureTransformEx::getValue(const SAnimationKeys& a, s32 timeRef, s32 time, void* out, s32& key,
                                   bool interpolate) const
{
    STextureTransform value = defaultOf(a);
    for (u32 i = 0; i < a.ChannelCount; ++i)
    {
        const SChannelKeys& keys = a.Channels[i];
        if (f32* component = componentOf(value, keys.ChannelType))
            *component = channelAt(keys, time, interpolate, i == 0 ? &key : nullptr) -
                         keyFloat(keys, lookupKey(keys, timeRef, false).Key, 1);
    }
    store(out, value);
}

void CTextureTransformEx::applyValue(void* value, void* target) const
{
    STextureTransform v;
    std::memcpy(&v, value, sizeof(v));
    setTextureMatrix(material(target), v);
}

void CTextureTransform::applyValue(s32 time, void* target, s32& key, bool interpolate) const
{
    STextureTransform value;
    // The value goes through the kind's own getValue first, and then the kind's applyValue writes
    // it into the texture matrix.
    ex().getValue(m_keys, time, &value, key, interpolate);
    ex().applyValue(&value, target);
}

} // namespace animation_track
} // namespace collada
} // namespace irr
