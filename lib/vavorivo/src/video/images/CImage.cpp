/*
 * Holds a 2D image in one colour format as a single tightly packed buffer (pitch = width * bytes
 * per pixel), with pixel access, fills, copies and scaling. Every constructor goes through
 * initData, which sets the format fields and channel masks and allocates. An image whose buffer
 * could not be allocated has no data and size 0 x 0, and the methods check for that. Copies
 * between images try Blit first and fall back to CColorConverter row by row. Scaling picks source
 * pixels by nearest neighbour or sums them in boxes.
 */
#include "video/images/CImage.h"

#include "MemHint.h"
#include "video/images/CColorConverter.h"
#include "video/images/ImageBlit.h"
#include "video/images/PixelAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace irr
{
namespace video
{

namespace
{
// Largest pixel buffer an image allocates; the size fields and pixel counts stay in 32 bits.
const u64 MaxImageBytes = 0x7FFFFFFFu;

struct SFormatMasks
{
    u32 red, green, blue, alpha;
};

// Returns the bit mask of each channel within one pixel value; formats not listed get all-zero
// masks.
SFormatMasks masksOf(ECOLOR_FORMAT format)
{
    switch (format)
    {
    case ECF_A1R5G5B5:
        return SFormatMasks{0x7C00, 0x03E0, 0x001F, 0x8000};
    case ECF_R5G6B5:
        return SFormatMasks{0xF800, 0x07E0, 0x001F, 0};
    case ECF_R8G8B8:
        return SFormatMasks{0xFF0000, 0xFF00, 0xFF, 0};
    case ECF_A8R8G8B8:
        return SFormatMasks{0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
    case ECF_R8G8B8A8:
        return SFormatMasks{0xFF000000u, 0xFF0000, 0xFF00, 0xFF};
    case ECF_A8:
        return SFormatMasks{0, 0, 0, 0xFF};
    }
    return SFormatMasks{0, 0, 0, 0};
}
} // namespace

CImage::CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size)
    : m_data(0), m_bitsPerPixel(0), m_bytesPerPixel(0), m_pitch(0), m_format(format), m_deleteMemory(true)
{
    initData(format, size);
}

// The SUnset tag asks for an allocation whose pixels are left uninitialised.
CImage::CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, SUnset)
    : m_data(0), m_bitsPerPixel(0), m_bytesPerPixel(0), m_pitch(0), m_format(format), m_deleteMemory(true)
{
    initData(format, size, false);
}

CImage::CImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data, bool ownForeignMemory,
               bool deleteMemory)
    : m_data(0), m_bitsPerPixel(0), m_bytesPerPixel(0), m_pitch(0), m_format(format), m_deleteMemory(true)
{
    // Adopts the caller's buffer. initData with size 0 x 0 only sets the format fields and masks,
    // and then the pointer is taken as it is. The size is kept only when the pointer is non-null
    // and both sides are positive; otherwise the image reports 0 x 0 while still holding the
    // pointer.
    if (ownForeignMemory)
    {
        initData(format, core::dimension2d<s32>(0, 0));
        m_data = static_cast<u8*>(data);
        // With deleteMemory the destructor frees the buffer with delete[], so it must come from
        // new[] of u8.
        m_deleteMemory = deleteMemory;
        if (m_data && size.Width > 0 && size.Height > 0)
        {
            m_size = size;
            // The adopted buffer is taken to be tightly packed, since no pitch is passed in.
            m_pitch = m_bytesPerPixel * u32(size.Width);
        }
        return;
    }
    // The copy covers every byte; without data the pixels stay zero.
    initData(format, size, !data);
    if (m_data && data)
        std::memcpy(m_data, data, getImageDataSizeInBytes());
}

CImage::CImage(ECOLOR_FORMAT format, IImage* source)
    : m_data(0), m_bitsPerPixel(0), m_bytesPerPixel(0), m_pitch(0), m_format(format), m_deleteMemory(true)
{
    // The new image has the source's size but the requested format; copyFrom converts the pixels.
    initData(format, source ? source->getDimension() : core::dimension2d<s32>(0, 0));
    copyFrom(source, core::position2d<s32>(0, 0));
}

