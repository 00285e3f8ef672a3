// The fishing guide's description page: the spacing its text is fitted with.
#include "BookRun.h"

#include "CFont.h"
#include "Progress/Statistics.h"

#include <gtest/gtest.h>

#include <string>

namespace book_test
{
namespace
{
using GuideDescriptionFitTest = BookRun;

// The description is narrowed only where it would not fit: a Japanese or Chinese text, one run
// without blanks that the line breaker still breaks between its characters, keeps the usual letter
// and line spacing when it fits its card, and so does an English one.
TEST_F(GuideDescriptionFitTest, ATextThatFitsItsCardKeepsTheUsualSpacingInEveryScript)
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
    const struct
    {
        int language;
        int species;
    } cases[] = {{5, 0}, {5, 1}, {7, 0}, {7, 3}, {0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("language " + std::to_string(c.language) + ", species " + std::to_string(c.species));
        // The language's sheet and character map, as the options screen leaves them.
        m_game->SetLanguage(c.language);
        m_game->RefreshFonts();
        guide.m_currentSpecies = c.species;
        Frame();
        CFont* font = m_game->GetFont(GSFishingGuide::kDataFont);
        ASSERT_NE(nullptr, font);
        const irr::core::stringw description = m_game->GetString(466 + c.species);
        font->SetCharSpacing(-1);
        font->SetLineSpacingToDefault();
        ASSERT_LE(font->GetPageHeight(description, width), card.getHeight() - 2 * GSFishingGuide::kDescriptionInset)
            << "it fits at the usual spacing";
        EXPECT_EQ(-1, guide.m_descriptionFit.charSpacing);
        EXPECT_EQ(font->GetLineSpacing(), guide.m_descriptionFit.lineSpacing);
    }
}
} // namespace
} // namespace book_test
