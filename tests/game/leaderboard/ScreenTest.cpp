// The online leaderboard screen in the running game: the requests of an entry, the board choice,
// the alerts, the scroll bar and the ways out.
#include "ScreenRun.h"

#include "ApplicationShell.h"
#include "GameStates/GSLoadMenu.h"
#include "MyPlayerLeaderboard.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraSession.h"
#include "VantorLogin.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"
#include "Menus/GSFishingDiary.h"
#include "support/Gestures.h"
#include "support/StandInCalls.h"
#include "support/Utf8.h"
#include "VantorSereverConfig.h"

#include "host/Clock.h"
#include "host/FrameTimer.h"
#include "host/NetSettings.h"
#include "host/PlatformEvents.h"
#include "host/Record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace leaderboard_test
{
namespace
{
using Lines = std::vector<std::string>;

const std::string kScores = "l|0|t|1|sl|0|s|1234|l|1|t|1|sl|0|s|56|l|2|t|1|sl|0|s|12007|";

using test_support::Utf8;

using LeaderboardScreen = ScreenRun;

TEST_F(LeaderboardScreen, EntryLogsInUploadsTheScoresThenAsksForTheFirstBoard)
{
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "angler", "secret1", 0));
    Enter();
    EXPECT_EQ((Lines{"GSMainMenu", "GSWorldMap", "GSFishingDiary", "GSOnlineLeaderBoard"}), m_game->Stack());
    ASSERT_TRUE(ServeToRanking());

    const Lines requests = Requests();
    ASSERT_EQ((Lines{"1", "15", "0", "12"}), Functions());
    EXPECT_EQ("f|15|i|1234|u|angler|p|secret1|o|1|un|1|n|1|l|EN|udid||kivra|1|ver|" + m_game->GetVersion() + "|",
              requests[1]);
    EXPECT_EQ("f|0|i|1234|u|uid-9|" + kScores, requests[2]);
    EXPECT_EQ("f|12|i|1234|u|uid-9|p|10|t|1|x|0|c|0|l|0|", requests[3]);
    EXPECT_EQ(3, Manager()->GetLeaderboard()->getLeaderboardSize());
    EXPECT_TRUE(AlertMessages().empty());

    // Nothing more is sent while the screen stays.
    ServeFrames(20);
    EXPECT_EQ(4u, Requests().size());
}

TEST_F(LeaderboardScreen, WithoutSavedAccountOnlyTheLoginGoes)
{
    m_loginReply = "f|15|r|e|3|";
    Enter();
    ASSERT_TRUE(Serve([&] { return Manager() && Manager()->m_lastError == 3; }));
    ServeFrames(30);
    const Lines requests = Requests();
    ASSERT_EQ((Lines{"1", "15"}), Functions());
    EXPECT_EQ(0u, requests[1].find("f|15|i|1234|u||p||o|1|"));
    EXPECT_FALSE(Top()->m_scoresSent);
    EXPECT_FALSE(Top()->m_rankingRequested);
}

// A refused login ends the session before it: nothing is sent or shown under the other account.
TEST_F(LeaderboardScreen, RefusedLoginAfterAnotherAccountsSessionLeavesTheBoardEmpty)
{
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "ann", "pw-a", 0));
    Enter();
    ASSERT_TRUE(ServeToRanking());
    ASSERT_EQ(3, Manager()->GetLeaderboard()->getLeaderboardSize());

    ASSERT_TRUE(CKivra::SaveUserInfo(true, "bob", "pw-b", 0));
    m_loginReply = "f|15|r|e|49|";
    const size_t before = Requests().size();
    EnterAgain();
    ASSERT_TRUE(Serve([&] { return Manager()->m_lastError == 49; }));
    ServeFrames(30);
    const Lines requests = Requests();
    ASSERT_EQ(before + 1, requests.size()) << "the login alone";
    EXPECT_EQ(0u, requests.back().find("f|15|i|1234|u|bob|p|pw-b|")) << requests.back();
    EXPECT_FALSE(Manager()->GetLogin()->IsLoggedIn());
    EXPECT_STREQ("", Manager()->m_userId);
    EXPECT_STREQ("", Manager()->GetLeaderboard()->GetUID());
    EXPECT_LE(Manager()->GetLeaderboard()->getLeaderboardSize(), 0);
    EXPECT_FALSE(Top()->m_scoresSent);
    EXPECT_FALSE(Top()->m_rankingRequested);
}

