/*
 * Wraps another write file, forwarding each call to it and holding a reference on it for its whole
 * life, while recording the bytes actually written and whether any write came up short or failed.
 */
#include "io/CCheckedWriteFile.h"

namespace irr
{
namespace io
{

CCheckedWriteFile::CCheckedWriteFile(IWriteFile* file) : m_file(file), m_written(0), m_failed(false)
{
    m_file->grab();
}

CCheckedWriteFile::~CCheckedWriteFile()
{
    m_file->drop();
}

s32 CCheckedWriteFile::write(const void* buffer, u32 sizeToWrite)
{
    const s32 written = m_file->write(buffer, sizeToWrite);
    if (written < 0 || static_cast<u32>(written) != sizeToWrite)
        m_failed = true;
    // A negative result marks failure but adds nothing to the count; writing 3 of 10 bytes both
    // marks failure and adds 3.
    if (written > 0)
        m_written += static_cast<u32>(written);
    return written;
}

bool CCheckedWriteFile::seek(s32 finalPos, bool relativeMovement)
{
    return m_file->seek(finalPos, relativeMovement);
}

s32 CCheckedWriteFile::getPos() const
{
    return m_file->getPos();
}

const c8* CCheckedWriteFile::getFileName() const
{
    return m_file->getFileName();
}

} // namespace io
} // namespace irr
