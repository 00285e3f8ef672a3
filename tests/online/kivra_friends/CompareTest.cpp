// The friends screen's details page against the fake web service: the games in common with their
// trophies and icons, the reputation vote, the delete question and the invitation to play.
#include "CKivraMessageBox.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "StringManager.h"
#include "VantorUser.h"

#include "online/kivra_friends/FriendsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using kivra_friends::Friends;
using kivra_friends::FriendsScreenTest;

using Games = std::vector<vantor::UserValues::GameRow>;

// Helpers that open ann's details and answer the game-list (63) and icon requests the comparison
// sends.
class CompareTest : public FriendsScreenTest
{
protected:
    //! ann's details are open.
    Friends& openAnn(bool invite = true)
    {
        // ann is entry 0 in chat state, carl entry 1; invite is passed through to openFriends and
        // is false only in the hidden-play-button test.
        Friends& screen = openFriends({{"ann", 2}, {"carl", 1}}, nullptr, invite);
        openDetails(0);
        return screen;
    }
    //! Answers a game list request with these games.
    void replyGames(const Games& games)
    {
        // Each game becomes id^name^trophies, with rows joined by '|'; for example {{"11","Lake
        // Cup",30},{"12","River Run",5}} gives "11^Lake Cup^30|12^River Run^5".
        std::string rows;
        for (const auto& game : games)
            rows += (rows.empty() ? "" : "|") + game.productId + "^" + game.name + "^" + std::to_string(game.trophies);
        reply(63, rows);
    }
    // An icon reply of four '|'-separated fields carrying the encoded picture and png.
    std::string iconReply() { return "a|" + encodedPicture(57) + "|t|png"; }
};

TEST_F(CompareTest, GamesInCommonLoadTheirListsAndIconsOneByOne)
{
    Friends& screen = openAnn();
    screen.OnMenuItemClicked(Friends::kCompareId);
    EXPECT_TRUE(screen.IsProcess());
    // Own list: games 11, 12, 13; ann's: 13, 11, 14. In common: 11 and 13, in the player's order.
    replyGames({{"11", "Lake Cup", 30}, {"12", "River Run", 5}, {"13", "Sea Cup", 9}});
    replyGames({{"13", "Sea Cup", 4}, {"11", "Lake Cup", 70}, {"14", "Pond", 1}});
    // Two 87 replies per common game, bob's then ann's: for game 11 bob has trophy 1 and ann has
    // 1, 2 and 9; for game 13 neither has any.
    reply(87, "1^First^d^10^x");
    reply(87, "1^First^d^10^x|2^Second^d^20^x|9^Not in the game's list^d^5^x");
    reply(87, "");
    reply(87, "");
    // One 86 reply per common game with that game's full trophy list: 1, 2 and 3 for game 11, 5
    // for game 13.
    reply(86, "1^First^d^10^x|2^Second^d^20^x|3^Third^d^30^x");
    reply(86, "5^Five^d^10^x");
    // The games page is already shown while the icons (90) are still coming.
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_GAMES);
    reply(90, iconReply());
    reply(90, iconReply());
    EXPECT_EQ(sent(), (std::vector<int>{63, 63, 87, 87, 87, 87, 86, 86, 90, 90}));
    EXPECT_EQ(sentValues(63, "n"), (std::vector<std::string>{"", "ann"})) << "own list first, then ann's";
    EXPECT_EQ(sentValues(87, "n"), (std::vector<std::string>{"bob", "ann", "bob", "ann"}));
    EXPECT_EQ(sentValues(86, "p"), (std::vector<std::string>{"11", "13"}));
    ASSERT_EQ(screen.GetCommonCount(), 2);
    EXPECT_STREQ(screen.GetCommonGames()[0].name, "Lake Cup");
    // Shared counts only trophies in the game's list that either player has: 1 and 2 for game 11
    // gives 2, and 9 is dropped.
    EXPECT_EQ(screen.GetTrophyShared()[0], 2) << "trophy 9 is not in the game's list";
    EXPECT_EQ(screen.GetTrophyShared()[1], 0);
    EXPECT_NE(screen.GetCommonGames()[1].icon, nullptr);
    for (const char* file : {"game-11.png", "game-13.png"})
        EXPECT_FALSE(test_support::readBytes(m_folder.path(std::string("Documents/") + file)).empty()) << file;

    // The first game's trophies: icons of the two that either has.
    press(200, 169 + 10);
    release(200, 169 + 10);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_TROPHIES);
    // Two rows (trophies 1 and 2) and one 84 icon request for each.
    EXPECT_EQ(screen.GetScroll(Friends::LIST_TROPHIES).count, 2);
    reply(84, encodedPicture(48));
    reply(84, encodedPicture(48));
    EXPECT_EQ(sentValues(84, "t").size(), 2u);

    // A common game whose trophies neither has shows no rows.
    screen.OnMenuItemClicked(KivraState::kBackId);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_GAMES);
    press(200, 169 + 40);
    release(200, 169 + 40);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_TROPHIES);
    EXPECT_EQ(screen.GetScroll(Friends::LIST_TROPHIES).count, 0);
    screen.OnMenuItemClicked(KivraState::kBackId);
    screen.OnMenuItemClicked(KivraState::kBackId);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_DETAILS);

    // Again: only ann's list, and the saved icons need no request.
    m_seen = s_service->requests().size();
    screen.OnMenuItemClicked(Friends::kCompareId);
    // Only ann's list is requested; the player's own list is kept from the first run, and the
    // icons saved under Documents need no 90 requests.
    replyGames({{"13", "Sea Cup", 4}, {"11", "Lake Cup", 70}});
    reply(87, "");
    reply(87, "");
    reply(87, "");
    reply(87, "");
    reply(86, "");
    reply(86, "");
    settle();
    EXPECT_EQ(sent(), (std::vector<int>{63, 87, 87, 87, 87, 86, 86}));
    EXPECT_EQ(sentValues(63, "n"), std::vector<std::string>{"ann"});
    EXPECT_NE(screen.GetCommonGames()[0].icon, nullptr);
}

