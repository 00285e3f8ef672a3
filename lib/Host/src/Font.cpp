#include "host/Font.h"

#include "host/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace host
{

namespace
{

const char* const kRegularFaces[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
const char* const kBoldFaces[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
// Characters DejaVu Sans lacks (kana, Hangul, Han) come from Droid Sans Fallback, in both weights.
const char* const kFallbackFaces[] = {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                                      "/usr/share/fonts/droid/DroidSansFallbackFull.ttf"};

std::atomic<uint64_t> s_rasters{0};

struct Faces
{
    FT_Library library = nullptr;
    FT_Face faces[3] = {};
    Faces()
    {
        if (FT_Init_FreeType(&library) != 0)
        {
            library = nullptr;
            std::printf("Font: FreeType cannot start\n");
            return;
        }
        open(0, kRegularFaces);
        open(1, kBoldFaces);
        open(2, kFallbackFaces);
    }
    ~Faces()
    {
        for (FT_Face face : faces)
            if (face)
                FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    template <size_t N> void open(int slot, const char* const (&paths)[N])
    {
        for (const char* path : paths)
            if (FT_New_Face(library, path, 0, &faces[slot]) == 0)
                return;
        faces[slot] = nullptr;
        static const char* const names[] = {"DejaVu Sans", "DejaVu Sans Bold", "Droid Sans Fallback"};
        std::printf("Font: %s not found\n", names[slot]);
    }
};

std::mutex s_mutex;

// The font's face and its fallback at the font's size; the face is null when missing. Call with
// s_mutex held.
struct FaceSet
{
    FT_Face main = nullptr;
    FT_Face fallback = nullptr;
};

FaceSet face(const FontSpec& font)
{
    static Faces faces;
    FaceSet set{faces.faces[font.bold ? 1 : 0], faces.faces[2]};
    for (FT_Face f : {set.main, set.fallback})
        if (f)
            FT_Set_Char_Size(f, 0, FT_F26Dot6(std::lround(font.size * 64.0f)), 72, 72);
    if (!set.main)
        set.fallback = nullptr;
    return set;
}

// The face that draws the character: the main one, unless only the fallback has it.
FT_Face faceFor(const FaceSet& set, char32_t c)
{
    if (set.fallback && FT_Get_Char_Index(set.main, c) == 0 && FT_Get_Char_Index(set.fallback, c) != 0)
        return set.fallback;
    return set.main;
}

// The code points of a UTF-8 text; bad bytes become U+FFFD.
std::u32string decode(const std::string& text)
{
    std::u32string out;
    size_t i = 0;
    while (i < text.size())
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        bool ok = extra >= 0 && i + size_t(extra) < text.size();
        char32_t cp = extra <= 0 ? c : char32_t(c & (0x3F >> extra));
        for (int k = 1; ok && k <= extra; ++k)
        {
            const unsigned char n = static_cast<unsigned char>(text[i + size_t(k)]);
            ok = (n & 0xC0) == 0x80;
            cp = (cp << 6) | (n & 0x3F);
        }
        out += ok ? cp : U'\uFFFD';
        i += ok ? size_t(extra) + 1 : 1;
    }
    return out;
}

std::string encode(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

float advance(const FaceSet& set, char32_t c)
{
    FT_Face f = faceFor(set, c);
    if (!f || FT_Load_Char(f, c, FT_LOAD_DEFAULT) != 0)
        return 0.0f;
    return float(f->glyph->advance.x) / 64.0f;
}

float width32(const FaceSet& f, const std::u32string& text)
{
    float w = 0.0f;
    for (char32_t c : text)
        w += advance(f, c);
    return w;
}

} // namespace

float Font::lineHeight(const FontSpec& font)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    FT_Face f = face(font).main;
    return f ? std::ceil(float(f->size->metrics.height) / 64.0f) : std::ceil(font.size * 1.2f);
}

float Font::lineWidth(const std::string& utf8, const FontSpec& font)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return width32(face(font), decode(utf8));
}

std::vector<std::string> Font::wrap(const std::string& utf8, const FontSpec& font, float width, int maxLines)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    const FaceSet f = face(font);
    std::vector<std::string> lines;
    const std::u32string text = decode(utf8);
    size_t start = 0;
    while (start <= text.size() && (maxLines <= 0 || int(lines.size()) < maxLines))
    {
        // One paragraph up to the next explicit break, broken at blanks within the width.
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos)
            end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        do
        {
            size_t cut = paragraph.size();
            if (width > 0.0f && width32(f, paragraph) > width)
            {
                float w = 0.0f;
                size_t fit = 0;
                while (fit < paragraph.size() && w + advance(f, paragraph[fit]) <= width)
                    w += advance(f, paragraph[fit++]);
                const size_t blank = paragraph.rfind(U' ', fit);
                cut = blank != std::u32string::npos && blank > 0 ? blank : std::max<size_t>(fit, 1);
            }
            lines.push_back(encode(paragraph.substr(0, cut)));
            size_t next = cut;
            while (next < paragraph.size() && paragraph[next] == U' ')
                ++next;
            paragraph.erase(0, next);
        } while (!paragraph.empty() && (maxLines <= 0 || int(lines.size()) < maxLines));
        start = end + 1;
    }
    return lines;
}

