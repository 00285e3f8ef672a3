// The game's ten fonts (sprite and palette by language) and the character maps of the Japanese,
// Korean and Chinese glyph sheets, normal and gold.
#pragma once

class CFontManager;

namespace GameFonts
{
static const int kFontCount = 10;

enum ECharMap
{
    kMapJapanese,
    kMapKorean,
    kMapChinese,
    kMapJapaneseGold,
    kMapKoreanGold,
    kMapChineseGold,
    kCharMapCount
};

//! Creates fonts 0 to 9 with their per-language sprites and registers them; the caller owns them
//! and deletes them with DeleteFonts.
void AddFonts(CFontManager& fonts);
void DeleteFonts(CFontManager& fonts);

//! Installs the normal (true) or gold (false) character maps for languages 5, 6 and 7.
void AddCharMaps(CFontManager& fonts, bool normal);

//! 65,536 entries, indexed by UTF-16 code unit: the glyph's position in its sheet, -1 when the
//! sheet lacks the character. Built on first use, kept for the run.
const short* GetCharMap(ECharMap map);
//! The number of glyphs the map's sheet holds.
int GetGlyphCount(ECharMap map);
} // namespace GameFonts
