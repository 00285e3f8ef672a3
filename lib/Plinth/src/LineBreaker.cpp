#include "LineBreaker.h"

#include "host/LineBreakRules.h"

namespace
{
// The rules of where a line may end are the host's, shared with its views and alerts.
bool BreaksBetween(wchar_t before, wchar_t after)
{
    return host::breaksBetween(static_cast<char32_t>(before), static_cast<char32_t>(after));
}

bool EndsAPhrase(wchar_t before, wchar_t after)
{
    return host::endsAPhrase(static_cast<char32_t>(before), static_cast<char32_t>(after));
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
