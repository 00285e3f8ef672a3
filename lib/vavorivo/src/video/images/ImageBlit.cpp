#include "video/images/ImageBlit.h"

#include "video/images/PixelAccess.h"

#include <algorithm>
#include <cstring>

namespace irr
{
namespace video
{

using namespace pixel;

namespace
{

// One blit, resolved to row start pointers and a size in pixels.
struct SBlitJob
{
    s32 width;
    s32 height;
    const u8* src;
    u8* dst;
    u32 srcPitch;
    u32 dstPitch;
    u32 srcBytesPerPixel;
    u32 dstBytesPerPixel;
    u32 argb;
};

typedef void (*tExecuteBlit)(const SBlitJob& job);

// Runs fn(source pixel, destination pixel) over every pixel of the job, row by row.
template <typename Fn> void forEachPixel(const SBlitJob& job, Fn fn)
{
    const u8* srcRow = job.src;
    u8* dstRow = job.dst;
    for (s32 y = 0; y < job.height; ++y, srcRow += job.srcPitch, dstRow += job.dstPitch)
    {
        const u8* s = srcRow;
        u8* d = dstRow;
        for (s32 x = 0; x < job.width; ++x, s += job.srcBytesPerPixel, d += job.dstBytesPerPixel)
            fn(s, d);
    }
}

// Top bit of alpha and the top five bits of each colour channel of an ARGB value.
inline u16 packA1R5G5B5(u32 argb)
{
    return static_cast<u16>(((argb >> 16) & 0x8000) | ((argb >> 9) & 0x7C00) | ((argb >> 6) & 0x03E0) |
                            ((argb >> 3) & 0x001F));
}

inline u32 widen5(u32 c)
{
    return (c << 3) | (c >> 2);
}

inline u32 a1r5g5b5ToA8R8G8B8(u16 p)
{
    return ((p & 0x8000) ? 0xFF000000u : 0u) | (widen5((p >> 10) & 0x1F) << 16) | (widen5((p >> 5) & 0x1F) << 8) |
           widen5(p & 0x1F);
}

// Blend weight of an 8-bit alpha: 129 for 128, so that 255 weighs a full 256.
inline u32 blendWeight(u32 alpha)
{
    return alpha + (alpha >= 128 ? 1 : 0);
}

// The colour channels of s premultiplied by its alpha, alpha kept as 255 x weight / 256.
inline u32 premultiply(u32 s)
{
    const u32 t = blendWeight(s >> 24);
    const u32 full = s | 0xFF000000u;
    const u32 rb = (((full & 0x00FF00FF) * t) >> 8) & 0x00FF00FF;
    const u32 ag = (((full >> 8) & 0x00FF00FF) * t) & 0xFF00FF00;
    return rb | ag;
}

// d blended towards s by s's alpha; the result's alpha byte is 0 unless s is fully opaque.
inline u32 blend32(u32 d, u32 s)
{
    const u32 a = s & 0xFF000000u;
    if (a == 0)
        return d;
    if (a == 0xFF000000u)
        return s;
    const u32 t = blendWeight(s >> 24);
    const u32 rb = ((d & 0x00FF00FF) + ((((s & 0x00FF00FF) - (d & 0x00FF00FF)) * t) >> 8)) & 0x00FF00FF;
    const u32 g = ((d & 0xFF00) + ((((s & 0xFF00) - (d & 0xFF00)) * t) >> 8)) & 0xFF00;
    return rb | g;
}

// A source pixel with a set alpha bit replaces the destination; a clear one leaves it alone. (Keeping
// the destination's colour bits and OR-ing the transparent pixel's into them would paint the
// colour of a pixel that is not there over the picture and clear its alpha bit.)
inline u16 blend16(u16 d, u16 s)
{
    return (s & 0x8000) ? s : d;
}

// Each channel of s times the colour's channel, divided by 256.
inline u32 modulate32(u32 s, u32 c)
{
    u32 r = 0;
    for (u32 shift = 0; shift < 32; shift += 8)
        r |= ((((s >> shift) & 0xFF) * ((c >> shift) & 0xFF)) >> 8) << shift;
    return r;
}

// The 5-bit channels of s times those of the colour (c packed to A1R5G5B5), divided by 32;
// the alpha bit survives only where both have it.
inline u16 modulate16(u32 s, u32 c)
{
    return static_cast<u16>(((((s & 0x7C00) * (c & 0x7C00)) & 0x3E000000) >> 15) |
                            ((((s & 0x03E0) * (c & 0x03E0)) & 0xF8000) >> 10) | (((s & 0x1F) * (c & 0x1F)) >> 5) |
                            (s & c & 0x8000));
}

void executeBlit_TextureCopy_x_to_x(const SBlitJob& job)
{
    const size_t rowBytes = size_t(job.width) * job.dstBytesPerPixel;
    const u8* s = job.src;
    u8* d = job.dst;
    for (s32 y = 0; y < job.height; ++y, s += job.srcPitch, d += job.dstPitch)
        std::memmove(d, s, rowBytes);
}

void executeBlit_TextureCopy_32_to_16(const SBlitJob& job)
{
    forEachPixel(job, [](const u8* s, u8* d) { store16(d, packA1R5G5B5(premultiply(load32(s)))); });
}

void executeBlit_TextureCopy_24_to_16(const SBlitJob& job)
{
    forEachPixel(job, [](const u8* s, u8* d)
                 { store16(d, static_cast<u16>(0x8000 | ((s[0] >> 3) << 10) | ((s[1] >> 3) << 5) | (s[2] >> 3))); });
}

void executeBlit_TextureCopy_16_to_32(const SBlitJob& job)
{
    forEachPixel(job, [](const u8* s, u8* d) { store32(d, a1r5g5b5ToA8R8G8B8(load16(s))); });
}

void executeBlit_TextureCopy_16_to_R8G8B8A8(const SBlitJob& job)
{
    forEachPixel(job, [](const u8* s, u8* d) { store32(d, rotateLeft8(a1r5g5b5ToA8R8G8B8(load16(s)))); });
}

void executeBlit_TextureCopy_24_to_32(const SBlitJob& job)
{
    forEachPixel(job,
                 [](const u8* s, u8* d) { store32(d, 0xFF000000u | (u32(s[0]) << 16) | (u32(s[1]) << 8) | s[2]); });
}

void executeBlit_TextureCopy_32_to_R8G8B8A8(const SBlitJob& job)
{
    forEachPixel(job, [](const u8* s, u8* d) { store32(d, rotateLeft8(load32(s))); });
}

void executeBlit_TextureBlend_16_to_16(const SBlitJob& job)
{
    forEachPixel(job, [](const u8* s, u8* d) { store16(d, blend16(load16(d), load16(s))); });
}

void executeBlit_TextureBlend_32_to_32(const SBlitJob& job)
{
    forEachPixel(job, [](const u8* s, u8* d) { store32(d, blend32(load32(d), load32(s))); });
}

void executeBlit_TextureBlendColor_16_to_16(const SBlitJob& job)
{
    const u32 c = packA1R5G5B5(job.argb);
    forEachPixel(job, [c](const u8* s, u8* d) { store16(d, blend16(load16(d), modulate16(load16(s), c))); });
}

void executeBlit_TextureBlendColor_32_to_32(const SBlitJob& job)
{
    const u32 c = job.argb;
    forEachPixel(job, [c](const u8* s, u8* d) { store32(d, blend32(load32(d), modulate32(load32(s), c))); });
}

tExecuteBlit getBlitter(eBlitter operation, ECOLOR_FORMAT dst, ECOLOR_FORMAT src)
{
    switch (operation)
    {
    case BLITTER_TEXTURE:
        if (dst == src)
            return executeBlit_TextureCopy_x_to_x;
        if (dst == ECF_A1R5G5B5 && src == ECF_A8R8G8B8)
            return executeBlit_TextureCopy_32_to_16;
        if (dst == ECF_A1R5G5B5 && src == ECF_R8G8B8)
            return executeBlit_TextureCopy_24_to_16;
        if (dst == ECF_A8R8G8B8 && src == ECF_A1R5G5B5)
            return executeBlit_TextureCopy_16_to_32;
        if (dst == ECF_R8G8B8A8 && src == ECF_A1R5G5B5)
            return executeBlit_TextureCopy_16_to_R8G8B8A8;
        if (dst == ECF_A8R8G8B8 && src == ECF_R8G8B8)
            return executeBlit_TextureCopy_24_to_32;
        if (dst == ECF_R8G8B8A8 && src == ECF_A8R8G8B8)
            return executeBlit_TextureCopy_32_to_R8G8B8A8;
        break;
    case BLITTER_TEXTURE_ALPHA_BLEND:
        if (dst == ECF_A1R5G5B5 && src == ECF_A1R5G5B5)
            return executeBlit_TextureBlend_16_to_16;
        if (dst == ECF_A8R8G8B8 && src == ECF_A8R8G8B8)
            return executeBlit_TextureBlend_32_to_32;
        break;
    case BLITTER_TEXTURE_ALPHA_COLOR_BLEND:
        if (dst == ECF_A1R5G5B5 && src == ECF_A1R5G5B5)
            return executeBlit_TextureBlendColor_16_to_16;
        if (dst == ECF_A8R8G8B8 && src == ECF_A8R8G8B8)
            return executeBlit_TextureBlendColor_32_to_32;
        break;
    }
    return 0;
}

// A rectangle in 64 bits so that clamping never overflows.
struct SArea
{
    s64 x0, y0, x1, y1;
};

SArea toArea(const core::rect<s32>& r)
{
    return SArea{r.UpperLeftCorner.X, r.UpperLeftCorner.Y, r.LowerRightCorner.X, r.LowerRightCorner.Y};
}

SArea wholeImage(const IImage* image)
{
    return SArea{0, 0, image->getDimension().Width, image->getDimension().Height};
}

SArea intersect(const SArea& a, const SArea& b)
{
    return SArea{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

} // namespace

bool Blit(eBlitter operation, IImage* dest, const core::rect<s32>* destClipping, const core::position2d<s32>* destPos,
          IImage* source, const core::rect<s32>* sourceClipping, u32 argb)
{
    if (!dest || !source)
        return false;
    const tExecuteBlit blitter = getBlitter(operation, dest->getColorFormat(), source->getColorFormat());
    if (!blitter)
        return false;

    // Source rectangle, clamped to the source; the placement moves with a clamped corner.
    const SArea requested = sourceClipping ? toArea(*sourceClipping) : wholeImage(source);
    const SArea src = intersect(requested, wholeImage(source));
    const s64 placedX = (destPos ? destPos->X : 0) + (src.x0 - requested.x0);
    const s64 placedY = (destPos ? destPos->Y : 0) + (src.y0 - requested.y0);
    const SArea placed{placedX, placedY, placedX + (src.x1 - src.x0), placedY + (src.y1 - src.y0)};

    const SArea clip = intersect(destClipping ? toArea(*destClipping) : wholeImage(dest), wholeImage(dest));
    const SArea area = intersect(clip, placed);
    if (area.x0 >= area.x1 || area.y0 >= area.y1)
        return false;

    const u8* srcData = static_cast<const u8*>(source->lock());
    u8* dstData = static_cast<u8*>(dest->lock());
    if (!srcData || !dstData)
    {
        source->unlock();
        dest->unlock();
        return false;
    }

    SBlitJob job;
    job.width = s32(area.x1 - area.x0);
    job.height = s32(area.y1 - area.y0);
    job.srcPitch = source->getPitch();
    job.dstPitch = dest->getPitch();
    job.srcBytesPerPixel = source->getBytesPerPixel();
    job.dstBytesPerPixel = dest->getBytesPerPixel();
    job.argb = argb;
    const s64 srcX = src.x0 + (area.x0 - placed.x0);
    const s64 srcY = src.y0 + (area.y0 - placed.y0);
    job.src = srcData + size_t(srcY) * job.srcPitch + size_t(srcX) * job.srcBytesPerPixel;
    job.dst = dstData + size_t(area.y0) * job.dstPitch + size_t(area.x0) * job.dstBytesPerPixel;

    blitter(job);

    source->unlock();
    dest->unlock();
    return true;
}

} // namespace video
} // namespace irr
