// Bounded reading of little-endian fields from bytes held in memory: a read past the end gives
// zero, stops at the end and is remembered, so no reader can run outside its data.
#pragma once

#include "BaseTypes.h"
#include "io/LittleEndian.h"

#include <cstring>

namespace irr
{
namespace io
{
class LittleEndianReader
{
public:
    LittleEndianReader(const u8* data, u32 size) : m_data(data), m_size(size) {}

    u32 size() const { return m_size; }
    u32 pos() const { return m_pos; }
    u32 remaining() const { return m_size - m_pos; }
    //! True once any read or skip asked for more than was left.
    bool overran() const { return m_overran; }

    //! Moves to an absolute position, clamped to the end.
    void seek(u32 position) { m_pos = position < m_size ? position : m_size; }

    //! Passes over count bytes; false (and at the end) when fewer were left.
    bool skip(u32 count)
    {
        if (count > remaining())
        {
            m_pos = m_size;
            m_overran = true;
            return false;
        }
        m_pos += count;
        return true;
    }

    u8 readU8() { return static_cast<u8>(readBits(1)); }
    s8 readS8() { return static_cast<s8>(readBits(1)); }
    u16 readU16() { return static_cast<u16>(readBits(2)); }
    u32 readU32() { return readBits(4); }
    s32 readS32() { return static_cast<s32>(readBits(4)); }
    f32 readF32()
    {
        const u32 bits = readBits(4);
        f32 value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }

    //! Bytes up to a NUL byte, which is consumed and not kept; the text also ends at the end.
    template <class String> String readString()
    {
        String text;
        while (m_pos < m_size)
        {
            const c8 c = static_cast<c8>(m_data[m_pos++]);
            if (!c)
                break;
            text.append(c);
        }
        return text;
    }

private:
    u32 readBits(u32 width)
    {
        if (width > remaining())
        {
            m_pos = m_size;
            m_overran = true;
            return 0;
        }
        const u8* p = m_data + m_pos;
        m_pos += width;
        return width == 4 ? readLE32(p) : width == 2 ? readLE16(p) : p[0];
    }

    const u8* m_data;
    u32 m_size;
    u32 m_pos = 0;
    bool m_overran = false;
};
} // namespace io
} // namespace irr
