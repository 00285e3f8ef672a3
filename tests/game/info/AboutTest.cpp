// The credits screen: how the text is put together, and how it drifts, follows a finger, coasts to
// a stop and starts again from the bottom.
#include "Menus/GSAbout.h"

#include "support/MenuRun.h"

namespace
{
using test_support::MenuGame;

TEST(AboutCredits, EmptyLinesAddNothingAndOnlyTheFirstMarkBecomesTheVersion)
{
    struct Case
    {
        std::vector<irr::core::stringw> lines;
        const wchar_t* text;
    };
    const Case cases[] = {
        {{L"Team", L"", L"Art", L""}, L"Team\nArt\n"},
        {{L"", L"", L""}, L""},
        // A blank line comes only from a line break inside a string; one leading break is dropped.
        {{L"\nA\n", L"B"}, L"A\n\nB\n"},
        {{L"\n"}, L"\n"},
        {{L"Version #", L"Sharp # stays"}, L"Version 1.2.0\nSharp # stays\n"},
        {{L"#", L"#"}, L"1.2.0\n#\n"},
        {{L"No mark"}, L"No mark\n"},
    };
    for (const Case& c : cases)
    {
        irr::core::stringw text = GSAbout::BuildCredits(c.lines);
        GSAbout::InsertVersion(text, "1.2.0");
        EXPECT_EQ(std::wstring(c.text), std::wstring(text.c_str()));
    }
}

class AboutTest : public test_support::MenuRun
{
protected:
    MenuGame& EnterAbout()
    {
        MenuGame& game = LaunchTo(GS_MAIN_MENU, "GSMainMenu");
        game.PushState(new GSAbout());
        Frame();
        return game;
    }

    GSAbout* About() { return dynamic_cast<GSAbout*>(m_game->Top()); }

    //! The text's movement in one frame.
    float Step()
    {
        const float before = About()->m_scrollY;
        Frame();
        return About()->m_scrollY - before;
    }
};

TEST_F(AboutTest, EntersAtTheBottomWithTheCreditsAndTheVersion)
{
    MenuGame& game = EnterAbout();
    EXPECT_FALSE(About()->m_text.empty());
    EXPECT_LT(0, About()->m_textHeight);
    EXPECT_EQ(irr::core::rect<int>(GSAbout::kClipLeft, GSAbout::kClipTop, GSAbout::kClipRight, GSAbout::kClipBottom),
              About()->m_clipRect);
    EXPECT_LT(About()->m_scrollY, GSAbout::kStartY);
    EXPECT_GT(About()->m_scrollY, GSAbout::kStartY - 2.0f);
    EXPECT_LT(0, game.Count("PlayMusic 1"));
    // The version goes where the credits have their mark, when they have one.
    bool marked = false;
    for (int id = GSAbout::kFirstCredit; id <= GSAbout::kLastCredit; ++id)
        marked = marked || game.GetString(id).findFirst(L'#') >= 0;
    const std::string version = game.GetVersion();
    ASSERT_FALSE(version.empty());
    const std::wstring text(About()->m_text.c_str());
    EXPECT_EQ(marked, text.find(std::wstring(version.begin(), version.end())) != std::wstring::npos);
}

TEST_F(AboutTest, DriftIsThirtyPixelsASecondAndALongFrameMovesAtOnce)
{
    MenuGame& game = EnterAbout();
    for (const auto& c : {std::make_pair(33u, -0.99f), std::make_pair(500u, -15.0f)})
    {
        About()->m_scrollY = 100.0f;
        About()->Update(&game, c.first);
        EXPECT_NEAR(100.0f + c.second, About()->m_scrollY, 1e-4f) << "dt " << c.first;
    }
}

TEST_F(AboutTest, AHeldFingerMovesTheTextThenItCoastsToAStop)
{
    EnterAbout();
    About()->m_scrollY = 100.0f;
    Down(240, 150);
    Move(240, 250);
    // Held 100 below its start: 10 a frame and no drift.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FLOAT_EQ(10.0f, Step());
    // Never below the start.
    About()->m_scrollY = 315.0f;
    Step();
    EXPECT_FLOAT_EQ(GSAbout::kStartY, About()->m_scrollY);

    About()->m_scrollY = 100.0f;
    Up();
    EXPECT_FLOAT_EQ(10.0f, Step()) << "the frame of the release still sees the finger";
    const float drift = -0.03f * 33.0f;
    for (int coast = 9; coast >= 1; --coast)
        EXPECT_NEAR(coast + drift, Step(), 0.05f) << "coast " << coast;
    EXPECT_NEAR(drift, Step(), 0.05f);
    EXPECT_EQ(0, About()->m_scrollSpeed);
}

TEST_F(AboutTest, TheTextWrapsOnlyWithoutAFinger)
{
    MenuGame& game = EnterAbout();
    const float end = static_cast<float>(-About()->m_textHeight);
    About()->m_scrollY = end + 5.0f;
    Down(240, 250);
    Move(240, 150);
    Frame(2);
    EXPECT_FLOAT_EQ(end - 15.0f, About()->m_scrollY) << "dragged past its end, no wrap";
    Up();
    Frame();
    // The first frame without the finger wraps to the start, then the coast of -9 applies.
    Frame();
    EXPECT_FLOAT_EQ(GSAbout::kStartY - 9.0f, About()->m_scrollY);

    // An empty text has no height: it restarts whenever it passes 0.
    About()->m_text = L"";
    About()->m_textHeight = 0;
    About()->m_scrollSpeed = 0;
    About()->m_scrollY = 0.5f;
    About()->Update(&game, 33);
    EXPECT_FLOAT_EQ(GSAbout::kStartY, About()->m_scrollY);
}
} // namespace
