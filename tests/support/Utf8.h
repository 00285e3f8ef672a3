// A text of wide characters (a std::u16string, an irr::core::stringw) as UTF-8, for test messages
// and for comparing with what the host records.
#pragma once

#include "host/Utf8.h"

#include <string>

namespace test_support
{
template <class Text> std::string Utf8(const Text& text)
{
    std::string out;
    for (unsigned int i = 0; i < text.size(); ++i)
        host::appendUtf8(out, static_cast<char32_t>(text[i]));
    return out;
}
} // namespace test_support
