/*
 * Builds the game's twelve fonts from a fixed table holding, for each font, a default sprite, one
 * palette colour, a blend mode and per-language sprites. It also builds on demand the lookup
 * tables that turn a UTF-16 code unit into a glyph position on the Japanese, Korean and Chinese
 * sheets. AddFonts and DeleteFonts pair up around the font manager's use, while each character map
 * is built once and shared by every later call. Language numbers follow the string manager's
 * order, with French at 1 and the three sheet languages at 5 to 7.
 */
#include "Packs/GameFonts.h"

#include "CFont.h"
#include "CFontManager.h"
#include "data/GlyphSets.h"

#include <vector>

namespace
{
const int kJapanese = 5;
const int kKorean = 6;
const int kChinese = 7;
const int kFrench = 1;

// One font's row: the palette's ARGB colour and blend mode, and its sprite per language. A -1
// falls back to defaultSprite, as every language does in row 9.
struct FontRow
{
    int defaultSprite;
    unsigned char a, r, g, b;
    bool additive;
    int japanese, korean, chinese, french; // -1: the default sprite in that language too
};

// The message fonts (8 and 10) draw their sheets' gold and rim as they are, in plain white.
const FontRow kFonts[GameFonts::kFontCount] = {
    {32, 255, 1, 6, 65, true, 5, 14, 23, 35},       {33, 255, 7, 9, 21, true, 6, 15, 24, 34},
    {36, 255, 18, 58, 104, false, 7, 16, 25, 37},   {38, 255, 1, 6, 65, true, 8, 17, 26, 41},
    {38, 255, 65, 19, 1, true, 8, 17, 26, 41},      {42, 255, 1, 6, 65, true, 10, 19, 28, 43},
    {44, 255, 65, 19, 1, true, 10, 19, 28, 45},     {46, 255, 1, 6, 65, true, 10, 19, 28, 47},
    {48, 255, 255, 255, 255, false, 13, 22, 31, 49}, {50, 255, 1, 6, 65, true, -1, -1, -1, -1},
    {48, 255, 255, 255, 255, false, 12, 21, 30, 49}, {36, 255, 255, 255, 255, false, 7, 16, 25, 37}};

struct CharMap
{
    std::vector<short> entries;
    int glyphs = 0;
};

// The row's sprite for the language's own letters; -1 where it draws with its default sprite.
int LanguageSprite(const FontRow& row, int language)
{
    switch (language)
    {
    case kJapanese:
        return row.japanese;
    case kKorean:
        return row.korean;
    case kChinese:
        return row.chinese;
    case kFrench:
        return row.french;
    default:
        return -1;
    }
}

// An empty vector means the map is not built yet. Positions stop below 0x7FFF so each one fits a
// short, and a code unit listed twice keeps its later position.
const CharMap& Map(GameFonts::ECharMap map)
{
    static CharMap s_maps[GameFonts::kCharMapCount];
    CharMap& built = s_maps[map];
    if (built.entries.empty())
    {
        built.entries.assign(65536, -1);
        int count = 0;
        const unsigned short* glyphs = GameData::GetGlyphSet(static_cast<GameData::EGlyphSet>(map), &count);
        for (int i = 0; glyphs && i < count && i < 0x7FFF; ++i)
            built.entries[glyphs[i]] = static_cast<short>(i);
        built.glyphs = count;
    }
    return built;
}
} // namespace

namespace GameFonts
{
void AddFonts(CFontManager& fonts)
{
    for (int id = 0; id < kFontCount; ++id)
    {
        const FontRow& row = kFonts[id];
        CFontPalette palette;
        // Every palette entry gets the same colour, so the whole palette holds the row's one
        // colour.
        for (irr::video::SColor& colour : palette.colors)
            colour = irr::video::SColor(row.a, row.r, row.g, row.b);
        palette.additive = row.additive;
        CFont* font = new CFont(row.defaultSprite, palette);
        for (int language : {kJapanese, kKorean, kChinese, kFrench})
            if (LanguageSprite(row, language) >= 0)
                font->AddSpriteForLang(language, LanguageSprite(row, language), palette);
        fonts.AddFont(id, font);
    }
}

void DeleteFonts(CFontManager& fonts)
{
    for (int id = 0; id < kFontCount; ++id)
    {
        delete fonts.GetFont(id);
        // Clearing the slot after the delete leaves no dangling pointer in the manager; a second
        // call deletes null, which does nothing.
        fonts.AddFont(id, nullptr);
    }
}

void AddCharMaps(CFontManager& fonts, bool normal)
{
    // Relies on the enum order: the three normal maps come first, then the three gold maps in the
    // same language order, so first + 1 and first + 2 give Korean and Chinese.
    const ECharMap first = normal ? kMapJapanese : kMapJapaneseGold;
    fonts.AddCharMapForLang(kJapanese, GetCharMap(first));
    fonts.AddCharMapForLang(kKorean, GetCharMap(static_cast<ECharMap>(first + 1)));
    fonts.AddCharMapForLang(kChinese, GetCharMap(static_cast<ECharMap>(first + 2)));
}

const short* GetCharMap(ECharMap map)
{
    return Map(map).entries.data();
}

int GetGlyphCount(ECharMap map)
{
    return Map(map).glyphs;
}

bool ReadsCharMaps(int language)
{
    return language >= kJapanese && language <= kChinese;
}

const short* LanguageCharMap(int language)
{
    // Language 6, for example, gives kMapJapanese + 1, the Korean map.
    return ReadsCharMaps(language) ? GetCharMap(static_cast<ECharMap>(kMapJapanese + language - kJapanese)) : nullptr;
}

int SpriteOf(int font, int language)
{
    if (font < 0 || font >= kFontCount)
        return -1;
    const FontRow& row = kFonts[font];
    const int sprite = LanguageSprite(row, language);
    // Font 2 in language 7 gives 25, while in language 0 it gives its default sprite, 36.
    return sprite >= 0 ? sprite : row.defaultSprite;
}

int GoldMessageFont(int language, const irr::core::stringw& text)
{
    if (!ReadsCharMaps(language))
        return kGoldFont;
    const short* gold = GetCharMap(static_cast<ECharMap>(kMapJapaneseGold + language - kJapanese));
    // A single code unit missing from the gold sheet is enough to switch the whole text to
    // kGoldWideFont.
    for (irr::u32 i = 0; i < text.size(); ++i)
        if (gold[static_cast<unsigned short>(text[i])] < 0)
            return kGoldWideFont;
    return kGoldFont;
}
} // namespace GameFonts
