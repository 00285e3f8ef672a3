#include "LineBreaker.h"

namespace
{
// Hangul, kana, ideographs, their punctuation and the full-width forms: written without blanks, so
// a line may end before or after any of them.
bool IsWideScript(wchar_t c)
{
    const unsigned int u = static_cast<unsigned int>(c);
    return (u >= 0x1100 && u <= 0x11FF) || (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) ||
           (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

bool IsOneOf(wchar_t c, const wchar_t* set)
{
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

// Closing punctuation, small kana and the length mark: never the first character of a line.
bool NeverStartsALine(wchar_t c)
{
    return IsOneOf(c, L"!%),.:;?]}\u00B0\u2019\u201D\u2025\u2026\u3001\u3002\u3005\u3009\u300B\u300D\u300F"
                      L"\u3011\u3015\u3017\u301C\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087"
                      L"\u308E\u309D\u309E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE"
                      L"\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B"
                      L"\uFF1F\uFF3D\uFF5D\uFF5E\uFF61\uFF63\uFF64\uFF65\uFF70");
}

// Opening punctuation: never the last character of a line.
bool NeverEndsALine(wchar_t c)
{
    return IsOneOf(c, L"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u301D\uFF08\uFF3B\uFF5B"
                      L"\uFF62");
}

bool IsLatinLetterOrDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// Whether a line may end between two characters that have no blank between them: where one of them
// is of a script written without blanks, unless that leaves punctuation on the wrong side or parts
// a Latin word or a number from the particle or counter written right after it ("PDA를", "3匹").
bool BreaksBetween(wchar_t before, wchar_t after)
{
    return before != 0 && (IsWideScript(before) || IsWideScript(after)) && !NeverStartsALine(after) &&
           !NeverEndsALine(before) && !(IsLatinLetterOrDigit(before) && IsWideScript(after));
}

bool IsHiragana(wchar_t c)
{
    return c >= 0x3041 && c <= 0x309F;
}

// Whether a line that may end between two characters ends a phrase there: after punctuation that
// closes a clause or a speaker's name, or after a Japanese particle that closes a word ("記録を",
// "これまでの"). A particle counts only where a kanji, katakana or Latin word follows it, since the
// same kana also start and end words ("もう", "です"); "を" is never anything but a particle.
bool EndsAPhrase(wchar_t before, wchar_t after)
{
    if (IsOneOf(before, L"!),.:;?\u3001\u3002\u300D\u300F\u3011\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F"))
        return true;
    if (before == L'\u3092')
        return true;
    return IsOneOf(before, L"\u306F\u304C\u306B\u3067\u3068\u3082\u306E\u3078") && !IsHiragana(after);
}
} // namespace

int LineBreaker::Break(const wchar_t* text, unsigned int length, int width, Metrics& metrics, int* starts, int* ends,
                       int maxLines, bool& cut)
{
    cut = true;
    int lines = 0;
    starts[0] = 0;
    int running = 0;
    // The width before the remembered break (0: none), and whether that break is a blank the line
    // swallows or falls between two characters.
    int atBreak = 0;
    bool breakIsBlank = true;
    // The last break that ends a phrase (a blank, or a break between characters after a clause's
    // punctuation or a particle): where it is, the width before it (0: none) and its kind.
    unsigned int phrase = 0;
    int atPhrase = 0;
    bool phraseIsBlank = true;
    wchar_t previous = 0; // for kerning
    wchar_t before = 0;   // the last character measured on this line, for breaks between characters
    for (unsigned int i = 0; i < length; ++i)
    {
        const wchar_t c = text[i];
        if (metrics.IsBlank(c))
        {
            ends[lines] = static_cast<int>(i);
            atBreak = running;
            breakIsBlank = true;
            phrase = i;
            atPhrase = running;
            phraseIsBlank = true;
            running += metrics.SpaceAdvance();
            previous = 0;
            before = 0;
            continue;
        }
        if (c == kLineFeed)
        {
            ends[lines] = static_cast<int>(i);
            running = 0;
            atBreak = 0;
            atPhrase = 0;
            previous = 0;
            before = 0;
            if (++lines == maxLines)
                return lines;
            starts[lines] = static_cast<int>(i) + 1;
            continue;
        }
        if (c == kHide || c == kUnhide || c == kPalette)
        {
            ++i; // and the character after it
            previous = 0;
            before = 0;
            continue;
        }
        if (metrics.IsSkipped(c))
            continue;
        if (c == kHalfSpace)
        {
            running += metrics.SpaceAdvance() / 2;
            previous = 0;
            before = 0;
            continue;
        }
        if (BreaksBetween(before, c))
        {
            ends[lines] = static_cast<int>(i);
            atBreak = running;
            breakIsBlank = false;
            if (EndsAPhrase(before, c))
            {
                phrase = i;
                atPhrase = running;
                phraseIsBlank = false;
            }
        }
        int spacing = 0;
        running += metrics.Advance(previous, c, spacing);
        previous = c;
        before = c;
        if (atBreak != 0 && running > width)
        {
            if (atPhrase != 0 && static_cast<int>(phrase) < ends[lines] && atPhrase >= width / 2)
            {
                // An earlier break that ends a phrase and leaves the line at least half full is
                // taken over one inside a word ("これまでの|記録", not "これまでの記|録"). The next
                // line is measured again from there: after the blank, which it swallows, or from the
                // character after the break.
                ends[lines] = static_cast<int>(phrase);
                if (++lines == maxLines)
                    return lines;
                starts[lines] = static_cast<int>(phrase) + (phraseIsBlank ? 1 : 0);
                running = 0;
                atBreak = 0;
                atPhrase = 0;
                previous = 0;
                before = 0;
                i = phraseIsBlank ? phrase : phrase - 1;
                continue;
            }
            // The line ends at the remembered break; a word without a break before it is never split.
            // A blank stays behind; a break between characters puts the next one on the new line.
            running -= atBreak + (breakIsBlank ? spacing : 0);
            atBreak = 0;
            atPhrase = 0;
            if (++lines == maxLines)
                return lines;
            starts[lines] = ends[lines - 1] + (breakIsBlank ? 1 : 0);
        }
    }
    cut = false;
    ends[lines] = static_cast<int>(length);
    return lines + 1;
}
