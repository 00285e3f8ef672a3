/*
 * Finds a font file through fontconfig and renders its glyphs with FreeType, each trimmed to its
 * ink. FindFace lists a family's upright, normal-width faces, keeps those holding every required
 * character and picks one by weight. FontFace opens that face at a pixel size, and render loads,
 * optionally emboldens and rasterizes one character at a time into a GlyphImage. The fontconfig
 * configuration and the FreeType library are function-local statics, created on first use and
 * shared by every FontFace. PartDiaeresis and DiaeresisBase rework glyphs whose two dots have
 * merged into one bar.
 */
#include "FontFaces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace content
{

namespace
{
// Debian keeps the fallback face that covers the Korean syllables outside the fonts folder
// fontconfig searches; it is added to the configuration as an application font folder.
const char* const kExtraFontFolder = "/usr/share/fonts-droid-fallback/truetype";

// fontconfig's and FreeType's state for the run, released at exit.
struct FontConfigHolder
{
    // FcInitLoadConfigAndFonts runs in the member initialiser, before the constructor body, so the
    // extra folder is added to a configuration that is already loaded.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FontConfigHolder() { FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(kExtraFontFolder)); }
    // Only this configuration goes: fontconfig's shared state may still serve another part of the
    // process (the host's fonts in a test program).
    ~FontConfigHolder() { FcConfigDestroy(config); }
};

struct FreeTypeHolder
{
    FT_Library library = nullptr;
    FreeTypeHolder()
    {
        // If this throws, the static in Library() stays unconstructed, so the next call tries to
        // start FreeType again.
        if (FT_Init_FreeType(&library) != 0)
            throw std::runtime_error("FreeType cannot start");
    }
    ~FreeTypeHolder() { FT_Done_FreeType(library); }
};

FcConfig* Config()
{
    static FontConfigHolder holder;
    return holder.config;
}

FT_Library Library()
{
    static FreeTypeHolder holder;
    return holder.library;
}

struct Candidate
{
    std::string file;
    int index;
    int weight;
};

// Returns the chosen face's file and writes its face index within that file to index. Throws when
// no face holds every character of mustHave, or when bold is asked and the heaviest covering face
// is lighter than FC_WEIGHT_BOLD.
std::string FindFace(const std::string& family, bool bold, const std::vector<unsigned int>& mustHave, int& index)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_CHARSET, static_cast<char*>(nullptr));
    // FcFontList returns only faces that match the pattern, with no substitution, so an absent
    // family yields no candidates rather than some other family's face.
    FcFontSet* fonts = FcFontList(Config(), pattern, objects);
    std::vector<Candidate> candidates;
    for (int i = 0; fonts && i < fonts->nfont; ++i)
    {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        int faceIndex = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, width = FC_WIDTH_NORMAL;
        FcCharSet* charset = nullptr;
        // Faces lacking a file or a character set are skipped. A face that leaves out index,
        // weight, slant or width keeps the defaults above, so it counts as regular, upright and
        // normal width.
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch)
            continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &faceIndex);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FcPatternGetInteger(font, FC_WIDTH, 0, &width);
        if (slant != FC_SLANT_ROMAN || width != FC_WIDTH_NORMAL)
            continue;
        // An empty mustHave accepts every face.
        const bool covers =
            std::all_of(mustHave.begin(), mustHave.end(), [&](unsigned int c) { return FcCharSetHasChar(charset, c); });
        if (covers)
            candidates.push_back({reinterpret_cast<const char*>(file), faceIndex, weight});
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (candidates.empty())
        throw std::runtime_error("no face of \"" + family + "\" holds the characters of the sheet");

    // The boldest for bold, else the one nearest the regular weight; ties by file name.
    auto rank = [&](const Candidate& c) { return bold ? -c.weight : std::abs(c.weight - FC_WEIGHT_REGULAR); };
    // With bold, weights 80, 200 and 210 rank -80, -200 and -210, so 210 comes first. Without
    // bold, 80 ranks 0 and 50 ranks 30. Ties go to the smaller file name, so the pick does not
    // depend on the order of fontconfig's listing.
    std::sort(candidates.begin(), candidates.end(),
              [&](const Candidate& a, const Candidate& b)
              { return rank(a) != rank(b) ? rank(a) < rank(b) : a.file < b.file; });
    // Only bold requests are checked here; a regular request takes whatever weight is nearest.
    if (bold && candidates.front().weight < FC_WEIGHT_BOLD)
        throw std::runtime_error("no bold face of \"" + family + "\"");
    index = candidates.front().index;
    return candidates.front().file;
}
} // namespace

