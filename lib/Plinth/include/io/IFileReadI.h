// IFileReadI: the framework's read-only file reader over a stdio file, with a 64 KB read cache.
// It favours few, large reads: a refill reads a whole multiple of 32 bytes ending at the end of the
// file when less than a full cache remains (taking up to 31 bytes before the position, which are
// then skipped), and long skips move the file position by whole 4-byte units. Files of any length
// and positions of any alignment are read correctly; the alignment only shapes the reads.
#pragma once

#include <cstdio>

class IFileReadI
{
public:
    //! A reader over the file at path (relative to the working directory), or null when the file
    //! cannot be opened or is larger than 2 GB.
    static IFileReadI* Open(const char* path);
    //! Closes the reader and sets the caller's pointer to null; nothing for a null pointer.
    static void Close(IFileReadI*& reader);

    //! Copies up to count bytes; fewer only at the end of the file.
    unsigned int Read(void* dst, unsigned int count);
    //! Advances the position by count bytes (nothing for count <= 0); stops at the end of the file.
    int Skip(int count);
    //! Moves to an absolute offset (clamped to the end of the file); the stdio seek result.
    int FSeek(unsigned int offset);
    //! The position of the next byte Read returns.
    int FTell() const { return m_pFPtr - m_nAvailable; }
    //! The file's length in bytes.
    int GetFileSize() const { return m_nFileSize; }

    //! Refills the empty cache from the file; the number of bytes now available.
    int FillCache();

private:
    IFileReadI();
    ~IFileReadI();
    IFileReadI(const IFileReadI&) = delete;
    IFileReadI& operator=(const IFileReadI&) = delete;

    IFileReadI* OpenResource(const char* path);

    int m_nFileSize;
    int m_nCachePos;
    int m_nCacheSize;
    unsigned char* m_pCache;
    int m_nAvailable;
    int m_pFPtr;
    FILE* m_pFile;
};
