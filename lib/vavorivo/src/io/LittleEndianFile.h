// Bounded reading of little-endian fields from a file held whole in memory: binary loaders read
// at any offset the file names, and bytes past the end read as zero instead of outside the data.
#pragma once

#include "BaseTypes.h"
#include "io/LittleEndian.h"

#include <vector>

namespace irr
{
namespace io
{
class IReadFile;

class LittleEndianFile
{
public:
    //! Reads the whole file from its start; an unreadable file gives no bytes.
    explicit LittleEndianFile(IReadFile* file);
    LittleEndianFile(const u8* data, size_t size) : m_bytes(data, data + size) {}

    size_t size() const { return m_bytes.size(); }

    //! How many of count bytes from offset lie within the data.
    size_t available(u64 offset, u64 count) const
    {
        if (offset >= m_bytes.size())
            return 0;
        const u64 rest = m_bytes.size() - offset;
        return static_cast<size_t>(count < rest ? count : rest);
    }

    //! How many whole records of recordSize bytes lie within the data from offset.
    u64 recordsAt(u64 offset, u64 recordSize) const { return recordSize ? available(offset, ~0ull) / recordSize : 0; }

    //! Copies size bytes from offset; those past the end are zero. Returns the bytes that were there.
    size_t copy(u64 offset, void* out, size_t size) const;

    u8 u8At(u64 offset) const { return offset < m_bytes.size() ? m_bytes[static_cast<size_t>(offset)] : 0; }
    u16 u16At(u64 offset) const
    {
        u8 b[2];
        copy(offset, b, 2);
        return readLE16(b);
    }
    s16 s16At(u64 offset) const { return static_cast<s16>(u16At(offset)); }
    u32 u32At(u64 offset) const
    {
        u8 b[4];
        copy(offset, b, 4);
        return readLE32(b);
    }
    s32 s32At(u64 offset) const { return static_cast<s32>(u32At(offset)); }
    f32 f32At(u64 offset) const;

    //! The text of a fixed field of width bytes, up to its first NUL.
    std::vector<c8> textAt(u64 offset, size_t width) const;

private:
    std::vector<u8> m_bytes;
};

} // namespace io
} // namespace irr
