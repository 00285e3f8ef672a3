// A word of closing punctuation alone after a blank (French " ?", " :", " »", a trailing "_.")
// stays with the word before it: the sprite pages' line breaker and the host's text wrap both end
// the line at the blank before that word instead, and keep the punctuation from starting a line.
#include "LineBreaker.h"

#include "host/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
//! Every character one pixel wide, blanks included.
class EvenMetrics : public LineBreaker::Metrics
{
public:
    int SpaceAdvance() override { return 1; }
    bool IsBlank(wchar_t c) override { return c == L' '; }
    bool IsSkipped(wchar_t) override { return false; }
    int Advance(wchar_t, wchar_t, int& spacing) override
    {
        spacing = 0;
        return 1;
    }
};

std::vector<std::wstring> PageLines(const std::wstring& text, int width)
{
    EvenMetrics metrics;
    std::vector<int> starts(text.size() + 1);
    std::vector<int> ends(text.size() + 1);
    bool cut = false;
    const int count = LineBreaker::Break(text.c_str(), static_cast<unsigned int>(text.size()), width, metrics,
                                         starts.data(), ends.data(), static_cast<int>(starts.size()), cut);
    std::vector<std::wstring> lines;
    for (int k = 0; k < count; ++k)
        lines.push_back(text.substr(static_cast<size_t>(starts[k]), static_cast<size_t>(ends[k] - starts[k])));
    return lines;
}

struct Case
{
    const char* text;
    //! The text that just fits the line: the text up to the blank the old rule broke at.
    const char* fits;
    std::vector<std::string> lines;
};

const Case kCases[] = {
    {"Names may only use letters, digits and _.",
     "Names may only use letters, digits and",
     {"Names may only use letters, digits", "and _."}},
    {"Abandonner ce tournoi ?", "Abandonner ce tournoi", {"Abandonner ce", "tournoi ?"}},
    {"Il reste une question : laquelle", "Il reste une question", {"Il reste une", "question : laquelle"}},
    {"Il a dit oui \xC2\xBB", "Il a dit oui", {"Il a dit", "oui \xC2\xBB"}},
    // An opening mark alone is no closing punctuation: the line may end before it.
    {"Ceci est \xC2\xAB un", "Ceci est", {"Ceci est", "\xC2\xAB un"}},
};

std::wstring Wide(const std::string& utf8)
{
    std::wstring wide;
    for (size_t i = 0; i < utf8.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC2 && i + 1 < utf8.size())
            wide += static_cast<wchar_t>(static_cast<unsigned char>(utf8[++i]));
        else
            wide += static_cast<wchar_t>(c);
    }
    return wide;
}

TEST(PunctuationBreakTest, TheSpritePagesKeepClosingPunctuationWithTheWordBefore)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.text);
        std::vector<std::wstring> expected;
        for (const std::string& line : c.lines)
            expected.push_back(Wide(line));
        EXPECT_EQ(expected, PageLines(Wide(c.text), static_cast<int>(Wide(c.fits).size())));
    }
}

TEST(PunctuationBreakTest, TheHostsTextKeepsClosingPunctuationWithTheWordBefore)
{
    const host::FontSpec font{15.0f, false};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.lines, host::Font::wrap(c.text, font, host::Font::lineWidth(c.fits, font), 0));
    }
}
} // namespace
