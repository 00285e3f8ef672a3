// Fills a client text that carries printf directives. Texts come from the text pack, so a text is
// filled only when its directives are exactly the ones the caller passes values for; any other text
// is shown as it stands and the mismatch is logged.
#pragma once

#include <cstddef>

namespace kivra
{

//! The directives of text in order ("%d", "%s", "%%", ...), concatenated.
void TextDirectives(const char* text, char* out, size_t size);

//! Writes text into out (size bytes, always terminated), filled with the values when its
//! directives are exactly directives (for example "%s%s"); false when it was copied unfilled.
bool KvrFormatText(char* out, size_t size, const char* text, const char* directives, ...);

} // namespace kivra
