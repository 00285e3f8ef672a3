/*
 * Presents a span of areaSize bytes of another read file as a file of its own, starting where that
 * file stood when the window was built. The window tracks only its own position. Each read first
 * seeks the underlying file to the window start plus that position, so the underlying position is
 * never trusted between calls. The window holds a reference on the underlying file from
 * construction to destruction.
 */
#include "io/CLimitReadFile.h"

#include "MemHint.h"

#include <climits>

namespace irr
{
namespace io
{

// A negative areaSize becomes 0. The start comes from the file's current position, so the caller
// must seek to the span before constructing.
CLimitReadFile::CLimitReadFile(IReadFile* alreadyOpenedFile, s32 areaSize, const c8* name)
    : m_fileName(name), m_areaSize(areaSize > 0 ? areaSize : 0), m_areaStart(alreadyOpenedFile->getPos()), m_pos(0),
      m_file(alreadyOpenedFile)
{
    // Example: a start of 2147483600 and a size of 100 would end past INT_MAX, so the size becomes
    // 47.
    m_file->grab();
    // The window's end must stay a valid 32-bit position.
    if (static_cast<s64>(m_areaStart) + m_areaSize > INT_MAX)
        m_areaSize = INT_MAX - m_areaStart;
}

CLimitReadFile::~CLimitReadFile()
{
    m_file->drop();
}

s32 CLimitReadFile::read(void* buffer, u32 sizeToRead)
{
    if (!buffer || m_pos >= m_areaSize)
        return 0;
    // This cannot go negative, because the guard above ensures m_pos is below m_areaSize.
    const u32 left = static_cast<u32>(m_areaSize - m_pos);
    if (sizeToRead > left)
        sizeToRead = left;
    if (!m_file->seek(m_areaStart + m_pos, false))
        return 0;
    const s32 got = m_file->read(buffer, sizeToRead);
    // A failed or empty underlying read leaves the position unchanged and reports 0.
    if (got > 0)
        m_pos += got;
    return got > 0 ? got : 0;
}

bool CLimitReadFile::seek(s32 finalPos, bool relativeMovement)
{
    if (relativeMovement)
    {
        // The sum is taken in 64 bits so it cannot overflow. Example: position 10, size 20 and a
        // move of +15 clamps to 20 and still returns true.
        s64 target = static_cast<s64>(m_pos) + finalPos;
        if (target < 0)
            target = 0;
        if (target > m_areaSize)
            target = m_areaSize;
        m_pos = static_cast<s32>(target);
        return true;
    }
    if (finalPos < 0 || finalPos > m_areaSize)
        return false;
    m_pos = finalPos;
    return true;
}

s32 CLimitReadFile::getSize() const
{
    return m_areaSize;
}

s32 CLimitReadFile::getPos() const
{
    return m_pos;
}

const c8* CLimitReadFile::getFileName() const
{
    return m_fileName.c_str();
}

IReadFile* createLimitReadFile(const c8* fileName, IReadFile* alreadyOpenedFile, s32 areaSize)
{
    // A null file gives null instead of a window.
    if (!alreadyOpenedFile)
        return nullptr;
    return new (MemHint(0)) CLimitReadFile(alreadyOpenedFile, areaSize, fileName);
}

} // namespace io
} // namespace irr
