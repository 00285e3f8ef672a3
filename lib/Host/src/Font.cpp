#include "host/Font.h"

#include "host/DeviceFacts.h"
#include "host/LineBreakRules.h"
#include "host/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace host
{

namespace
{

std::atomic<uint64_t> s_rasters{0};

// The language a text's own characters suggest, so that fontconfig picks the forms of the ideographs
// that language writes: kana for Japanese, Hangul for Korean; ideographs alone are read in the
// device's language, Japanese or else Chinese.
const char* languageOf(const std::u32string& text)
{
    bool han = false;
    for (char32_t c : text)
    {
        if (c >= 0x3040 && c <= 0x30FF)
            return "ja";
        if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
            return "ko";
        han = han || (c >= 0x4E00 && c <= 0x9FFF);
    }
    if (!han)
        return nullptr;
    return DeviceFacts::language() == "ja" ? "ja" : "zh-cn";
}

// The faces of the view tree, found by fontconfig: DejaVu Sans in its two weights for the text
// it covers; for the characters it lacks (kana, Hangul, ideographs), the face fontconfig prefers for
// the text's language, and for a character that one lacks too, the face fontconfig finds covering
// it. Faces are opened once and kept for the run, and which face draws a character is found once.
class Faces
{
public:
    Faces()
    {
        // A configuration of the tree's own, so that it is freed with the faces and fontconfig's
        // shared state stays as whoever else uses it in this process left it.
        m_config = FcInitLoadConfigAndFonts();
        if (FT_Init_FreeType(&m_library) != 0 || !m_config)
        {
            m_library = nullptr;
            std::printf("Font: FreeType or fontconfig cannot start\n");
            return;
        }
        m_main[0] = find("DejaVu Sans", false, 0, nullptr);
        m_main[1] = find("DejaVu Sans", true, 0, nullptr);
        if (!m_main[0] || !m_main[1])
            std::printf("Font: DejaVu Sans not found\n");
    }
    ~Faces()
    {
        for (auto& opened : m_opened)
            if (opened.second)
                FT_Done_Face(opened.second);
        if (m_library)
            FT_Done_FreeType(m_library);
        if (m_config)
            FcConfigDestroy(m_config);
    }
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;

    FT_Face main(bool bold) const { return m_main[bold ? 1 : 0]; }

    //! The face that draws the character in a text of the language (null: none): the main one where
    //! it has the character (and for the control characters, which no face draws), else the
    //! language's face, else the one fontconfig finds for the character alone, else the main one
    //! (its missing glyph).
    FT_Face drawing(char32_t c, bool bold, const char* language)
    {
        FT_Face f = main(bold);
        if (!f || c < 0x20 || FT_Get_Char_Index(f, c) != 0)
            return f;
        const Key key(c, bold, language ? language : "");
        auto known = m_drawing.find(key);
        if (known != m_drawing.end())
            return known->second;
        FT_Face chosen = languageFace(language, bold);
        if (!chosen || FT_Get_Char_Index(chosen, c) == 0)
            chosen = find("sans-serif", bold, c, languageOf(std::u32string(1, c)));
        if (!chosen)
            chosen = f;
        m_drawing.emplace(key, chosen);
        return chosen;
    }

    //! Sets the face's size in points (one point per pixel) unless it already has it.
    void setSize(FT_Face f, float size)
    {
        if (!f)
            return;
        auto known = m_sizes.find(f);
        if (known != m_sizes.end() && known->second == size)
            return;
        FT_Set_Char_Size(f, 0, FT_F26Dot6(std::lround(size * 64.0f)), 72, 72);
        m_sizes[f] = size;
    }

private:
    using Key = std::tuple<char32_t, bool, std::string>;

    // The face fontconfig prefers for the language in the weight, found once (null: no language,
    // or no face for it).
    FT_Face languageFace(const char* language, bool bold)
    {
        if (!language)
            return nullptr;
        const std::pair<std::string, bool> key(language, bold);
        auto known = m_languages.find(key);
        if (known != m_languages.end())
            return known->second;
        FT_Face face = find("sans-serif", bold, 0, language);
        m_languages.emplace(key, face);
        return face;
    }

    // The best face in the weight: of the family itself (no character, no language given); else
    // the first, in fontconfig's order for the family and language, that covers the character (when
    // one is given) and writes the language (when one is given).
    FT_Face find(const char* family, bool bold, char32_t character, const char* language)
    {
        if (!m_library)
            return nullptr;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        if (language)
            FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
        FcCharSet* wanted = FcCharSetCreate();
        if (character)
        {
            FcCharSetAddChar(wanted, character);
            FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        }
        FcConfigSubstitute(m_config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcFontSet* sorted = FcFontSort(m_config, pattern, FcFalse, nullptr, &result);
        FT_Face face = nullptr;
        for (int i = 0; sorted && i < sorted->nfont && !face; ++i)
        {
            FcPattern* font = sorted->fonts[i];
            FcChar8* file = nullptr;
            FcCharSet* charset = nullptr;
            int index = 0;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
                FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch)
                continue;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            // The main faces are the family itself, not a stand-in; the others cover what they are for.
            FcChar8* name = nullptr;
            if (!character && !language &&
                (FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch ||
                 std::strcmp(reinterpret_cast<const char*>(name), family) != 0))
                continue;
            if (character && !FcCharSetIsSubset(wanted, charset))
                continue;
            FcLangSet* languages = nullptr;
            if (!character && language &&
                (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch ||
                 FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language)) == FcLangDifferentLang))
                continue;
            face = open(reinterpret_cast<const char*>(file), index);
        }
        if (sorted)
            FcFontSetDestroy(sorted);
        FcCharSetDestroy(wanted);
        FcPatternDestroy(pattern);
        return face;
    }

    FT_Face open(const std::string& file, int index)
    {
        const std::pair<std::string, int> key(file, index);
        auto known = m_opened.find(key);
        if (known != m_opened.end())
            return known->second;
        FT_Face face = nullptr;
        if (FT_New_Face(m_library, file.c_str(), index, &face) != 0)
            face = nullptr;
        m_opened.emplace(key, face);
        return face;
    }

    FT_Library m_library = nullptr;
    FcConfig* m_config = nullptr;
    FT_Face m_main[2] = {};
    std::map<std::pair<std::string, int>, FT_Face> m_opened;
    std::map<std::pair<std::string, bool>, FT_Face> m_languages;
    std::map<Key, FT_Face> m_drawing;
    std::map<FT_Face, float> m_sizes;
};

