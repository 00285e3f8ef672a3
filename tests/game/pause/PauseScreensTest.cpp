// The options and the help opened from the pause menu during a trip: what they offer over play, the
// music and fonts they leave behind, and back returning to the pause menu's main page.
#include "game/pause/PauseRun.h"

#include "CFont.h"
#include "Menus/GSHelp.h"
#include "Menus/GSOptionsMenu.h"

#include <string>
#include <vector>

namespace
{
class PauseScreensTest : public pause_test::PauseRun
{
protected:
    template <typename Screen> Screen* Top() const
    {
        return dynamic_cast<Screen*>(m_game->GetCurrentState());
    }

    size_t ButtonCount() const { return HUD::s_instance->m_buttons.size(); }

    const std::vector<std::string> m_overPause{"GSGame", "GSIGM"};
};

TEST_F(PauseScreensTest, OptionsOverPlayOfferTheReelSideAndPauseTheMusicOnBack)
{
    Pause();
    const size_t buttons = ButtonCount();
    Click(Menu()->m_optionsButton);
    ASSERT_EQ(m_game->Stack(), (std::vector<std::string>{"GSGame", "GSIGM", "GSOptionsMenu"}));
    GSOptionsMenu* options = Top<GSOptionsMenu>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->m_inGame);
    EXPECT_FALSE(options->m_eraseButton->m_visible || options->m_eraseButton->m_enabled);
    ASSERT_TRUE(Shown(options->m_reelSideButton));

    // The reel side is usable: each tap inverts the stored byte and the button's text.
    for (int tap = 1; tap <= 2; ++tap)
    {
        const bool set = tap == 1;
        Click(options->m_reelSideButton);
        EXPECT_EQ(m_game->m_settings.m_reelSide, set ? 1 : 0);
        EXPECT_EQ(options->m_reelSideButton->m_stringId, set ? 309 : 308);
        const std::string stored = test_support::readBytes(documents("Anglecrest.cfg"));
        ASSERT_GT(stored.size(), 5u);
        EXPECT_EQ(stored[5], set ? 1 : 0);
    }

    // The options ask for the game's music every update; leaving them pauses it.
    Frame();
    EXPECT_EQ(Game()->m_music, 0);
    Click(options->m_backButton);
    EXPECT_EQ(m_game->Stack(), m_overPause);
    EXPECT_EQ(Game()->m_music, 1) << "paused";
    ExpectPage(0);
    EXPECT_EQ(ButtonCount(), buttons) << "the options' buttons are removed";
}

TEST_F(PauseScreensTest, HelpOverPlayAsksNoMusicAndReleasesItsPageFontOnTheWayBack)
{
    Pause();
    const size_t buttons = ButtonCount();
    Game()->m_musicRequests = 0;
    Click(Menu()->m_helpButton);
    GSHelp* help = Top<GSHelp>();
    ASSERT_NE(help, nullptr);
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_TRUE(m_game->GetFont(2)->IsNeeded());

    // Back from the pages only returns to the topic list.
    Click(help->m_topicButtons[2]);
    ASSERT_EQ(help->m_subState, GSHelp::MODE_PAGES);
    EXPECT_EQ(help->CurrentPageString(), 57);
    Click(help->m_backButton);
    ASSERT_EQ(Top<GSHelp>(), help);
    EXPECT_EQ(help->m_subState, GSHelp::MODE_TOPICS);
    for (HUD::Button* topic : help->m_topicButtons)
        EXPECT_TRUE(Shown(topic));
    EXPECT_FALSE(Shown(help->m_previousButton) || Shown(help->m_nextButton));
    EXPECT_EQ(Game()->m_musicRequests, 0) << "play's music is left as the pause menu left it";

    // A second back pops to the pause menu's main page.
    Click(help->m_backButton);
    EXPECT_EQ(m_game->Stack(), m_overPause);
    ExpectPage(0);
    EXPECT_FALSE(m_game->GetFont(2)->IsNeeded());
    EXPECT_TRUE(m_game->GetFont(3)->IsNeeded() && m_game->GetFont(5)->IsNeeded());
    EXPECT_EQ(ButtonCount(), buttons);
}
} // namespace
