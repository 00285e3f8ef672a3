// The trophy screen against the fake web service: the loading one request at a time with the icons
// kept as files, the game icon reply's picture span, the cover flow's slots and limits, the grid's
// scrolling and the trophy taps.
#include "CGLImage.h"
#include "KivraBase64.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "NEW_STYLE_Game/KivraStateTrophy.h"
#include "VantorUser.h"

#include "online/kivra_login/LoginFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

//! A trophy list reply of count trophies with ids from first on.
std::string trophyList(int first, int count)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "|" : "") + std::to_string(first + i) + "^Trophy " + std::to_string(i) + "^Catch it^" +
                std::to_string(10 * i) + "^x";
    return list;
}

class TrophyScreenTest : public kivra_login::ClientLoginTest
{
protected:
    //! Opens the client as player "bob" with these games (product ids 11, 12, …) and pushes the
    //! trophy screen; requests are counted from then on.
    KivraStateTrophy& openTrophies(int games)
    {
        if (!m_root)
            open();
        KivraState::m_gl_user->userName = "bob";
        KivraState::m_gl_user->games.clear();
        for (int i = 0; i < games; ++i)
            KivraState::m_gl_user->games.push_back({std::to_string(11 + i), "Game " + std::to_string(i), 100 + i});
        m_seen = s_service->requests().size();
        m_screen = new KivraStateTrophy(&root());
        EXPECT_TRUE(root().PushKivraState(m_screen));
        settle();
        return *m_screen;
    }

    //! A small PNG in Base64, as the server sends icons.
    std::string encodedPicture()
    {
        if (m_picture.empty())
        {
            EXPECT_EQ(test_support::runCommand("convert -size 8x8 xc:'#c08030' '" + m_work.path("i.png") + "'"), 0);
            const std::string png = test_support::readBytes(m_work.path("i.png"));
            char* text = nullptr;
            int length = 0;
            base64_encode(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()), text,
                          length);
            m_picture.assign(text, static_cast<size_t>(length));
            delete[] text;
        }
        return m_picture;
    }
    std::string iconReply() { return "a|" + encodedPicture() + "|t|png"; }

    //! A finger from (x, y) moved by (dx, dy) and lifted there.
    void drag(int x, int y, int dx, int dy)
    {
        m_screen->HandleEvent({1, kivra::EVENT_PRESS, x, y});
        m_screen->HandleEvent({0, kivra::EVENT_HELD, x + dx, y + dy});
        m_screen->HandleEvent({0, kivra::EVENT_RELEASE, x + dx, y + dy});
    }
    void tap(int x, int y)
    {
        m_screen->HandleEvent({1, kivra::EVENT_PRESS, x, y});
        m_screen->HandleEvent({0, kivra::EVENT_RELEASE, x, y});
    }
    //! Loads one game with no icon, no trophies of the player and a full list of count trophies.
    void loadOneGame(int count)
    {
        reply(90, "");
        reply(87, "");
        reply(86, trophyList(1, count));
    }

    KivraStateTrophy* m_screen = nullptr;
    test_support::TempFolder m_work;
    std::string m_picture;
};

TEST_F(TrophyScreenTest, LoadsOneRequestAtATimeAndASecondVisitUsesTheSavedIcons)
{
    KivraStateTrophy& screen = openTrophies(2);
    EXPECT_NE(request(90).find("11"), std::string::npos) << request(90);
    reply(90, iconReply());
    reply(90, iconReply());
    reply(87, trophyList(1, 2));
    EXPECT_NE(request(87).find("bob"), std::string::npos) << request(87);
    reply(87, "");
    reply(86, trophyList(1, 3));
    reply(86, trophyList(5, 1));
    reply(84, encodedPicture());
    reply(84, encodedPicture());
    settle();
    EXPECT_EQ(sent(), (std::vector<int>{90, 90, 87, 87, 86, 86, 84, 84})) << "icons only for the player's trophies";
    for (const char* file : {"game-11.png", "game-12.png", "trophy-1.png", "trophy-2.png"})
        EXPECT_FALSE(test_support::readBytes(m_folder.path(std::string("Documents/") + file)).empty()) << file;
    EXPECT_NE(screen.GetGame(1).icon, nullptr);
    ASSERT_EQ(screen.GetGame(0).trophyCount, 2);
    EXPECT_NE(screen.GetGame(0).trophies[1].icon, nullptr);
    EXPECT_EQ(screen.GetFullList(0).trophyCount, 3);
    EXPECT_EQ(screen.GetSelectedTrophy(0), 0) << "every game starts on its first trophy";

    // Back to the menu and in again: the icons come from the files.
    root().PopKivraState(true);
    root().Update();
    KivraStateTrophy& again = openTrophies(2);
    reply(87, trophyList(1, 2));
    reply(87, "");
    reply(86, trophyList(1, 3));
    reply(86, "");
    settle();
    EXPECT_EQ(sent(), (std::vector<int>{87, 87, 86, 86}));
    EXPECT_NE(again.GetGame(0).icon, nullptr);
    EXPECT_NE(again.GetGame(0).trophies[0].icon, nullptr);
}