CImage::CImage(IImage* source, const core::position2d<s32>& pos, const core::dimension2d<s32>& size)
    : m_data(0), m_bitsPerPixel(0), m_bytesPerPixel(0), m_pitch(0), m_format(ECF_A8R8G8B8), m_deleteMemory(true)
{
    // A null source gives an empty A8R8G8B8 image.
    if (!source)
    {
        initData(ECF_A8R8G8B8, core::dimension2d<s32>(0, 0));
        return;
    }
    // The sub-image keeps the source's format; parts of the rectangle outside the source are not
    // copied.
    initData(source->getColorFormat(), size);
    copyFrom(source, pos);
}

CImage::~CImage()
{
    if (m_deleteMemory)
        delete[] m_data;
}

void CImage::initData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, bool zeroed)
{
    m_format = format;
    m_bytesPerPixel = pixel::bytesPerPixel(format);
    m_bitsPerPixel = m_bytesPerPixel * 8;
    const SFormatMasks masks = masksOf(format);
    m_redMask = masks.red;
    m_greenMask = masks.green;
    m_blueMask = masks.blue;
    m_alphaMask = masks.alpha;

    // The fields are reset before allocating, so every early return below leaves a consistent
    // empty image.
    m_size = core::dimension2d<s32>(0, 0);
    m_pitch = 0;
    m_data = 0;
    if (size.Width <= 0 || size.Height <= 0 || m_bytesPerPixel == 0)
        return;
    // The 64-bit product cannot overflow for two s32 sizes. For example, 32768 x 16384 x 4 = 2^31
    // bytes is one above the limit, so such an image stays empty.
    const u64 bytes = u64(size.Width) * u64(size.Height) * m_bytesPerPixel;
    if (bytes > MaxImageBytes)
        return;
    m_data = new (MemHint(0)) u8[size_t(bytes)];
    // A null result from the hinted new leaves the image empty, just as the checks above do.
    if (!m_data)
        return;
    if (zeroed)
        std::memset(m_data, 0, size_t(bytes));
    m_size = size;
    m_pitch = m_bytesPerPixel * u32(size.Width);
}

void CImage::copyFrom(IImage* source, const core::position2d<s32>& pos)
{
    if (!source || !m_data)
        return;
    // The source window starts at pos and has this image's size.
    const core::rect<s32> sourceRect(pos, m_size);
    // A true result means Blit copied the pixels; false means it has no routine for the format
    // pair.
    if (Blit(BLITTER_TEXTURE, this, 0, 0, source, &sourceRect, 0))
        return;

    // No copy routine for the pair: convert row by row, clamped to the source.
    const u8* src = static_cast<const u8*>(source->lock());
    if (src)
    {
        const core::dimension2d<s32>& srcSize = source->getDimension();
        // Clamping to the source keeps all reads inside it, and destination pixels outside the
        // source are not written. For example, with pos.X = -2, width 10 and source width 5, x0 =
        // 0 and x1 = 5, and the 5 pixels land from destination column 2.
        const s64 x0 = pos.X < 0 ? 0 : pos.X;
        const s64 x1 = std::min<s64>(s64(pos.X) + m_size.Width, srcSize.Width);
        const s64 y0 = pos.Y < 0 ? 0 : pos.Y;
        const s64 y1 = std::min<s64>(s64(pos.Y) + m_size.Height, srcSize.Height);
        // The x0 < x1 test skips every row when the window misses the source horizontally.
        for (s64 y = y0; x0 < x1 && y < y1; ++y)
        {
            const u8* s = src + size_t(y) * source->getPitch() + size_t(x0) * source->getBytesPerPixel();
            u8* d = m_data + size_t(y - pos.Y) * m_pitch + size_t(x0 - pos.X) * m_bytesPerPixel;
            CColorConverter::convertPixels(s, source->getColorFormat(), s32(x1 - x0), d, m_format);
        }
    }
    // unlock is called even when lock returned null.
    source->unlock();
}

