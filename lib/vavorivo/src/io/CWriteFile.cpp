/*
 * Opens platform files for writing or appending and passes writes, seeks and position queries
 * straight to the platform file helpers. createWriteFile returns only files that actually opened.
 */
#include "io/CWriteFile.h"

#include "MemHint.h"
#include "io/PlatformFile.h"

namespace irr
{
namespace io
{

CWriteFile::CWriteFile(const c8* fileName, bool append) : m_fileName(fileName), m_file(nullptr)
{
    // An empty name opens nothing, so isOpen() is false and createWriteFile returns null.
    if (m_fileName.empty())
        return;
    m_file = openPlatformFile(m_fileName.c_str(), append ? "ab" : "wb");
    if (m_file)
    {
        // The position reads 0 right after opening in either mode.
        std::fseek(m_file, 0, SEEK_END);
        std::fseek(m_file, 0, SEEK_SET);
    }
}

CWriteFile::~CWriteFile()
{
    if (m_file)
        std::fclose(m_file);
}

s32 CWriteFile::write(const void* buffer, u32 sizeToWrite)
{
    return writePlatformFile(m_file, buffer, sizeToWrite);
}

bool CWriteFile::seek(s32 finalPos, bool relativeMovement)
{
    return seekPlatformFile(m_file, finalPos, relativeMovement);
}

s32 CWriteFile::getPos() const
{
    return platformFilePos(m_file);
}

const c8* CWriteFile::getFileName() const
{
    return m_fileName.c_str();
}

bool CWriteFile::isOpen() const
{
    return m_file != nullptr;
}

IWriteFile* createWriteFile(const c8* fileName, bool append)
{
    // A file that failed to open is released instead of returned.
    CWriteFile* file = new (MemHint(0)) CWriteFile(fileName, append);
    if (file && file->isOpen())
        return file;
    if (file)
        file->drop();
    return nullptr;
}

} // namespace io
} // namespace irr
