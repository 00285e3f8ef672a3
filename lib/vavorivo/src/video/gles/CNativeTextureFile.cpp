/*
 * Checks a PowerVR payload that follows the container tag, records where each of its mip levels
 * lies, and converts level 0 between the file's pixel layouts and the engine's colour formats.
 * read and parse both put the bytes into m_data and then run locateLevels, which checks the
 * header, finds the pixel kind for the flags' low byte and walks the levels, halving each side.
 * Every SLevel's Data points into m_data, so the levels stay usable only until clear or the next
 * read or parse. createImageOfLevel0 and packImage are mirror conversions, and every failing path
 * calls clear so that no half-checked state is kept.
 */
#include "video/gles/CNativeTextureFile.h"

#include "IReadFile.h"
#include "MemHint.h"
#include "io/LittleEndian.h"
#include "io/LittleEndianReader.h"
#include "video/gles/GLHeaders.h"
#include "video/images/CImage.h"

#include <cstring>
#include <new>

namespace irr
{
namespace video
{

namespace
{

// Header fields, as offsets into the payload that follows the container tag.
const u32 kHeaderSizeField = 0;
const u32 kHeightField = 4;
const u32 kWidthField = 8;
const u32 kMipMapCountField = 12;
const u32 kFlagsField = 16;
const u32 kDataSizeField = 20;
// Four bytes at this offset must read "PVR!" for the payload to be accepted.
const u32 kTagField = 44;

const u32 kAlphaFlag = 0x8000;

// A 32-bit size has at most 32 halvings down to 1; no GL takes more levels than that.
const u64 kMaxLevels = 32;

//! One pixel type of the flags' low byte: its GL formats and how its level sizes are counted.
struct SPixelKind
{
    u8 Type;
    u32 InternalFormat;
    //! Internal format of PVRTC data with alpha.
    u32 InternalFormatAlpha;
    u32 PixelFormat;
    u32 GLType;
    u8 BlockWidth;
    u8 BlockHeight;
    // levelBytes raises the block counts across and down to at least this value, so a level
    // smaller than one block still takes whole blocks.
    u8 MinBlocks;
    u8 BitsPerPixel;
    bool Compressed;
};

// Each row's Type is matched against the low byte of the flags. Compressed rows have pixel format
// 0 because locateLevels gives them their internal format as the pixel format.
const SPixelKind kPixelKinds[] = {
    {0x01, GL_RGBA, GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_SHORT_5_5_5_1, 1, 1, 1, 16, false},
    {0x10, GL_RGBA, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 1, 1, 1, 16, false},
    {0x11, GL_RGBA, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 1, 1, 1, 16, false},
    {0x12, GL_RGBA, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 1, 1, 1, 32, false},
    {0x13, GL_RGB, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 1, 1, 1, 16, false},
    {0x15, GL_RGB, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 1, 1, 1, 24, false},
    {0x16, GL_LUMINANCE, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1, 1, 1, 8, false},
    {0x17, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 1, 1, 1, 16, false},
    {0x18, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, GL_UNSIGNED_BYTE, 8, 4, 2, 2,
     true},
    {0x19, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, GL_UNSIGNED_BYTE, 4, 4, 2, 4,
     true},
};

const SPixelKind* findPixelKind(u32 type)
{
    for (const SPixelKind& kind : kPixelKinds)
        if (kind.Type == type)
            return &kind;
    return nullptr;
}

using io::readLE16;

//! Bytes of one level: whole blocks, at least the kind's minimum across and down.
u64 levelBytes(const SPixelKind& kind, u32 width, u32 height)
{
    // Example: kind 0x19 (4x4 blocks, minimum 2, 4 bits) at 8x8 gives 2x2 blocks, 4*4*4*2*2/8 = 32
    // bytes; at 1x1 both counts rise from 0 to 2, again 32 bytes. Kind 0x12 at 3x5 gives 32*3*5/8
    // = 60 bytes.
    u64 across = width / kind.BlockWidth;
    u64 down = height / kind.BlockHeight;
    if (across < kind.MinBlocks)
        across = kind.MinBlocks;
    if (down < kind.MinBlocks)
        down = kind.MinBlocks;
    return u64(kind.BitsPerPixel) * kind.BlockWidth * kind.BlockHeight * across * down / 8;
}

//! Writes one A8R8G8B8 pixel: the value 0xAARRGGBB.
void putARGB(u8* p, u32 a, u32 r, u32 g, u32 b)
{
    // The value is copied in host byte order, the way the image's 32-bit pixels are read back by
    // packImage.
    const u32 v = (a << 24) | (r << 16) | (g << 8) | b;
    std::memcpy(p, &v, 4);
}

} // namespace

CNativeTextureFile::CNativeTextureFile()
    : m_levelCount(0), m_pixelType(0), m_compressed(false), m_internalFormat(0), m_pixelFormat(0), m_glPixelType(0)
{
}

CNativeTextureFile::~CNativeTextureFile() {}

bool CNativeTextureFile::isContainerTag(const u8* bytes)
{
    // Eight bytes are compared, so the caller must pass at least that many readable bytes.
    return std::memcmp(bytes, "BTEX", 4) == 0 && std::memcmp(bytes + 4, "pvr\0", 4) == 0;
}

bool CNativeTextureFile::read(io::IReadFile* file, u32 consumed)
{
    clear();
    // A negative size, or a file shorter than the bytes already consumed, is refused before the
    // subtraction below, so the u32 difference does not wrap.
    if (!file || file->getSize() < 0 || u64(file->getSize()) < consumed)
        return false;
    const u32 size = static_cast<u32>(file->getSize()) - consumed;
    if (size < HEADER_SIZE)
        return false;
    // With nothrow a failed allocation yields null, which the next line refuses.
    m_data.reset(new (std::nothrow) u8[size]);
    if (!m_data || file->read(m_data.get(), size) != static_cast<s32>(size) || !locateLevels(size))
    {
        clear();
        return false;
    }
    return true;
}

bool CNativeTextureFile::parse(const u8* payload, u32 size)
{
    clear();
    if (!payload || size < HEADER_SIZE)
        return false;
    m_data.reset(new (std::nothrow) u8[size]);
    if (!m_data)
        return false;
    // The payload is copied, so the level pointers refer to m_data and the caller may free its
    // buffer afterwards.
    std::memcpy(m_data.get(), payload, size);
    if (!locateLevels(size))
    {
        clear();
        return false;
    }
    return true;
}

bool CNativeTextureFile::locateLevels(u32 size)
{
    const u8* payload = m_data.get();
    const io::LittleEndianReader in(payload, size);
    c8 tag[4];
    in.copy(kTagField, tag, sizeof(tag));
    // The header-size field must equal 52 and the data-size field must equal exactly the bytes
    // after the header: a payload of 52 + 4096 bytes needs 4096 there. The size check also keeps
    // size - HEADER_SIZE from wrapping.
    if (size < HEADER_SIZE || in.u32At(kHeaderSizeField) != HEADER_SIZE || std::memcmp(tag, "PVR!", 4) != 0 ||
        in.u32At(kDataSizeField) != size - HEADER_SIZE)
        return false;

    const u32 flags = in.u32At(kFlagsField);
    const SPixelKind* kind = findPixelKind(flags & 0xFF);
    const u32 width = in.u32At(kWidthField);
    const u32 height = in.u32At(kHeightField);
    // Counted in u64 so that a field of 0xFFFFFFFF becomes 2^32 instead of wrapping to 0, and is
    // then refused by kMaxLevels.
    const u64 levelCount = u64(in.u32At(kMipMapCountField)) + 1;
    if (!kind || width == 0 || height == 0 || levelCount > kMaxLevels)
        return false;

    // Every level the count asks for must lie inside the data.
    SLevel levels[kMaxLevels];
    const u64 dataSize = size - HEADER_SIZE;
    u64 offset = 0;
    u32 w = width;
    u32 h = height;
    for (u32 i = 0; i < levelCount; ++i)
    {
        const u64 bytes = levelBytes(*kind, w, h);
        // Compared against the bytes left rather than offset + bytes; offset never passes dataSize
        // because every earlier level fitted, so the difference does not wrap.
        if (bytes > dataSize - offset)
            return false;
        // bytes fits in u32 here, since it is at most dataSize, which is below size.
        levels[i] = {w, h, payload + HEADER_SIZE + offset, static_cast<u32>(bytes)};
        offset += bytes;
        // Each side halves down to 1 and stays there: 5x2 gives 2x1, then 1x1, then 1x1.
        w = w / 2 ? w / 2 : 1;
        h = h / 2 ? h / 2 : 1;
    }

    // Levels go to the heap only after the whole walk has passed; on any failure the caller's
    // clear drops everything.
    m_levels.reset(new (std::nothrow) SLevel[levelCount]);
    if (!m_levels)
        return false;
    for (u32 i = 0; i < levelCount; ++i)
        m_levels[i] = levels[i];
    m_levelCount = static_cast<u32>(levelCount);
    m_pixelType = kind->Type;
    m_compressed = kind->Compressed;
    // The alpha flag selects the alpha internal format only for compressed kinds; uncompressed
    // kinds ignore it.
    m_internalFormat = (kind->Compressed && (flags & kAlphaFlag)) ? kind->InternalFormatAlpha : kind->InternalFormat;
    m_pixelFormat = kind->Compressed ? m_internalFormat : kind->PixelFormat;
    m_glPixelType = kind->GLType;
    return true;
}

IImage* CNativeTextureFile::createImageOfLevel0() const
{
    if (!m_levelCount || m_compressed)
        return nullptr;
    const SLevel& level = m_levels[0];
    const core::dimension2d<s32> size(static_cast<s32>(level.Width), static_cast<s32>(level.Height));
    // Sides above the s32 range turn non-positive in the cast and are refused.
    if (size.Width <= 0 || size.Height <= 0)
        return nullptr;

    ECOLOR_FORMAT format = ECF_A8R8G8B8;
    // The same mapping as the expected format in packImage, so an image made here can be packed
    // back unchanged.
    if (m_pixelType == 0x01 || m_pixelType == 0x11)
        format = ECF_A1R5G5B5;
    else if (m_pixelType == 0x13)
        format = ECF_R5G6B5;
    else if (m_pixelType == 0x15)
        format = ECF_R8G8B8;

    CImage* image = new (MemHint(0)) CImage(format, size);
    u8* out = static_cast<u8*>(image->lock());
    if (!out)
    {
        image->drop();
        return nullptr;
    }
    const u8* in = level.Data;
    const io::LittleEndianReader levelIn(level.Data, level.Size);
    const u32 pixels = level.Width * level.Height;
    switch (m_pixelType)
    {
    case 0x01: // already A1R5G5B5
    case 0x13: // already R5G6B5
    case 0x15: // already R8G8B8
        // These kinds store the same bytes per pixel as the chosen format, so the level is copied
        // as it stands.
        std::memcpy(out, in, image->getImageDataSizeInBytes());
        break;
    case 0x11: // R5G5B5A1 to A1R5G5B5
        for (u32 i = 0; i < pixels; ++i)
        {
            const u16 v = levelIn.u16At(2ull * i);
            // Rotates right by one, moving alpha from bit 0 to bit 15: 0xF801 (full red, alpha
            // set) becomes 0x7C00 | 0x8000 = 0xFC00.
            const u16 argb = static_cast<u16>((v >> 1) | ((v & 1) << 15));
            std::memcpy(out + 2 * i, &argb, 2);
        }
        break;
    case 0x10: // R4G4B4A4, each nibble widened to a byte
        for (u32 i = 0; i < pixels; ++i)
        {
            const u16 v = levelIn.u16At(2ull * i);
            // Red is the top nibble and alpha the bottom one; times 17 maps 0..15 onto 0..255, so
            // 0xF gives 255 and 0x8 gives 136.
            putARGB(out + 4 * i, (v & 0xF) * 17, (v >> 12) * 17, ((v >> 8) & 0xF) * 17, ((v >> 4) & 0xF) * 17);
        }
        break;
    case 0x12: // bytes R, G, B, A
        for (u32 i = 0; i < pixels; ++i)
            putARGB(out + 4 * i, in[4 * i + 3], in[4 * i], in[4 * i + 1], in[4 * i + 2]);
        break;
    case 0x16: // luminance: opaque grey
        for (u32 i = 0; i < pixels; ++i)
            putARGB(out + 4 * i, 255, in[i], in[i], in[i]);
        break;
    case 0x17: // luminance and alpha
        for (u32 i = 0; i < pixels; ++i)
            putARGB(out + 4 * i, in[2 * i + 1], in[2 * i], in[2 * i], in[2 * i]);
        break;
    default:
        break;
    }
    image->unlock();
    return image;
}

u32 CNativeTextureFile::getBytesPerPixel(u32 pixelType)
{
    const SPixelKind* kind = findPixelKind(pixelType);
    // Bits over 8: 16 gives 2, 24 gives 3, 8 gives 1.
    return kind && !kind->Compressed ? kind->BitsPerPixel / 8u : 0u;
}

bool CNativeTextureFile::packImage(u32 pixelType, IImage* image, u8* out)
{
    // Compressed and unknown types are refused here, because getBytesPerPixel returns 0 for them.
    if (!image || !out || !getBytesPerPixel(pixelType))
        return false;
    const ECOLOR_FORMAT format = image->getColorFormat();
    const bool sixteen = pixelType == 0x01 || pixelType == 0x11;
    // Kinds 0x10, 0x12, 0x16 and 0x17 all expect A8R8G8B8, as createImageOfLevel0 makes them.
    const ECOLOR_FORMAT expected = sixteen             ? ECF_A1R5G5B5
                                   : pixelType == 0x13 ? ECF_R5G6B5
                                   : pixelType == 0x15 ? ECF_R8G8B8
                                                       : ECF_A8R8G8B8;
    if (format != expected)
        return false;
    const u8* in = static_cast<const u8*>(image->lock());
    if (!in)
    {
        image->unlock();
        return false;
    }
    const u32 pixels = u32(image->getDimension().Width) * u32(image->getDimension().Height);
    const auto argb = [in](u32 i)
    {
        u32 v;
        std::memcpy(&v, in + 4 * i, 4);
        return v;
    };
    switch (pixelType)
    {
    case 0x01:
    case 0x13:
    case 0x15:
        std::memcpy(out, in, image->getImageDataSizeInBytes());
        break;
    case 0x11: // A1R5G5B5 to R5G5B5A1
        for (u32 i = 0; i < pixels; ++i)
        {
            const u16 v = readLE16(in + 2 * i);
            // Rotates left by one, the reverse of createImageOfLevel0: 0xFC00 << 1 truncates to
            // 0xF800, and the top bit moves to bit 0, giving 0xF801.
            const u16 rgba = static_cast<u16>((v << 1) | (v >> 15));
            std::memcpy(out + 2 * i, &rgba, 2);
        }
        break;
    case 0x10: // each byte narrowed to its nibble, rounded
        for (u32 i = 0; i < pixels; ++i)
        {
            const u32 v = argb(i);
            // Rounded as (x*15+127)/255: 255 gives 15, and 136 gives 2167/255 = 8, so a nibble
            // widened by createImageOfLevel0 comes back unchanged.
            const auto nibble = [v](u32 shift) { return u32(((v >> shift) & 0xFF) * 15 + 127) / 255; };
            const u16 packed = static_cast<u16>((nibble(16) << 12) | (nibble(8) << 8) | (nibble(0) << 4) | nibble(24));
            std::memcpy(out + 2 * i, &packed, 2);
        }
        break;
    case 0x12:
        for (u32 i = 0; i < pixels; ++i)
        {
            const u32 v = argb(i);
            const u8 rgba[4] = {u8(v >> 16), u8(v >> 8), u8(v), u8(v >> 24)};
            std::memcpy(out + 4 * i, rgba, 4);
        }
        break;
    case 0x16: // luminance of the colour (a grey keeps its value)
    case 0x17:
        for (u32 i = 0; i < pixels; ++i)
        {
            const u32 v = argb(i);
            // The weights add up to 256, so for a grey g the sum is (256g + 128) >> 8 = g.
            const u8 luminance = u8((77 * ((v >> 16) & 0xFF) + 150 * ((v >> 8) & 0xFF) + 29 * (v & 0xFF) + 128) >> 8);
            if (pixelType == 0x16)
                out[i] = luminance;
            else
            {
                out[2 * i] = luminance;
                out[2 * i + 1] = u8(v >> 24);
            }
        }
        break;
    default:
        image->unlock();
        return false;
    }
    image->unlock();
    return true;
}

// Dropping m_data invalidates every level pointer, so the levels are dropped together with it.
void CNativeTextureFile::clear()
{
    m_data.reset();
    m_levels.reset();
    m_levelCount = 0;
    m_pixelType = 0;
    m_compressed = false;
    m_internalFormat = 0;
    m_pixelFormat = 0;
    m_glPixelType = 0;
}

} // namespace video
} // namespace irr
