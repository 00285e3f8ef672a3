// Where a line of text may end between two characters, and which of those places a line that does
// not fit takes, for every text this system lays out: the sprite fonts' pages and the host's own
// views and alerts. A line ends at a blank, or between two characters where one is of a script
// written without blanks (kinsoku: closing punctuation, small kana and the length mark never start
// a line, opening punctuation never ends one, a word keeps the particle or counter written right
// after it: "PDA를", "3匹", "道具を", "大的"). Japanese and Chinese have no blanks between words, so
// the places between their characters are ranked: the end of a phrase (after punctuation or a
// particle), the start of a word (where kana meets kanji or katakana), or inside a word. A file's
// path ends a line only after one of its '/' (startsAPath).
#pragma once

#include <cstddef>

namespace host
{

//! Hangul, kana, ideographs, their punctuation and the full-width forms: written without blanks.
bool isWideScript(char32_t c);
//! Whether c may start a line: not closing punctuation, a small kana or the length mark.
bool startsALine(char32_t c);

//! What a place between two characters is worth as a line's end.
enum class BreakKind
{
    None,      //!< a line never ends there
    Anywhere,  //!< a script that may end a line between any two characters (Hangul), nothing known of words
    InWord,    //!< Japanese or Chinese, inside a word as far as the characters show
    WordStart, //!< Japanese: a word starts there (kana before a kanji or katakana word, a script change)
    Phrase,    //!< after a particle
    Clause,    //!< after punctuation that closes a clause or a name
};

//! The kind of place between before and after, two characters with no blank between them (before
//! 0: at a line's start, never). next is the character after after, previous the one before before
//! (0: none or not known): a Japanese or Chinese line never starts with one character and the
//! punctuation closing its clause, and a kana after a katakana or kanji word is taken as its particle.
BreakKind breakKind(char32_t before, char32_t after, char32_t next = 0, char32_t previous = 0);
//! Whether the run of characters at text (length of them, up to the paragraph's end) is a file's
//! path: "/" or "~/" first, after any opening quotes or brackets, and a name after it. Within a
//! path, up to the next blank, a line ends only after a '/', never inside a folder's or a file's
//! name, whatever script the names are in ("/home/ann/.local/share/" | "anglecrest/Documents/").
bool startsAPath(const char32_t* text, size_t length);
//! Whether a line may end between before and after.
bool breaksBetween(char32_t before, char32_t after);

//! Punctuation or a symbol: not a letter, a digit or a blank.
bool isPunctuation(char32_t c);
//! Punctuation that opens what follows it (brackets, quotes, the Spanish inverted marks).
bool opensAPhrase(char32_t c);

//! Whether the blank before text[from] never ends a line because the word after it, up to the next
//! blank (isBlank) or length, is punctuation alone that closes what stands before it: French
//! writes a space before ? ! : ; and », which stay with the word before ("tournoi ?"), and a
//! trailing "_." or "?" never stands alone at a line's start.
template <class Char, class IsBlank>
bool keepsToThePreviousWord(const Char* text, size_t from, size_t length, IsBlank isBlank)
{
    if (from >= length || isBlank(text[from]) || opensAPhrase(static_cast<char32_t>(text[from])))
        return false;
    for (size_t i = from; i < length && !isBlank(text[i]); ++i)
        if (!isPunctuation(static_cast<char32_t>(text[i])))
            return false;
    return true;
}

//! A place the line being fitted may end: where in the caller's text, the line's width before it,
//! how many characters stand on the line before it, and what it is (a blank ends a clause).
struct LineBreakPlace
{
    unsigned int index = 0;
    float width = 0.0f;
    int characters = 0;
    bool blank = false;
    BreakKind kind = BreakKind::None;
};

//! Where a line that does not fit ends, among its places in text order (count > 0): the index of
//! the place taken. lineCharacters counts the characters on the line with the one that overflows,
//! restCharacters those after it up to the paragraph's end (counting may stop past lineCharacters);
//! a character is what startsALine (punctuation rides along with the one before it).
//! - A break inside a word gives way to an earlier end of a phrase in the second half of the line
//!   or where the rest of the paragraph fits on the next line ("この大会を|あきらめますか？"), else
//!   to a word's start in the last third of the box ("元気な|マス。").
//! - No Japanese or Chinese line holds one character alone: a place that would leave one on the
//!   paragraph's last line, or put one alone on this line, is passed over while another remains.
//! - A line that would end after a particle ends after a clause's punctuation instead when the line
//!   is at least half full there or the rest of the paragraph fits after it.
//! Places at blanks and between Hangul keep the plain rule: the last place, or an earlier end of a
//! phrase with the line at least half full.
int chooseLineEnd(const LineBreakPlace* places, int count, float width, int lineCharacters, int restCharacters);

} // namespace host
