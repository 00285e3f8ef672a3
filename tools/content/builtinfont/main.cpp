// Writes the engine's built-in font image as a C++ source: a 128 × 128 4-bit BMP whose marker
// pixels frame 247 glyphs of 10 pixels height (characters 32 to 278), the last 22 of them the
// skin's icons. Text glyphs come from a fixed 6 × 10 bitmap font read with FreeType; the icons
// from a text table. Usage: builtinfont <6x10 font file> <icon table> <output .cpp>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int SIZE = 128;
constexpr int GLYPH_HEIGHT = 10;
constexpr int ROW_PITCH = 11;
constexpr int FIRST_CHAR = 32;
constexpr int LAST_TEXT_CHAR = 256;
constexpr int ICON_COUNT = 22;

// Palette indices.
enum : uint8_t
{
    BLACK = 0,
    LOWER_RIGHT = 1,
    BACKGROUND = 2,
    UPPER_LEFT = 3,
    INK = 4
};

//! One glyph: columns of palette indices, GLYPH_HEIGHT rows each; BACKGROUND where there is no ink.
struct Glyph
{
    int width = 0;
    std::vector<uint8_t> pixels; // row-major, width × GLYPH_HEIGHT

    Glyph(int w) : width(w), pixels(static_cast<size_t>(w) * GLYPH_HEIGHT, BACKGROUND) {}
    uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
};

bool fail(const std::string& message)
{
    std::fprintf(stderr, "builtinfont: %s\n", message.c_str());
    return false;
}

//! A 2-pixel glyph: an empty left column and, for the placeholder, a bar in the right one.
Glyph narrowGlyph(bool bar)
{
    Glyph g(2);
    if (bar)
        for (int y = 1; y < GLYPH_HEIGHT - 1; ++y)
            g.at(1, y) = INK;
    return g;
}

//! A character of the fixed font cropped to its ink, with one empty column before it.
bool renderCharacter(FT_Face face, unsigned code, int ascent, Glyph& out)
{
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return fail("cannot render character " + std::to_string(code));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    int minX = 1 << 20, maxX = -1;
    std::vector<std::pair<int, int>> ink;
    for (unsigned r = 0; r < bm.rows; ++r)
        for (unsigned c = 0; c < bm.width; ++c)
        {
            const unsigned char byte = bm.buffer[r * bm.pitch + (c >> 3)];
            if (!(byte & (0x80 >> (c & 7))))
                continue;
            const int x = slot->bitmap_left + static_cast<int>(c);
            const int y = ascent - slot->bitmap_top + static_cast<int>(r);
            if (y < 0 || y >= GLYPH_HEIGHT)
                return fail("character " + std::to_string(code) + " leaves the 10-pixel cell");
            ink.emplace_back(x, y);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    if (ink.empty())
    {
        out = narrowGlyph(false);
        return true;
    }
    out = Glyph(maxX - minX + 2);
    for (const auto& p : ink)
        out.at(p.first - minX + 1, p.second) = INK;
    return true;
}

//! The icon table: "icon <name>" lines, each followed by GLYPH_HEIGHT rows of '.', '#' (white)
//! and 'k' (black) of one width. '#' lines outside an icon are comments.
//! Appends the icons to the glyphs.
bool readIcons(const char* path, std::vector<Glyph>& icons)
{
    std::ifstream in(path);
    if (!in)
        return fail(std::string("cannot read ") + path);
    const size_t before = icons.size();
    std::string line;
    while (std::getline(in, line))
    {
        if (line.rfind("icon ", 0) != 0)
            continue;
        std::vector<std::string> rows;
        for (int y = 0; y < GLYPH_HEIGHT && std::getline(in, line); ++y)
            rows.push_back(line);
        if (rows.size() != GLYPH_HEIGHT)
            return fail("icon with fewer than 10 rows");
        Glyph g(static_cast<int>(rows[0].size()));
        for (int y = 0; y < GLYPH_HEIGHT; ++y)
        {
            if (static_cast<int>(rows[y].size()) != g.width)
                return fail("icon rows of different widths");
            for (int x = 0; x < g.width; ++x)
                g.at(x, y) = rows[y][x] == '#' ? INK : (rows[y][x] == 'k' ? BLACK : BACKGROUND);
        }
        if (g.at(0, 0) != BACKGROUND)
            return fail("an icon's top-left pixel carries the marker and must be empty");
        icons.push_back(g);
    }
    if (icons.size() - before != ICON_COUNT)
        return fail("the icon table must hold 22 icons");
    return true;
}

bool collectGlyphs(const char* fontPath, const char* iconPath, std::vector<Glyph>& glyphs)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath, 0, &face) != 0)
        return fail(std::string("cannot open ") + fontPath);
    bool ok = face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) == 0;
    const int ascent = ok ? static_cast<int>(face->size->metrics.ascender >> 6) : 0;
    for (unsigned code = FIRST_CHAR; ok && code <= LAST_TEXT_CHAR; ++code)
    {
        if ((code >= 127 && code <= 159) || code == 256)
            glyphs.push_back(narrowGlyph(true));
        else if (code == 32 || code == 160)
            glyphs.push_back(narrowGlyph(false));
        else
        {
            Glyph g(0);
            ok = renderCharacter(face, code, ascent, g);
            glyphs.push_back(g);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!ok)
        return fail("the font is not a fixed 6 x 10 font");
    return readIcons(iconPath, glyphs);
}

