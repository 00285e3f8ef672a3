/*
 * Wraps a file reader with checked reads: read succeeds only for the full count and otherwise sets
 * a lasting failed flag, and the number readers build little-endian values on top of it.
 */
#include "VurLZMAFile.h"

#include "VurIFileReadI.h"

VurLZMAFile* VurLZMAFile::Open(const char* path)
{
    VurIFileReadI* reader = VurIFileReadI::Open(path);
    return reader ? new VurLZMAFile(reader) : nullptr;
}

void VurLZMAFile::Close(VurLZMAFile*& file)
{
    delete file;
    file = nullptr;
}

VurLZMAFile::~VurLZMAFile()
{
    // Deleting the reader closes its file through its destructor.
    delete m_reader;
}

int VurLZMAFile::read(void* buffer, unsigned int count)
{
    if (count == 0)
        return 0;
    if (m_reader->Read(buffer, count) != int(count))
    {
        m_failed = true;
        return -1;
    }
    return 0;
}

void VurLZMAFile::skip(int n)
{
    m_reader->Skip(n);
}

int VurLZMAFile::readInt()
{
    unsigned char b[4];
    if (read(b, 4) != 0)
        return 0;
    // Bytes 01 02 00 00 give 0x0201, that is 513.
    return int(unsigned(b[0]) | unsigned(b[1]) << 8 | unsigned(b[2]) << 16 | unsigned(b[3]) << 24);
}

short VurLZMAFile::readShort()
{
    unsigned char b[2];
    if (read(b, 2) != 0)
        return 0;
    return short(unsigned(b[0]) | unsigned(b[1]) << 8);
}

long VurLZMAFile::left() const
{
    return m_reader->Left();
}