TEST_F(CompareTest, RowsAreWorkedOutWhenTheListsChangeNotEachFrame)
{
    Friends& screen = openAnn();
    // One comparison of game 11; the player's own list is answered only on the first call, because
    // later runs do not ask for it again.
    const auto compare = [&](bool first, const std::string& annsTrophies)
    {
        screen.OnMenuItemClicked(Friends::kCompareId);
        if (first)
            replyGames({{"11", "Lake Cup", 30}});
        replyGames({{"11", "Lake Cup", 70}});
        reply(87, "1^First^d^10^x|3^Third^d^30^x");
        reply(87, annsTrophies);
        reply(86, "1^First^d^10^x|2^Second^d^20^x|3^Third^d^30^x|4^Fourth^d^40^x");
        reply(90, "");
    };
    // Lists each row as its trophy's position in the game's list plus m for mine and t for theirs.
    const auto owners = [&]
    {
        std::vector<std::string> rows;
        for (const Friends::TrophyRow& row : screen.GetTrophyRows(0))
            rows.push_back(std::to_string(row.trophy) + (row.mine ? "m" : "") + (row.theirs ? "t" : ""));
        return rows;
    };
    compare(true, "2^Second^d^20^x|3^Third^d^30^x");
    ASSERT_EQ(screen.GetSubState(), Friends::SUB_GAMES);
    EXPECT_EQ(screen.GetRowBuilds(), 1);
    // Bob has trophies 1 and 3 and ann 2 and 3, giving positions 0m, 1t and 2mt; trophy 4 belongs
    // to neither, so it gets no row.
    EXPECT_EQ(owners(), (std::vector<std::string>{"0m", "1t", "2mt"}));

    // Frames on both pages, a scroll and the trophy icons arriving change no list.
    for (int i = 0; i < 5; ++i)
        root().Update();
    press(200, 169 + 10);
    release(200, 169 + 10);
    ASSERT_EQ(screen.GetSubState(), Friends::SUB_TROPHIES);
    for (int i = 0; i < 3; ++i)
        reply(84, "");
    for (int i = 0; i < 5; ++i)
        root().Update();
    // GetRowBuilds stays at 1, so frames, a page change and icon replies did not work the rows out
    // again.
    EXPECT_EQ(screen.GetRowBuilds(), 1);

    // Another comparison while the page is up: ann's list has changed, and so do the rows.
    screen.OnMenuItemClicked(KivraState::kBackId);
    screen.OnMenuItemClicked(KivraState::kBackId);
    compare(false, "4^Fourth^d^40^x");
    EXPECT_EQ(screen.GetRowBuilds(), 2);
    // Now ann has only trophy 4: rows 0m, 2m and 3t, and all three count as shared.
    EXPECT_EQ(owners(), (std::vector<std::string>{"0m", "2m", "3t"}));
    EXPECT_EQ(screen.GetTrophyShared()[0], 3);
    press(200, 169 + 10);
    release(200, 169 + 10);
    EXPECT_EQ(screen.GetScroll(Friends::LIST_TROPHIES).count, 3);
}

