// The leaderboard screen's drawing read back from the frame: the player's band and the scroll
// track's blend.
#include "ScreenRun.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CLoadingIndicator.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GameStates/LoadingScreen.h"
#include "HUD/HUDSupport.h"
#include "IVideoDriver.h"
#include "MyPlayerLeaderboard.h"
#include "Packs/GameFonts.h"
#include "Progress/ProgressData.h"
#include "VantorSereverConfig.h"
#include "host/NetSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace leaderboard_test
{
namespace
{
const uint32_t kBand = 0xF2D4B7; // (242, 212, 183)

class LeaderboardDrawing : public ScreenRun
{
protected:
    int FrameHeight(int frame)
    {
        int width = 0;
        int height = 0;
        HUDSupport::FrameSize(m_game->GetLoadedSprite(GSOnlineLeaderBoard::kSprite), frame, width, height);
        return height;
    }
    //! The shipped bundle's panel and list frames give the list its full size: 340 wide (frame
    //! 68) and 150 high (frame 67's height less 35), so ranked rows show in play.
    static void ExpectFullList(const GSOnlineLeaderBoard& screen)
    {
        EXPECT_EQ(340, screen.m_listWidth);
        EXPECT_EQ(150, screen.m_listHeight);
    }
    //! The background, the panel and the list's frame (clipped to the list, its top at listTop)
    //! drawn by the test, then whatever more() draws, as a picture.
    template <class More>
    states_test::Screen BareList(const GSOnlineLeaderBoard& screen, int listFrame, More more, int listTop = 110)
    {
        irr::video::IVideoDriver* driver = CVavorivo::s_driver;
        driver->beginScene();
        driver->clearBuffers(3);
        driver->beginScene2D();
        EXPECT_NE(nullptr, m_game->GetLoadedSprite(89));
        if (ASprite* background = m_game->GetLoadedSprite(89))
            background->PaintFrame(0, 0, 0, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
        ASprite* interface = m_game->GetLoadedSprite(GSOnlineLeaderBoard::kSprite);
        interface->PaintFrame(GSOnlineLeaderBoard::kPanelFrame, 47, 110, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
        interface->SetClip(Viewport(screen));
        interface->PaintFrame(listFrame, 47, listTop, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
        interface->SetNeedClip(false);
        more();
        driver->endScene2D();
        driver->endScene();
        return Capture();
    }
    static irr::core::rect<int> Viewport(const GSOnlineLeaderBoard& screen)
    {
        return irr::core::rect<int>(47, 138, 47 + screen.m_listWidth, 138 + screen.m_listHeight);
    }
    //! The screen drawn once more with the scroll given.
    states_test::Screen DrawnAt(int scroll)
    {
        Top()->m_scroll = scroll;
        Frame();
        return Capture();
    }
};

TEST_F(LeaderboardDrawing, OwnPlaceInTheListHasTheBandUnlessTheViewportWouldCutIt)
{
    m_rankingReply = "f|12|r|s|y|3|me|900|1|pa|2500|2|pb|1200|3|me|900|";
    GSOnlineLeaderBoard& screen = Enter();
    ASSERT_TRUE(ServeToRanking());
    ASSERT_EQ(3, Manager()->GetLeaderboard()->getCurrentPlayerLeaderboardPosition());
    ExpectFullList(screen);

    // Board 0, row 3: text line y = 190, the band from 183 to 200 between x = 82 and 372.
    const states_test::Screen shown = DrawnAt(0);
    for (const auto& p : {std::pair<int, int>{82, 183}, {371, 199}, {365, 186}, {90, 195}})
        EXPECT_EQ(kBand, shown.at(p.first, p.second)) << p.first << ", " << p.second;
    for (const auto& p : {std::pair<int, int>{81, 190}, {372, 190}, {365, 182}, {365, 200}})
        EXPECT_NE(kBand, shown.at(p.first, p.second)) << p.first << ", " << p.second;

    // Two rows up the band's top (143) is still inside; three rows up (123) it would be cut, and
    // it is left out, while the row's texts are cut at the viewport.
    EXPECT_EQ(kBand, DrawnAt(2).at(365, 150));
    const states_test::Screen cut = DrawnAt(3);
    for (int y = GSOnlineLeaderBoard::kListY; y < 141; ++y)
        for (int x = 82; x < 372; ++x)
            ASSERT_NE(kBand, cut.at(x, y)) << x << ", " << y;
}

TEST_F(LeaderboardDrawing, OwnRowBelowTheListAndItsBandAtEveryScroll)
{
    m_rankingReply = "f|12|r|s|y|27|me|900|1|pa|2500|2|pb|1200|3|pc|900|";
    GSOnlineLeaderBoard& screen = Enter();
    ASSERT_TRUE(ServeToRanking());
    ExpectFullList(screen);
    Frame();
    EXPECT_EQ(5.0f, screen.m_scrollMax) << "one more for the own row";
    const int viewportBottom = GSOnlineLeaderBoard::kListY + screen.m_listHeight;
    int shown = 0;
    for (int scroll = 0; scroll <= 5; ++scroll)
    {
        // The own row is row 10: band from 343 - 20 s to 360 - 20 s.
        const int top = 343 - 20 * scroll;
        const int bottom = 360 - 20 * scroll;
        const bool drawn = bottom < viewportBottom && top > GSOnlineLeaderBoard::kListY;
        const states_test::Screen picture = DrawnAt(scroll);
        const int y = top + 2;
        if (y >= 320)
            continue;
        EXPECT_EQ(drawn, picture.at(365, y) == kBand) << "scroll " << scroll;
        shown += drawn ? 1 : 0;
    }
    EXPECT_EQ(2, shown) << "scrolls 4 and 5 hold the own row whole";
}

TEST_F(LeaderboardDrawing, RowsAreDrawnOnlyWhileNoRequestIsInFlight)
{
    GSOnlineLeaderBoard& screen = Enter();
    ASSERT_TRUE(ServeToRanking());
    ExpectFullList(screen);
    // Inside the list, clear of the arrows and the band.
    const states_test::Box rows{82, 141, 372, 285};

    // The reply gave no place of the player's: the list frame with the own row's space.
    const states_test::Screen empty = BareList(screen, 78, [] {});

    Frame();
    EXPECT_GT(DifferencesInside(Capture(), empty, rows), 0) << "the three rows and seven places";

    // A board change's request in flight: the table is still there, the list shows none of it.
    Release(GSOnlineLeaderBoard::BUTTON_NEXT_BOARD);
    Frame();
    ASSERT_EQ(QuorvoManager::REQUEST_BUSY, Manager()->m_requestState);
    ASSERT_EQ(3, Manager()->GetLeaderboard()->getLeaderboardSize());
    screen.m_board = 0; // the same list frame as the reference
    // The spinning indicator over the list says that the rows are on their way; around it the list
    // shows none of the table.
    CLoadingIndicator* indicator = Device::s_instance->GetLoadingIndicator();
    EXPECT_TRUE(indicator->GetVisible());
    Frame();
    EXPECT_TRUE(indicator->GetVisible());
    const irr::core::rect<int> spinner = indicator->GetRect();
    const states_test::Screen waiting = Capture();
    const states_test::Box aroundSpinner[] = {
        {rows.left, rows.top, spinner.UpperLeftCorner.X, spinner.LowerRightCorner.Y},
        {spinner.LowerRightCorner.X, rows.top, rows.right, spinner.LowerRightCorner.Y},
        {rows.left, spinner.LowerRightCorner.Y, rows.right, rows.bottom}};
    for (const states_test::Box& box : aroundSpinner)
        EXPECT_EQ(0, DifferencesInside(waiting, empty, box));
}

TEST_F(LeaderboardDrawing, ThreeRowsSevenPlacesAndThePlayerAtPlaceThree)
{
    m_rankingReply = "f|12|r|s|y|3|me|900|1|pa|2500|2|pb|1200|3|me|900|";
    GSOnlineLeaderBoard& screen = Enter();
    ASSERT_TRUE(ServeToRanking());
    ExpectFullList(screen);
    Frame();
    const states_test::Screen shown = Capture();

    CFont* font = LoadingScreen::LoadedFont(m_game, GameFonts::kDarkBodyFont);
    ASSERT_TRUE(font);
    const irr::core::stringw pounds = irr::core::stringw(L" ") + m_game->GetString(362);
    struct Row
    {
        bool own;
        irr::core::stringw rank, name, score;
    };
    std::vector<Row> rows = {{false, L"1", L"pa", irr::core::stringw(L"2,500") + pounds},
                             {false, L"2", L"pb", irr::core::stringw(L"1,200") + pounds},
                             {true, L"3", L"me", irr::core::stringw(L"900") + pounds}};
    for (int place = 4; place <= 10; ++place)
        rows.push_back({false, irr::core::stringw(std::to_string(place).c_str()), L"---", L"0"});
    // Rows 20 high from y = 150; the player's band behind row 3 (183 to 200), then its texts.
    const states_test::Screen expected =
        BareList(screen, GSOnlineLeaderBoard::kListFrame,
                 [&]
                 {
                     for (size_t k = 0; k < rows.size(); ++k)
                     {
                         const int y = 150 + 20 * static_cast<int>(k);
                         if (rows[k].own)
                         {
                             CVavorivo::s_driver->set2DUseVertexAlpha(true);
                             CVavorivo::s_driver->draw2DRectangle(irr::video::SColor(255, 242, 212, 183),
                                                                  irr::core::rect<irr::s32>(82, 183, 372, 200));
                         }
                         font->SetClip(Viewport(screen));
                         for (const auto& text : {std::make_pair(68, &rows[k].rank), std::make_pair(162, &rows[k].name),
                                                  std::make_pair(292, &rows[k].score)})
                             GSOnlineLeaderBoard::RowText(font, *text.second, text.first, y);
                         font->SetNeedClip(false);
                     }
                 });
    EXPECT_EQ(0, DifferencesInside(shown, expected, states_test::Box{60, 141, 380, 285}));
}

TEST_F(LeaderboardDrawing, EveryRowShownIsWhole)
{
    // Ten rows and no place of the player's: the own row below them too.
    m_rankingReply = "f|12|r|s|n|1|pa|2500|2|pb|1200|3|pc|900|4|pd|800|5|pe|700|6|pf|600|7|pg|500|8|ph|400|"
                     "9|pi|300|10|pj|200|";
    GSOnlineLeaderBoard& screen = Enter();
    ASSERT_TRUE(ServeToRanking());
    ExpectFullList(screen);
    const int viewportBottom = GSOnlineLeaderBoard::kListY + screen.m_listHeight;
    for (int board : {0, 2})
    {
        if (board == 2)
        {
            Release(GSOnlineLeaderBoard::BUTTON_PREVIOUS_BOARD);
            ASSERT_TRUE(Serve([&] { return Manager()->m_requestState == QuorvoManager::REQUEST_DONE; }));
            ASSERT_EQ(2, screen.m_board);
        }
        // Rows 20 high from y = 140 (31 from y = 142 on the fish board, whose two lines reach lower):
        // seven whole ones in the viewport (four on the fish board), and below the last of them
        // nothing of a row, at any scroll.
        const int h = board == 2 ? 31 : 20;
        const int firstTop = board == 2 ? 142 : 140;
        const int wholeBottom = firstTop + (viewportBottom - firstTop) / h * h;
        for (int scroll = 0; scroll <= static_cast<int>(screen.m_scrollMax); ++scroll)
        {
            SCOPED_TRACE("board " + std::to_string(board) + ", scroll " + std::to_string(scroll));
            const states_test::Screen shown = DrawnAt(scroll);
            // The list's card follows the rows until its foot would show in the list.
            const int listFrame = board == 2 ? 79 : 78;
            const int listTop = std::max(110 - scroll * h, viewportBottom + 8 - FrameHeight(listFrame));
            const states_test::Screen bare = BareList(screen, listFrame, [] {}, listTop);
            EXPECT_GT(DifferencesInside(shown, bare, states_test::Box{52, firstTop, 387, wholeBottom}), 0);
            EXPECT_EQ(0, DifferencesInside(shown, bare, states_test::Box{52, wholeBottom, 387, viewportBottom}));
            // Right of the rows the card is one colour (but for its faint shading) down to the panel's
            // foot: no edge of it shows.
            const uint32_t card = shown.at(378, GSOnlineLeaderBoard::kListY);
            for (int y = GSOnlineLeaderBoard::kListY; y < viewportBottom; ++y)
                for (int shift : {0, 8, 16})
                    ASSERT_LE(std::abs(static_cast<int>((shown.at(378, y) >> shift & 255) - (card >> shift & 255))), 12)
                        << "y " << y;

        }
    }
}

// WCAG's relative luminance of an 0xRRGGBB colour, and the contrast ratio of two.
double Luminance(uint32_t rgb)
{
    double l = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i)
    {
        const double c = ((rgb >> (16 - 8 * i)) & 0xFF) / 255.0;
        l += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return l;
}
double Contrast(uint32_t a, uint32_t b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(LeaderboardDrawing, RowTextsReadOnTheListPanel)
{
    m_rankingReply = "f|12|r|s|n|1|pa|2500|";
    Enter();
    ASSERT_TRUE(ServeToRanking());
    Frame();
    const states_test::Screen shown = Capture();
    // Each text's box: the panel is its commonest colour, and the text's strongest pixel stands
    // out from it by at least 4.5 to 1 (row 1 ranked, row 2 an empty place).
    const struct
    {
        const char* what;
        int x, y;
    } texts[] = {{"rank", 68, 150},
                 {"name", 162, 150},
                 {"score", 292, 150},
                 {"empty place", 68, 170},
                 {"placeholder name", 162, 170}};
    for (const auto& t : texts)
    {
        SCOPED_TRACE(t.what);
        std::map<uint32_t, int> counts;
        for (int y = t.y - 7; y <= t.y + 7; ++y)
            for (int x = t.x - 25; x <= t.x + 25; ++x)
                ++counts[shown.at(x, y)];
        uint32_t panel = 0;
        int most = 0;
        for (const auto& c : counts)
            if (c.second > most)
            {
                most = c.second;
                panel = c.first;
            }
        double best = 1;
        for (const auto& c : counts)
            best = std::max(best, Contrast(c.first, panel));
        EXPECT_GT(Luminance(panel), 0.5) << "a light panel";
        EXPECT_GE(best, 4.5);
    }
}

TEST_F(LeaderboardDrawing, FishBoardRowShowsLengthAndSpecies)
{
    m_rankingReply = "f|12|r|s|n|1|pa|12007|";
    GSOnlineLeaderBoard& screen = Enter();
    ASSERT_TRUE(ServeToRanking());
    ExpectFullList(screen);
    Release(GSOnlineLeaderBoard::BUTTON_PREVIOUS_BOARD);
    ASSERT_TRUE(Serve([&] { return Manager()->m_requestState != QuorvoManager::REQUEST_BUSY; }));
    ASSERT_EQ(2, screen.m_board);
    Frame();
    const states_test::Screen shown = Capture();

    // Row 1 of the fish board (rows 31 high, text line 150): the length 12 in the language's unit
    // (English: inches, no decimals left) and, on the second line, species name 376.
    CFont* font = LoadingScreen::LoadedFont(m_game, GameFonts::kDarkBodyFont);
    ASSERT_NE(nullptr, font);
    irr::core::stringw length(L"12 ");
    length += m_game->GetString(363);
    const states_test::Screen expected =
        BareList(screen, 79,
                 [&]
                 {
                     font->SetClip(Viewport(screen));
                     // The row's rank and name come first, as on the screen, so the texts meet the same state.
                     GSOnlineLeaderBoard::RowText(font, L"1", 68, 150);
                     GSOnlineLeaderBoard::RowText(font, L"pa", 162, 150);
                     GSOnlineLeaderBoard::RowText(font, length, 292, 149);
                     GSOnlineLeaderBoard::RowText(font, m_game->GetString(376), 310, 164);
                     font->SetNeedClip(false);
                 });
    EXPECT_EQ(0, DifferencesInside(shown, expected, states_test::Box{200, 141, 380, 172}));
    EXPECT_GT(DifferencesInside(expected, BareList(screen, 79, [] {}), states_test::Box{200, 141, 380, 172}), 0)
        << "the texts show in the box";
}

TEST_F(LeaderboardDrawing, LoginHintOnlyWithoutACompletedLogin)
{
    // The hint is a page as wide as the panel (340), centred on the panel at y = 307: in the strip
    // between the panel's bottom edge (y = 295) and the screen's, clear of the edge itself.
    const states_test::Box hint{52, 296, 387, 320};
    const states_test::Box panelEdge{52, 280, 387, 296};
    const struct
    {
        const char* loginReply;
        bool hinted;
    } cases[] = {{"f|15|r|e|3|", true}, {"f|15|r|s|u|uid-9|t|77|", false}};
    for (const auto& c : cases)
    {
        TearDown();
        SetUp();
        m_loginReply = c.loginReply;
        GSOnlineLeaderBoard& screen = Enter();
        ASSERT_TRUE(Serve(
            [&] {
                return Manager() && Manager()->m_requestState != 0 &&
                       Manager()->m_requestState != QuorvoManager::REQUEST_BUSY;
            }));
        ServeFrames(2);
        const states_test::Screen shown = Capture();
        const states_test::Screen bare = BareList(screen, 78, [] {});
        EXPECT_EQ(c.hinted, DifferencesInside(shown, bare, hint) > 0) << c.loginReply;
        if (c.hinted)
        {
            EXPECT_EQ(0, DifferencesInside(shown, bare, panelEdge)) << "the hint keeps off the panel's edge";
        }
    }
}

TEST_F(LeaderboardDrawing, OfflineTheHintSaysTheServerIsOutOfReachInsteadOfAskingToLogIn)
{
    // Without a way to the server, logging in would not help: the strip under the panel says the
    // server cannot be reached, from the first frames on.
    const states_test::Box hint{52, 296, 387, 320};
    m_loginReply = "f|15|r|e|3|";
    GSOnlineLeaderBoard& refused = Enter();
    ASSERT_TRUE(Serve(
        [&] {
            return Manager() && Manager()->m_requestState != 0 &&
                   Manager()->m_requestState != QuorvoManager::REQUEST_BUSY;
        }));
    ServeFrames(2);
    const states_test::Screen loginHint = Capture();
    const states_test::Screen bare = BareList(refused, 78, [] {});

    const struct
    {
        const char* name;
        bool waitsForTheError;
        void (*offline)();
    } cases[] = {
        {"no leaderboard service", false, [] { host::NetSettings::setHost(VantorSereverConfig::kHostKey, ""); }},
        {"no network", false, [] { host::NetSettings::setReachability(host::NetSettings::Reachability::None); }},
        {"server not answering", true,
         []
         {
             host::NetSettings::setHost(VantorSereverConfig::kHostKey,
                                        "web.test:" + std::to_string(test_support::unusedPort()));
         }},
    };
    for (const auto& c : cases)
    {
        TearDown();
        SetUp();
        c.offline();
        Enter();
        // The refused connection comes back from the transfer's thread; the others hold at once.
        if (c.waitsForTheError)
        {
            ASSERT_TRUE(Serve([&] { return Manager() && Manager()->m_lastError == QuorvoManager::kNetworkError; }))
                << c.name;
        }
        ServeFrames(2);
        const states_test::Screen shown = Capture();
        EXPECT_GT(DifferencesInside(shown, bare, hint), 0) << c.name << ": a hint is shown";
        EXPECT_GT(DifferencesInside(shown, loginHint, hint), 0) << c.name << ": not the login hint";
    }
}

TEST_F(LeaderboardDrawing, ThePageCounterStandsInTheTitleBarClearOfTheLoginHint)
{
    // With an angler chosen the screen is the diary's fourth page and shows "4/4": at the title
    // bar's right end and nowhere else, so that the login hint's line keeps to itself.
    m_loginReply = "f|15|r|e|3|";
    Enter();
    ASSERT_TRUE(Serve(
        [&] {
            return Manager() && Manager()->m_requestState != 0 &&
                   Manager()->m_requestState != QuorvoManager::REQUEST_BUSY;
        }));
    ServeFrames(2);
    ProgressData* progress = ProgressData::GetInstance();
    progress->m_profileCreated = 0;
    Frame();
    const states_test::Screen bare = Capture();
    progress->m_profileCreated = 1;
    Frame();
    const states_test::Screen counted = Capture();
    const states_test::Box counter{400, 0, 480, 30};
    EXPECT_GT(DifferencesInside(counted, bare, counter), 0);
    EXPECT_EQ(0, DifferencesOutside(counted, bare, {counter}));
}

TEST_F(LeaderboardDrawing, ScrollTrackBlendsOverThePanel)
{
    GSOnlineLeaderBoard& screen = Enter();
    ExpectFullList(screen);
    Frame();
    ASSERT_LE(GSOnlineLeaderBoard::kListX + screen.m_listWidth, 400) << "the list stays left of the track";
    const int x = 400;
    const int y = 105 + FrameHeight(GSOnlineLeaderBoard::kScrollUpFrame) + 10;
    ASSERT_LT(y, 250);
    const uint32_t drawn = Capture().at(x, y);

    // What lies under the track: the background and the panel alone.
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->beginScene();
    driver->clearBuffers(3);
    driver->beginScene2D();
    m_game->GetLoadedSprite(89)->PaintFrame(0, 0, 0, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    m_game->GetLoadedSprite(GSOnlineLeaderBoard::kSprite)
        ->PaintFrame(GSOnlineLeaderBoard::kPanelFrame, 47, 110, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    driver->endScene2D();
    driver->endScene();
    const uint32_t under = Capture().at(x, y);

    const int track[3] = {231, 118, 19};
    for (int channel = 0; channel < 3; ++channel)
    {
        const int shift = 16 - 8 * channel;
        const int below = static_cast<int>(under >> shift & 255);
        const int expected = (track[channel] * 63 + below * (255 - 63) + 127) / 255;
        EXPECT_LE(std::abs(static_cast<int>(drawn >> shift & 255) - expected), 1) << "channel " << channel;
    }
}
} // namespace
} // namespace leaderboard_test