TextSize Font::measure(const std::string& utf8, const FontSpec& font, float width, float height)
{
    const std::vector<std::string> lines = wrap(utf8, font, width, 0);
    const float line = lineHeight(font);
    TextSize size;
    int fitting = height > 0.0f ? std::max(1, int(height / line)) : int(lines.size());
    fitting = std::min<int>(fitting, int(lines.size()));
    for (int i = 0; i < fitting; ++i)
        size.width = std::max(size.width, std::ceil(lineWidth(lines[size_t(i)], font)));
    size.height = float(fitting) * line;
    return size;
}

PicturePtr Font::raster(const std::vector<std::string>& lines, const FontSpec& font, const Color& color, int width,
                        int height, TextAlignment alignment, bool centredVertically)
{
    ++s_rasters;
    auto picture = std::make_shared<Picture>(std::max(width, 0), std::max(height, 0));
    const float line = lineHeight(font);
    std::lock_guard<std::mutex> lock(s_mutex);
    const FaceSet set = face(font);
    if (!set.main || width <= 0 || height <= 0)
        return picture;
    const float ascender = float(set.main->size->metrics.ascender) / 64.0f;
    float top = centredVertically ? std::floor((float(height) - line * float(lines.size())) / 2.0f) : 0.0f;
    for (const std::string& text : lines)
    {
        const std::u32string codes = decode(text);
        const float w = width32(set, codes);
        float pen = alignment == TextAlignment::Left     ? 0.0f
                    : alignment == TextAlignment::Center ? std::floor((float(width) - w) / 2.0f)
                                                         : float(width) - w;
        const int baseline = int(std::lround(top + ascender));
        for (char32_t c : codes)
        {
            FT_Face f = faceFor(set, c);
            if (FT_Load_Char(f, c, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot g = f->glyph;
            const int x0 = int(std::lround(pen)) + g->bitmap_left;
            const int y0 = baseline - g->bitmap_top;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col)
                {
                    const int x = x0 + int(col);
                    const int y = y0 + int(row);
                    if (x < 0 || y < 0 || x >= width || y >= height)
                        continue;
                    const int coverage = g->bitmap.buffer[int(row) * g->bitmap.pitch + int(col)];
                    uint8_t* px = &picture->rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
                    const int a = std::max<int>(px[3], int(std::lround(coverage * color.a)));
                    px[0] = uint8_t(std::lround(color.r * 255.0f));
                    px[1] = uint8_t(std::lround(color.g * 255.0f));
                    px[2] = uint8_t(std::lround(color.b * 255.0f));
                    px[3] = uint8_t(a);
                }
            pen += float(g->advance.x) / 64.0f;
        }
        top += line;
    }
    return picture;
}

uint64_t Font::rasterCount()
{
    return s_rasters;
}

bool Font::available()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return face({12.0f, false}).main && face({12.0f, true}).main;
}

} // namespace host
