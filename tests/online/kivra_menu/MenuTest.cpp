// The menu screen over the login screen, against the fake web service: logout, the leaderboard,
// the counter refresh, the trophy table's binding and the new-message notice.
#include "CKivraMessageBox.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateMenu.h"
#include "StringManager.h"
#include "VantorMessage.h"
#include "VantorUser.h"

#include "online/kivra_login/LoginFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

// Adds to the login fixture a way to reach the menu with the player logged in; tests that open the
// client more than once reset m_root and m_seen between rounds, as the login tests do.
class MenuTest : public kivra_login::ClientLoginTest
{
protected:
    //! Opens the client with a remembered account, whose chat connection pushes the menu; the
    //! login's reply reaches the menu then. The player is user number 7. Requests are counted from
    //! then on.
    KivraStateMenu& openMenu()
    {
        // EXPECT rather than ASSERT, since a gtest fatal assertion can only return from a function
        // returning void, and this one returns the menu. The remembered account makes open() send
        // the login request 15 at once.
        EXPECT_TRUE(CKivra::SaveUserInfo(true, "bob", "pw1", 5));
        open();
        KivraState::m_gl_user->setUserNumber("7");
        login().OnChatConnected();
        m_menu = static_cast<KivraStateMenu*>(root().GetCurState());
        EXPECT_EQ(m_menu->State(), KivraState::STATE_MENU);
        reply(15, "");
        EXPECT_EQ(root().GetCurState(), m_menu);
        // From here on sent() lists only later requests, so the refresh test sees an empty list
        // until its minute has passed.
        m_seen = s_service->requests().size();
        return *m_menu;
    }
    // A game list reply; the trophy test expects the binding question to name Anglecrest from it.
    static constexpr const char* kGames = "11^Anglecrest^4";
    KivraStateMenu* m_menu = nullptr;
};

TEST_F(MenuTest, LogoutReturnsToTheLoginPageAndSavesAnEmptyAccount)
{
    KivraStateMenu& menu = openMenu();
    menu.OnMenuItemClicked(KivraStateMenu::kLogoutId);
    EXPECT_TRUE(menu.IsProcess());
    reply(17, "");
    EXPECT_EQ(root().GetCurState(), &login());
    char user[16], password[16];
    int stamp = 0;
    // Starts true so that the later EXPECT_FALSE shows ReadUserInfo wrote the flag.
    bool flag = true;
    ASSERT_TRUE(CKivra::ReadUserInfo(user, 16, password, 16, &stamp, &flag));
    EXPECT_STREQ(user, "");
    EXPECT_STREQ(password, "");
    EXPECT_FALSE(flag);
}

TEST_F(MenuTest, LeaderboardItemLogsOutAndClosesTheClient)
{
    for (bool offered : {false, true})
    {
        SCOPED_TRACE(offered ? "with a leaderboard" : "without");
        // Set before openMenu, so the client opened there decides the item's visibility from it.
        m_hasLeaderboard = offered;
        KivraStateMenu& menu = openMenu();
        EXPECT_EQ(menu.GetMainMenu()->GetItemById(KivraStateMenu::kLeaderboardId)->IsVisible(), offered);
        if (!offered)
        {
            m_root.reset();
            m_seen = s_service->requests().size();
            continue;
        }
        // A lambda that captures nothing can reach only a static, so the counter is static and
        // reset each round.
        static int entered = 0;
        entered = 0;
        CKivra::SetLeaderboardEntry([] { ++entered; });
        menu.OnMenuItemClicked(KivraStateMenu::kLeaderboardId);
        EXPECT_EQ(entered, 0) << "not before the logout's reply";
        reply(17, "");
        // Cleared before the checks, so that no later test calls into this test's lambda.
        CKivra::SetLeaderboardEntry(nullptr);
        EXPECT_EQ(sent(), std::vector<int>{17}) << "the logout only";
        EXPECT_EQ(entered, 1) << "the game's leaderboard, once";
        EXPECT_EQ(root().Update(), 1) << "the client closes";
    }
}

