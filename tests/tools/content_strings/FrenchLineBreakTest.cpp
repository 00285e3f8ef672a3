// French sets ? ! : ; and » apart from the word before with a space, which is never where a line
// ends: every French text of the tables, wrapped as the game wraps its pages at the widths of the
// boxes it is shown in, keeps them with that word, and no line starts with them.
#include "TextWidth.h"
#include "content/text/StringPacks.h"

#include "Menus/GSPDA.h"

#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using test_support::Utf8;

bool SetApart(char16_t c)
{
    return std::u16string(u"?!:;\u00BB").find(c) != std::u16string::npos;
}

TEST(FrenchLineBreakTest, NoLineStartsWithThePunctuationFrenchSetsApart)
{
    // The fonts and widths of the game's pages: the narrowest (the mail's lure line), the erase
    // warning and achievements, the help pages, the confirmation panel's question and the mail.
    struct Box
    {
        int font;
        int width;
    };
    const Box boxes[] = {{3, 150}, {3, 240}, {2, 272}, {5, 250}, {GSPDA::kMailFont, GSPDA::kMailTextWidth}};
    const std::vector<std::u16string> texts = content::BuildLanguageTexts(content::kLangFR);
    int checked = 0;
    for (int id = 0; id < static_cast<int>(texts.size()); ++id)
    {
        const std::u16string& text = texts[id];
        bool setApart = false;
        for (size_t i = 1; i < text.size(); ++i)
            setApart = setApart || (text[i - 1] == u' ' && SetApart(text[i]));
        if (!setApart)
            continue;
        ++checked;
        for (const Box& box : boxes)
        {
            const std::vector<std::u16string> lines = content::WrapLines(text, box.font, content::kLangFR, box.width);
            for (size_t k = 1; k < lines.size(); ++k)
                EXPECT_FALSE(!lines[k].empty() && SetApart(lines[k].front()))
                    << id << " in font " << box.font << " at " << box.width << " px: \"" << Utf8(lines[k - 1])
                    << "\" | \"" << Utf8(lines[k]) << "\"";
        }
    }
    EXPECT_GT(checked, 50) << "the French table sets its punctuation apart";

    // Where only the last word and its mark overflow, both go to the next line.
    const std::u16string question = texts[861];
    ASSERT_EQ(u"Abandonner ce tournoi ?", question);
    const int width = content::TextWidth(u"Abandonner ce tournoi", 5, content::kLangFR);
    EXPECT_EQ((std::vector<std::u16string>{u"Abandonner ce", u"tournoi ?"}),
              content::WrapLines(question, 5, content::kLangFR, width));
}
} // namespace
