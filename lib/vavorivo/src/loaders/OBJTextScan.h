// Walking the text of OBJ and MTL files held in memory: statements are lines, words are separated
// by whitespace, and no read goes past the end of the text (which has no terminator of its own).
#pragma once

#include "BaseTypes.h"

#include <string>

namespace irr
{
namespace scene
{
namespace obj_scan
{
//! Space, tab, line feed, vertical tab, form feed or carriage return.
bool isWhitespace(c8 c);

//! Past whitespace; with acrossNewlines false it stops at a line feed.
const c8* goFirstWord(const c8* text, const c8* end, bool acrossNewlines = true);

//! Past the rest of the current word and the whitespace after it, without crossing a line feed.
const c8* goNextWord(const c8* text, const c8* end);

//! At the next carriage return or line feed, or the end.
const c8* goNextLine(const c8* text, const c8* end);

//! Moves to the next word of the line and copies it, cut to outSize − 1 characters and
//! terminated, into out; returns where that word starts (empty at the line's end).
const c8* goAndCopyNextWord(c8* out, const c8* text, u32 outSize, const c8* end);

//! The text from the position up to and including the first carriage return or line feed.
std::string copyLine(const c8* text, const c8* end);

//! The number of the next word (cut to wordSize − 1 characters, at most 255); text moves to that word.
f32 readNextNumber(const c8*& text, const c8* end, u32 wordSize = 256);
} // namespace obj_scan
} // namespace scene
} // namespace irr
