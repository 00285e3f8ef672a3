// UTF-8 of code points, shared by the view tree's text and the catalogue's texts.
#pragma once

#include <string>

namespace host
{

//! Appends the code point's UTF-8 bytes (1 to 4).
void appendUtf8(std::string& out, char32_t c);

//! The code points of a UTF-8 text; a byte that starts no whole sequence becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

} // namespace host
