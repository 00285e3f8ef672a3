// The client opened by the running game: the menu's leaderboard item reaches the game's own
// leaderboard through the entry the game registered at start-up, and the client closes.
#include "online/kivra_game/ClientInGame.h"

#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateMenu.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using device_test::GameRun;

long leaderboardCalls(const GameRun& run)
{
    return std::count(run.log.begin(), run.log.end(), "game.leaderboard");
}

TEST(LeaderboardEntry, MenuItemEntersTheGamesLeaderboardAndClosesTheClient)
{
    GameRun run;
    kivra_game::addClientPacks(run);
    device_test::TestGame& game = run.start(1);
    game.canEnterLeaderboard = true;
    CKivra* client = kivra_game::openClientInGame(run, game);
    ASSERT_NE(nullptr, client);
    auto* menu = new KivraStateMenu(client);
    client->PushKivraState(menu);
    run.run(1);
    EXPECT_EQ(0, leaderboardCalls(run));

    // The item logs out first; the logout's reply (no web service is set up here, so it is handed
    // to the menu) hands over to the game.
    menu->OnMenuItemClicked(KivraStateMenu::kLeaderboardId);
    run.run(1);
    EXPECT_EQ(0, leaderboardCalls(run)) << "not before the logout's reply";
    char reply[] = "";
    menu->OnRequestSuccess(17, reply, 0);
    run.run(2);
    EXPECT_EQ(1, leaderboardCalls(run));
    EXPECT_EQ(nullptr, game.GetKivra()) << "the client closes after handing over";
}

} // namespace
