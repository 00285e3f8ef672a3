// Little-endian bytes appended to a growing buffer, for writing the binary content formats.
#pragma once

#include <cstdint>
#include <string>

namespace content
{

class ByteWriter
{
public:
    //! Each throws std::invalid_argument when the value does not fit the width.
    ByteWriter& u8(long long value);
    ByteWriter& s8(long long value);
    ByteWriter& u16(long long value);
    ByteWriter& s16(long long value);
    ByteWriter& u32(long long value);
    //! Unsigned of 1 or 2 bytes by wide, likewise signed.
    ByteWriter& u(bool wide, long long value) { return wide ? u16(value) : u8(value); }
    ByteWriter& s(bool wide, long long value) { return wide ? s16(value) : s8(value); }
    ByteWriter& raw(const std::string& bytes);

    const std::string& bytes() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }

private:
    ByteWriter& put(long long value, int width, long long low, long long high);

    std::string m_bytes;
};

//! Writes the bytes to path, replacing the file; false when that fails.
bool WriteFile(const std::string& path, const std::string& bytes);

} // namespace content