// For the small i with a diaeresis the base is the dotless i. Its top lies below the dots, whereas
// a dotted i's top would include its own dot.
unsigned int DiaeresisBase(unsigned int character)
{
    switch (character)
    {
    case 0xC4:
        return 'A';
    case 0xCB:
        return 'E';
    case 0xCF:
        return 'I';
    case 0xD6:
        return 'O';
    case 0xDC:
        return 'U';
    case 0xE4:
        return 'a';
    case 0xEB:
        return 'e';
    case 0xEF:
        return 0x131; // the dotless i
    case 0xF6:
        return 'o';
    case 0xFC:
        return 'u';
    case 0xFF:
        return 'y';
    default:
        return 0;
    }
}

void PartDiaeresis(GlyphImage& glyph, const GlyphImage& base)
{
    // A column is inked where it is at least this covered in the dots' rows.
    const unsigned char inked = 64;
    // rows counts the glyph's ink rows above the base letter's top, capped at the glyph's height.
    // For example, glyph.top 12 and base.top 9 give 3 rows.
    const int rows = std::min(glyph.height, glyph.top - base.top);
    if (rows <= 0 || glyph.width < 3)
        return;
    std::vector<unsigned char> column(static_cast<size_t>(glyph.width), 0);
    // column[x] becomes the darkest coverage of column x over those rows.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < glyph.width; ++x)
            column[static_cast<size_t>(x)] =
                std::max(column[static_cast<size_t>(x)], glyph.coverage[static_cast<size_t>(y) * glyph.width + x]);
    int first = -1, last = -1, runs = 0;
    for (int x = 0; x < glyph.width; ++x)
        if (column[static_cast<size_t>(x)] >= inked)
        {
            // A new run starts at the first inked column or after an uninked one. Because first <
            // 0 is tested first, x - 1 is never read at x = 0.
            runs += first < 0 || column[static_cast<size_t>(x - 1)] < inked ? 1 : 0;
            first = first < 0 ? x : first;
            last = x;
        }
    const int width = last - first + 1;
    // Two runs mean the dots are already apart; no run gives width 1. Only a single bar at least
    // three columns wide is split.
    if (runs != 1 || width < 3)
        return;
    // Two dots as wide as the bar allows with a gap of a pixel, or two when it is wide enough.
    const int gap = width >= 6 ? 2 : 1;
    // A bar 7 wide gives gap 2 and dot (7-2)/2 = 2, so first+2 through last-2 (three columns) are
    // cleared. A bar 3 wide gives dot 1 and clears the middle column.
    const int dot = (width - gap) / 2;
    for (int y = 0; y < rows; ++y)
        for (int x = first + dot; x <= last - dot; ++x)
            glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = 0;
    // Each dot as dark as the bar was at its darkest, so that a one-pixel dot still shows.
    const unsigned char darkest = *std::max_element(column.begin() + first, column.begin() + last + 1);
    for (int from : {first, last - dot + 1})
    {
        unsigned char most = 0;
        for (int y = 0; y < rows; ++y)
            for (int x = from; x < from + dot; ++x)
                most = std::max(most, glyph.coverage[static_cast<size_t>(y) * glyph.width + x]);
        // A dot with no ink is left empty, which also avoids dividing by zero below.
        if (most == 0)
            continue;
        for (int y = 0; y < rows; ++y)
            for (int x = from; x < from + dot; ++x)
            {
                unsigned char& c = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
                // Scales each dot so its darkest pixel reaches the bar's darkest. With most 100
                // and darkest 200, a pixel of 60 becomes 120; results are capped at 255.
                c = static_cast<unsigned char>(std::min(255, c * darkest / most));
            }
    }
}

