/*
 * Holds a whole file, or a copied byte range, in memory and reads it through the bounded
 * little-endian reader. The bytes base is listed first, so the vector is filled before the reader
 * base takes its pointer and size.
 */
#include "io/LittleEndianFile.h"

#include "IReadFile.h"

namespace irr
{
namespace io
{
namespace
{
// The reader's sizes are 32-bit: a larger file is read up to that size.
const u64 MAX_BYTES = 0xFFFFFFFFu;

std::vector<u8> readWhole(IReadFile* file)
{
    std::vector<u8> bytes;
    if (!file || file->getSize() <= 0 || !file->seek(0))
        return bytes;
    bytes.resize(static_cast<size_t>(file->getSize()));
    const s32 got = file->read(bytes.data(), static_cast<u32>(bytes.size()));
    // A short read keeps only the bytes that arrived: asking for 100 and getting 60 leaves 60
    // bytes, and a failed read leaves none.
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
}

u32 sizeOf(const std::vector<u8>& bytes)
{
    return static_cast<u32>(bytes.size() < MAX_BYTES ? bytes.size() : MAX_BYTES);
}
} // namespace

LittleEndianFile::LittleEndianFile(IReadFile* file)
    : LittleEndianBytes{readWhole(file)}, LittleEndianReader(m_bytes.data(), sizeOf(m_bytes))
{
}

LittleEndianFile::LittleEndianFile(const u8* data, size_t size)
    : LittleEndianBytes{std::vector<u8>(data, data + size)}, LittleEndianReader(m_bytes.data(), sizeOf(m_bytes))
{
}

} // namespace io
} // namespace irr
