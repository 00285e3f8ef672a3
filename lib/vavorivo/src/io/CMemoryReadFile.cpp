/*
 * Serves reads by copying from a caller's memory block at the current position, which always stays
 * between 0 and the length. Seeking only moves that position. The block is freed with delete[] on
 * destruction only when the caller asked for that.
 */
#include "io/CMemoryReadFile.h"

#include "MemHint.h"

#include <cstring>

namespace irr
{
namespace io
{

// A null block or a length of 0 or less gives length 0, so every read returns 0.
CMemoryReadFile::CMemoryReadFile(void* memory, s32 len, const c8* fileName, bool deleteMemoryWhenDropped)
    : m_buffer(memory), m_len(memory && len > 0 ? len : 0), m_pos(0), m_fileName(fileName),
      m_deleteMemoryWhenDropped(deleteMemoryWhenDropped)
{
}

CMemoryReadFile::~CMemoryReadFile()
{
    if (m_deleteMemoryWhenDropped)
        delete[] static_cast<u8*>(m_buffer);
}

s32 CMemoryReadFile::read(void* buffer, u32 sizeToRead)
{
    if (!buffer)
        return 0;
    // The sum is computed in 64 bits because pos plus a u32 request can pass the s32 range.
    // Example: length 100, position 90 and a request of 50 copies 10 bytes and leaves the position
    // at 100. The next read returns 0.
    s64 amount = sizeToRead;
    if (m_pos + amount > m_len)
        amount = static_cast<s64>(m_len) - m_pos;
    if (amount <= 0)
        return 0;
    std::memcpy(buffer, static_cast<const u8*>(m_buffer) + m_pos, static_cast<size_t>(amount));
    m_pos += static_cast<s32>(amount);
    return static_cast<s32>(amount);
}

bool CMemoryReadFile::seek(s32 finalPos, bool relativeMovement)
{
    // 64-bit arithmetic keeps position plus offset from overflowing before the range check.
    const s64 target = relativeMovement ? static_cast<s64>(m_pos) + finalPos : finalPos;
    if (target < 0 || target > m_len)
        return false;
    m_pos = static_cast<s32>(target);
    return true;
}

s32 CMemoryReadFile::getSize() const
{
    return m_len;
}

s32 CMemoryReadFile::getPos() const
{
    return m_pos;
}

const c8* CMemoryReadFile::getFileName() const
{
    return m_fileName.c_str();
}

void* CMemoryReadFile::getBuffer(s32* position)
{
    if (position)
        *position = m_pos;
    return m_buffer;
}

bool CMemoryReadFile::isAllInMemory() const
{
    return true;
}

IReadFile* createMemoryReadFile(void* memory, s32 size, const c8* fileName, bool deleteMemoryWhenDropped)
{
    // No null check is made here, because the constructor already turns a null block into an empty
    // file.
    return new (MemHint(0)) CMemoryReadFile(memory, size, fileName, deleteMemoryWhenDropped);
}

} // namespace io
} // namespace irr
