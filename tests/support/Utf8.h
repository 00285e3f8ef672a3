// A text of wide characters (a std::u16string, an irr::core::stringw) as UTF-8, for test messages:
// characters of the Basic Multilingual Plane, which is all the game's texts use.
#pragma once

#include <string>

namespace test_support
{
template <class Text> std::string Utf8(const Text& text)
{
    std::string out;
    for (unsigned int i = 0; i < text.size(); ++i)
    {
        const unsigned int c = static_cast<unsigned int>(text[i]);
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
            out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else
            out += {static_cast<char>(0xE0 | ((c >> 12) & 0x0F)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
    }
    return out;
}
} // namespace test_support
