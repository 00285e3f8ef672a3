/*
 * Forwards every read, seek and size query of a binary scene image to the engine read file the
 * reader was made with.
 */
#include "collada/CResFileReader.h"

#include "IReadFile.h"

namespace irr
{
namespace collada
{

s32 CResFileReader::read(void* buffer, u32 size)
{
    return m_file->read(buffer, size);
}

bool CResFileReader::seek(long offset, bool relative)
{
    return m_file->seek(s32(offset), relative);
}

s32 CResFileReader::getSize()
{
    return m_file->getSize();
}

} // namespace collada
} // namespace irr
