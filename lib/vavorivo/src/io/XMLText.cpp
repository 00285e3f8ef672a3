#include "io/XMLText.h"

#include "Utf8.h"
#include "io/IFileReadCallBack.h"
#include "io/LittleEndian.h"

#include <cstring>
#include <new>

namespace irr
{
namespace io
{
namespace
{
const u32 REPLACEMENT_CHARACTER = 0xFFFD;

//! Reads the whole source into new[] storage followed by four zero bytes; null when nothing was read.
u8* readAll(IFileReadCallBack* callback, u32& size)
{
    size = 0;
    const s32 total = callback->getSize();
    if (total <= 0)
        return nullptr;
    u8* data = new (std::nothrow) u8[static_cast<size_t>(total) + 4];
    if (!data)
        return nullptr;
    s32 got = 0;
    while (got < total)
    {
        const s32 n = callback->read(data + got, total - got);
        if (n <= 0)
            break;
        got += n;
    }
    if (got <= 0)
    {
        delete[] data;
        return nullptr;
    }
    std::memset(data + got, 0, 4);
    size = static_cast<u32>(got);
    return data;
}

u32 markSize(ETEXT_FORMAT format)
{
    switch (format)
    {
    case ETF_UTF16_BE:
    case ETF_UTF16_LE:
        return 2;
    case ETF_UTF32_BE:
    case ETF_UTF32_LE:
        return 4;
    default:
        return 0;
    }
}

//! Bytes per source unit.
u32 unitSize(ETEXT_FORMAT format)
{
    const u32 mark = markSize(format);
    return mark ? mark : 1;
}

//! Walks the source after its mark, one code point at a time.
class CSourceDecoder
{
public:
    CSourceDecoder(const u8* data, u32 size, ETEXT_FORMAT format)
        : m_p(data + markSize(format)), m_end(data + size), m_format(format)
    {
        // An incomplete last unit is dropped.
        const u32 unit = unitSize(format);
        m_end -= (m_end - m_p) % unit;
    }

    //! Number of source units: no source unit yields more than one code point.
    u32 unitCount() const { return static_cast<u32>(m_end - m_p) / unitSize(m_format); }

    //! Hands every code point to emit, in order.
    template <class Emit> void decodeAll(Emit emit)
    {
        switch (m_format)
        {
        case ETF_UTF16_BE:
        case ETF_UTF16_LE:
            while (m_p < m_end)
                emit(nextUTF16());
            break;
        case ETF_UTF32_BE:
        case ETF_UTF32_LE:
            for (; m_p < m_end; m_p += 4)
            {
                const u32 cp = m_format == ETF_UTF32_LE ? readLE32(m_p) : bigEndian32(m_p);
                emit(cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? REPLACEMENT_CHARACTER : cp);
            }
            break;
        default:
            while (m_p < m_end)
            {
                if (*m_p < 0x80)
                    emit(*m_p++);
                else
                    emit(nextUTF8());
            }
            break;
        }
    }

private:
    static u32 bigEndian32(const u8* p)
    {
        return (static_cast<u32>(p[0]) << 24) | (static_cast<u32>(p[1]) << 16) | (static_cast<u32>(p[2]) << 8) | p[3];
    }

    u32 unit16(const u8* p) const
    {
        return m_format == ETF_UTF16_LE ? readLE16(p) : static_cast<u32>((p[0] << 8) | p[1]);
    }

    u32 nextUTF16()
    {
        const u32 first = unit16(m_p);
        m_p += 2;
        if (first < 0xD800 || first > 0xDFFF)
            return first;
        if (first <= 0xDBFF && m_p < m_end)
        {
            const u32 second = unit16(m_p);
            if (second >= 0xDC00 && second <= 0xDFFF)
            {
                m_p += 2;
                return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
            }
        }
        return REPLACEMENT_CHARACTER;
    }

