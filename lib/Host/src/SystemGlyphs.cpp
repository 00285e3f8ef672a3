/*
 * Turns single characters into coverage bitmaps drawn with the system faces, and gives the main
 * face's ascent at a pixel size. glyph() rejects control characters, code points past Unicode and
 * sizes outside 1 to kLargestSize. It then looks up a process-wide cache keyed by character, size
 * and weight while holding facesMutex(). On a miss, Rasterise asks SystemFaces for the face that
 * draws the character, sizes it, renders it and converts FreeType's bitmap through Coverage.
 */
#include "host/SystemGlyphs.h"

#include "SystemFaces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace host
{

namespace
{
const int kLargestSize = 256;

// The rendered glyph in the face's slot as coverages: grey levels as they are, one-bit pixels as
// full or none, colour pixels by their alpha; false for another pixel mode.
bool Coverage(const FT_Bitmap& bitmap, std::vector<uint8_t>& coverage)
{
    const int width = int(bitmap.width);
    const int rows = int(bitmap.rows);
    coverage.assign(size_t(width) * size_t(rows), 0);
    for (int y = 0; y < rows; ++y)
    {
        // Rows are pitch bytes apart, which can be more than the bytes a row of pixels uses.
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < width; ++x)
        {
            uint8_t value = 0;
            switch (bitmap.pixel_mode)
            {
            case FT_PIXEL_MODE_GRAY:
                // Levels are stretched to 0..255: with 16 greys, 15 * 255 / 15 gives 255. The max
                // keeps a one-level bitmap from dividing by zero.
                value = uint8_t(bitmap.num_grays == 256 ? row[x] : row[x] * 255 / std::max(1, bitmap.num_grays - 1));
                break;
            case FT_PIXEL_MODE_MONO:
                // Pixel x is bit 7 - x % 8 of byte x / 8, most significant first: x = 10 reads bit
                // 5 of byte 1.
                value = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
                break;
            case FT_PIXEL_MODE_BGRA:
                // Colour pixels are four bytes each, with alpha in the last.
                value = row[x * 4 + 3];
                break;
            default:
                return false;
            }
            coverage[size_t(y) * size_t(width) + size_t(x)] = value;
        }
    }
    return true;
}

// The character rasterised, or null when no face holds it. Call with facesMutex() held.
std::unique_ptr<GlyphBitmap> Rasterise(char32_t c, int pixelSize, bool bold)
{
    SystemFaces& faces = systemFaces();
    FT_Face face = faces.drawing(c, bold, languageOf(std::u32string(1, c)));
    // drawing() falls back to the main face even when it lacks the character, so a zero index here
    // means no face holds it.
    if (!face || FT_Get_Char_Index(face, c) == 0)
        return nullptr;
    faces.setSize(face, float(pixelSize));
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_COLOR) != 0)
        return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    auto glyph = std::make_unique<GlyphBitmap>();
    if (!Coverage(slot->bitmap, glyph->coverage))
        return nullptr;
    glyph->width = int(slot->bitmap.width);
    glyph->height = int(slot->bitmap.rows);
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    // The advance is in 26.6 fixed point: 640 becomes 10 pixels.
    glyph->advance = int(std::lround(float(slot->advance.x) / 64.0f));
    return glyph;
}
} // namespace

const GlyphBitmap* SystemGlyphs::glyph(char32_t c, int pixelSize, bool bold)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0x10FFFF || pixelSize < 1 || pixelSize > kLargestSize)
        return nullptr;
    // Entries are never erased, so the returned pointers stay valid for the run. Failures are
    // stored as null and are not retried.
    static std::map<std::tuple<char32_t, int, bool>, std::unique_ptr<GlyphBitmap>> s_glyphs;
    std::lock_guard<std::mutex> lock(facesMutex());
    const auto key = std::make_tuple(c, pixelSize, bold);
    auto known = s_glyphs.find(key);
    if (known == s_glyphs.end())
        known = s_glyphs.emplace(key, Rasterise(c, pixelSize, bold)).first;
    return known->second.get();
}

int SystemGlyphs::mainAscent(int pixelSize, bool bold)
{
    if (pixelSize < 1 || pixelSize > kLargestSize)
        return 0;
    std::lock_guard<std::mutex> lock(facesMutex());
    SystemFaces& faces = systemFaces();
    FT_Face face = faces.main(bold);
    if (!face)
        return 0;
    faces.setSize(face, float(pixelSize));
    // Ascender is 26.6 and rounded up: 833 / 64 = 13.02 gives 14.
    return int(std::ceil(float(face->size->metrics.ascender) / 64.0f));
}

} // namespace host
