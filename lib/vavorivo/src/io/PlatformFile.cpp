/*
 * Thin stdio wrappers that turn a null stream or buffer into a zero or false result. Every count
 * and position they return stays within the signed 32-bit range that their callers' s32 results
 * can hold.
 */
#include "io/PlatformFile.h"

#include <climits>

namespace irr
{
namespace io
{
namespace
{
//! Counts are returned as 32-bit values, so one transfer moves at most INT_MAX bytes.
size_t transferSize(u32 size)
{
    // A request for 3,000,000,000 bytes moves at most INT_MAX bytes, so the count returned as s32
    // is never negative.
    return size > static_cast<u32>(INT_MAX) ? static_cast<size_t>(INT_MAX) : size;
}
} // namespace

FILE* openPlatformFile(const c8* name, const c8* mode)
{
    if (!name || !name[0] || !mode)
        return nullptr;
    return std::fopen(name, mode);
}

s32 readPlatformFile(FILE* file, void* buffer, u32 sizeToRead)
{
    if (!file || !buffer)
        return 0;
    return static_cast<s32>(std::fread(buffer, 1, transferSize(sizeToRead), file));
}

s32 writePlatformFile(FILE* file, const void* buffer, u32 sizeToWrite)
{
    if (!file || !buffer)
        return 0;
    return static_cast<s32>(std::fwrite(buffer, 1, transferSize(sizeToWrite), file));
}

bool seekPlatformFile(FILE* file, s32 finalPos, bool relativeMovement)
{
    return file && std::fseek(file, finalPos, relativeMovement ? SEEK_CUR : SEEK_SET) == 0;
}

s32 platformFilePos(FILE* file)
{
    if (!file)
        return 0;
    const long pos = std::ftell(file);
    // ftell reports failure as a negative value, which becomes 0 here.
    return pos < 0 ? 0 : (pos > INT_MAX ? INT_MAX : static_cast<s32>(pos));
}
} // namespace io
} // namespace irr