//! Places the glyphs row by row; each glyph's markers sit at its upper-left pixel and one pixel
//! right of and below its last pixel. Pixels (0, 0), (1, 0), (2, 0) are the control colours.
bool layOut(const std::vector<Glyph>& glyphs, std::vector<uint8_t>& image)
{
    image.assign(SIZE * SIZE, BACKGROUND);
    int x = 0, y = 0;
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        const Glyph& g = glyphs[i];
        if (x + g.width > SIZE - 1)
        {
            x = 0;
            y += ROW_PITCH;
        }
        if (y == 0 && x == 2)
            x = 3; // (2, 0) is the background control pixel
        if (y + GLYPH_HEIGHT >= SIZE)
            return fail("the glyphs do not fit into 128 x 128 pixels");
        for (int gy = 0; gy < GLYPH_HEIGHT; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
                image[(y + gy) * SIZE + x + gx] = g.pixels[gy * g.width + gx];
        image[y * SIZE + x] = UPPER_LEFT;
        image[(y + GLYPH_HEIGHT) * SIZE + x + g.width] = LOWER_RIGHT;
        x += g.width;
    }
    image[1] = LOWER_RIGHT;
    image[2] = BACKGROUND;
    return true;
}

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

//! The 4-bit BMP: 74 bytes of headers and palette, then 128 rows of 64 bytes, bottom row first.
std::vector<uint8_t> encodeBmp(const std::vector<uint8_t>& image)
{
    std::vector<uint8_t> out = {'B', 'M'};
    put32(out, 8266);
    put32(out, 0);
    put32(out, 74);
    put32(out, 40);
    put32(out, SIZE);
    put32(out, SIZE);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, 8192);
    put32(out, 2915);
    put32(out, 2915);
    put32(out, 5);
    put32(out, 5);
    const uint8_t palette[5][4] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 24, 0}, {0, 255, 255, 0}, {255, 255, 255, 0}};
    for (const auto& entry : palette)
        out.insert(out.end(), entry, entry + 4);
    for (int row = SIZE - 1; row >= 0; --row)
        for (int col = 0; col < SIZE; col += 2)
            out.push_back(static_cast<uint8_t>(image[row * SIZE + col] << 4 | image[row * SIZE + col + 1]));
    return out;
}

bool writeSource(const char* path, const std::vector<uint8_t>& bytes)
{
    std::ostringstream s;
    s << "// The built-in font image. Written by tools/content/builtinfont; do not edit.\n"
         "#include \"gui/BuiltInFontData.h\"\n\n"
         "namespace irr\n{\nnamespace gui\n{\n"
         "const u8 BuiltInFontData[BuiltInFontDataSize] = {\n";
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        s << (i % 16 == 0 ? "    " : " ") << static_cast<unsigned>(bytes[i]) << ',';
        if (i % 16 == 15 || i + 1 == bytes.size())
            s << '\n';
    }
    s << "};\n} // namespace gui\n} // namespace irr\n";
    std::ofstream out(path, std::ios::binary);
    out << s.str();
    return out.good() ? true : fail(std::string("cannot write ") + path);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: builtinfont <6x10 font file> <icon table> <output .cpp>\n");
        return 2;
    }
    std::vector<Glyph> glyphs;
    std::vector<uint8_t> image;
    if (!collectGlyphs(argv[1], argv[2], glyphs) || !layOut(glyphs, image))
        return 1;
    const std::vector<uint8_t> bmp = encodeBmp(image);
    if (bmp.size() != 8266)
        return fail("unexpected file size") ? 0 : 1;
    return writeSource(argv[3], bmp) ? 0 : 1;
}
