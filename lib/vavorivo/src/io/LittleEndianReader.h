// The one bounded reader of little-endian fields from bytes held in memory, for every binary reader
// of outside data (archives, textures, sprites, string packs, sound headers, meshes). Fields are read
// either in order from a cursor or at any offset the data names; bytes past the end read as zero, so
// no reader can run outside its data. A cursor read that asks for more than is left stops at the
// end and is remembered.
#pragma once

#include "BaseTypes.h"
#include "io/LittleEndian.h"

#include <cstring>
#include <vector>

namespace irr
{
namespace io
{
class LittleEndianReader
{
public:
    LittleEndianReader(const u8* data, u32 size) : m_data(data), m_size(data ? size : 0) {}

    //! A reader over the bytes that a file read returning `got` put into data (none on failure).
    static LittleEndianReader afterRead(const void* data, s32 got)
    {
        return LittleEndianReader(static_cast<const u8*>(data), got > 0 ? static_cast<u32>(got) : 0);
    }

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
    s16 readS16() { return static_cast<s16>(readBits(2)); }
    u32 readU32() { return readBits(4); }
    s32 readS32() { return static_cast<s32>(readBits(4)); }
    f32 readF32() { return floatOf(readBits(4)); }

    //! Copies count bytes from the cursor; false (the copy zero-filled past the end, the cursor at
    //! the end) when fewer were left.
    bool readBytes(void* out, u32 count)
    {
        const bool whole = count <= remaining();
        copy(m_pos, out, count);
        skip(count);
        return whole;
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

    //! How many of count bytes from offset lie within the data.
    u64 available(u64 offset, u64 count) const
    {
        if (offset >= m_size)
            return 0;
        const u64 rest = m_size - offset;
        return count < rest ? count : rest;
    }

    //! How many whole records of recordSize bytes lie within the data from offset.
    u64 recordsAt(u64 offset, u64 recordSize) const { return recordSize ? available(offset, ~0ull) / recordSize : 0; }

    //! Copies size bytes from offset; those past the end are zero. Returns the bytes that were there.
    size_t copy(u64 offset, void* out, size_t size) const
    {
        const size_t there = static_cast<size_t>(available(offset, size));
        if (there)
            std::memcpy(out, m_data + offset, there);
        std::memset(static_cast<u8*>(out) + there, 0, size - there);
        return there;
    }

    u8 u8At(u64 offset) const { return offset < m_size ? m_data[offset] : 0; }
    u16 u16At(u64 offset) const
    {
        u8 b[2];
        copy(offset, b, 2);
        return readLE16(b);
    }
    s16 s16At(u64 offset) const { return static_cast<s16>(u16At(offset)); }
    u32 u32At(u64 offset) const
    {
        u8 b[4];
        copy(offset, b, 4);
        return readLE32(b);
    }
    s32 s32At(u64 offset) const { return static_cast<s32>(u32At(offset)); }
    f32 f32At(u64 offset) const { return floatOf(u32At(offset)); }

    //! The text of a fixed field of width bytes, up to its first NUL, with a closing NUL.
    std::vector<c8> textAt(u64 offset, size_t width) const
    {
        std::vector<c8> text;
        for (size_t i = 0; i < width; ++i)
        {
            const c8 c = static_cast<c8>(u8At(offset + i));
            if (!c)
                break;
            text.push_back(c);
        }
        text.push_back(0);
        return text;
    }

private:
    static f32 floatOf(u32 bits)
    {
        f32 value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }

    u32 readBits(u32 width)
    {
        if (width > remaining())
        {
            m_pos = m_size;
            m_overran = true;
            return 0;
        }
        const u32 at = m_pos;
        m_pos += width;
        return width == 4 ? u32At(at) : width == 2 ? u16At(at) : u8At(at);
    }

    const u8* m_data;
    u32 m_size;
    u32 m_pos = 0;
    bool m_overran = false;
};
} // namespace io
} // namespace irr
