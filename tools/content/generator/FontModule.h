// The glyph sheets' recipe, shared by the font module and the self-checks.
#pragma once

#include "Picture.h"

#include <set>
#include <string>
#include <vector>

namespace content
{

//! The colour of every glyph; the game's font palettes tint or add to it.
constexpr Rgba kGlyphColour{255, 255, 255, 255};
//! The large messages drawn over the scene (the gold sheets, and the Asian 28 px sheets only the
//! wide gold messages read): gold glyphs in a deep sea rim, which read over sky, sand and water.
constexpr Rgba kMessageGlyphColour{255, 214, 92, 255};
constexpr Rgba kMessageRimColour{18, 58, 104, 255};
constexpr int kMessageRim = 2;

struct SheetSpec
{
    std::string picture;
    int pixelSize = 0;
    bool bold = false;
    //! A GameData::EGlyphSet, or -1 for the Latin glyph table.
    int glyphSet = -1;
    //! Gold glyphs in a rim (kMessageRim pixels wide) instead of plain white ones.
    bool rimmed = false;
};

//! The faces a sheet's glyphs are drawn with.
constexpr const char* kLatinFontFamily = "DejaVu Sans";
constexpr const char* kAsianFontFamily = "Droid Sans Fallback";

//! How a sheet draws the glyphs its Asian face holds: a bold sheet thickens them, but at the smallest
//! size, where the face's strokes are a pixel apart and would run together thickened or smoothed
//! (Hangul syllables most): there they are hinted to whole pixels and drawn as they are.
struct AsianGlyphStyle
{
    bool thickened;
    bool wholePixels;
};
AsianGlyphStyle AsianStyle(const SheetSpec& spec);

//! The sheet a sprite picture name stands for; false when it is not a glyph sheet.
bool ParseSheet(const std::string& picture, SheetSpec& spec);

//! The characters of the sheet's frames, in frame order; a Latin frame shows the character of
//! latinUsed sent to it, when there is one.
std::vector<unsigned int> SheetCharacters(const SheetSpec& spec, const std::set<unsigned int>& latinUsed = {});

//! The characters the Latin string packs in the folder draw (none when there are no packs yet).
std::set<unsigned int> LatinTextCharacters(const std::string& outDir);

} // namespace content
