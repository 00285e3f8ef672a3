// TEMPORARY SEAM: stands for the game-data library's glyph sets (data/GlyphSets.h) until it lands;
// every set here holds only the printable ASCII characters. Removed when the library is linked.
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

//! Ascending UTF-16 code units; entry 0 is the space.
const unsigned short* GetGlyphSet(EGlyphSet set, int* count);
} // namespace GameData