TEST_F(TrophyScreenTest, GameIconReplyGivesAnIconOnlyFromASpanInsideIt)
{
    struct Case
    {
        const char* what;
        std::string reply;
        bool icon;
    } cases[] = {
        {"picture and type", "", true},
        {"empty", "", false},
        {"too short for its frame", "a|", false},
        {"type longer than the rest", "a|b|c|defghijkl", false},
    };
    cases[0].reply = iconReply();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        KivraStateTrophy& screen = openTrophies(1);
        reply(90, c.reply);
        EXPECT_EQ(screen.GetGame(0).icon != nullptr, c.icon);
        EXPECT_EQ(sent(), (std::vector<int>{90, 87})) << "the loading goes on";
        m_root.reset();
        for (const char* file : {"Documents/game-11.png"})
            std::remove(m_folder.path(file).c_str());
    }
}

TEST_F(TrophyScreenTest, FailuresShowNothingAndOnlyAFailedPlayerListStopsTheLoading)
{
    KivraStateTrophy& screen = openTrophies(2);
    fail(90, 5);
    EXPECT_EQ(sent().back(), 90) << "the next game's icon";
    // The second icon is left unanswered until the kit gives up on it.
    advanceMs(vantor::kRequestTimeoutMs);
    settle();
    EXPECT_EQ(sent().size(), 2u) << "not before the kit's time-out";
    // The kit gives up on the icon and the player list is asked: wait until the service has it.
    advanceMs(1);
    ASSERT_TRUE(pumpUntil([&] { return sent().size() == 3; }));
    settle();
    EXPECT_EQ(sent().back(), 87);
    fail(87, 5);
    EXPECT_EQ(sent(), (std::vector<int>{90, 90, 87}));
    EXPECT_EQ(screen.GetGame(0).icon, nullptr);
    EXPECT_EQ(root().GetCurState(), &screen);
}

TEST_F(TrophyScreenTest, NoGamesLoadsNothing)
{
    KivraStateTrophy& screen = openTrophies(0);
    drag(240, 100, -200, 0);
    tap(100, 140);
    settle();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(screen.GetCoverOffset(), 0);
}

TEST_F(TrophyScreenTest, CoverFlowMovesBySlotsWithinItsCards)
{
    struct Case
    {
        int games;
        int lowest;
        int highest;
    } cases[] = {{1, 0, 0}, {4, -240, 120}, {5, -240, 240}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.games);
        KivraStateTrophy& screen = openTrophies(c.games);
        drag(240, 100, -1000, 0);
        EXPECT_EQ(screen.GetCoverOffset(), c.lowest);
        drag(240, 100, 1000, 0);
        EXPECT_EQ(screen.GetCoverOffset(), c.highest);
        m_root.reset();
    }

    KivraStateTrophy& screen = openTrophies(3);
    struct Step
    {
        int dx;
        int offset;
        int game;
    } steps[] = {{59, 0, 0}, {60, 120, 2}, {-61, 0, 0}, {-60, -120, 1}, {59, -120, 1}};
    for (const Step& s : steps)
    {
        drag(240, 100, s.dx, 1);
        EXPECT_EQ(screen.GetCoverOffset(), s.offset) << "drag " << s.dx;
        EXPECT_EQ(screen.GetCurGame(), s.game) << "drag " << s.dx;
    }
    EXPECT_EQ(KivraStateTrophy::GameOfSlot(2), 4);
    EXPECT_EQ(KivraStateTrophy::GameOfSlot(-2), 3);
}

TEST_F(TrophyScreenTest, GridScrollsOnlyPastTwoLinesAndTapsSelectByCell)
{
    for (int count : {8, 9})
    {
        SCOPED_TRACE(count);
        KivraStateTrophy& screen = openTrophies(1);
        loadOneGame(count);
        drag(200, 250, 0, -200);
        EXPECT_EQ(screen.GetGridScroll(0), count == 8 ? 0 : -74);
        drag(200, 150, 0, 200);
        EXPECT_EQ(screen.GetGridScroll(0), 0);
        m_root.reset();
    }

    KivraStateTrophy& screen = openTrophies(1);
    loadOneGame(9);
    struct Tap
    {
        int x, y, trophy;
    } taps[] = {{100, 140, 0}, {390, 140, 4}, {250, 215, 6}, {200, 130, -1}, {100, 140, 0}, {95, 280, -1}};
    for (const Tap& t : taps)
    {
        tap(t.x, t.y);
        EXPECT_EQ(screen.GetSelectedTrophy(0), t.trophy) << t.x << ", " << t.y;
    }
}

} // namespace
