/*
 * Percent-encodes text byte by byte: letters, digits and - . _ ~ stay as they are, and every other
 * byte becomes % followed by two upper-case hex digits, so a space gives "%20" and UTF-8 "é" gives
 * "%C3%A9".
 */
#include "host/PercentEncode.h"

namespace host
{

namespace
{
bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
} // namespace

std::string PercentEncode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (isUnreserved(c))
            encoded += c;
        else
        {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace host