struct FontFace::Impl
{
    FT_Face face = nullptr;
    bool embolden = false;
};

FontFace::FontFace(const std::string& family, bool bold, const std::vector<unsigned int>& mustHave, int pixelSize,
                   bool embolden)
    : m_impl(new Impl)
{
    int index = 0;
    m_file = FindFace(family, bold, mustHave, index);
    // If opening fails, the constructor throws and the destructor does not run; the Impl already
    // built is released by its unique_ptr.
    if (FT_New_Face(Library(), m_file.c_str(), index, &m_impl->face) != 0)
        throw std::runtime_error("FreeType cannot open \"" + m_file + "\"");
    // A width of 0 tells FreeType to use the height for both dimensions.
    if (FT_Set_Pixel_Sizes(m_impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        throw std::runtime_error("\"" + m_file + "\" has no size " + std::to_string(pixelSize));
    m_impl->embolden = embolden;
}

FontFace::~FontFace()
{
    if (m_impl->face)
        FT_Done_Face(m_impl->face);
}

bool FontFace::has(unsigned int character) const
{
    return FT_Get_Char_Index(m_impl->face, character) != 0;
}

int FontFace::ascent() const
{
    // Size metrics are 26.6 fixed point, hence the division by 64. The descender is negative, so
    // descent negates it.
    return static_cast<int>(std::ceil(m_impl->face->size->metrics.ascender / 64.0));
}

int FontFace::descent() const
{
    return static_cast<int>(std::ceil(-m_impl->face->size->metrics.descender / 64.0));
}

GlyphImage FontFace::render(unsigned int character, bool mono) const
{
    FT_Face face = m_impl->face;
    const FT_UInt glyph = FT_Get_Char_Index(face, character);
    // FT_LOAD_TARGET_MONO hints for one-bit pixels and pairs with FT_RENDER_MODE_MONO below. A
    // character the face lacks maps to glyph 0 and renders that glyph instead of throwing.
    if (FT_Load_Glyph(face, glyph, mono ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT) != 0)
        throw std::runtime_error("FreeType cannot load character " + std::to_string(character));
    // Emboldening widens the outline before rendering, which is why the advance is then taken from
    // advance.x.
    if (m_impl->embolden)
        FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        throw std::runtime_error("FreeType cannot render character " + std::to_string(character));
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // One-bit bitmaps hold eight pixels a byte, the leftmost in the top bit.
    const auto ink = [&bitmap, mono](int x, int y) -> unsigned char
    {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        return mono ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0) : row[x];
    };
    GlyphImage image;
    // The unhinted advance, rounded: the layout the face's designers meant at this size.
    image.advance = static_cast<int>(std::lround(face->glyph->linearHoriAdvance / 65536.0));
    if (m_impl->embolden)
        image.advance = static_cast<int>(std::lround(face->glyph->advance.x / 64.0));

    // Trim to the rows and columns with ink.
    const int rows = static_cast<int>(bitmap.rows), cols = static_cast<int>(bitmap.width);
    // The bounds start inverted so that the first inked pixel sets all four. If x1 is still -1,
    // the glyph (a space, say) is returned with zero size and only its advance.
    int x0 = cols, y0 = rows, x1 = -1, y1 = -1;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            if (ink(x, y) != 0)
            {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return image;
    // left and top move by the trimmed columns and rows, so the ink keeps its place against the
    // pen.
    image.left = face->glyph->bitmap_left + x0;
    image.top = face->glyph->bitmap_top - y0;
    image.width = x1 - x0 + 1;
    image.height = y1 - y0 + 1;
    image.coverage.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.coverage[static_cast<size_t>(y) * image.width + x] = ink(x0 + x, y0 + y);
    return image;
}

} // namespace content