    //! A byte that starts no valid sequence stands for itself.
    u32 nextUTF8()
    {
        const u8 b0 = *m_p;
        u32 follow = 0;
        u32 cp = b0;
        u32 least = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF)
        {
            follow = 1;
            cp = b0 & 0x1F;
            least = 0x80;
        }
        else if (b0 >= 0xE0 && b0 <= 0xEF)
        {
            follow = 2;
            cp = b0 & 0x0F;
            least = 0x800;
        }
        else if (b0 >= 0xF0 && b0 <= 0xF4)
        {
            follow = 3;
            cp = b0 & 0x07;
            least = 0x10000;
        }
        if (follow && m_end - m_p > static_cast<ptrdiff_t>(follow))
        {
            bool valid = true;
            for (u32 i = 1; i <= follow && valid; ++i)
            {
                valid = (m_p[i] & 0xC0) == 0x80;
                cp = (cp << 6) | (m_p[i] & 0x3F);
            }
            if (valid && cp >= least && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF))
            {
                m_p += follow + 1;
                return cp;
            }
        }
        m_p += 1;
        return b0;
    }

    const u8* m_p;
    const u8* m_end;
    ETEXT_FORMAT m_format;
};
} // namespace

ETEXT_FORMAT detectTextFormat(const u8* data, u32 size)
{
    if (size >= 4 && data[0] == 0x00 && data[1] == 0x00 && data[2] == 0xFE && data[3] == 0xFF)
        return ETF_UTF32_BE;
    if (size >= 4 && data[0] == 0xFF && data[1] == 0xFE && data[2] == 0x00 && data[3] == 0x00)
        return ETF_UTF32_LE;
    if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF)
        return ETF_UTF16_BE;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
        return ETF_UTF16_LE;
    return ETF_ASCII;
}

namespace
{
//! Reads the source and brings it to 4-byte (wide) or 8-bit characters.
SXMLText loadXMLText(IFileReadCallBack* callback, bool wide)
{
    SXMLText text;
    u32 size = 0;
    u8* data = readAll(callback, size);
    if (!data)
        return text;
    text.sourceFormat = detectTextFormat(data, size);

    const ETEXT_FORMAT ownFormat = wide ? ETF_UTF32_LE : ETF_ASCII;
    if (text.sourceFormat == ownFormat)
    {
        // Already the reader's width: used in place after the mark, terminated by the zero bytes
        // that follow the data.
        const u32 mark = markSize(ownFormat);
        text.storage = data;
        text.begin = data + mark;
        text.length = (size - mark) / unitSize(ownFormat);
        if (wide)
            static_cast<wchar_t*>(text.begin)[text.length] = 0;
        return text;
    }

    CSourceDecoder decoder(data, size, text.sourceFormat);
    // One code point per source unit at most: 4 bytes wide; in UTF-8 a UTF-16 unit takes at most
    // 3 bytes (a pair 4), any other unit at most 4.
    const size_t perUnit = wide ? sizeof(wchar_t) : (unitSize(text.sourceFormat) == 2 ? 3 : 4);
    u8* storage = new (std::nothrow) u8[decoder.unitCount() * perUnit + sizeof(wchar_t)];
    if (storage)
    {
        u32 length = 0;
        if (wide)
        {
            wchar_t* out = reinterpret_cast<wchar_t*>(storage);
            decoder.decodeAll([out, &length](u32 cp) { out[length++] = static_cast<wchar_t>(cp); });
            out[length] = 0;
        }
        else
        {
            decoder.decodeAll([storage, &length](u32 cp) { length += core::encodeUTF8(cp, storage + length); });
            storage[length] = 0;
        }
        text.storage = storage;
        text.begin = storage;
        text.length = length;
    }
    delete[] data;
    return text;
}
} // namespace

SXMLText loadWideXMLText(IFileReadCallBack* callback)
{
    return loadXMLText(callback, true);
}

SXMLText loadUTF8XMLText(IFileReadCallBack* callback)
{
    return loadXMLText(callback, false);
}

} // namespace io
} // namespace irr
