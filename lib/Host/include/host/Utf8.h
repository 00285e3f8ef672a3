// UTF-8 of code points, shared by the view tree's text and the catalogue's texts.
#pragma once

#include <string>

namespace host
{

//! Appends the code point's UTF-8 bytes (1 to 4).
void appendUtf8(std::string& out, char32_t c);

} // namespace host
