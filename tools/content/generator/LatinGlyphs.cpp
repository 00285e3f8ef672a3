#include "LatinGlyphs.h"

namespace content
{

int LatinFrameOf(unsigned int c)
{
    switch (c)
    {
    case 0x20:
        return 0;
    case 0xA1: // inverted exclamation mark
        return 123;
    case 0xDF: // sharp s
        return 155;
    case 0xB0: // degree sign
    case 0xBA: // masculine ordinal
        return 156;
    case 0x152: // capital oe
        return 159;
    case 0x153: // small oe
        return 160;
    case 0x7B: // '{'
        return 161;
    case 0x7D: // '}'
        return 162;
    default:
        break;
    }
    if (c > 0xFF)
        return -1;
    if (c > 0xBE)
        return static_cast<int>(c) - 100;
    if (c >= 0x21)
        return static_cast<int>(c) - 32;
    return -1;
}

unsigned int LatinCharacterOf(int frame, const std::set<unsigned int>& used)
{
    for (unsigned int c : used)
        if (LatinFrameOf(c) == frame)
            return c;
    if (frame == 0)
        return 0x20;
    // ASCII up to 'z'.
    if (frame <= 90)
        return static_cast<unsigned int>(frame) + 32;
    if (frame == 123)
        return 0xA1;
    // The Latin-1 letters from the inverted question mark on: capitals, then small letters
    // (rather than the signs and control codes that share their frames).
    if (frame <= 154)
        return static_cast<unsigned int>(frame) + 100;
    const unsigned int tail[] = {0xDF, 0xB0, 0xBD, 0xBE, 0x152, 0x153, 0x7B, 0x7D};
    return tail[frame - 155];
}

std::vector<unsigned int> DrawnCharacters(const std::u16string& text)
{
    std::vector<unsigned int> drawn;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        if (c == u'^' || c == u'~')
            ++i; // and its argument
        else if (c != u' ' && c != u'`' && c != u'|' && c != u'#' && c != u'*')
            drawn.push_back(c);
    }
    return drawn;
}

} // namespace content
