// The characters of the six Asian glyph sheets: the game's character maps and the content
// generator's font sheets are both built from these lists, so a glyph's index in its sheet is its
// position here.
#pragma once

namespace GameData
{
enum EGlyphSet
{
    kGlyphsJA,
    kGlyphsKO,
    kGlyphsSC,
    kGlyphsJAGold,
    kGlyphsKOGold,
    kGlyphsSCGold,
    kGlyphSetCount
};

// Ascending UTF-16 code units (all in the Basic Multilingual Plane); entry 0 is the space,
// 1 is '!', 16 is '0', 63 is '_'. Counts 792, 715, 1143, 124, 122, 115.
// The list lives as long as the program; count receives its length (when not null).
// A set outside the enumeration gives null and a count of 0.
const unsigned short* GetGlyphSet(EGlyphSet set, int* count);
} // namespace GameData