// A frame draws the rows in view from what was worked out when the lists came in: its work (rows
// gone through, records looked through) is the same for short lists as for long ones, on both pages,
// scrolled or not. Working the rows out each frame, or going through every row, grows with them.
TEST_F(CompareTest, AFramesWorkStaysWithTheRowsInView)
{
    // The player's list always holds 12 games, so both runs share it and only ann's list varies in
    // size.
    const int kMostGames = 12;
    Friends& screen = openAnn();
    bool first = true;
    //! Compares games games (the first with trophies trophies, all won by both players); the work of
    //! a frame of the games page and of the first game's trophies page, each at the top and scrolled
    //! two rows down.
    const auto frameWork = [&](int games, int trophies)
    {
        std::string won;
        for (int t = 1; t <= trophies; ++t)
            won += (won.empty() ? "" : "|") + std::to_string(t) + "^Trophy " + std::to_string(t) + "^d^10^x";
        // The player's list, asked for once, holds every game; ann's the first games of it.
        Games played;
        for (int i = 0; i < std::max(games, kMostGames); ++i)
            played.push_back({std::to_string(20 + i), "Game " + std::to_string(i), 10});
        screen.OnMenuItemClicked(Friends::kCompareId);
        if (first)
            replyGames(played);
        first = false;
        replyGames(Games(played.begin(), played.begin() + games));
        for (int i = 0; i < games; ++i)
        {
            reply(87, i == 0 ? won : "");
            reply(87, i == 0 ? won : "");
        }
        for (int i = 0; i < games; ++i)
            reply(86, i == 0 ? won : "");
        for (int i = 0; i < games; ++i)
            reply(90, "");
        EXPECT_EQ(screen.GetSubState(), Friends::SUB_GAMES);
        std::vector<int> work;
        for (int list : {Friends::LIST_GAMES, Friends::LIST_TROPHIES})
        {
            if (list == Friends::LIST_TROPHIES)
            {
                // The games list is put back at the top so that y 179 opens the first game and not
                // the one two rows down.
                screen.ChangeOffset(0, Friends::LIST_GAMES);
                press(200, 169 + 10);
                release(200, 169 + 10);
                EXPECT_EQ(screen.GetScroll(list).count, trophies);
            }
            for (int rows : {0, 2})
            {
                // Offsets are in pixels, so scrolling two rows is 2 × rowHeight.
                screen.ChangeOffset(rows * screen.GetScroll(list).rowHeight, list);
                root().Update();
                work.push_back(screen.GetPaintWork());
            }
        }
        screen.OnMenuItemClicked(KivraState::kBackId);
        screen.OnMenuItemClicked(KivraState::kBackId);
        return work;
    };
    // Each vector holds four numbers, for the games page and the trophies page, each at the top
    // and two rows down; 6 games with 8 trophies must cost the same as 12 with 400.
    const std::vector<int> few = frameWork(6, 8);
    const std::vector<int> many = frameWork(kMostGames, 400);
    EXPECT_EQ(few, many);
    for (int work : many)
        EXPECT_LE(work, 8) << "rows in view and the one above";
}

