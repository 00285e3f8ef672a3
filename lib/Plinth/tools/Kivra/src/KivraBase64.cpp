/*
 * Encodes bytes to Base64 text and decodes it back, one group of three bytes to four characters at
 * a time, with sextet mapping a character back to its six bits.
 */
#include "KivraBase64.h"

#include <cstddef>

namespace
{

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    // Any other character, '=' included, reads as 0; padding is accounted for by the output
    // length, not here.
    return 0;
}

} // namespace

void base64_encode(const unsigned char* data, int length, char*& out, int& outLength)
{
    out = nullptr;
    outLength = -1;
    if (!data || length < 0)
        return;
    // Groups are counted in long long so length + 2 cannot overflow; 5 bytes give 2 groups and 8
    // characters.
    const long long groups = (static_cast<long long>(length) + 2) / 3;
    outLength = static_cast<int>(groups * 4);
    out = new char[static_cast<size_t>(outLength) + 1];
    int o = 0;
    for (int i = 0; i < length; i += 3)
    {
        const int n = length - i < 3 ? length - i : 3;
        const unsigned v = (unsigned(data[i]) << 16) | (n > 1 ? unsigned(data[i + 1]) << 8 : 0u) |
                           (n > 2 ? unsigned(data[i + 2]) : 0u);
        out[o++] = kAlphabet[(v >> 18) & 63];
        out[o++] = kAlphabet[(v >> 12) & 63];
        // A final group of one byte ends in "==", of two bytes in a single "=".
        out[o++] = n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out[o++] = n > 2 ? kAlphabet[v & 63] : '=';
    }
    out[o] = 0;
}

void base64_decode(const char* text, int length, unsigned char*& out, int& outLength)
{
    out = nullptr;
    outLength = -1;
    if (!text || length < 0)
        return;
    // Only whole groups count: 10 characters decode as the first 8.
    const int whole = length / 4 * 4;
    int fill = 0;
    // Counts at most two '=' at the end of the whole groups; "QQ==" gives fill 2 and outLength 3 -
    // 2 = 1.
    for (int i = whole - 1; i >= 0 && i >= whole - 2 && text[i] == '='; --i)
        ++fill;
    outLength = whole / 4 * 3 - fill;
    // Sized for three bytes per group plus one, because padded groups are still written in full
    // before the zero at outLength cuts them off.
    out = new unsigned char[static_cast<size_t>(whole / 4 * 3) + 1];
    int o = 0;
    for (int i = 0; i < whole; i += 4)
    {
        const unsigned v = (unsigned(sextet(text[i])) << 18) | (unsigned(sextet(text[i + 1])) << 12) |
                           (unsigned(sextet(text[i + 2])) << 6) | unsigned(sextet(text[i + 3]));
        out[o++] = static_cast<unsigned char>(v >> 16);
        out[o++] = static_cast<unsigned char>(v >> 8);
        out[o++] = static_cast<unsigned char>(v);
    }
    out[outLength] = 0;
}
