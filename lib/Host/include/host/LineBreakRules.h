// Where a line of text may end between two characters, for every text this system lays out: the
// sprite fonts' pages and the host's own views and alerts. A line ends at a blank, or between two
// characters where one is of a script written without blanks (kinsoku: closing punctuation and
// small kana never start a line, opening punctuation never ends one, a Latin word or number keeps
// the particle or counter written right after it).
#pragma once

namespace host
{

//! Hangul, kana, ideographs, their punctuation and the full-width forms: written without blanks.
bool isWideScript(char32_t c);
//! Whether a line may end between before and after, two characters with no blank between them
//! (before 0: at a line's start, never).
bool breaksBetween(char32_t before, char32_t after);
//! Whether such a break also ends a phrase: after punctuation that closes a clause or a name, or
//! after a Japanese particle that closes a word ("記録を", "これまでの"). A line that would end
//! inside a word ends at such a break instead, when the line is at least half full there.
bool endsAPhrase(char32_t before, char32_t after);

} // namespace host
