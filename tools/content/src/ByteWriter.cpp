/*
 * Appends integers of 1, 2 or 4 bytes to a byte string, low byte first, after checking that each
 * value fits its width. It also writes finished byte strings to disk.
 */
#include "content/ByteWriter.h"

#include <fstream>
#include <stdexcept>

namespace content
{

ByteWriter& ByteWriter::put(long long value, int width, long long low, long long high)
{
    // An out-of-range value throws before any byte is appended, leaving the buffer unchanged.
    if (value < low || value > high)
        throw std::invalid_argument("value " + std::to_string(value) + " does not fit " + std::to_string(width) +
                                    " bytes");
    // Negative values go through their two's-complement bits. For example, s16(-2) appends FE FF.
    const unsigned long long bits = static_cast<unsigned long long>(value);
    for (int i = 0; i < width; ++i)
        m_bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return *this;
}

ByteWriter& ByteWriter::u8(long long value)
{
    return put(value, 1, 0, 0xFF);
}

ByteWriter& ByteWriter::s8(long long value)
{
    return put(value, 1, -0x80, 0x7F);
}

ByteWriter& ByteWriter::u16(long long value)
{
    return put(value, 2, 0, 0xFFFF);
}

ByteWriter& ByteWriter::s16(long long value)
{
    return put(value, 2, -0x8000, 0x7FFF);
}

ByteWriter& ByteWriter::u32(long long value)
{
    return put(value, 4, 0, 0xFFFFFFFFLL);
}

ByteWriter& ByteWriter::raw(const std::string& bytes)
{
    m_bytes += bytes;
    return *this;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Opening with trunc replaces any existing file. A failed open, write or close leaves the
    // stream failed, so the result is false.
    return !out.fail();
}

} // namespace content
