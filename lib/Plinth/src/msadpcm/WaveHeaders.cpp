#include "msadpcm/WaveHeaders.h"

#include "io/LittleEndian.h"
#include "io/LittleEndianReader.h"

#include <cstring>

namespace
{
//! A reader over the next count bytes of the file (at most 16), held in bytes; its size tells how
//! many the file had.
irr::io::LittleEndianReader ReadBlock(FILE* file, unsigned char* bytes, size_t count)
{
    return irr::io::LittleEndianReader(bytes, static_cast<irr::u32>(std::fread(bytes, 1, count, file)));
}

// The last 14 bytes of the sub-format GUID that every format tag shares in the extended layout
// (its first two bytes are the tag, then two zero bytes).
const unsigned char kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                          0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The extended layout of the "fmt " chunk, just after its first 16 bytes: the extension's size
// (at least 22), the valid bits (or samples per block), the channel mask and the sub-format GUID.
// The format tag becomes the sub-format's; the file is put back after the first 16 bytes, where
// the callers expect it. False when the extension is missing or names no tag.
bool ReadExtensibleFormat(FILE* file, FormatHeader& format)
{
    const long here = std::ftell(file);
    if (here < 0 || format.chunkSize < 40)
        return false;
    unsigned char b[24];
    irr::io::LittleEndianReader in = ReadBlock(file, b, sizeof(b));
    const irr::u16 extensionSize = in.readU16();
    const irr::u16 validBits = in.readU16();
    in.readU32(); // the channel mask: the channels' order is the plain layout's
    const irr::u16 subFormat = in.readU16();
    unsigned char tail[14];
    in.readBytes(tail, sizeof(tail));
    if (in.overran() || std::fseek(file, here, SEEK_SET) != 0 || extensionSize < 22 ||
        std::memcmp(tail, kSubFormatTail, sizeof(tail)) != 0)
        return false;
    // PCM keeps its samples in whole containers; fewer valid bits than that only leave the low
    // ones zero.
    if (subFormat == WaveHeaders::kFormatPCM && validBits > format.bitsPerSample)
        return false;
    format.formatTag = subFormat;
    return true;
}
} // namespace

namespace WaveHeaders
{
bool ReadRiffHeader(FILE* file, RiffHeader& out)
{
    unsigned char b[12];
    irr::io::LittleEndianReader in = ReadBlock(file, b, sizeof(b));
    in.readBytes(out.id, 4);
    out.size = in.readU32();
    in.readBytes(out.type, 4);
    return !in.overran() && std::memcmp(out.id, "RIFF", 4) == 0 && std::memcmp(out.type, "WAVE", 4) == 0;
}

bool ReadChunkHeader(FILE* file, char id[4], irr::u32& size)
{
    unsigned char b[8];
    irr::io::LittleEndianReader in = ReadBlock(file, b, sizeof(b));
    in.readBytes(id, 4);
    size = in.readU32();
    return !in.overran();
}

bool ReadU32(FILE* file, irr::u32& value)
{
    unsigned char b[4];
    irr::io::LittleEndianReader in = ReadBlock(file, b, sizeof(b));
    value = in.readU32();
    return !in.overran();
}

bool SkipChunkRest(FILE* file, irr::u32 size, irr::u32 consumed)
{
    if (consumed > size)
        return false;
    const irr::u64 skip = static_cast<irr::u64>(size - consumed) + (size & 1u);
    if (skip == 0)
        return true;
    if (skip > BytesLeft(file))
        return false;
    return std::fseek(file, static_cast<long>(skip), SEEK_CUR) == 0;
}

bool FindChunk(FILE* file, const char* id, irr::u32& size)
{
    char found[4];
    while (ReadChunkHeader(file, found, size))
    {
        if (std::memcmp(found, id, 4) == 0)
            return true;
        if (!SkipChunkRest(file, size, 0))
            return false;
    }
    return false;
}

bool ReadFormatHeader(FILE* file, FormatHeader& out)
{
    irr::u32 size = 0;
    if (!FindChunk(file, "fmt ", size) || size < 16)
        return false;
    unsigned char b[16];
    irr::io::LittleEndianReader in = ReadBlock(file, b, sizeof(b));
    std::memcpy(out.id, "fmt ", 4);
    out.chunkSize = size;
    out.formatTag = in.readU16();
    out.channels = in.readU16();
    out.sampleRate = in.readU32();
    out.byteRate = in.readU32();
    out.blockAlign = in.readU16();
    out.bitsPerSample = in.readU16();
    if (in.overran())
        return false;
    return out.formatTag != kFormatExtensible || ReadExtensibleFormat(file, out);
}

irr::u64 BytesLeft(FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end > here ? static_cast<irr::u64>(end - here) : 0;
}

bool ReadPcmHeaders(FILE* file, FormatHeader& format, irr::u32& dataBytes)
{
    RiffHeader riff{};
    irr::u32 size = 0;
    if (!ReadRiffHeader(file, riff) || !ReadFormatHeader(file, format))
        return false;
    if (format.formatTag != kFormatPCM || (format.channels != 1 && format.channels != 2) ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
        format.blockAlign != format.channels * format.bitsPerSample / 8 || format.sampleRate == 0 ||
        format.sampleRate > 384000)
        return false;
    if (!SkipChunkRest(file, format.chunkSize, 16) || !FindChunk(file, "data", size))
        return false;
    irr::u64 bytes = BytesLeft(file);
    if (bytes > size)
        bytes = size;
    dataBytes = static_cast<irr::u32>(bytes - bytes % format.blockAlign);
    return true;
}

void PcmToNative16(irr::u8* data, size_t bytes)
{
    for (size_t i = 0; i + 1 < bytes; i += 2)
    {
        const irr::s16 v = static_cast<irr::s16>(irr::io::readLE16(data + i));
        std::memcpy(data + i, &v, 2);
    }
}
} // namespace WaveHeaders
