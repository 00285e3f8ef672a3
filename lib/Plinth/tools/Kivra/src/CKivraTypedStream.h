// The typed reads and writes of a stream, built once over its byte reads and writes: bytes that
// cannot be read count as 0.
#pragma once

#include "ByteOrder.h"
#include "CKivraStream.h"

#include <cstdint>

namespace kivra
{

// Implements every typed read and write of CKivraStream over the subclass's Read and Write, so a
// concrete stream supplies only byte transfer, length, position and closing. Each read fills a
// zeroed buffer of up to four bytes and assembles it in the requested byte order. Signed getters
// narrow through int8_t, int16_t or int32_t so the sign is extended; unsigned ones keep the value.
// Writes split the value into its low n bytes.
class CKivraTypedStream : public CKivraStream
{
public:
    int ReadByte() override { return static_cast<int8_t>(readLE(1)); }
    int ReadUByte() override { return static_cast<int>(readLE(1)); }
    int ReadShortLE() override { return static_cast<int16_t>(readLE(2)); }
    int ReadUShortLE() override { return static_cast<int>(readLE(2)); }
    int ReadIntLE() override { return static_cast<int32_t>(readLE(4)); }
    unsigned ReadUIntLE() override { return readLE(4); }
    int ReadShortBE() override { return static_cast<int16_t>(readBE(2)); }
    int ReadUShortBE() override { return static_cast<int>(readBE(2)); }
    int ReadIntBE() override { return static_cast<int32_t>(readBE(4)); }
    unsigned ReadUIntBE() override { return readBE(4); }

    void WriteByte(int value) override { writeLE(static_cast<uint32_t>(value), 1); }
    void WriteShortLE(int value) override { writeLE(static_cast<uint32_t>(value), 2); }
    void WriteIntLE(int value) override { writeLE(static_cast<uint32_t>(value), 4); }
    void WriteShortBE(int value) override { writeBE(static_cast<uint32_t>(value), 2); }
    void WriteIntBE(int value) override { writeBE(static_cast<uint32_t>(value), 4); }

private:
    // A short read leaves the missing bytes at 0, so a two-byte read with one byte left gives just
    // that byte's contribution in its position.
    uint32_t readLE(int n)
    {
        uint8_t b[4] = {};
        Read(b, n);
        return byteorder::fromLE(b, n);
    }
    uint32_t readBE(int n)
    {
        uint8_t b[4] = {};
        Read(b, n);
        return byteorder::fromBE(b, n);
    }
    // The count Write returns is not looked at, so a partial write is not reported to the caller.
    void writeLE(uint32_t v, int n)
    {
        uint8_t b[4];
        byteorder::toLE(v, b, n);
        Write(b, n);
    }
    void writeBE(uint32_t v, int n)
    {
        uint8_t b[4];
        byteorder::toBE(v, b, n);
        Write(b, n);
    }
};

} // namespace kivra
