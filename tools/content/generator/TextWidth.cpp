#include "TextWidth.h"

#include "FontFaces.h"
#include "FontModule.h"
#include "PackNames.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace content
{

namespace
{
const char* const kLatinFamily = "DejaVu Sans";
const char* const kAsianFamily = "Droid Sans Fallback";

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
// own library object may be gone by the time static objects are.
const FontFace& Face(bool asian, int pixelSize, bool bold)
{
    static auto* s_faces = new std::map<std::tuple<bool, int, bool>, std::unique_ptr<FontFace>>();
    std::unique_ptr<FontFace>& face = (*s_faces)[std::make_tuple(asian, pixelSize, bold)];
    if (!face)
        face.reset(asian ? new FontFace(kAsianFamily, false, {0x3042}, pixelSize, bold)
                         : new FontFace(kLatinFamily, bold, {'A'}, pixelSize, false));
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
    const FontFace& face = Face(asian, spec.pixelSize, spec.bold);
    const int advance = face.has(c) ? std::max(1, face.render(c).advance) : 0;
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
