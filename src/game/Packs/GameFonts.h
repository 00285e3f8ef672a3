// The game's fonts (sprite and palette by language) and the character maps of the Japanese,
// Korean and Chinese glyph sheets, normal and gold.
#pragma once

#include "CoreString.h"

class CFontManager;

namespace GameFonts
{
static const int kFontCount = 12;
//! The body text of paper and light panels: deep sea blue, plain (not additive).
static const int kDarkBodyFont = 2;
//! The same size in plain white, for body text on dark panels.
static const int kLightBodyFont = 11;
//! The large gold message font: its Japanese, Korean and Chinese sheets hold only the gold sets.
static const int kGoldFont = 8;
//! The same gold message drawn from the language's normal sheet of that size, for texts with
//! characters beyond the gold sets; in the Latin languages it is font 8 itself.
static const int kGoldWideFont = 10;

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

//! Creates fonts 0 to 11 with their per-language sprites and registers them; the caller owns them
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

//! True for the languages whose texts the character maps index (Japanese, Korean, Chinese).
bool ReadsCharMaps(int language);
//! The normal character map of such a language; null for the others.
const short* LanguageCharMap(int language);
//! The sprite font `font` draws with in the language (string manager index); -1 for no such font.
int SpriteOf(int font, int language);

//! The font a large gold message is drawn with in the language (string manager index): the gold
//! font when its sheet holds every character of the text (always in the Latin languages), else
//! kGoldWideFont, read through the normal character maps.
int GoldMessageFont(int language, const irr::core::stringw& text);
} // namespace GameFonts
