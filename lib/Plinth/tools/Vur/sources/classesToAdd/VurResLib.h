// An indexed resource file: a 16-bit count N, N 32-bit offsets from the end of that header, and
// the N - 1 entries between consecutive offsets, read in increasing order.
#pragma once

class VurLZMAFile;

class VurResLib
{
public:
    //! Null (with a log line) when the file cannot be opened or its table is bad: N not above 0,
    //! offsets falling or outside the file.
    static VurResLib* Open(const char* path);
    static void Close(VurResLib*& lib);

    //! Reads entry index into buffer; a null buffer is allocated (new[]) to the entry's size, a
    //! given one must hold the scratch size. 1 on success; 0 for an index outside 0 ... N - 2, an
    //! entry behind one already read, an entry over the scratch size or a failed read.
    int ReadFile(char*& buffer, int index);

    //! Entries in the file (N - 1) and the size of one.
    int EntryCount() const { return m_count - 1; }
    int EntrySize(int index) const;

private:
    VurResLib() = default;
    ~VurResLib();

    VurLZMAFile* m_file = nullptr;
    int* m_offsets = nullptr;
    int m_count = 0;
    int m_next = 0;
    int m_position = 0; //!< file offset where the last read ended
};
