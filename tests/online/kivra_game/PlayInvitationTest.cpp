// The running game offers to play with friends: the friends screen of the client it opened logs
// out after choosing mode 3, hands the mode and the friend's name to the game through the entry
// the game registered at start-up, and the client closes.
#include "online/kivra_game/ClientInGame.h"

#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateFriends.h"
#include "VantorLogin.h"
#include "VantorUserFriend.h"

#include "support/FakeWebService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using device_test::GameRun;

using PlayInvitation = kivra_game::ClientInGameTest;

TEST_F(PlayInvitation, ModeThreeLogsOutThenStartsTheGameWithTheFriend)
{
    test_support::FakeWebService service;
    ASSERT_NE(service.port(), 0);
    service.setBody("f|16|r|s|t|9|");
    service.setBodyFor(61, "f|61|r|s|x|1|y|x^ann^FR^3,0,0^40^2^Lake Cup^0^EN^^|");
    GameRun run;
    kivra_game::useService(run, service);
    device_test::TestGame& game = run.start(1);
    game.canInviteFriends = true;
    CKivra* client = kivra_game::openClientInGame(run, game);
    ASSERT_NE(nullptr, client);
    KivraState::m_gl_login->SetUID("u7");
    KivraState::m_gl_userFriend->SetUID("u7");
    KivraState::m_gl_userFriend->sendGetUserFriends(0, 0);
    ASSERT_TRUE(kivra_game::runUntil(run, [] { return KivraState::m_gl_userFriend->GetFriendsCount() == 1; }));

    auto* friends = new KivraStateFriends(client, nullptr);
    client->PushKivraState(friends);
    run.run(1);
    friends->HandleEvent({1, kivra::EVENT_PRESS, 200, 80});
    friends->HandleEvent({0, kivra::EVENT_RELEASE, 200, 80});
    ASSERT_EQ(friends->GetSubState(), KivraStateFriends::SUB_DETAILS);
    friends->OnMenuItemClicked(KivraStateFriends::kPlayId);
    friends->OnMenuItemClicked(KivraStateFriends::kModeThreeId);
    ASSERT_TRUE(kivra_game::runUntilSent(run, service, 17));
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "game.autostart 3 ann"), 0) << "not before the logout's reply";

    // The service answers every request alike; the logout's own reply is handed to the screen.
    char reply[] = "";
    friends->OnRequestSuccess(17, reply, 0);
    run.run(2);
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "game.autostart 3 ann"), 1);
    EXPECT_EQ(nullptr, game.GetKivra()) << "the client closes after handing over";
}

} // namespace
