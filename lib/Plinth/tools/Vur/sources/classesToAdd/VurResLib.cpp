/*
 * Opens a resource library laid out as a signed 16-bit count, then count 32-bit offsets counted
 * from the table's end, with each entry running from one offset to the next. Open checks the
 * table; ReadFile then reads entries forward only, skipping any gaps.
 */
#include "VurResLib.h"

#include "VurLZMAFile.h"
#include "VurUtils.h"

VurResLib* VurResLib::Open(const char* path)
{
    VurLZMAFile* file = VurLZMAFile::Open(path);
    if (!file)
        return nullptr;
    const long size = file->left();
    const int count = file->readShort();
    // With count 3 the header is 14 bytes; offsets 0, 10 and 25 give an entry of 10 bytes at 14
    // and one of 15 bytes at 24.
    const long header = 2 + 4L * count;
    if (file->failed() || count <= 0 || header > size)
    {
        std::printf("Bad resource table in %s\n", path);
        VurLZMAFile::Close(file);
        return nullptr;
    }
    VurResLib* lib = new VurResLib();
    lib->m_file = file;
    lib->m_count = count;
    lib->m_position = int(header);
    lib->m_offsets = new int[count];
    long previous = header;
    for (int i = 0; i < count; ++i)
    {
        // Offsets must not decrease or pass the end of the file.
        const long offset = file->readInt() + header;
        if (file->failed() || offset < previous || offset > size)
        {
            std::printf("Bad resource table in %s\n", path);
            Close(lib);
            return nullptr;
        }
        lib->m_offsets[i] = int(offset);
        previous = offset;
    }
    return lib;
}

void VurResLib::Close(VurResLib*& lib)
{
    delete lib;
    lib = nullptr;
}

VurResLib::~VurResLib()
{
    VurLZMAFile::Close(m_file);
    delete[] m_offsets;
}

int VurResLib::EntrySize(int index) const
{
    if (index < 0 || index > m_count - 2)
        return 0;
    return m_offsets[index + 1] - m_offsets[index];
}

int VurResLib::ReadFile(char*& buffer, int index)
{
    // Entries before the next unread one are refused, because the file only moves forward.
    if (index < 0 || index > m_count - 2 || index < m_next)
        return 0;
    const int size = EntrySize(index);
    if (size > VUR_SCRATCH_SIZE)
        return 0;
    // A null buffer is allocated here with new[], and the caller owns it.
    if (!buffer)
        buffer = new char[size > 0 ? size : 1];
    // Entries are read in order: skip from where the last read ended to the entry's start.
    if (m_offsets[index] > m_position)
        m_file->skip(m_offsets[index] - m_position);
    m_next = index + 1;
    m_position = m_offsets[index + 1];
    return m_file->read(buffer, unsigned(size)) == 0 ? 1 : 0;
}