std::mutex s_mutex;

Faces& faces()
{
    static Faces all;
    return all;
}

// The faces a text is drawn with at the font's size: the main one (null when missing) and, for the
// characters it lacks, those of the text's language. Call with s_mutex held.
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
    set.main = faces().main(font.bold);
    set.bold = font.bold;
    set.size = font.size;
    set.language = languageOf(text);
    faces().setSize(set.main, font.size);
    return set;
}

// The face that draws the character at the text's size.
FT_Face faceFor(const FaceSet& set, char32_t c)
{
    FT_Face f = faces().drawing(c, set.bold, set.language);
    faces().setSize(f, set.size);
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

float width32(const FaceSet& f, const std::u32string& text)
{
    float w = 0.0f;
    for (char32_t c : text)
        w += advance(f, c);
    return w;
}

// Where the first line of a paragraph ends within the width, and where the next one starts: at the
// place the line-breaking rules choose among those where a line may end (a blank, or between two
// characters the rules part); a word with no such place in it is cut by characters.
void cutLine(const FaceSet& f, const std::u32string& paragraph, float width, size_t& cut, size_t& next)
{
    cut = next = paragraph.size();
    std::vector<LineBreakPlace> places;
    int characters = 0;
    float w = 0.0f;
    for (size_t i = 0; i < paragraph.size(); ++i)
    {
        const char32_t c = paragraph[i];
        const char32_t before = i > 0 ? paragraph[i - 1] : 0;
        if (c == U' ')
        {
            if (i > 0 && before != U' ')
                places.push_back({unsigned(i), w, characters, true, BreakKind::Clause});
        }
        else if (before != U' ')
        {
            const BreakKind kind = breakKind(before, c, i + 1 < paragraph.size() ? paragraph[i + 1] : 0,
                                             i > 1 && paragraph[i - 2] != U' ' ? paragraph[i - 2] : 0);
            if (kind != BreakKind::None)
                places.push_back({unsigned(i), w, characters, false, kind});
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
                cut = places[size_t(chooseLineEnd(places.data(), int(places.size()), width,
                                                  characters + (counts ? 1 : 0), rest))]
                          .index;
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
    std::lock_guard<std::mutex> lock(s_mutex);
    FT_Face f = face(font, U"").main;
    return f ? std::ceil(float(f->size->metrics.height) / 64.0f) : std::ceil(font.size * 1.2f);
}

float Font::lineWidth(const std::string& utf8, const FontSpec& font)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    const std::u32string text = decodeUtf8(utf8);
    return width32(face(font, text), text);
}

std::vector<std::string> Font::wrap(const std::string& utf8, const FontSpec& font, float width, int maxLines)
{
    std::lock_guard<std::mutex> lock(s_mutex);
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
        do
        {
            size_t cut = paragraph.size();
            size_t next = cut;
            if (width > 0.0f)
                cutLine(f, paragraph, width, cut, next);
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
    return size;
}

PicturePtr Font::raster(const std::vector<std::string>& lines, const FontSpec& font, const Color& color, int width,
                        int height, TextAlignment alignment, bool centredVertically)
{
    ++s_rasters;
    auto picture = std::make_shared<Picture>(std::max(width, 0), std::max(height, 0));
    const float line = lineHeight(font);
    std::lock_guard<std::mutex> lock(s_mutex);
    std::u32string all;
    for (const std::string& text : lines)
        all += decodeUtf8(text);
    const FaceSet set = face(font, all);
    if (!set.main || width <= 0 || height <= 0)
        return picture;
    const float ascender = float(set.main->size->metrics.ascender) / 64.0f;
    float top = centredVertically ? std::floor((float(height) - line * float(lines.size())) / 2.0f) : 0.0f;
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
    std::lock_guard<std::mutex> lock(s_mutex);
    return face({12.0f, false}, U"").main && face({12.0f, true}, U"").main;
}

} // namespace host