//! The try-out service's success data for a request (tests/online/kivra_friends/tryout_reply.py).
std::string tryout(const std::string& arguments)
{
    // ANGLECREST_SOURCE_DIR is joined to the script path at compile time; the script's standard
    // output is the reply data.
    return test_support::commandOutput(
        "python3 '" ANGLECREST_SOURCE_DIR "/tests/online/kivra_friends/tryout_reply.py' " + arguments);
}

TEST_F(CompareTest, TheTryOutServiceGivesTwoGamesInCommonWithTheirTrophies)
{
    Friends& screen = openAnn();
    screen.OnMenuItemClicked(Friends::kCompareId);
    // An empty n asks for the player's own list, then n=ann for hers.
    reply(63, tryout("63 n="));
    reply(63, tryout("63 n=ann"));
    // The try-out's own account is "angler"; this screen's player is bob.
    while (!sent().empty() && sent().back() == 87)
    {
        const std::string name = sentValues(87, "n").back();
        reply(87, tryout("87 p=" + sentValues(87, "p").back() + " n=" + (name == "bob" ? "angler" : name)));
    }
    while (!sent().empty() && sent().back() == 86)
        reply(86, tryout("86 p=" + sentValues(86, "p").back()));
    ASSERT_EQ(screen.GetSubState(), Friends::SUB_GAMES);
    ASSERT_EQ(screen.GetCommonCount(), 2);
    EXPECT_NE(screen.GetCommonGames()[0].gameId, screen.GetCommonGames()[1].gameId);
    EXPECT_STREQ(screen.GetCommonGames()[0].name, "Anglecrest");
    EXPECT_STREQ(screen.GetCommonGames()[1].name, "Tide Runner");
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_GT(screen.GetCommonGames()[i].trophyCount, 0) << i;
        EXPECT_GT(screen.GetTrophyShared()[i], 0) << i;
        bool mine = false;
        bool theirs = false;
        for (const Friends::TrophyRow& row : screen.GetTrophyRows(i))
        {
            mine = mine || row.mine;
            theirs = theirs || row.theirs;
        }
        EXPECT_TRUE(mine && theirs) << "both players have trophies in game " << i;
    }
    // The trophy icons are pictures.
    const std::string icon = tryout("84 t=101");
    // rfind at position 0 only tests whether the output starts with that prefix.
    EXPECT_EQ(icon.rfind("iVBORw0KGgo", 0), 0u) << "a PNG in Base64";
}

TEST_F(CompareTest, NoGameInCommonShowsAnEmptyListAtOnce)
{
    Friends& screen = openAnn();
    screen.OnMenuItemClicked(Friends::kCompareId);
    replyGames({{"11", "Lake Cup", 30}});
    replyGames({{"12", "River Run", 5}});
    settle();
    // With no game in common no trophy or icon request is sent, and the empty list shows at once.
    EXPECT_EQ(sent(), (std::vector<int>{63, 63}));
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_GAMES);
    EXPECT_EQ(screen.GetScroll(Friends::LIST_GAMES).count, 0);
    // A tap on the empty list opens nothing.
    press(200, 180);
    release(200, 180);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_GAMES);
}

TEST_F(CompareTest, TheScrollBarThumbMovesALongListOfGames)
{
    Friends& screen = openAnn();
    screen.OnMenuItemClicked(Friends::kCompareId);
    Games games;
    for (int i = 0; i < 10; ++i)
        games.push_back({std::to_string(20 + i), "Game " + std::to_string(i), i});
    replyGames(games);
    replyGames(games);
    // Two 87 replies per game (both players) for the 10 games, then one 86 and one 90 each.
    for (int i = 0; i < 20; ++i)
        reply(87, "");
    for (int i = 0; i < 10; ++i)
        reply(86, "");
    for (int i = 0; i < 10; ++i)
        reply(90, "");
    ASSERT_EQ(screen.GetSubState(), Friends::SUB_GAMES);
    const Friends::FriendScroll& list = screen.GetScroll(Friends::LIST_GAMES);
    ASSERT_EQ(list.count, 10);
    // The thumb at the bar's top (438, 164): dragged below the list, then above it.
    const struct
    {
        int y;
        int offset;
    } drags[] = {{300, 6 * 30}, {100, 0}, {164 + 4 + 60, 6 * 30 / 2}};
    for (const auto& d : drags)
    {
        SCOPED_TRACE(d.y);
        // Each drag presses on the thumb where the previous drag left it (164 plus list.thumb).
        press(438, 164 + list.thumb);
        hold(438, d.y);
        release(438, d.y);
        EXPECT_EQ(list.m_scrollOffset, d.offset);
        // The thumb travels 4 × 30 pixels while the list scrolls 6 × 30: an offset of 180 puts it
        // at 120 and 90 puts it at 60.
        EXPECT_EQ(list.thumb, 4 * 30 * d.offset / (6 * 30));
    }
    // Releasing the thumb over the list opens no game.
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_GAMES) << "the thumb is no row";
}

