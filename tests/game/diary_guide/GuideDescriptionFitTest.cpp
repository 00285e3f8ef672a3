// The fishing guide's description page in the scripts that break a line between any two
// characters: a text that fits its card keeps the font's own letter spacing.
#include "BookRun.h"

#include "CFont.h"
#include "Progress/Statistics.h"
#include "TextLayoutObserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace book_test
{
namespace
{
// The pages laid out while a frame is drawn, as the fonts report them.
std::vector<TextLayout> s_laidOut;
std::vector<irr::core::stringw> s_laidOutTexts;
void KeepLaidOut(const TextLayout& layout)
{
    s_laidOut.push_back(layout);
    s_laidOutTexts.push_back(layout.text ? *layout.text : irr::core::stringw());
}

using GuideDescriptionFitTest = BookRun;

TEST_F(GuideDescriptionFitTest, AJapaneseOrChineseTextThatFitsItsCardIsNotNarrowed)
{
    LaunchTo(GS_WORLD_MAP, "GSWorldMap");
    for (uint8_t& met : Statistics::GetInstance()->m_speciesMet)
        met = 1;
    m_game->PushState(CSingleton<GSFishingGuide>::GetInstance());
    Frame();
    GSFishingGuide& guide = *Guide();
    guide.m_showDescription = 1;
    const irr::core::rect<int> card = guide.DescriptionCard(m_game);
    const int width = card.getWidth() - 2 * GSFishingGuide::kDescriptionInset;
    const int room = card.getHeight() - 2 * GSFishingGuide::kDescriptionInset;
    const struct
    {
        int language;
        int species;
    } cases[] = {{5, 0}, {7, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("language " + std::to_string(c.language));
        m_game->SetLanguage(c.language);
        guide.m_currentSpecies = c.species;
        Frame();
        CFont* font = m_game->GetFont(GSFishingGuide::kDataFont);
        ASSERT_NE(nullptr, font);
        ASprite* sprite = font->GetCurrentSprite();
        // The start of the species' own description, about two and a half lines of it: one run
        // without spaces, far wider than the card, yet short enough to fit it at the usual spacing.
        const irr::core::stringw whole = m_game->GetString(466 + c.species);
        font->SetCharSpacing(-1);
        irr::core::stringw text;
        for (irr::u32 i = 0; i < whole.size() && font->GetStringLength(text) < width * 5 / 2; ++i)
            if (whole[i] != L' ' && whole[i] != L'|')
                text.append(whole[i]);
        ASSERT_GT(font->GetStringLength(text), 2 * width);
        ASSERT_LE(font->GetPageHeight(text, width), room);
        const int lines = ASprite::lines;
        const int widest = sprite->WidestPageLine(text);
        font->SetCharSpacing(-3);
        font->GetPageHeight(text, width);
        ASSERT_NE(widest, sprite->WidestPageLine(text)) << "narrowed, the lines would differ";
        font->SetCharSpacing(-1);

        SetString(466 + c.species, text);
        s_laidOut.clear();
        s_laidOutTexts.clear();
        g_textLayoutObserver = &KeepLaidOut;
        Frame();
        g_textLayoutObserver = nullptr;
        std::vector<TextLayout> pages;
        for (size_t i = 0; i < s_laidOut.size(); ++i)
            if (s_laidOutTexts[i] == text)
                pages.push_back(s_laidOut[i]);
        ASSERT_EQ(1u, pages.size()) << "the description is drawn once";
        EXPECT_EQ(lines, pages[0].lines);
        EXPECT_EQ(widest, pages[0].width);
    }
}
} // namespace
} // namespace book_test
