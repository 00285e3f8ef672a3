// Field-by-field reading of little-endian values from raw bytes: the one place where the engine's
// and the framework's binary code turns bytes into numbers. Callers check that the bytes are there;
// readers of outside data go through the bounded reader (LittleEndianReader.h), which does.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace io
{
inline u16 readLE16(const u8* p)
{
    return static_cast<u16>(p[0] | (p[1] << 8));
}

inline u32 readLE32(const u8* p)
{
    return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
           (static_cast<u32>(p[3]) << 24);
}
} // namespace io
} // namespace irr