// The board logs in with the community account of this run, also when its password was not saved
// (Remember me unticked); before any login of this run, it asks for one.
TEST_F(LeaderboardScreen, TheCommunitySessionLogsInWithoutASavedPassword)
{
    ASSERT_TRUE(CKivra::SaveUserInfo(false, "ann", "pw-a", 0));
    KivraSession::Begin("ann", "pw-a");
    Enter();
    ASSERT_TRUE(ServeToRanking());
    ASSERT_EQ((Lines{"1", "15", "0", "12"}), Functions());
    EXPECT_EQ(0u, Requests()[1].find("f|15|i|1234|u|ann|p|pw-a|")) << Requests()[1];
    EXPECT_TRUE(Manager()->GetLogin()->IsLoggedIn());
    EXPECT_EQ(3, Manager()->GetLeaderboard()->getLeaderboardSize());
}

TEST_F(LeaderboardScreen, WeeklyResetLeavesTheWeekOutOnce)
{
    Enter();
    Livewell::GetInstance()->m_newWeek = true;
    ASSERT_TRUE(ServeToRanking());
    ASSERT_EQ((Lines{"1", "15", "0", "12"}), Functions());
    EXPECT_EQ("f|0|i|1234|u|uid-9|l|0|t|1|sl|0|s|1234|l|2|t|1|sl|0|s|12007|", Requests()[2]);
    EXPECT_EQ((Lines{Utf8(m_game->GetString(694))}), AlertMessages());
    EXPECT_FALSE(Livewell::GetInstance()->m_newWeek);
}

TEST_F(LeaderboardScreen, BoardChoice)
{
    Enter();
    ASSERT_TRUE(ServeToRanking());
    GSOnlineLeaderBoard& screen = *Top();
    const int week = std::atoi(screen.m_weekText);
    const struct
    {
        int button;
        int board;
        std::string tail;
    } steps[] = {
        {GSOnlineLeaderBoard::BUTTON_PREVIOUS_BOARD, 2, "l|2|"},
        {GSOnlineLeaderBoard::BUTTON_NEXT_BOARD, 0, "l|0|"},
        {GSOnlineLeaderBoard::BUTTON_BOARD_TAB, 1, "w|" + std::to_string(week) + "|l|1|"},
        {GSOnlineLeaderBoard::BUTTON_NEXT_BOARD, 2, "l|2|"},
        {GSOnlineLeaderBoard::BUTTON_BOARD_TAB, 0, "l|0|"},
    };
    for (const auto& step : steps)
    {
        screen.m_scroll = 3;
        const size_t before = Requests().size();
        Release(step.button);
        Frame();
        EXPECT_EQ(step.board, screen.m_board);
        EXPECT_EQ(0, screen.m_scroll);
        // One more than the board's own maximum: the reply gives no place of the player's, so the
        // drawing shows the own row.
        EXPECT_EQ(step.board == 2 ? 7.0f : 5.0f, screen.m_scrollMax);
        EXPECT_EQ(685 + step.board, screen.m_buttons[GSOnlineLeaderBoard::BUTTON_BOARD_TAB]->m_stringId);
        EXPECT_EQ(QuorvoManager::REQUEST_BUSY, Manager()->m_requestState);

        // Pressed again while the request is in flight: dropped, and not kept for later.
        Release(GSOnlineLeaderBoard::BUTTON_NEXT_BOARD);
        Frame();
        EXPECT_EQ(step.board, screen.m_board);
        ASSERT_TRUE(Serve([&] { return Manager()->m_requestState != QuorvoManager::REQUEST_BUSY; }));
        ServeFrames(3);
        EXPECT_EQ(step.board, screen.m_board);
        const Lines requests = Requests();
        ASSERT_EQ(before + 1, requests.size());
        EXPECT_EQ("f|12|i|1234|u|uid-9|p|10|t|1|x|0|c|0|" + step.tail, requests.back());
    }
}

TEST_F(LeaderboardScreen, NetworkAlertOncePerEntryWhileTheErrorHolds)
{
    host::NetSettings::setHost(VantorSereverConfig::kHostKey, "web.test:" + std::to_string(test_support::unusedPort()));
    Enter();
    ASSERT_TRUE(Serve([&] { return Manager() && Manager()->m_lastError == QuorvoManager::kNetworkError; }));
    ServeFrames(10);
    const std::string message = Utf8(m_game->GetString(693));
    EXPECT_EQ((Lines{message}), AlertMessages());
    EXPECT_FALSE(Manager()->IsAvailable());

    // Leaving and coming back shows it again; a time-out counts the same.
    m_game->PopState();
    m_game->PushState(new GSOnlineLeaderBoard());
    Manager()->m_lastError = QuorvoManager::kTimeoutError;
    ServeFrames(5);
    EXPECT_EQ((Lines{message, message}), AlertMessages());

    // The configuration's retries, failing alike for half a minute, say nothing more.
    for (int frame = 0; frame < 300; ++frame)
    {
        ServeFrames(1);
        host::Clock::advanceMicros(67000);
    }
    EXPECT_EQ((Lines{message, message}), AlertMessages());
}

