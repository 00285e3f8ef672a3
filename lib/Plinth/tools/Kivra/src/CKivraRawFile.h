// A C library file in the bundle's resource folder.
#pragma once

#include <cstdio>

namespace kivra
{

class CKivraRawFile
{
public:
    CKivraRawFile() {}
    virtual ~CKivraRawFile();
    CKivraRawFile(const CKivraRawFile&) = delete;
    CKivraRawFile& operator=(const CKivraRawFile&) = delete;

    //! Opens the resource folder's file name: for writing when mode & 6, else for appending when
    //! mode & 8, else for reading. Returns whether it opened.
    bool Open(const char* name, int mode);
    int Read(void* destination, int count);
    int Write(const void* source, int count);
    //! whence 0 from the start, 1 from the position, 2 from the end; false when refused.
    bool Seek(long offset, int whence);
    long Tell();
    //! The file's size; the position is kept. 0 when no file is open.
    long GetLength();
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

private:
    FILE* m_file = nullptr;
};

} // namespace kivra
