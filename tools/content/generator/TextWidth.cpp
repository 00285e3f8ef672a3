#include "TextWidth.h"

#include "FontFaces.h"
#include "FontModule.h"
#include "LineBreaker.h"
#include "PackNames.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace content
{

namespace
{
// Font f's sheet by language, as the game makes its fonts: the default sprite, the French one
// (every Latin language other than English) and the Asian ones; -1 keeps the default.
struct FontSheets
{
    int standard, french, japanese, korean, chinese;
};
const FontSheets kFontSheets[kGameFontCount] = {
    {32, 35, 5, 14, 23},  {33, 34, 6, 15, 24},  {36, 37, 7, 16, 25},  {38, 41, 8, 17, 26},  {38, 41, 8, 17, 26},
    {42, 43, 10, 19, 28}, {44, 45, 10, 19, 28}, {46, 47, 10, 19, 28}, {48, 49, 13, 22, 31}, {50, -1, -1, -1, -1},
};

// One face per family, size and weight, kept for the whole run: never destroyed, since FreeType's
// own library object may be gone by the time static objects are. Drawn as the sheet draws them.
const FontFace& Face(bool asian, const SheetSpec& spec)
{
    static auto* s_faces = new std::map<std::tuple<bool, int, bool>, std::unique_ptr<FontFace>>();
    const bool thickened = asian && AsianStyle(spec).thickened;
    std::unique_ptr<FontFace>& face = (*s_faces)[std::make_tuple(asian, spec.pixelSize, asian ? thickened : spec.bold)];
    if (!face)
        face.reset(asian ? new FontFace(kAsianFontFamily, false, {0x3042}, spec.pixelSize, thickened)
                         : new FontFace(kLatinFontFamily, spec.bold, {'A'}, spec.pixelSize, false));
    return *face;
}

int Advance(unsigned int c, const SheetSpec& spec)
{
    static std::map<std::tuple<unsigned int, int, bool, bool>, int> s_advances;
    const bool asian = spec.glyphSet >= 0 && c > 0x7E;
    const auto key = std::make_tuple(c, spec.pixelSize, spec.bold, asian);
    auto found = s_advances.find(key);
    if (found != s_advances.end())
        return found->second;
    const FontFace& face = Face(asian, spec);
    const int advance =
        face.has(c) ? std::max(1, face.render(c, asian && AsianStyle(spec).wholePixels).advance) : 0;
    s_advances.emplace(key, advance);
    return advance;
}
} // namespace

int FontSheetSprite(int font, int language)
{
    if (font < 0 || font >= kGameFontCount)
        return -1;
    const FontSheets& row = kFontSheets[font];
    int sprite = -1;
    switch (language)
    {
    case 0:
        break;
    case 5:
        sprite = row.japanese;
        break;
    case 6:
        sprite = row.korean;
        break;
    case 7:
        sprite = row.chinese;
        break;
    default:
        sprite = row.french;
        break;
    }
    return sprite < 0 ? row.standard : sprite;
}

int TextWidth(const std::u16string& text, int font, int language)
{
    SheetSpec spec;
    if (!ParseSheet(GameData::GetSpritePicture(FontSheetSprite(font, language)), spec))
        return 0;
    int widest = 0;
    int width = 0;
    for (char16_t c : text)
    {
        if (c == u'|' || c == u'\n')
        {
            widest = std::max(widest, width);
            width = 0;
            continue;
        }
        width += Advance(c, spec);
    }
    return std::max(widest, width);
}

namespace
{
bool Sheet(int font, int language, SheetSpec& spec)
{
    return ParseSheet(GameData::GetSpritePicture(FontSheetSprite(font, language)), spec);
}
} // namespace

int LineHeight(int font, int language)
{
    SheetSpec spec;
    if (!Sheet(font, language, spec))
        return 0;
    // As the sheets are made: the larger ascent and descent of the Latin and, for an Asian
    // sheet, the Asian face.
    const FontFace& latin = Face(false, spec);
    int ascent = latin.ascent();
    int descent = latin.descent();
    if (spec.glyphSet >= 0)
    {
        const FontFace& asian = Face(true, spec);
        ascent = std::max(ascent, asian.ascent());
        descent = std::max(descent, asian.descent());
    }
    return ascent + descent;
}

int LineSpacing(int font, int language)
{
    SheetSpec spec;
    if (!Sheet(font, language, spec))
        return 0;
    // Half the space module's height, which is half the size.
    return spec.pixelSize / 2 / 2;
}

namespace
{
// A font's sheet as the framework's line breaker measures it: the glyphs' advances, no kerning and
// no spacing between glyphs, as the sheets are made.
class SheetMetrics : public LineBreaker::Metrics
{
public:
    explicit SheetMetrics(const SheetSpec& spec) : m_spec(spec) {}
    int SpaceAdvance() override { return content::Advance(u' ', m_spec); }
    bool IsBlank(wchar_t c) override { return c == L' '; }
    bool IsSkipped(wchar_t) override { return false; }
    int Advance(wchar_t, wchar_t c, int& spacing) override
    {
        spacing = 0;
        return content::Advance(static_cast<unsigned int>(c), m_spec);
    }

private:
    const SheetSpec& m_spec;
};
} // namespace

std::vector<std::u16string> WrapLines(const std::u16string& text, int font, int language, int width)
{
    SheetSpec spec;
    if (!Sheet(font, language, spec))
        return {text};
    SheetMetrics metrics(spec);
    const std::wstring wide(text.begin(), text.end());
    std::vector<int> starts(wide.size() + 1);
    std::vector<int> ends(wide.size() + 1);
    bool cut = false;
    const int count = LineBreaker::Break(wide.c_str(), static_cast<unsigned int>(wide.size()), width, metrics,
                                         starts.data(), ends.data(), static_cast<int>(starts.size()), cut);
    std::vector<std::u16string> lines;
    for (int k = 0; k < count; ++k)
        lines.push_back(text.substr(static_cast<size_t>(starts[k]),
                                    static_cast<size_t>(std::max(ends[k] - starts[k], 0))));
    return lines;
}

int PageHeight(const std::u16string& text, int font, int language, int width)
{
    const int lines = static_cast<int>(WrapLines(text, font, language, width).size());
    const int spacing = LineSpacing(font, language);
    return lines * (LineHeight(font, language) + spacing) - spacing;
}

std::u16string GameUpper(std::u16string text)
{
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        else if (c == 228 || c == 233 || c == 234 || c == 237 || c == 243 || c == 246 || c == 252)
            c = static_cast<char16_t>(c - 32);
    return text;
}

} // namespace content
