// The width of a text drawn in one of the game's ten fonts, measured as the game measures sprite
// text: the sum of each glyph's advance on the sheet the font uses in that language. The sheets'
// glyphs are rendered from the same faces at the same sizes, so the advances are the sheets' own.
#pragma once

#include <string>
#include <vector>

namespace content
{

constexpr int kGameFontCount = 10;

//! The sprite id of the glyph sheet font f draws with in a language (the game's font table).
int FontSheetSprite(int font, int language);

//! The text's width in pixels in font f and the language; '|' ends a line and the widest line
//! counts. Throws std::runtime_error when a face is missing.
int TextWidth(const std::u16string& text, int font, int language);

//! The height of a line of font f in the language (its sheet's glyph frames), and the spacing the
//! game puts between two lines by default.
int LineHeight(int font, int language);
int LineSpacing(int font, int language);

//! The lines the game wraps the text into at width pixels, broken by the framework's line breaker
//! as the game's pages are; a word wider than the width is never split.
std::vector<std::u16string> WrapLines(const std::u16string& text, int font, int language, int width);

//! The height of the text wrapped at width pixels, with the default spacing between its lines.
int PageHeight(const std::u16string& text, int font, int language, int width);

//! The text as the game upper-cases it for titles and messages (ASCII letters and a few accented
//! Latin ones).
std::u16string GameUpper(std::u16string text);

} // namespace content
