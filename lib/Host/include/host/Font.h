// Text of the view tree: DejaVu Sans (regular and bold) through FreeType, one point per pixel; the
// characters it lacks (kana, Hangul, ideographs) come from the face fontconfig finds covering them.
// Measures texts (wrapped within a width by the same line-breaking rules as the game's pages) and
// rasterises them into pictures.
#pragma once

#include "host/View.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host
{

struct FontSpec
{
    float size = 17.0f;
    bool bold = false;
    bool operator==(const FontSpec& o) const { return size == o.size && bold == o.bold; }
};

enum class TextAlignment
{
    Left = 0,
    Center = 1,
    Right = 2,
};

struct TextSize
{
    float width = 0.0f;
    float height = 0.0f;
};

class Font
{
public:
    //! The platform's standard label size.
    static float labelFontSize() { return 17.0f; }
    static FontSpec system(float size) { return {size, false}; }
    static FontSpec boldSystem(float size) { return {size, true}; }

    //! Height of one line.
    static float lineHeight(const FontSpec& font);
    //! Advance width of a text on one line.
    static float lineWidth(const std::string& utf8, const FontSpec& font);
    //! The text broken into lines within the width (at blanks, and between the characters of the
    //! scripts written without blanks where the line-breaking rules allow; a word wider than the
    //! width on its own line is cut by characters); explicit line breaks are kept. maxLines 0: no
    //! limit.
    static std::vector<std::string> wrap(const std::string& utf8, const FontSpec& font, float width, int maxLines);
    //! The size of the wrapped text within the box: the widest line and the height of the lines
    //! that fit in the box's height (at least one).
    static TextSize measure(const std::string& utf8, const FontSpec& font, float width, float height);
    //! The lines drawn in colour into a width × height picture, vertically centred (or from the
    //! top) and aligned in each line.
    static PicturePtr raster(const std::vector<std::string>& lines, const FontSpec& font, const Color& color, int width,
                             int height, TextAlignment alignment, bool centredVertically);
    //! Rasterisations so far (the renderer keeps texts that did not change).
    static uint64_t rasterCount();
    //! Whether the faces were found (DejaVu Sans).
    static bool available();
};

} // namespace host
