// A stream over a file of the bundle's resource folder.
#pragma once

#include "CKivraRawFile.h"
#include "CKivraTypedStream.h"

namespace kivra
{

class CKivraFileStream : public CKivraTypedStream
{
public:
    ~CKivraFileStream() override { Close(); }

    //! Opens the file (mode 1 reads; see CKivraRawFile::Open); returns whether it opened.
    bool Open(const char* name, int mode);

    int GetLength() override { return static_cast<int>(m_file.GetLength()); }
    int GetPosition() override { return static_cast<int>(m_file.Tell()); }
    int SetPosition(int position) override { return m_file.Seek(position, 0) ? 1 : 0; }
    int Skip(int count) override { return m_file.Seek(count, 1) ? 1 : 0; }
    bool IsReadOnly() override { return m_mode == 1; }
    int Read(void* destination, int count) override { return m_file.Read(destination, count); }
    int Write(const void* source, int count) override { return m_file.Write(source, count); }
    void Close() override { m_file.Close(); }

private:
    CKivraRawFile m_file;
    int m_mode = 0;
};

} // namespace kivra
