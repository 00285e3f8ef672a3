// A file held whole in memory and read through the bounded reader: binary loaders read at any
// offset the file names, and bytes past the end read as zero instead of outside the data.
#pragma once

#include "io/LittleEndianReader.h"

#include <vector>

namespace irr
{
namespace io
{
class IReadFile;

//! The bytes, held before the reader over them is made.
struct LittleEndianBytes
{
    std::vector<u8> m_bytes;
};

class LittleEndianFile : private LittleEndianBytes, public LittleEndianReader
{
public:
    //! Reads the whole file from its start; an unreadable file gives no bytes.
    explicit LittleEndianFile(IReadFile* file);
    LittleEndianFile(const u8* data, size_t size);

    // The reader points into the bytes held here.
    LittleEndianFile(const LittleEndianFile&) = delete;
    LittleEndianFile& operator=(const LittleEndianFile&) = delete;
};

} // namespace io
} // namespace irr
