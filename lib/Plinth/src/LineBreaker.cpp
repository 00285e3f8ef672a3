#include "LineBreaker.h"

#include "host/LineBreakRules.h"

#include <cstddef>
#include <vector>

namespace
{
bool IsControl(wchar_t c)
{
    return c == LineBreaker::kHide || c == LineBreaker::kUnhide || c == LineBreaker::kPalette;
}

// The characters (host::startsALine) from text[from] to the end of its paragraph, counted up to
// most.
int RestCharacters(const wchar_t* text, unsigned int from, unsigned int length, LineBreaker::Metrics& metrics, int most)
{
    int count = 0;
    for (unsigned int i = from; i < length && text[i] != LineBreaker::kLineFeed && count < most; ++i)
    {
        const wchar_t c = text[i];
        if (IsControl(c))
            ++i;
        else if (!metrics.IsBlank(c) && !metrics.IsSkipped(c) && c != LineBreaker::kHalfSpace &&
                 host::startsALine(static_cast<char32_t>(c)))
            ++count;
    }
    return count;
}
} // namespace

int LineBreaker::Break(const wchar_t* text, unsigned int length, int width, Metrics& metrics, int* starts, int* ends,
                       int maxLines, bool& cut)
{
    cut = true;
    int lines = 0;
    starts[0] = 0;
    int running = 0;
    // The places the line may end so far (the rules of where, and of which one a full line takes,
    // are the host's, shared with its views and alerts), and the characters on the line.
    std::vector<host::LineBreakPlace> places;
    int characters = 0;
    wchar_t previous = 0;       // for kerning
    wchar_t before = 0;         // the last character measured on this line, for breaks between characters
    wchar_t previousBefore = 0; // and the one before it
    for (unsigned int i = 0; i < length; ++i)
    {
        const wchar_t c = text[i];
        if (metrics.IsBlank(c))
        {
            ends[lines] = static_cast<int>(i);
            const auto blank = [&metrics](wchar_t w) { return w == kLineFeed || metrics.IsBlank(w); };
            if (running != 0 && !host::keepsToThePreviousWord(text, i + 1, length, blank))
                places.push_back({i, static_cast<float>(running), characters, true, host::BreakKind::Clause});
            running += metrics.SpaceAdvance();
            previous = 0;
            before = 0;
            previousBefore = 0;
            continue;
        }
        if (c == kLineFeed)
        {
            ends[lines] = static_cast<int>(i);
            running = 0;
            places.clear();
            characters = 0;
            previous = 0;
            before = 0;
            previousBefore = 0;
            if (++lines == maxLines)
                return lines;
            starts[lines] = static_cast<int>(i) + 1;
            continue;
        }
        if (IsControl(c))
        {
            ++i; // and the character after it
            previous = 0;
            before = 0;
            previousBefore = 0;
            continue;
        }
        if (metrics.IsSkipped(c))
            continue;
        if (c == kHalfSpace)
        {
            running += metrics.SpaceAdvance() / 2;
            previous = 0;
            before = 0;
            previousBefore = 0;
            continue;
        }
        const wchar_t next = i + 1 < length ? text[i + 1] : 0;
        const host::BreakKind kind =
            host::breakKind(static_cast<char32_t>(before), static_cast<char32_t>(c), static_cast<char32_t>(next),
                            static_cast<char32_t>(previousBefore));
        if (kind != host::BreakKind::None)
        {
            ends[lines] = static_cast<int>(i);
            if (running != 0)
                places.push_back({i, static_cast<float>(running), characters, false, kind});
        }
        int spacing = 0;
        running += metrics.Advance(previous, c, spacing);
        previous = c;
        previousBefore = before;
        before = c;
        if (host::startsALine(static_cast<char32_t>(c)))
            ++characters;
        if (!places.empty() && running > width)
        {
            const int rest = RestCharacters(text, i + 1, length, metrics, characters + 1);
            const size_t chosen = static_cast<size_t>(host::chooseLineEnd(
                places.data(), static_cast<int>(places.size()), static_cast<float>(width), characters, rest));
            const host::LineBreakPlace place = places[chosen];
            const bool latest = chosen + 1 == places.size();
            places.clear();
            ends[lines] = static_cast<int>(place.index);
            if (++lines == maxLines)
                return lines;
            starts[lines] = static_cast<int>(place.index) + (place.blank ? 1 : 0);
            if (latest)
            {
                // The line ends at its last place and the characters after it go on: a blank stays
                // behind, a break between characters puts the next one on the new line.
                running -= static_cast<int>(place.width) + (place.blank ? spacing : 0);
                characters -= place.characters;
                continue;
            }
            // An earlier place ("これまでの|記録", not "これまでの記|録"): the next line is measured
            // again from there, after the blank, which it swallows, or from the character after it.
            running = 0;
            characters = 0;
            previous = 0;
            before = 0;
            previousBefore = 0;
            i = place.blank ? place.index : place.index - 1;
        }
    }
    cut = false;
    ends[lines] = static_cast<int>(length);
    return lines + 1;
}
