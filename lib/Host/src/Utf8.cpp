/*
 * Converts between code points and UTF-8 bytes. Decoding replaces each malformed or truncated
 * sequence with U+FFFD and goes on.
 */
#include "host/Utf8.h"

namespace host
{

void appendUtf8(std::string& out, char32_t c)
{
    // The encoding is picked by range; for example, U+00E9 gives 0xC3 then 0xA9.
    if (c < 0x80)
        out += char(c);
    else if (c < 0x800)
        out.append(1, char(0xC0 | (c >> 6))).append(1, char(0x80 | (c & 0x3F)));
    else if (c < 0x10000)
        out.append(1, char(0xE0 | (c >> 12)))
            .append(1, char(0x80 | ((c >> 6) & 0x3F)))
            .append(1, char(0x80 | (c & 0x3F)));
    else
        out.append(1, char(0xF0 | (c >> 18)))
            .append(1, char(0x80 | ((c >> 12) & 0x3F)))
            .append(1, char(0x80 | ((c >> 6) & 0x3F)))
            .append(1, char(0x80 | (c & 0x3F)));
}

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    size_t i = 0;
    while (i < text.size())
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // This is the count of continuation bytes implied by the lead byte, or -1 for a stray
        // continuation byte or a byte from 0xF8 up.
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        bool ok = extra >= 0 && i + size_t(extra) < text.size();
        // The mask keeps the lead byte's payload bits: 0x1F for two-byte sequences, 0x0F for three
        // and 0x07 for four.
        char32_t cp = extra <= 0 ? c : char32_t(c & (0x3F >> extra));
        for (int k = 1; ok && k <= extra; ++k)
        {
            const unsigned char n = static_cast<unsigned char>(text[i + size_t(k)]);
            ok = (n & 0xC0) == 0x80;
            cp = (cp << 6) | (n & 0x3F);
        }
        out += ok ? cp : U'\uFFFD';
        // After a failure only one byte is skipped, so "\xC3A" decodes to U+FFFD and then 'A'.
        i += ok ? size_t(extra) + 1 : 1;
    }
    return out;
}

} // namespace host
