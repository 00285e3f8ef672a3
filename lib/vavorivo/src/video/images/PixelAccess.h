// Unaligned loads and stores of pixel values and of little- and big-endian file fields.
// Pixels in images are native 16- and 32-bit values; file fields have a fixed byte order.
#pragma once

#include "BaseTypes.h"
#include "io/LittleEndian.h"
#include "SColor.h"

#include <cstring>

namespace irr
{
namespace video
{
namespace pixel
{

inline u16 load16(const u8* p)
{
    u16 v;
    std::memcpy(&v, p, 2);
    return v;
}

inline u32 load32(const u8* p)
{
    u32 v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store16(u8* p, u16 v)
{
    std::memcpy(p, &v, 2);
}

inline void store32(u8* p, u32 v)
{
    std::memcpy(p, &v, 4);
}

using io::readLE16;
using io::readLE32;

inline u16 readBE16(const u8* p)
{
    return static_cast<u16>((p[0] << 8) | p[1]);
}

inline u32 readBE32(const u8* p)
{
    return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | u32(p[3]);
}

inline void writeLE16(u8* p, u16 v)
{
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}

inline void writeLE32(u8* p, u32 v)
{
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
    p[2] = static_cast<u8>(v >> 16);
    p[3] = static_cast<u8>(v >> 24);
}

//! 0xXXRRGGBB to an opaque A1R5G5B5 value.
inline u16 packPaletteEntry(u32 p)
{
    return static_cast<u16>(0x8000 | ((p & 0xF80000) >> 9) | ((p & 0xF800) >> 6) | ((p & 0xF8) >> 3));
}

//! Bytes of one pixel of the format; 0 for an unknown format.
inline u32 bytesPerPixel(ECOLOR_FORMAT format)
{
    switch (format)
    {
    case ECF_A1R5G5B5:
    case ECF_R5G6B5:
        return 2;
    case ECF_R8G8B8:
        return 3;
    case ECF_A8R8G8B8:
    case ECF_R8G8B8A8:
        return 4;
    case ECF_A8:
        return 1;
    }
    return 0;
}

//! 0xAARRGGBB to 0xRRGGBBAA.
inline u32 rotateLeft8(u32 v)
{
    return (v << 8) | (v >> 24);
}

} // namespace pixel
} // namespace video
} // namespace irr
