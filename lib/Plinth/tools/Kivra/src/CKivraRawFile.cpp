/*
 * Opens files under the resource folder through the C library and wraps read, write, seek and size
 * queries. Each of these returns 0 or false when no file is open.
 */
#include "CKivraRawFile.h"

#include "KvrPaths.h"

#include <string>

namespace kivra
{

CKivraRawFile::~CKivraRawFile()
{
    Close();
}

bool CKivraRawFile::Open(const char* name, int mode)
{
    Close();
    if (!name)
        return false;
    // When the resource path is still empty, InitMacPathForKvr fills it before it is put in front
    // of the name.
    if (g_kvrResourcePath[0] == 0)
        InitMacPathForKvr();
    // Writing wins over appending: mode 10 opens "wb" and truncates the file.
    const char* cmode = (mode & 6) ? "wb" : (mode & 8) ? "ab" : "rb";
    const std::string path = std::string(g_kvrResourcePath) + name;
    m_file = std::fopen(path.c_str(), cmode);
    return m_file != nullptr;
}

int CKivraRawFile::Read(void* destination, int count)
{
    if (!m_file || !destination || count <= 0)
        return 0;
    return static_cast<int>(std::fread(destination, 1, static_cast<size_t>(count), m_file));
}

int CKivraRawFile::Write(const void* source, int count)
{
    if (!m_file || !source || count <= 0)
        return 0;
    return static_cast<int>(std::fwrite(source, 1, static_cast<size_t>(count), m_file));
}

bool CKivraRawFile::Seek(long offset, int whence)
{
    // whence indexes this table, so only 0 to 2 are accepted.
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (!m_file || whence < 0 || whence > 2)
        return false;
    return std::fseek(m_file, offset, origins[whence]) == 0;
}

long CKivraRawFile::Tell()
{
    return m_file ? std::ftell(m_file) : 0;
}

long CKivraRawFile::GetLength()
{
    if (!m_file)
        return 0;
    // The position is saved and restored around the seek to the end; a failed ftell gives 0.
    const long position = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    const long length = std::ftell(m_file);
    std::fseek(m_file, position, SEEK_SET);
    return length < 0 ? 0 : length;
}

void CKivraRawFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

} // namespace kivra
