// The help pages: the topic list, turning pages across topics and round the ends, back returning to
// the list before it leaves, and what the screen asks for in the front end and during a trip.
#include "CFont.h"
#include "GameStates/GSGame.h"
#include "Menus/GSHelp.h"

#include "support/MenuRun.h"

namespace
{
using test_support::MenuGame;

// Each test launches the menu game to the main menu, pushes a help screen on it and reads that
// screen back from the top of the stack.
class HelpTest : public test_support::MenuRun
{
protected:
    MenuGame& EnterHelp()
    {
        MenuGame& game = LaunchTo(GS_MAIN_MENU, "GSMainMenu");
        game.PushState(new GSHelp());
        Frame();
        return game;
    }

    // The cast gives null once anything other than the help screen is on top, so call it only
    // while help is showing.
    GSHelp* Help() { return dynamic_cast<GSHelp*>(m_game->Top()); }

    void TapButton(const HUD::Button* button)
    {
        const irr::core::position2di centre = button->m_rect.getCenter();
        Tap(centre.X, centre.Y);
    }

    // The title is read through the current topic, so a wrong topic fails both the topic and the
    // title checks.
    void ExpectPage(int topic, int title, int page, const wchar_t* counter)
    {
        EXPECT_EQ(topic, Help()->m_currentTopic);
        EXPECT_EQ(title, Help()->m_topics[Help()->m_currentTopic]->titleId);
        EXPECT_EQ(page, Help()->CurrentPageString());
        EXPECT_EQ(std::wstring(counter), std::wstring(Help()->PageCounter().c_str()));
    }
};

TEST_F(HelpTest, TopicsOpenOnTheirFirstPage)
{
    struct Case
    {
        int topic;
        int title;
        int page;
        const wchar_t* counter;
    };
    // Topic 0 has title 46 and pages 47 to 50 (1 to 4 of 16), topic 1 has title 51 and starts at
    // 52 (5), topic 2 has title 56 and starts at 57 (9), and topic 3 has title 60 and runs from 61
    // (12) to 65 (16).
    const Case cases[] = {{0, 46, 47, L"1/16"}, {1, 51, 52, L"5/16"}, {2, 56, 57, L"9/16"}, {3, 60, 61, L"12/16"}};
    EnterHelp();
    EXPECT_EQ(GSHelp::MODE_TOPICS, Help()->m_subState);
    // In the topic list neither arrow can be used.
    EXPECT_FALSE(Help()->m_previousButton->m_enabled || Help()->m_nextButton->m_enabled);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("topic " + std::to_string(c.topic));
        TapButton(Help()->m_topicButtons[c.topic]);
        EXPECT_EQ(GSHelp::MODE_PAGES, Help()->m_subState);
        ExpectPage(c.topic, c.title, c.page, c.counter);
        EXPECT_TRUE(Help()->m_previousButton->m_enabled && Help()->m_nextButton->m_visible);
        EXPECT_FALSE(Help()->m_topicButtons[0]->m_enabled || Help()->m_topicButtons[3]->m_visible);
        // Back returns to the list; it does not leave.
        TapButton(Help()->m_backButton);
        EXPECT_TRUE(OnTop("GSHelp"));
        EXPECT_EQ(GSHelp::MODE_TOPICS, Help()->m_subState);
        EXPECT_TRUE(Help()->m_topicButtons[c.topic]->m_enabled && Help()->m_topicButtons[c.topic]->m_visible);
    }
    // Back from the list leaves the screen and returns to the main menu alone.
    TapButton(Help()->m_backButton);
    EXPECT_EQ((std::vector<std::string>{"GSMainMenu"}), m_game->Stack());
}

TEST_F(HelpTest, ArrowsRunAcrossTopicsAndRoundTheEnds)
{
    MenuGame& game = EnterHelp();
    TapButton(Help()->m_topicButtons[0]);
    // Previous on the very first page wraps to the last page of the last topic, and next from
    // there wraps back to the first.
    TapButton(Help()->m_previousButton);
    ExpectPage(3, 60, 65, L"16/16");
    TapButton(Help()->m_nextButton);
    ExpectPage(0, 46, 47, L"1/16");
    for (int i = 0; i < 3; ++i)
        TapButton(Help()->m_nextButton);
    ExpectPage(0, 46, 50, L"4/16");
    TapButton(Help()->m_nextButton);
    ExpectPage(1, 51, 52, L"5/16");
    TapButton(Help()->m_previousButton);
    ExpectPage(0, 46, 50, L"4/16");
    // Every page once round, back where it started.
    for (int i = 0; i < 16; ++i)
        TapButton(Help()->m_nextButton);
    ExpectPage(0, 46, 50, L"4/16");
    // The test taps the arrows 23 times, so at least 20 of those sounds are expected.
    EXPECT_LE(20, game.Count("PlaySound 36"));
}

TEST_F(HelpTest, ASwipeTurnsThePageAndItGlidesBack)
{
    EnterHelp();
    TapButton(Help()->m_topicButtons[1]);
    // A finger drawn 200 points to the left turns to the next page.
    Down(400, 200);
    Frame();
    Move(200, 200);
    Frame();
    // The page rests at 240; a drag of 400 to 200 moves it 200 left, to 40.
    EXPECT_EQ(40, Help()->m_scrollX) << "the page follows the finger";
    Up();
    Frame();
    ExpectPage(1, 51, 53, L"6/16");
    const int after = Help()->m_scrollX;
    // The turned page starts right of its resting place and is back at 240 within 60 frames.
    EXPECT_GT(after, 240);
    Frame(60);
    EXPECT_EQ(240, Help()->m_scrollX);
}

TEST_F(HelpTest, MusicAndFontsInTheFrontEndAndDuringATrip)
{
    for (bool trip : {false, true})
    {
        SCOPED_TRACE(trip ? "during a trip" : "front end");
        if (trip)
            Restart();
        MenuGame& game = LaunchTo(GS_MAIN_MENU, "GSMainMenu");
        if (trip)
            CSingletonFast<GSGame>::s_instance = new GSGame();
        game.PushState(new GSHelp());
        Frame(5);
        // In the front end the music is asked for on every frame, 5 times in 5 frames; during a
        // trip it is never asked for.
        EXPECT_EQ(trip ? 0 : 5, game.Count("PlayMusic 33"));
        EXPECT_TRUE(game.GetFont(2)->IsNeeded());
        game.PopState();
        EXPECT_EQ(!trip, game.GetFont(2)->IsNeeded());
        EXPECT_TRUE(game.GetFont(3)->IsNeeded() && game.GetFont(5)->IsNeeded() && game.GetFont(6)->IsNeeded());
    }
}
} // namespace
