// The Latin glyph sheets' table: which frame sprite text draws for a character, and which
// character each of the 163 frames shows. The table is not one to one (the Latin-1 letters share
// frames with the Latin-1 signs); a frame shows the letter the game's texts use among the
// characters sent to it. No ASCII character that is drawn shares a frame with a letter, and every
// Latin-1 capital and Œ has a frame (the upper-cased titles draw them).
#pragma once

#include <set>
#include <string>
#include <vector>

namespace content
{

constexpr int kLatinGlyphCount = 163;

//! The frame sprite text uses for the character (the space is frame 0); -1 for characters
//! outside the table.
int LatinFrameOf(unsigned int character);

//! The character frame g shows: among the characters sent to it, the first the texts use, else
//! the letter the table prefers.
unsigned int LatinCharacterOf(int frame, const std::set<unsigned int>& used = {});

//! The characters of a text that sprite text draws: all but the space, the half space and the
//! markup ('|' line break, '^' d hide, '#' unhide, '~' c palette, '*' inline font).
std::vector<unsigned int> DrawnCharacters(const std::u16string& text);

} // namespace content
