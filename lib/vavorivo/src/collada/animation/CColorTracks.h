// Material colour tracks: the ambient, diffuse, specular or emissive colour of a material, keyed
// whole (four bytes per key) or one channel at a time (one byte per key, the other channels from
// the animation's default value). The 20 kinds are made from small policies: a channel setter (K)
// says which bytes a key writes, a material colour policy (A) which colour receives the value, and
// the blend, sum, identity and value size are shared. Values are SColor, four bytes.
#pragma once

#include "SMaterial.h"
#include "collada/animation/CAnimationTrackEx.h"
#include "collada/animation/CAnimationTrackOf.h"

#include <cstring>

namespace irr
{
namespace collada
{
namespace animation_track
{

namespace color_track
{
inline video::SColor load(const void* at)
{
    video::SColor c;
    std::memcpy(&c, at, 4);
    return c;
}

inline void store(void* at, const video::SColor& c)
{
    std::memcpy(at, &c, 4);
}

//! b0 + t (b1 - b0) in float, truncated toward zero to an unsigned integer, low 8 bits.
u8 lerpByte(s32 b0, s32 b1, f32 t);
//! a - b: red, green and blue modulo 256, alpha a's.
video::SColor difference(const video::SColor& a, const video::SColor& b);
} // namespace color_track

// Channel setters: the bytes of the value one key writes.
struct CColorSetComponent
{
    static const u32 KeySize = 4;
};

template <u32 Byte> struct TColorChannelSetComponent
{
    static const u32 KeySize = 1;
    static const u32 Channel = Byte;
};
struct CColorRedSetComponent : TColorChannelSetComponent<0>
{
};
struct CColorGreenSetComponent : TColorChannelSetComponent<1>
{
};
struct CColorBlueSetComponent : TColorChannelSetComponent<2>
{
};
struct CColorAlphaSetComponent : TColorChannelSetComponent<3>
{
};

//! Whole-colour keys.
struct CColorGetKeyBaseValueEx : CColorSetComponent
{
    static video::SColor key(const SAnimationKeys& a, s32 k)
    {
        return color_track::load(a.keys().Values + 4 * size_t(k));
    }
    static void one(const SAnimationKeys& a, s32 k, u8* out) { color_track::store(out, key(a, k)); }
    static void two(const SAnimationKeys& a, s32 k0, s32 k1, f32 t, u8* out)
    {
        color_track::store(out, key(a, k0).getInterpolated(key(a, k1), 1.f - t));
    }
    static void relative(const SAnimationKeys& a, s32 ref, s32 k, u8* out)
    {
        color_track::store(out, color_track::difference(key(a, k), key(a, ref)));
    }
    static void relative(const SAnimationKeys& a, s32 ref, s32 k0, s32 k1, f32 t, u8* out)
    {
        const video::SColor d0 = color_track::difference(key(a, k0), key(a, ref));
        const video::SColor d1 = color_track::difference(key(a, k1), key(a, ref));
        color_track::store(out, d0.getInterpolated(d1, 1.f - t));
    }
};

//! One-byte keys into channel S of the value.
template <class S> struct CColorComponentGetKeyBaseValueEx : S
{
    static s32 key(const SAnimationKeys& a, s32 k) { return a.keys().Values[k]; }
    static void one(const SAnimationKeys& a, s32 k, u8* out) { out[S::Channel] = u8(key(a, k)); }
    static void two(const SAnimationKeys& a, s32 k0, s32 k1, f32 t, u8* out)
    {
        out[S::Channel] = color_track::lerpByte(key(a, k0), key(a, k1), t);
    }
    static void relative(const SAnimationKeys& a, s32 ref, s32 k, u8* out)
    {
        out[S::Channel] = u8(key(a, k) - key(a, ref));
    }
    static void relative(const SAnimationKeys& a, s32 ref, s32 k0, s32 k1, f32 t, u8* out)
    {
        out[S::Channel] = color_track::lerpByte(u8(key(a, k0) - key(a, ref)), u8(key(a, k1) - key(a, ref)), t);
    }
};

// Material colour policies: which colour of the material a value sets. An equal value changes
// nothing; ambient and diffuse also re-derive the material's ambient-and-diffuse flag.
struct CColorMaterialAmbientApplyValueEx
{
    static video::SColor get(const video::SMaterial& m) { return m.AmbientColor; }
    static void set(video::SMaterial& m, const video::SColor& c)
    {
        if (m.AmbientColor != c)
            m.setAmbientColor(c);
    }
};
struct CColorMaterialDiffuseApplyValueEx
{
    static video::SColor get(const video::SMaterial& m) { return m.DiffuseColor; }
    static void set(video::SMaterial& m, const video::SColor& c)
    {
        if (m.DiffuseColor != c)
            m.setDiffuseColor(c);
    }
};
struct CColorMaterialSpecularApplyValueEx
{
    static video::SColor get(const video::SMaterial& m) { return m.SpecularColor; }
    static void set(video::SMaterial& m, const video::SColor& c) { m.setSpecularColor(c); }
};
struct CColorMaterialEmissiveApplyValueEx
{
    static video::SColor get(const video::SMaterial& m) { return m.EmissiveColor; }
    static void set(video::SMaterial& m, const video::SColor& c) { m.setEmissiveColor(c); }
};

//! Values made from keys: the default value first (when the record has one), then the keyed part.
template <class A, class K> struct CColorKeyBasedValueEx : A, K
{
    static void start(const SAnimationKeys& a, void* out)
    {
        if (a.DefaultValue)
            std::memcpy(out, a.DefaultValue, 4);
    }
    static void one(const SAnimationKeys& a, s32 k, void* out)
    {
        start(a, out);
        K::one(a, k, static_cast<u8*>(out));
    }
    static void two(const SAnimationKeys& a, s32 k0, s32 k1, f32 t, void* out)
    {
        start(a, out);
        K::two(a, k0, k1, t, static_cast<u8*>(out));
    }
    static void relative(const SAnimationKeys& a, s32 ref, s32 k, void* out)
    {
        start(a, out);
        K::relative(a, ref, k, static_cast<u8*>(out));
    }
    static void relative(const SAnimationKeys& a, s32 ref, s32 k0, s32 k1, f32 t, void* out)
    {
        start(a, out);
        K::relative(a, ref, k0, k1, t, static_cast<u8*>(out));
    }
};

struct CColorBlending
{
    //! Weighted blend of whole values; nothing for a count of 0 or less.
    static void blend(const void* values, const f32* weights, s32 count, void* out);
    //! Weighted sum of red, green and blue (modulo 256), alpha 255.
    static void sum(const void* values, const f32* weights, s32 count, void* out);
};

template <class A> struct CColorGetBlendingValueEx : A
{
    static void getBlendedValueEx(void* values, f32* weights, s32 count, void* out)
    {
        CColorBlending::blend(values, weights, count, out);
    }
};

struct CColorGetValueSizeEx
{
    static s32 valueSize() { return 4; }
};

template <class B, class V, class KB> struct CAnimationTrackExMixin : B, V, KB
{
};

template <class KB, class A>
struct CColorCommonAnimationTrackExMixin : CAnimationTrackExMixin<CColorGetBlendingValueEx<A>, CColorGetValueSizeEx, KB>
{
    typedef KB Keys;
    typedef A Target;
};

//! The stateless kind made from the policies; one instance, built on first use.
template <class M> class CColorCommonVirtualEx : public CAnimationTrackEx, private M
{
public:
    static CColorCommonVirtualEx& getInstance()
    {
        static CColorCommonVirtualEx s_Instance;
        return s_Instance;
    }

    void getIdentityValue(void* out) const override { color_track::store(out, video::SColor(255, 0, 0, 0)); }
    s32 getValueSize() const override { return CColorGetValueSizeEx::valueSize(); }
    void getBlendedValue(void* values, f32* weights, s32 count, void* out) const override
    {
        M::getBlendedValueEx(values, weights, count, out);
    }
    void getAddedValue(void* values, f32* weights, s32 count, void* out) const override
    {
        CColorBlending::sum(values, weights, count, out);
    }
    void applyBlendedValue(void* values, f32* weights, s32 count, void* target) const override
    {
        if (count <= 0)
            return;
        u8 value[4];
        M::getBlendedValueEx(values, weights, count, value);
        applyValue(value, target);
    }
    void applyAddedValue(void* values, f32* weights, s32 count, void* target) const override
    {
        u8 value[4];
        CColorBlending::sum(values, weights, count, value);
        applyValue(value, target);
    }
    void getKeyBasedValue(const SAnimationKeys& a, s32 k0, s32 k1, f32 t, void* out) const override
    {
        M::Keys::two(a, k0, k1, t, out);
    }
    void getKeyBasedValue(const SAnimationKeys& a, s32 ref, s32 k0, s32 k1, f32 t, void* out) const override
    {
        M::Keys::relative(a, ref, k0, k1, t, out);
    }
    void getKeyBasedValue(const SAnimationKeys& a, s32 k, void* out) const override { M::Keys::one(a, k, out); }
    void getKeyBasedValue(const SAnimationKeys& a, s32 ref, s32 k, void* out) const override
    {
        M::Keys::relative(a, ref, k, out);
    }
    // Applies build the value over the target's current colour, so that a one-channel kind
    // without a default value keeps the channels it does not key.
    void applyKeyBasedValue(const SAnimationKeys& a, s32 k0, s32 k1, f32 t, void* target) const override
    {
        video::SColor value = M::Target::get(material(target));
        M::Keys::two(a, k0, k1, t, &value);
        M::Target::set(material(target), value);
    }
    void applyKeyBasedValue(const SAnimationKeys& a, s32 ref, s32 k0, s32 k1, f32 t, void* target) const override
    {
        video::SColor value = M::Target::get(material(target));
        M::Keys::relative(a, ref, k0, k1, t, &value);
        M::Target::set(material(target), value);
    }
    void applyKeyBasedValue(const SAnimationKeys& a, s32 k, void* target) const override
    {
        video::SColor value = M::Target::get(material(target));
        M::Keys::one(a, k, &value);
        M::Target::set(material(target), value);
    }
    void applyKeyBasedValue(const SAnimationKeys& a, s32 ref, s32 k, void* target) const override
    {
        video::SColor value = M::Target::get(material(target));
        M::Keys::relative(a, ref, k, &value);
        M::Target::set(material(target), value);
    }
    void applyValue(void* value, void* target) const override
    {
        M::Target::set(material(target), color_track::load(value));
    }
    using CAnimationTrackEx::applyKeyBasedValue;
    using CAnimationTrackEx::applyValue;
    using CAnimationTrackEx::getBlendedValue;
    using CAnimationTrackEx::getKeyBasedValue;

private:
    static video::SMaterial& material(void* p) { return *static_cast<video::SMaterial*>(p); }
};

//! The per-animation colour track over the stateless kind X.
template <class X> using CColorCommonVirtual = CAnimationTrackOf<X>;

//! The stateless colour kind of colour policy A keyed by K.
template <class A, class K>
using TColorKindEx = CColorCommonVirtualEx<CColorCommonAnimationTrackExMixin<CColorKeyBasedValueEx<A, K>, A>>;

} // namespace animation_track
} // namespace collada
} // namespace irr
