#include "host/Utf8.h"

namespace host
{

void appendUtf8(std::string& out, char32_t c)
{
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

} // namespace host
