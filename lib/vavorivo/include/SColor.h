// Colours of the video layer: the four-byte SColor the device takes directly, the float SColorf,
// and the pixel formats of images and textures.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace video
{

//! Pixel formats of images and textures.
enum ECOLOR_FORMAT : s32
{
    //! 16-bit value: bit 15 alpha, bits 10-14 red, 5-9 green, 0-4 blue.
    ECF_A1R5G5B5 = 0,
    //! 16-bit value: bits 11-15 red, 5-10 green, 0-4 blue.
    ECF_R5G6B5,
    //! Three bytes in memory order red, green, blue.
    ECF_R8G8B8,
    //! 32-bit value 0xAARRGGBB (memory order blue, green, red, alpha).
    ECF_A8R8G8B8,
    //! 32-bit value 0xRRGGBBAA.
    ECF_R8G8B8A8,
    //! One byte: alpha only.
    ECF_A8
};

//! A colour of four 8-bit channels held in memory as red, green, blue, alpha.
/** Read as a little-endian 32-bit word, alpha is the top byte and red the low one: the layout the
    device takes for vertex, material and clear colours. Wherever a colour is given as one integer
    it is ARGB (0xAARRGGBB), as in ECF_A8R8G8B8 pixels. */
class SColor
{
public:
    //! Transparent black.
    constexpr SColor() : m_red(0), m_green(0), m_blue(0), m_alpha(0) {}

    //! From the four channels, alpha first; each value is taken modulo 256.
    constexpr SColor(u32 a, u32 r, u32 g, u32 b)
        : m_red(static_cast<u8>(r)), m_green(static_cast<u8>(g)), m_blue(static_cast<u8>(b)),
          m_alpha(static_cast<u8>(a))
    {
    }

    //! From an ARGB value 0xAARRGGBB.
    explicit SColor(u32 argb) { setFromARGB(argb); }

    u32 getAlpha() const { return m_alpha; }
    u32 getRed() const { return m_red; }
    u32 getGreen() const { return m_green; }
    u32 getBlue() const { return m_blue; }

    void setAlpha(u32 a) { m_alpha = static_cast<u8>(a); }
    void setRed(u32 r) { m_red = static_cast<u8>(r); }
    void setGreen(u32 g) { m_green = static_cast<u8>(g); }
    void setBlue(u32 b) { m_blue = static_cast<u8>(b); }

    //! Sets the four channels, alpha first.
    void set(u32 a, u32 r, u32 g, u32 b)
    {
        m_alpha = static_cast<u8>(a);
        m_red = static_cast<u8>(r);
        m_green = static_cast<u8>(g);
        m_blue = static_cast<u8>(b);
    }

    //! The colour as the ARGB value 0xAARRGGBB (the ECF_A8R8G8B8 pixel value).
    u32 toARGB() const { return (u32(m_alpha) << 24) | (u32(m_red) << 16) | (u32(m_green) << 8) | u32(m_blue); }

    //! Sets the colour from an ARGB value 0xAARRGGBB.
    void setFromARGB(u32 argb)
    {
        m_alpha = static_cast<u8>(argb >> 24);
        m_red = static_cast<u8>(argb >> 16);
        m_green = static_cast<u8>(argb >> 8);
        m_blue = static_cast<u8>(argb);
    }

    //! The four bytes as the little-endian word they form in memory (alpha top, red low).
    u32 toMemoryWord() const { return (u32(m_alpha) << 24) | (u32(m_blue) << 16) | (u32(m_green) << 8) | u32(m_red); }

    //! Packs to ECF_A1R5G5B5: the top bit of alpha and the top five bits of each colour channel.
    u16 toA1R5G5B5() const
    {
        return static_cast<u16>(((m_alpha & 0x80u) << 8) | ((m_red >> 3) << 10) | ((m_green >> 3) << 5) |
                                (m_blue >> 3));
    }

    //! Packs to ECF_R5G6B5: five bits of red, six of green, five of blue.
    u16 toR5G6B5() const { return static_cast<u16>(((m_red >> 3) << 11) | ((m_green >> 2) << 5) | (m_blue >> 3)); }

    //! Blend between this colour (d = 1) and other (d = 0); d is clamped to 0..1.
    /** Each channel is this + (1 - d) x (other - this) in float, clamped to 0..255 and truncated. */
    SColor getInterpolated(const SColor& other, f32 d) const
    {
        if (!(d >= 0.f)) // also catches NaN
            d = 0.f;
        if (d > 1.f)
            d = 1.f;
        const f32 inv = 1.f - d;
        return SColor(lerpChannel(m_alpha, other.m_alpha, inv), lerpChannel(m_red, other.m_red, inv),
                      lerpChannel(m_green, other.m_green, inv), lerpChannel(m_blue, other.m_blue, inv));
    }

    bool operator==(const SColor& other) const { return toMemoryWord() == other.toMemoryWord(); }
    bool operator!=(const SColor& other) const { return !(*this == other); }

private:
    static u32 lerpChannel(u8 from, u8 to, f32 t)
    {
        f32 v = f32(from) + t * (f32(to) - f32(from));
        if (v < 0.f)
            v = 0.f;
        if (v > 255.f)
            v = 255.f;
        return static_cast<u32>(v);
    }

    // Memory order is part of the format: red, green, blue, alpha.
    u8 m_red;
    u8 m_green;
    u8 m_blue;
    u8 m_alpha;
};

static_assert(sizeof(SColor) == 4, "SColor is four bytes");

//! A colour of four floats red, green, blue, alpha, each nominally 0..1.
class SColorf
{
public:
    //! Opaque black.
    SColorf() : r(0.f), g(0.f), b(0.f), a(1.f) {}

    SColorf(f32 red, f32 green, f32 blue, f32 alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}

    //! From a byte colour: each channel times 1/255.
    SColorf(const SColor& c)
    {
        const f32 inv = 0.003921569f;
        r = f32(c.getRed()) * inv;
        g = f32(c.getGreen()) * inv;
        b = f32(c.getBlue()) * inv;
        a = f32(c.getAlpha()) * inv;
    }

    //! Back to bytes: each channel times 255, clamped to 0..255 and truncated.
    SColor toSColor() const { return SColor(toByte(a), toByte(r), toByte(g), toByte(b)); }

    bool operator==(const SColorf& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const SColorf& o) const { return !(*this == o); }

    f32 r;
    f32 g;
    f32 b;
    f32 a;

private:
    static u32 toByte(f32 v)
    {
        v *= 255.f;
        if (!(v >= 0.f))
            return 0;
        if (v > 255.f)
            return 255;
        return static_cast<u32>(v);
    }
};

} // namespace video
} // namespace irr