TEST_F(MenuTest, CountersRefreshAfterAMinuteAndAFailedRefreshWaitsForTheNextReturn)
{
    KivraStateMenu& menu = openMenu();
    // Exactly kRefreshMs is not enough: the refresh is due only once more time than that has
    // passed.
    advanceMs(KivraStateMenu::kRefreshMs);
    settle();
    EXPECT_TRUE(sent().empty()) << "60 s exactly is not yet due";
    advanceMs(1);
    settle();
    EXPECT_TRUE(menu.IsRefreshing());
    reply(67, "");
    reply(74, "");
    reply(73, "");
    EXPECT_EQ(sent(), (std::vector<int>{67, 74, 73}));
    EXPECT_FALSE(menu.IsRefreshing());
    EXPECT_EQ(menu.GetSubState(), KivraStateMenu::SUB_MAIN);

    advanceMs(KivraStateMenu::kRefreshMs + 1);
    fail(67, 5);
    // A failed refresh shows its message instead of the main page.
    EXPECT_EQ(menu.GetSubState(), KivraStateMenu::SUB_MESSAGE);
    advanceMs(10 * KivraStateMenu::kRefreshMs);
    settle();
    // Four: the three of the first refresh and the failed 67.
    EXPECT_EQ(sent().size(), 4u) << "no refresh after a failed one";
    // On top again (a screen above popped): the refresh starts at once.
    menu.SwitchState();
    settle();
    EXPECT_EQ(sent().size(), 5u);
    EXPECT_EQ(sent().back(), 67);
}

TEST_F(MenuTest, TrophiesItemByTheTableBinding)
{
    struct Case
    {
        const char* what;
        int boundTo; //!< -1: no table
        bool yes;
        int top;
        std::vector<int> requests;
    } cases[] = {
        // The trophy screen, once open, asks for its first game's icon.
        {"bound to the player", 7, false, KivraState::STATE_TROPHY, {63, 90}},
        {"unbound, no", -1, false, KivraState::STATE_MENU, {63}},
        {"unbound, yes: the list to upload", -1, true, KivraState::STATE_MENU, {63, 86}},
        {"bound elsewhere, yes: bound anew", 8, true, KivraState::STATE_TROPHY, {63, 63, 90}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts with no trophy table on file, unless BindTrophyAccount writes one bound
        // to the number in boundTo.
        std::remove(m_folder.path("Documents/trophy.sav").c_str());
        ASSERT_TRUE(c.boundTo < 0 || CKivra::BindTrophyAccount(c.boundTo));
        KivraStateMenu& menu = openMenu();
        menu.OnMenuItemClicked(KivraStateMenu::kTrophiesId);
        // The user's game list: game 0 is this game.
        reply(63, kGames);
        if (c.boundTo != 7)
        {
            EXPECT_EQ(menu.GetSubState(), KivraStateMenu::SUB_BIND);
            // Both "%s" of the question name game 0.
            char question[256];
            std::snprintf(question, sizeof question, kivra::GetString(c.boundTo < 0 ? 196 : 197, -1), "Anglecrest",
                          "Anglecrest");
            EXPECT_STREQ(menu.GetMessageBox()->GetText(), question);
            // 1792 answers yes and 1793 no, the ids of the confirm menu's two buttons.
            menu.OnMenuItemClicked(c.yes ? 1792 : 1793);
            settle();
            // Binding anew a table bound elsewhere asks for the game list a second time, hence the
            // second 63 before the trophy screen's 90.
            if (c.yes && c.boundTo >= 0)
            {
                reply(63, kGames);
            }
        }
        EXPECT_EQ(root().GetCurState()->State(), c.top);
        EXPECT_EQ(sent(), c.requests);
        if (c.yes)
        {
            // Answering yes binds the table to the player, number 7.
            EXPECT_EQ(CKivra::ReadTrophyAccount(), 7);
        }
        m_root.reset();
        m_seen = s_service->requests().size();
    }
}

TEST_F(MenuTest, NewMessagesAtLoginOpenTheNotice)
{
    open();
    // The counters as the login chain left them: five new text messages.
    KivraState::m_gl_message->SendGetMessageCount(-1, 1);
    reply(74, "a^0^0^0|a^0^5^0|");
    ASSERT_EQ(KivraStateMenu::GetNewMsgCount(), 5);
    struct Case
    {
        int x, y;
        int subState;
        std::vector<int> requests;
    } cases[] = {{240, 160, KivraStateMenu::SUB_WAIT, {74, 75}}, {20, 20, KivraStateMenu::SUB_MAIN, {74, 75}}};
    for (const Case& c : cases)
    {
        // Each new menu opens on the notice while the counter still reads five.
        KivraStateMenu* menu = new KivraStateMenu(&root());
        root().PushKivraState(menu);
        EXPECT_EQ(menu->GetSubState(), KivraStateMenu::SUB_NOTICE);
        menu->HandleEvent({1, kivra::EVENT_PRESS, c.x, c.y});
        EXPECT_EQ(menu->GetSubState(), KivraStateMenu::SUB_NOTICE) << "a press does nothing";
        menu->HandleEvent({0, kivra::EVENT_RELEASE, c.x, c.y});
        EXPECT_EQ(menu->GetSubState(), c.subState);
        settle();
        EXPECT_EQ(sent(), c.requests);
        root().PopKivraState(false);
        settle();
    }
}

} // namespace