TEST_F(CompareTest, OneVotePerVisitAndTheListIsReadAgainAfterIt)
{
    Friends& screen = openAnn();
    // A press at y 60 on the details page asks for ann's reputation (67) before the vote page
    // opens.
    press(200, 60);
    EXPECT_TRUE(screen.IsProcess());
    reply(67, "");
    EXPECT_EQ(sentValues(67, "n"), std::vector<std::string>{"ann"});
    ASSERT_EQ(screen.GetSubState(), Friends::SUB_REPUTATION);

    // Pressing good and sliding off before the release sends nothing.
    press(180, 160);
    EXPECT_EQ(screen.GetVote(), Friends::kVoteGood);
    hold(240, 160);
    release(240, 160);
    settle();
    EXPECT_EQ(sent(), std::vector<int>{67});
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_REPUTATION);

    // This button sends r as "1"; a notice (198) follows and the list is read again.
    press(290, 160);
    release(290, 160);
    reply(68, "");
    EXPECT_EQ(sentValues(68, "r"), std::vector<std::string>{"1"});
    ASSERT_EQ(screen.GetSubState(), Friends::SUB_NOTICE);
    EXPECT_STREQ(noticeText(), kivra::GetString(198, -1));
    serveFriends({{"ann", 2}, {"carl", 1}});
    // The release is ignored while request 61 is still unanswered.
    release(240, 160);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_NOTICE) << "until the list is back";
    settle();
    EXPECT_EQ(sent(), (std::vector<int>{67, 68, 61}));
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_DETAILS);

    // A press outside the panel leaves the page without a vote.
    press(200, 60);
    reply(67, "");
    // A press outside the panel leaves the page with no 68 request.
    press(20, 20);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_DETAILS);
}

TEST_F(CompareTest, DeleteAsksFirstAndReadsTheListAgain)
{
    Friends& screen = openAnn();
    screen.OnMenuItemClicked(Friends::kDeleteId);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_DELETE);
    // No goes back to the details without any request.
    screen.OnMenuItemClicked(CKivraMessageBox::kNoId);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_DETAILS);
    screen.OnMenuItemClicked(Friends::kDeleteId);
    screen.OnMenuItemClicked(CKivraMessageBox::kYesId);
    // The list served after the delete (60) holds only carl, so the list page ends with one row.
    serveFriends({{"carl", 1}});
    reply(60, "");
    EXPECT_EQ(sentValues(60, "n"), std::vector<std::string>{"ann"});
    EXPECT_EQ(sent(), (std::vector<int>{60, 61}));
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_LIST);
    EXPECT_EQ(screen.GetScroll(Friends::LIST_FRIENDS).count, 1);
}

TEST_F(CompareTest, DeleteRemovesTheFriendShownAfterAComparedGameWasOpened)
{
    Friends& screen = openAnn();
    screen.OnMenuItemClicked(Friends::kCompareId);
    replyGames({{"11", "Lake Cup", 30}, {"12", "River Run", 5}});
    replyGames({{"11", "Lake Cup", 70}, {"12", "River Run", 1}});
    for (int i = 0; i < 4; ++i)
        reply(87, "1^First^d^10^x");
    reply(86, "1^First^d^10^x");
    reply(86, "1^First^d^10^x");
    reply(90, "");
    reply(90, "");
    // The second game's row: row 1, as carl's on the friend list.
    press(200, 169 + 40);
    release(200, 169 + 40);
    ASSERT_EQ(screen.GetSelected(), 1);
    screen.OnMenuItemClicked(KivraState::kBackId);
    screen.OnMenuItemClicked(KivraState::kBackId);
    screen.OnMenuItemClicked(Friends::kDeleteId);
    screen.OnMenuItemClicked(CKivraMessageBox::kYesId);
    settle();
    EXPECT_EQ(sentValues(60, "n"), std::vector<std::string>{"ann"});
}

