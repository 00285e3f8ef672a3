#include "host/Font.h"

#include "SystemFaces.h"
#include "host/LineBreakRules.h"
#include "host/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace host
{

namespace
{

std::atomic<uint64_t> s_rasters{0};

// The faces a text is drawn with at the font's size: the main one (null when missing) and, for the
// characters it lacks, those of the text's language. Call with facesMutex() held.
struct FaceSet
{
    FT_Face main = nullptr;
    bool bold = false;
    float size = 0.0f;
    const char* language = nullptr;
};

FaceSet face(const FontSpec& font, const std::u32string& text)
{
    FaceSet set;
    set.main = systemFaces().main(font.bold);
    set.bold = font.bold;
    set.size = font.size;
    set.language = languageOf(text);
    systemFaces().setSize(set.main, font.size);
    return set;
}

// The face that draws the character at the text's size.
FT_Face faceFor(const FaceSet& set, char32_t c)
{
    FT_Face f = systemFaces().drawing(c, set.bold, set.language);
    systemFaces().setSize(f, set.size);
    return f;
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

// How far the text's glyphs reach below a line of the given height whose baseline stands where
// raster puts it: a low mark ('_') on a text's last line would otherwise be cut off.
float overhang(const FaceSet& f, const std::u32string& text, float line)
{
    if (!f.main)
        return 0.0f;
    const float room = line - std::round(float(f.main->size->metrics.ascender) / 64.0f);
    float lowest = 0.0f;
    for (char32_t c : text)
    {
        FT_Face face = faceFor(f, c);
        if (face && FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
            lowest = std::max(lowest, float(face->glyph->metrics.height - face->glyph->metrics.horiBearingY) / 64.0f);
    }
    return std::max(0.0f, std::ceil(lowest - room));
}

float width32(const FaceSet& f, const std::u32string& text)
{
    float w = 0.0f;
    for (char32_t c : text)
        w += advance(f, c);
    return w;
}

// Where the first line of a paragraph ends within the width, and where the next one starts: at the
// place the line-breaking rules choose among those where a line may end (a blank, between two
// characters the rules part, or after a '/' of a path); a word with no such place in it is cut by
// characters. path tells whether the paragraph starts inside a path, the rest of one the line
// before ended in, and is left telling whether the next line does.
void cutLine(const FaceSet& f, const std::u32string& paragraph, float width, size_t& cut, size_t& next, bool& path)
{
    cut = next = paragraph.size();
    std::vector<LineBreakPlace> places;
    // Whether the line that starts at each place starts inside a path.
    std::vector<bool> placesInPath;
    int characters = 0;
    float w = 0.0f;
    // Where the path's first '/' is, which never ends a line: "/" or "~/" alone reads as no name.
    size_t root = path ? 0 : paragraph.size();
    for (size_t i = 0; i < paragraph.size(); ++i)
    {
        const char32_t c = paragraph[i];
        const char32_t before = i > 0 ? paragraph[i - 1] : 0;
        // Whether the character before belongs to a path, which runs to the next blank.
        const bool inPath = path && i > 0;
        if (c == U' ')
        {
            path = false;
            if (i > 0 && before != U' ' &&
                !keepsToThePreviousWord(paragraph.data(), i + 1, paragraph.size(),
                                        [](char32_t b) { return b == U' '; }))
            {
                places.push_back({unsigned(i), w, characters, true, BreakKind::Clause});
                placesInPath.push_back(false);
            }
        }
        else
        {
            // A path starts a word, or follows text written without blanks ("ファイルです。/home/...").
            if (!path && (before == 0 || before == U' ' || isWideScript(before)) &&
                startsAPath(paragraph.data() + i, paragraph.size() - i))
            {
                path = true;
                root = paragraph.find(U'/', i);
            }
            if (inPath)
            {
                if (before == U'/' && c != U'/' && i - 1 > root)
                {
                    places.push_back({unsigned(i), w, characters, false, BreakKind::Clause});
                    placesInPath.push_back(true);
                }
            }
            else if (before != U' ')
            {
                const BreakKind kind = breakKind(before, c, i + 1 < paragraph.size() ? paragraph[i + 1] : 0,
                                                 i > 1 && paragraph[i - 2] != U' ' ? paragraph[i - 2] : 0);
                if (kind != BreakKind::None)
                {
                    places.push_back({unsigned(i), w, characters, false, kind});
                    placesInPath.push_back(path);
                }
            }
        }
        const bool counts = c != U' ' && startsALine(c);
        const float advanceWidth = advance(f, c);
        if (c != U' ' && i > 0 && w + advanceWidth > width)
        {
            cut = i;
            if (!places.empty())
            {
                int rest = 0;
                for (size_t j = i + 1; j < paragraph.size(); ++j)
                    rest += paragraph[j] != U' ' && startsALine(paragraph[j]) ? 1 : 0;
                const size_t chosen = size_t(
                    chooseLineEnd(places.data(), int(places.size()), width, characters + (counts ? 1 : 0), rest));
                cut = places[chosen].index;
                path = placesInPath[chosen];
            }
            next = cut;
            while (next < paragraph.size() && paragraph[next] == U' ')
                ++next;
            return;
        }
        w += advanceWidth;
        characters += counts ? 1 : 0;
    }
}

} // namespace

float Font::lineHeight(const FontSpec& font)
{
    std::lock_guard<std::mutex> lock(facesMutex());
    FT_Face f = face(font, U"").main;
    return f ? std::ceil(float(f->size->metrics.height) / 64.0f) : std::ceil(font.size * 1.2f);
}

float Font::lineWidth(const std::string& utf8, const FontSpec& font)
{
    std::lock_guard<std::mutex> lock(facesMutex());
    const std::u32string text = decodeUtf8(utf8);
    return width32(face(font, text), text);
}

std::vector<std::string> Font::wrap(const std::string& utf8, const FontSpec& font, float width, int maxLines)
{
    std::lock_guard<std::mutex> lock(facesMutex());
    const std::u32string text = decodeUtf8(utf8);
    const FaceSet f = face(font, text);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size() && (maxLines <= 0 || int(lines.size()) < maxLines))
    {
        // One paragraph up to the next explicit break, broken into lines within the width.
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos)
            end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        bool path = false;
        do
        {
            size_t cut = paragraph.size();
            size_t next = cut;
            if (width > 0.0f)
                cutLine(f, paragraph, width, cut, next, path);
            std::u32string line = paragraph.substr(0, cut);
            while (!line.empty() && line.back() == U' ')
                line.pop_back();
            lines.push_back(encode(line));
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
    if (fitting > 0)
    {
        std::lock_guard<std::mutex> lock(facesMutex());
        const std::u32string last = decodeUtf8(lines[size_t(fitting - 1)]);
        size.height += overhang(face(font, decodeUtf8(utf8)), last, line);
    }
    return size;
}

PicturePtr Font::raster(const std::vector<std::string>& lines, const FontSpec& font, const Color& color, int width,
                        int height, TextAlignment alignment, bool centredVertically)
{
    ++s_rasters;
    auto picture = std::make_shared<Picture>(std::max(width, 0), std::max(height, 0));
    const float line = lineHeight(font);
    std::lock_guard<std::mutex> lock(facesMutex());
    std::u32string all;
    for (const std::string& text : lines)
        all += decodeUtf8(text);
    const FaceSet set = face(font, all);
    if (!set.main || width <= 0 || height <= 0)
        return picture;
    const float ascender = float(set.main->size->metrics.ascender) / 64.0f;
    // Centred, the lines keep the room below the last one its low marks take (measure counts it).
    const float below = lines.empty() ? 0.0f : overhang(set, decodeUtf8(lines.back()), line);
    float top = centredVertically ? std::floor((float(height) - line * float(lines.size()) - below) / 2.0f) : 0.0f;
    for (const std::string& text : lines)
    {
        const std::u32string codes = decodeUtf8(text);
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
    std::lock_guard<std::mutex> lock(facesMutex());
    return face({12.0f, false}, U"").main && face({12.0f, true}, U"").main;
}

} // namespace host
