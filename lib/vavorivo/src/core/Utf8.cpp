/*
 * Encodes one code point as UTF-8 into out and returns the byte count, 1 to 4, chosen by the
 * boundaries 0x80, 0x800 and 0x10000. out needs room for up to four bytes.
 */
#include "Utf8.h"

namespace irr
{
namespace core
{
u32 encodeUTF8(u32 cp, u8* out)
{
    if (cp < 0x80)
    {
        out[0] = static_cast<u8>(cp);
        return 1;
    }
    // For example, 0xE9 becomes 0xC3 0xA9.
    if (cp < 0x800)
    {
        out[0] = static_cast<u8>(0xC0 | (cp >> 6));
        out[1] = static_cast<u8>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000)
    {
        out[0] = static_cast<u8>(0xE0 | (cp >> 12));
        out[1] = static_cast<u8>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<u8>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<u8>(0xF0 | (cp >> 18));
    out[1] = static_cast<u8>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<u8>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<u8>(0x80 | (cp & 0x3F));
    return 4;
}
} // namespace core
} // namespace irr