class PlayTest : public CompareTest
{
protected:
    // Replaces the auto-start entry with a hook that records "mode name" for each start.
    void SetUp() override
    {
        CompareTest::SetUp();
        s_started.clear();
        CKivra::SetAutoStartEntry([](int mode, const char* name)
                                  { s_started.push_back(std::to_string(mode) + " " + (name ? name : "")); });
    }
    void TearDown() override
    {
        // The hook is removed before the base teardown.
        CKivra::SetAutoStartEntry(nullptr);
        CompareTest::TearDown();
    }
    // Static, so the captureless hook can reach it.
    static std::vector<std::string> s_started;
};
std::vector<std::string> PlayTest::s_started;

TEST_F(PlayTest, ModeThreeLogsOutThenHandsOverAndTheClientCloses)
{
    Friends& screen = openAnn();
    screen.OnMenuItemClicked(Friends::kPlayId);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_PLAY_MODE);
    screen.OnMenuItemClicked(Friends::kModeThreeId);
    settle();
    // The list is read again (61), then request 17 goes out; the start waits for 17's reply.
    EXPECT_EQ(sent(), (std::vector<int>{61, 17}));
    EXPECT_TRUE(s_started.empty()) << "not before the logout's reply";
    reply(17, "");
    EXPECT_EQ(s_started, std::vector<std::string>{"3 ann"});
    // A nonzero Update result means the client is closing after the hand-over.
    EXPECT_NE(root().Update(), 0) << "the client closes";
}

TEST_F(PlayTest, AFailedLogoutStillHandsOver)
{
    Friends& screen = openAnn();
    screen.OnMenuItemClicked(Friends::kPlayId);
    screen.OnMenuItemClicked(Friends::kModeOneId);
    settle();
    EXPECT_EQ(sent().back(), 17);
    // The logout goes unanswered until the kit gives up on it and hangs up.
    advanceMs(vantor::kRequestTimeoutMs + 1);
    ASSERT_TRUE(pumpUntil([&] { return nothingWaiting(); }));
    settle();
    EXPECT_EQ(s_started, std::vector<std::string>{"1 ann"});
    EXPECT_NE(root().Update(), 0);
}

TEST_F(PlayTest, AFriendWhoLeftTheListEndsWithANoticeAndNoLogout)
{
    Friends& screen = openAnn();
    screen.OnMenuItemClicked(Friends::kPlayId);
    // The reread no longer holds ann, so no 17 is sent and nothing starts.
    serveFriends({{"carl", 1}});
    screen.OnMenuItemClicked(Friends::kModeThreeId);
    settle();
    EXPECT_EQ(sent(), std::vector<int>{61});
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_NOTICE);
    EXPECT_STREQ(noticeText(), kivra::GetString(210, -1));
    EXPECT_TRUE(s_started.empty());
    // The notice ends on the list.
    release(240, 160);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_LIST);
}

TEST_F(PlayTest, WithTheFlagOffThePlayButtonIsHiddenAndChatIsCentred)
{
    Friends& screen = openAnn(false);
    KivraMenu* menu = screen.GetDetailMenu();
    EXPECT_FALSE(menu->GetItemById(Friends::kPlayId)->IsVisible());
    // With play hidden, Chat's rect moves to x 191.
    EXPECT_EQ(menu->GetItemById(Friends::kChatId)->GetRect().x, 191);
    for (int id : {Friends::kDeleteId, Friends::kChatId, Friends::kMessageId, Friends::kCompareId})
        EXPECT_TRUE(menu->GetItemById(id)->IsVisible()) << id;
    // Its place takes no touch.
    press(150, 200);
    release(150, 200);
    for (int i = 0; i < 10; ++i)
        root().Update();
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_DETAILS);
}

} // namespace
