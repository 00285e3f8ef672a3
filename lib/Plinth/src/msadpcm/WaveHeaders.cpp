#include "msadpcm/WaveHeaders.h"

#include "io/LittleEndian.h"

#include <cstring>

namespace
{
bool ReadBytes(FILE* file, void* out, size_t count)
{
    return std::fread(out, 1, count, file) == count;
}
} // namespace

namespace WaveHeaders
{
bool ReadRiffHeader(FILE* file, RiffHeader& out)
{
    unsigned char b[12];
    if (!ReadBytes(file, b, sizeof(b)))
        return false;
    std::memcpy(out.id, b, 4);
    out.size = irr::io::readLE32(b + 4);
    std::memcpy(out.type, b + 8, 4);
    return std::memcmp(out.id, "RIFF", 4) == 0 && std::memcmp(out.type, "WAVE", 4) == 0;
}

bool ReadChunkHeader(FILE* file, char id[4], irr::u32& size)
{
    unsigned char b[8];
    if (!ReadBytes(file, b, sizeof(b)))
        return false;
    std::memcpy(id, b, 4);
    size = irr::io::readLE32(b + 4);
    return true;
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
    if (!ReadBytes(file, b, sizeof(b)))
        return false;
    std::memcpy(out.id, "fmt ", 4);
    out.chunkSize = size;
    out.formatTag = irr::io::readLE16(b);
    out.channels = irr::io::readLE16(b + 2);
    out.sampleRate = irr::io::readLE32(b + 4);
    out.byteRate = irr::io::readLE32(b + 8);
    out.blockAlign = irr::io::readLE16(b + 12);
    out.bitsPerSample = irr::io::readLE16(b + 14);
    return true;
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
