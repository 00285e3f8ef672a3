/*
 * Wraps an open stdio file as the catalogue's byte reader. Open is the only way to build one, and
 * the object owns the file until Close or the destructor closes it.
 */
#include "VurIFileReadI.h"

#include "VurUtils.h"

VurIFileReadI* VurIFileReadI::Open(const char* path)
{
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file)
    {
        std::printf("file open err\n");
        return nullptr;
    }
    return new VurIFileReadI(file);
}

VurIFileReadI::~VurIFileReadI()
{
    Close();
}

int VurIFileReadI::Skip(int n)
{
    if (m_file && n > 0)
        std::fseek(m_file, n, SEEK_CUR);
    return 0;
}

int VurIFileReadI::Read(void* buffer, unsigned int count)
{
    if (!m_file || count == 0)
        return 0;
    return int(std::fread(buffer, 1, count, m_file));
}

void VurIFileReadI::Release()
{
    // Only forgets the file without closing it; Close closes it first.
    m_file = nullptr;
}

void VurIFileReadI::Close()
{
    if (m_file)
        std::fclose(m_file);
    Release();
}

long VurIFileReadI::Left() const
{
    if (!m_file)
        return 0;
    const long left = bytesLeft(m_file);
    return left < 0 ? 0 : left;
}
