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

struct SheetSpec
{
    std::string picture;
    int pixelSize = 0;
    bool bold = false;
    //! A GameData::EGlyphSet, or -1 for the Latin glyph table.
    int glyphSet = -1;
};

//! The sheet a sprite picture name stands for; false when it is not a glyph sheet.
bool ParseSheet(const std::string& picture, SheetSpec& spec);

//! The characters of the sheet's frames, in frame order; a Latin frame shows the character of
//! latinUsed sent to it, when there is one.
std::vector<unsigned int> SheetCharacters(const SheetSpec& spec, const std::set<unsigned int>& latinUsed = {});

//! The characters the Latin string packs in the folder draw (none when there are no packs yet).
std::set<unsigned int> LatinTextCharacters(const std::string& outDir);

} // namespace content
