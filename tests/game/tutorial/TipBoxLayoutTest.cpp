// The tip boxes keep their texts inside them in every language: under the caption's one line and
// above the box's bottom border, measured as the box draws itself with the launched game's fonts
// and box sprites (the tutorial's hint box at each step, the maps' tip box with each tip), as on the
// device and in a window, where the tips name keys and clicks.
#include "../cast/CastRun.h"

#include "HUD/HUD.h"
#include "Tutorial/Tutorial.h"
#include "Tutorial/TutorialMenuTip.h"

#include "support/InAWindow.h"

#include <optional>
#include <string>

namespace cast_test
{
namespace
{
const int kLanguageCount = 8;
const char* const kLanguageCodes[kLanguageCount] = {"en", "fr", "de", "es", "it", "ja", "ko", "zh"};
const int kMapTipSprite = 145;
const int kMapTipFont = 3;
const int kCaptionFont = 1;
// The boxes' border: a text drawn within this many points of the frame's bottom edge runs over it.
const int kBorder = 4;

class TipBoxLayoutTest : public CastRun
{
protected:
    void SetUp() override
    {
        CastRun::SetUp();
        LaunchInto(1, 0);
        DropTutorial();
        // What the world map loads for its tips.
        m_game->SetSpriteNeeded(kMapTipSprite, true);
        m_game->SetFontNeeded(kMapTipFont, true);
        m_game->SetFontNeeded(kCaptionFont, true);
    }

    void UseLanguage(int language)
    {
        m_game->SetLanguage(language);
        m_game->RefreshFonts();
        m_game->RefreshSprites();
    }

    //! The caption's line and the text's page lie inside the box, the page under the caption.
    static void ExpectInside(const HUD::TextBox& box)
    {
        const HUD::TextBox::Layout layout = box.GetLayout();
        ASSERT_GT(layout.box.getHeight(), 2 * kBorder) << "the box's sprite is loaded";
        EXPECT_GT(layout.underCaption, layout.caption.Y) << "the caption takes a line";
        EXPECT_GE(layout.textTop, layout.underCaption) << "the text starts under the caption";
        EXPECT_GT(layout.textBottom, layout.textTop) << "the text takes a line";
        EXPECT_LE(layout.textBottom, layout.box.LowerRightCorner.Y - kBorder) << "the text ends above the border";
        EXPECT_GE(layout.text.X - layout.textWidth / 2, layout.box.UpperLeftCorner.X + kBorder);
        EXPECT_LE(layout.text.X + layout.textWidth / 2, layout.box.LowerRightCorner.X - kBorder);
    }
};

TEST_F(TipBoxLayoutTest, EveryTipLiesInsideItsBoxInEveryLanguage)
{
    const int mapTips[] = {238, 239, 240, 241, 242, 243, 244};
    for (int run = 0; run < 2 * kLanguageCount; ++run)
    {
        const int language = run % kLanguageCount;
        std::optional<test_support::InAWindow> window;
        if (run >= kLanguageCount)
            window.emplace();
        SCOPED_TRACE(std::string(kLanguageCodes[language]) + (window ? " in a window" : ""));
        UseLanguage(language);
        for (int step = Tutorial::TSCast1; step <= Tutorial::TSKeepOrRelease; ++step)
        {
            Tutorial tutorial(Tutorial::TSCast1);
            tutorial.TriggerAction(static_cast<Tutorial::TUTORIAL_ACTIONS>(step));
            tutorial.Update(0);
            tutorial.Update(0);
            ASSERT_NE(nullptr, tutorial.m_hintBox);
            SCOPED_TRACE("step " + std::to_string(step) + ", string " + std::to_string(tutorial.m_hintBox->m_stringId));
            ExpectInside(*tutorial.m_hintBox);
        }
        for (int id : mapTips)
        {
            SCOPED_TRACE("map tip, string " + std::to_string(id));
            TutorialMenuTip tip(id, nullptr, nullptr, 0, nullptr, 0);
            ASSERT_NE(nullptr, tip.m_textBox);
            ExpectInside(*tip.m_textBox);
        }
    }
    UseLanguage(0);
}
} // namespace
} // namespace cast_test