SColor CImage::getPixel(u32 x, u32 y) const
{
    // The u32 casts also reject sizes that are not positive; outside the image the result is
    // transparent black.
    if (x >= u32(m_size.Width) || y >= u32(m_size.Height) || !m_data)
        return SColor(0, 0, 0, 0);
    return CColorConverter::decodePixel(m_data + size_t(y) * m_pitch + size_t(x) * m_bytesPerPixel, m_format);
}

void CImage::setPixel(u32 x, u32 y, const SColor& color)
{
    // Writes outside the image are ignored.
    if (x >= u32(m_size.Width) || y >= u32(m_size.Height) || !m_data)
        return;
    CColorConverter::encodePixel(color, m_data + size_t(y) * m_pitch + size_t(x) * m_bytesPerPixel, m_format);
}

void CImage::fill(const SColor& color)
{
    if (!m_data)
        return;
    // Encode one pixel, then double the filled span until the image is covered.
    CColorConverter::encodePixel(color, m_data, m_format);
    const size_t total = getImageDataSizeInBytes();
    size_t done = m_bytesPerPixel;
    while (done < total)
    {
        // With 3 bytes per pixel and 12 bytes in all, 3 bytes are encoded, then 3 are copied to
        // reach 6 and 6 more to reach 12. Each copy reads only the filled prefix, so source and
        // destination never overlap.
        const size_t n = std::min(done, total - done);
        std::memcpy(m_data + done, m_data, n);
        done += n;
    }
}

void CImage::copyTo(IImage* target, const core::position2d<s32>& pos)
{
    Blit(BLITTER_TEXTURE, target, 0, &pos, this, 0, 0);
}

void CImage::copyTo(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                    const core::rect<s32>* clipRect)
{
    Blit(BLITTER_TEXTURE, target, clipRect, &pos, this, &sourceRect, 0);
}

void CImage::copyToWithAlpha(IImage* target, const core::position2d<s32>& pos, const core::rect<s32>& sourceRect,
                             const SColor& color, const core::rect<s32>* clipRect)
{
    const u32 argb = color.toARGB();
    // Opaque white needs no colour modulation, so the plain alpha-blend blitter is used; any other
    // colour is passed on for the colour blend.
    Blit(argb == 0xFFFFFFFFu ? BLITTER_TEXTURE_ALPHA_BLEND : BLITTER_TEXTURE_ALPHA_COLOR_BLEND, target, clipRect, &pos,
         this, &sourceRect, argb);
}

void CImage::copyToScaling(void* target, s32 width, s32 height, ECOLOR_FORMAT format, u32 pitch)
{
    if (!target || width <= 0 || height <= 0 || !m_data)
        return;
    const u32 bpp = pixel::bytesPerPixel(format);
    // A pitch of 0 means the target rows are tightly packed.
    if (pitch == 0)
        pitch = u32(width) * bpp;
    u8* out = static_cast<u8*>(target);

    if (format == m_format && width == m_size.Width && height == m_size.Height)
    {
        // Equal pitches mean both buffers share one layout, so a single copy of the whole image
        // suffices.
        if (pitch == m_pitch)
        {
            std::memcpy(out, m_data, getImageDataSizeInBytes());
            return;
        }
        const size_t rowBytes = size_t(width) * bpp;
        for (s32 y = 0; y < height; ++y)
        {
            u8* row = out + size_t(y) * pitch;
            std::memcpy(row, m_data + size_t(y) * m_pitch, rowBytes);
            // Target bytes past each row are zeroed so the padding keeps no old content.
            if (pitch > rowBytes)
                std::memset(row + rowBytes, 0, pitch - rowBytes);
        }
        return;
    }

    // This is nearest-neighbour sampling: each target pixel takes the source pixel at floor(index
    // * step). Scaling width 4 to 10 gives step 0.4, so target x = 3 reads source x = 1.
    const f32 sourceXStep = f32(m_size.Width) / f32(width);
    const f32 sourceYStep = f32(m_size.Height) / f32(height);
    f32 sy = 0.0f;
    for (s32 y = 0; y < height; ++y, sy += sourceYStep)
    {
        const u32 srcY = std::min(u32(sy), u32(m_size.Height - 1));
        const u8* srcRow = m_data + size_t(srcY) * m_pitch;
        u8* dstRow = out + size_t(y) * pitch;
        f32 sx = 0.0f;
        for (s32 x = 0; x < width; ++x, sx += sourceXStep)
        {
            // Accumulated float error could step past the last column; the min keeps srcX inside
            // the source.
            const u32 srcX = std::min(u32(sx), u32(m_size.Width - 1));
            CColorConverter::convertPixels(srcRow + size_t(srcX) * m_bytesPerPixel, m_format, 1,
                                           dstRow + size_t(x) * bpp, format);
        }
    }
}