TEST_F(LeaderboardScreen, ScrollArrowsStopAtTheEnds)
{
    GSOnlineLeaderBoard& screen = Enter();
    for (int press = 0; press < 8; ++press)
    {
        Release(GSOnlineLeaderBoard::BUTTON_SCROLL_DOWN);
        Frame();
    }
    // The drawing raises the maximum by one for the own row shown below the list.
    EXPECT_EQ(5.0f, screen.m_scrollMax);
    EXPECT_EQ(5, screen.m_scroll);
    for (int press = 0; press < 8; ++press)
    {
        Release(GSOnlineLeaderBoard::BUTTON_SCROLL_UP);
        Frame();
    }
    EXPECT_EQ(0, screen.m_scroll);
}

TEST_F(LeaderboardScreen, DraggingTheThumbSoundsOnlyWhenTheScrollChanges)
{
    GSOnlineLeaderBoard& screen = Enter();
    const HUD::Button* thumb = screen.m_buttons[GSOnlineLeaderBoard::BUTTON_SCROLL_THUMB];
    const int x = thumb->m_rect.UpperLeftCorner.X + 2;
    const int top = thumb->m_rect.UpperLeftCorner.Y + 1;
    // One finger down on the thumb, dragged a point every 34 ms to the track's bottom, then held
    // there.
    auto touch = [&](int ms, const char* phase, int y) { return test_support::TouchLine(ms, phase, x, y); };
    std::string script = touch(0, "began", top);
    int ms = 0;
    for (int y = top + 1; y <= 250; ++y)
        script += touch(ms += 34, "moved", y);
    // Polled before every frame's tick: counts the scroll changes the frames before made.
    struct ScrollWatch : host::EventSource
    {
        explicit ScrollWatch(const GSOnlineLeaderBoard& screen) : screen(screen), previous(screen.m_scroll) {}
        void poll(uint64_t, host::PlatformEvents&) override
        {
            changes += screen.m_scroll != previous ? 1 : 0;
            previous = screen.m_scroll;
        }
        const GSOnlineLeaderBoard& screen;
        int previous;
        int changes = 0;
    } watch(screen);
    m_game->m_soundCalls.clear();
    host::FrameTimer::main().addSource(&watch);
    m_run->run(ms / 33 + 10, script);
    Frame();
    host::FrameTimer::main().removeSource(&watch);
    const int changes = watch.changes;
    EXPECT_GT(changes, 2);
    EXPECT_EQ(static_cast<int>(screen.m_scrollMax), screen.m_scroll);
    // One sound per change, and one when the finger first meets the track: the scroll bar has
    // reported nothing since the entry. The frames held still at the bottom sound nothing.
    EXPECT_EQ(changes + 1, m_game->Count("PlaySound 45"));
}

TEST_F(LeaderboardScreen, WaysOut)
{
    const struct
    {
        bool angler;
        int button;
        Lines stack;
        int page;
    } cases[] = {
        {true, GSOnlineLeaderBoard::BUTTON_BACK, {"GSMainMenu", "GSWorldMap"}, -1},
        {false, GSOnlineLeaderBoard::BUTTON_BACK, {"GSMainMenu"}, -1},
        {true, GSOnlineLeaderBoard::BUTTON_DIARY_RIGHT, {"GSMainMenu", "GSWorldMap", "GSFishingDiary"}, 0},
        {true, GSOnlineLeaderBoard::BUTTON_DIARY_LEFT, {"GSMainMenu", "GSWorldMap", "GSFishingDiary"}, 2},
    };
    for (const auto& c : cases)
    {
        TearDown();
        SetUp();
        states_test::RecordingGame& game = LaunchToSplash();
        ProgressData::GetInstance()->m_profileCreated = c.angler ? 1 : 0;
        game.SetState(new GSLoadMenu(GS_ONLINE_LEADERBOARD));
        for (int frame = 0; frame < 60 && !Top(); ++frame)
            Frame();
        ASSERT_NE(nullptr, Top());
        for (int diary : {GSOnlineLeaderBoard::BUTTON_DIARY_LEFT, GSOnlineLeaderBoard::BUTTON_DIARY_RIGHT})
        {
            EXPECT_EQ(c.angler, Top()->m_buttons[diary]->m_visible);
            EXPECT_EQ(c.angler, Top()->m_buttons[diary]->m_enabled);
        }
        Release(c.button);
        Frame();
        EXPECT_EQ(c.stack, game.Stack()) << c.button << " " << c.angler;
        if (c.page >= 0)
        {
            EXPECT_EQ(c.page, GSFishingDiary::GetInstance()->m_page);
        }
    }
}
} // namespace
} // namespace leaderboard_test
