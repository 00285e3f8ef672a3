/*
 * Reads a platform file opened in binary read mode. The size is measured once at open time, and
 * read, seek and position are delegated to platform helpers on the FILE handle. createReadFile
 * returns the object only when the open succeeded, and otherwise releases it.
 */
#include "io/CReadFile.h"

#include "MemHint.h"
#include "io/PlatformFile.h"

#include <climits>

namespace irr
{
namespace io
{

CReadFile::CReadFile(const c8* fileName) : m_file(nullptr), m_fileSize(0), m_fileName(fileName)
{
    if (m_fileName.empty())
        return;
    m_file = openPlatformFile(m_fileName.c_str(), "rb");
    if (!m_file)
        return;

    // Positions are 32-bit: a file that does not fit is not opened.
    long size = -1;
    // The size comes from seeking to the end and calling ftell. The file is then rewound, and any
    // failed step closes it.
    if (std::fseek(m_file, 0, SEEK_END) == 0)
        size = std::ftell(m_file);
    if (size < 0 || size > INT_MAX || std::fseek(m_file, 0, SEEK_SET) != 0)
    {
        std::fclose(m_file);
        m_file = nullptr;
        return;
    }
    // Cached: growth of the file after opening is not seen.
    m_fileSize = static_cast<s32>(size);
}

CReadFile::~CReadFile()
{
    if (m_file)
        std::fclose(m_file);
}

s32 CReadFile::read(void* buffer, u32 sizeToRead)
{
    return readPlatformFile(m_file, buffer, sizeToRead);
}

bool CReadFile::seek(s32 finalPos, bool relativeMovement)
{
    return seekPlatformFile(m_file, finalPos, relativeMovement);
}

s32 CReadFile::getSize() const
{
    return m_fileSize;
}

s32 CReadFile::getPos() const
{
    return platformFilePos(m_file);
}

const c8* CReadFile::getFileName() const
{
    return m_fileName.c_str();
}

bool CReadFile::isOpen() const
{
    return m_file != nullptr;
}

IReadFile* createReadFile(const c8* fileName)
{
    CReadFile* file = new (MemHint(0)) CReadFile(fileName);
    if (file && file->isOpen())
        return file;
    // The destructor skips fclose here because m_file is null.
    if (file)
        file->drop();
    return nullptr;
}

} // namespace io
} // namespace irr