void CImage::copyToScaling(IImage* target)
{
    if (!target)
        return;
    const core::dimension2d<s32>& targetSize = target->getDimension();
    // Equal sizes need no scaling, so the blit path copies and converts directly.
    if (targetSize == m_size)
    {
        copyTo(target);
        return;
    }
    // With pitch 0 the target rows are taken to be width * bytes per pixel apart.
    copyToScaling(target->lock(), targetSize.Width, targetSize.Height, target->getColorFormat(), 0);
    target->unlock();
}

void CImage::copyToScalingBoxFilter(IImage* target, s32 bias)
{
    if (!target)
        return;
    const core::dimension2d<s32> targetSize = target->getDimension();
    if (targetSize.Width <= 0 || targetSize.Height <= 0)
        return;
    const f32 sourceXStep = f32(m_size.Width) / f32(targetSize.Width);
    const f32 sourceYStep = f32(m_size.Height) / f32(targetSize.Height);

    target->lock();
    // Each box covers ceil(step) source pixels per side. Halving gives 2 x 2, a step of 1.5 also
    // gives 2 x 2, and enlarging (step below 1) gives 1 x 1, which is nearest-neighbour sampling.
    const s32 fx = s32(std::ceil(sourceXStep));
    const s32 fy = s32(std::ceil(sourceYStep));
    const s32 area = fx * fy;
    // Divide by the largest power of two not above the box area.
    s32 shift = 0;
    // shift ends at floor(log2(area)). Area 4 gives 2, an exact average. Area 6 also gives 2, so
    // six pixels are summed and divided by 4, and the clamp below keeps the result at 255 at most.
    while (area > 0 && (2 << shift) <= area)
        ++shift;

    f32 sy = 0.0f;
    for (s32 y = 0; y < targetSize.Height; ++y, sy += sourceYStep)
    {
        f32 sx = 0.0f;
        for (s32 x = 0; x < targetSize.Width; ++x, sx += sourceXStep)
        {
            u32 sum[4] = {0, 0, 0, 0};
            const s64 left = s64(std::floor(sx));
            const s64 top = s64(std::floor(sy));
            for (s32 j = 0; j < fy; ++j)
                for (s32 i = 0; i < fx; ++i)
                {
                    // Taps past the right or bottom edge read transparent black through getPixel's
                    // bounds check.
                    const SColor c = getPixel(u32(left + i), u32(top + j));
                    sum[0] += c.getAlpha();
                    sum[1] += c.getRed();
                    sum[2] += c.getGreen();
                    sum[3] += c.getBlue();
                }
            u32 channel[4];
            for (int k = 0; k < 4; ++k)
            {
                const s64 v = s64(bias) + s64(sum[k] >> shift);
                // bias is added to every channel, alpha included, before clamping to 0..255.
                channel[k] = u32(v < 0 ? 0 : (v > 255 ? 255 : v));
            }
            // setPixel goes through the target, so it encodes into the target's own format.
            target->setPixel(u32(x), u32(y), SColor(channel[0], channel[1], channel[2], channel[3]));
        }
    }
    target->unlock();
}

} // namespace video
} // namespace irr
