// The client's stream interface: positioned reads and writes of bytes and of 8-, 16- and 32-bit
// integers in either byte order. Records of the resource packs reach their readers as memory
// streams; files are reached through file streams.
#pragma once

namespace kivra
{

class CKivraStream
{
public:
    virtual ~CKivraStream() {}

    virtual int GetLength() = 0;
    virtual int GetPosition() = 0;
    virtual int SetPosition(int position) = 0;
    virtual int Skip(int count) = 0;
    virtual bool IsReadOnly() = 0;

    //! Reads up to count bytes; returns how many were read.
    virtual int Read(void* destination, int count) = 0;
    virtual int ReadByte() = 0;
    virtual int ReadUByte() = 0;
    virtual int ReadShortLE() = 0;
    virtual int ReadUShortLE() = 0;
    virtual int ReadIntLE() = 0;
    virtual unsigned ReadUIntLE() = 0;
    virtual int ReadShortBE() = 0;
    virtual int ReadUShortBE() = 0;
    virtual int ReadIntBE() = 0;
    virtual unsigned ReadUIntBE() = 0;

    //! Writes up to count bytes; returns how many were written.
    virtual int Write(const void* source, int count) = 0;
    virtual void WriteByte(int value) = 0;
    virtual void WriteShortLE(int value) = 0;
    virtual void WriteIntLE(int value) = 0;
    virtual void WriteShortBE(int value) = 0;
    virtual void WriteIntBE(int value) = 0;

    virtual void Close() = 0;
};

} // namespace kivra
