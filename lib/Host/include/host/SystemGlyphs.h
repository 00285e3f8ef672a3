// One character of any script rasterised from the system's faces, for the sprite fonts whose glyph
// sheets lack it: the face the view tree would draw it with (DejaVu Sans, else the face fontconfig
// finds for the character's script) at a pixel size, as a coverage bitmap with the metrics that
// place it on a baseline. Each (character, size, weight) is rasterised once and kept for the run.
#pragma once

#include <cstdint>
#include <vector>

namespace host
{

struct GlyphBitmap
{
    int width = 0;
    int height = 0;
    //! From the pen to the bitmap's left column (negative: left of the pen).
    int left = 0;
    //! From the baseline up to the bitmap's top row.
    int top = 0;
    //! How far the pen moves over the character, in whole pixels.
    int advance = 0;
    //! width × height coverages (0 to 255), row by row from the top.
    std::vector<uint8_t> coverage;
};

class SystemGlyphs
{
public:
    //! The character at the pixel size (1 to 256) in the weight; null when no face on the system
    //! holds it (the caller draws its own missing glyph), for a control character or a size out of
    //! range, and when FreeType or fontconfig cannot start. The bitmap lives as long as the process
    //! and is the same for the same request.
    static const GlyphBitmap* glyph(char32_t c, int pixelSize, bool bold);
    //! How far the view tree's own face (DejaVu Sans) rises above the baseline at the pixel size, in
    //! whole pixels rounded up: where sheets drawn from that face stand their glyphs below a line's
    //! top. 0 when the face is missing or the size out of range.
    static int mainAscent(int pixelSize, bool bold);
};

} // namespace host
