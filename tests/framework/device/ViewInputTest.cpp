// The view turns touches, tilt and device rotation into device calls, and hands the frame to the
// community client or the catalogue while either is open.
#include "TestGame.h"

#include "ApplicationShell.h"
#include "CVavorivo.h"
#include "IVideoDriver.h"
#include "Vur.h"
#include "VurSendInfo.h"

#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraState.h"
#include "host/Record.h"
#include "support/TempFolder.h"
#include "support/TrophyTable.h"

#include <gtest/gtest.h>

#include <algorithm>

using device_test::EventLog;
using device_test::GameRun;
using device_test::TestState;

namespace
{
// The touch and tilt entries of the log.
EventLog inputOf(const EventLog& log)
{
    return device_test::entriesWhere(log, [](const std::string& entry)
                                     { return entry.find('.') == std::string::npos || entry.rfind("accel", 0) == 0; });
}

// The first state opens an overlay in its second update.
void openInSecondUpdate(device_test::TestGame& game, void (IGame::*open)())
{
    game.prepareFirstState = [open](TestState& main)
    {
        main.onUpdate = [open](IGame* g, int update)
        {
            if (update == 2)
                (g->*open)();
        };
    };
}
} // namespace

TEST(ViewInput, LandscapeTouchesFollowTheInterfaceOrientation)
{
    GameRun run;
    run.start(1);
    run.device().SetAutoDetectLandscapeOrientation(true);
    run.run(12, "40 touch 0 began 100 50\n"
                "50 touch 0 stationary 100.9 50\n"
                "60 touch 0 ended 100 50\n"
                "70 accel 0.5 0 -1\n"
                "100 orientation 4\n"
                "140 touch 0 began 100 50\n"
                "150 touch 0 cancelled 100 50\n"
                "200 orientation 1\n"
                "240 touch 1 began 100 50\n"
                "250 touch 1 ended 100 50\n");

    const EventLog expected = {"down 50 220",  "moved 50 219",      "up 50 220",    "accel 0.500000 0.000000 -1.000000",
                               "down 430 100", "cancelled 430 100", "down 430 100", "up 430 100"};
    EXPECT_EQ(expected, inputOf(run.log));
    EXPECT_EQ(4, run.device().GetCurrentOrientation());
    EXPECT_EQ(irr::video::EOO_90, CVavorivo::s_driver->getOrthoOrientation());
    EXPECT_EQ(irr::video::EOO_90, CVavorivo::s_driver->getOrientation3D());
    EXPECT_EQ(4, host::Record::statusBarOrientation());
}

TEST(ViewInput, OrientationIsNotFollowedWithoutAutomaticDetection)
{
    GameRun run;
    run.start(1);
    run.run(8, "100 orientation 4\n"
               "150 touch 0 began 100 50\n");
    EXPECT_EQ(EventLog{"down 50 220"}, inputOf(run.log));
    EXPECT_EQ(3, run.device().GetCurrentOrientation());
}

TEST(ViewInput, PortraitTouchesAreCutToWholePoints)
{
    GameRun run;
    run.start(0);
    run.device().SetAutoDetectLandscapeOrientation(true);
    run.run(6, "40 touch 0 began 10.7 20.9\n"
               "50 orientation 3\n"
               "100 touch 0 moved 319.99 479.5\n");
    EXPECT_EQ((EventLog{"down 10 20", "moved 319 479"}), inputOf(run.log));
    EXPECT_EQ(0, run.device().GetCurrentOrientation()) << "a portrait game does not turn";
}

namespace
{
// The client's packs in the run's bundle, so that its back button has its picture and its size.
void useClientPacks(GameRun& run)
{
    for (const char* pack : {"kvr_font.pak", "kvr_res.pak", "kvr_str.pak"})
        test_support::writeBytes(run.folder().path(pack),
                                 test_support::readBytes(std::string(ANGLECREST_BINARY_DIR "/bundle/") + pack));
}

// The client's back button (12, 251, 62 x 65 on the landscape screen) under a finger, in view
// points with the home button on the left: landscape (40, 280).
const char* const kOnClientBack = "280 440";
} // namespace

TEST(ViewInput, CommunityClientTakesTheFrameAndTheTouches)
{
    GameRun run;
    useClientPacks(run);
    device_test::TestGame& game = run.start(1);
    game.canInviteFriends = true;
    game.canEnterLeaderboard = true;
    run.device().SetAutoDetectLandscapeOrientation(true);
    openInSecondUpdate(game, &IGame::OpenKivra);

    run.run(8, "100 touch 0 began 100.5 50.25\n"
               "120 orientation 4\n");
    CKivra* client = game.GetKivra();
    ASSERT_NE(nullptr, client);
    EXPECT_EQ(2u, game.frameTimes.size()) << "the game is not updated while the client is open";
    EXPECT_EQ(EventLog{}, inputOf(run.log)) << "the device sees no touch";
    EXPECT_FLOAT_EQ(100.5f, client->GetTouchX());
    EXPECT_FLOAT_EQ(50.25f, client->GetTouchY());
    EXPECT_TRUE(client->GetTouchDown());
    EXPECT_EQ(1, client->GetOrientation()) << "a turn reaches the open client";
    EXPECT_TRUE(client->GetInviteToPlay());
    EXPECT_TRUE(client->GetCanEnterLeaderboard());
    ASSERT_NE(nullptr, client->GetCurState());
    EXPECT_EQ(KivraState::STATE_LOGIN, client->GetCurState()->State());

    // A tap on the back button pops the login screen, the last one: the client closes and the
    // game's frames come back.
    run.run(14, std::string("100 touch 0 began ") + kOnClientBack + "\n" + "300 touch 0 ended " + kOnClientBack + "\n");
    EXPECT_EQ(nullptr, game.GetKivra());
    EXPECT_GT(game.frameTimes.size(), 2u);
}

TEST(ViewInput, FingerRestingOnTheClientIsStillDown)
{
    GameRun run;
    useClientPacks(run);
    device_test::TestGame& game = run.start(1);
    run.device().SetAutoDetectLandscapeOrientation(true);
    openInSecondUpdate(game, &IGame::OpenKivra);
    run.run(3, "10 orientation 4\n");
    ASSERT_NE(nullptr, game.GetKivra());

    // Pressed on back and resting there: a held press clicks only on its release.
    std::string resting = std::string("0 touch 0 began ") + kOnClientBack + "\n";
    for (int t = 30; t <= 400; t += 30)
        resting += std::to_string(t) + " touch 0 stationary " + kOnClientBack + "\n";
    run.run(14, resting);
    ASSERT_NE(nullptr, game.GetKivra()) << "a resting finger is not a release";
    EXPECT_TRUE(game.GetKivra()->GetTouchDown());

    // (Each script knows only its own fingers: the finger is put down again where it rests.)
    run.run(3, std::string("0 touch 0 began ") + kOnClientBack + "\n" + "30 touch 0 ended " + kOnClientBack + "\n");
    EXPECT_EQ(nullptr, game.GetKivra());
}

TEST(ViewInput, CreatingTheViewAgainKeepsTheFirst)
{
    GameRun run;
    run.start(1);
    host::ViewDisplay* window = g_window;
    EAGLView* view = g_eaglView;
    CreateView(320, 480, true, true, false);
    EXPECT_EQ(window, g_window);
    EXPECT_EQ(view, g_eaglView);
    run.finish();
    EXPECT_EQ(nullptr, g_window);
    EXPECT_EQ(nullptr, g_eaglView);
}

// The game deletes a client still open when it ends (LeakSanitizer checks).
TEST(ViewInput, ClientOpenedAfterATurnGetsTheStoredOrientation)
{
    GameRun run;
    device_test::TestGame& game = run.start(1);
    run.run(1);
    game.SetKivraOrientation(1);
    game.OpenKivra();
    ASSERT_NE(nullptr, game.GetKivra());
    EXPECT_EQ(1, game.GetKivra()->GetOrientation());
}

TEST(ViewInput, CatalogueIsPaintedInPortraitAndRestoresTheOrientations)
{
    GameRun run;
    device_test::TestGame& game = run.start(1);
    test_support::writeBytes(run.documents() + "/dateI", "2026-01-02_03:04:05");
    int updates = 0;
    game.prepareFirstState = [&updates](TestState& main)
    {
        main.onUpdate = [&updates](IGame* g, int update)
        {
            updates = update;
            if (update == 2)
                g->OpenVur();
        };
    };

    // Start-up without a network and without catalogue files ends browsing an empty catalogue.
    run.run(14, "100 touch 0 began 100.5 50\n");
    Vur* catalogue = game.GetVur();
    ASSERT_NE(nullptr, catalogue);
    EXPECT_EQ(VUR_STATE_BROWSING, catalogue->GetState());
    EXPECT_EQ(irr::video::EOO_0, CVavorivo::s_driver->getOrthoOrientation());
    EXPECT_EQ(irr::video::EOO_0, CVavorivo::s_driver->getOrientation3D());
    EXPECT_EQ(1, host::Record::statusBarOrientation());
    EXPECT_EQ(EventLog{}, inputOf(run.log));

    // Closing takes three frames; then the game's frame runs again.
    EXPECT_EQ(2, updates);
    catalogue->setState(VUR_STATE_CLOSING);
    run.run(2);
    EXPECT_EQ(catalogue, game.GetVur());
    run.run(1);
    EXPECT_EQ(nullptr, game.GetVur());
    EXPECT_EQ(irr::video::EOO_270, CVavorivo::s_driver->getOrthoOrientation());
    EXPECT_EQ(irr::video::EOO_270, CVavorivo::s_driver->getOrientation3D());
    EXPECT_EQ(3, host::Record::statusBarOrientation());
    run.run(2);
    EXPECT_EQ(4, updates);
}

TEST(ViewInput, CatalogueWithoutTheInstallDateClosesAtOnce)
{
    GameRun run;
    device_test::TestGame& game = run.start(1);
    openInSecondUpdate(game, &IGame::OpenVur);
    run.run(3);
    EXPECT_EQ(nullptr, game.GetVur());
    EXPECT_EQ(irr::video::EOO_270, CVavorivo::s_driver->getOrthoOrientation());
}

TEST(ViewInput, GameBaseHandsOverToTheOnlineServices)
{
    GameRun run;
    device_test::TestGame& game = run.start(1);
    run.run(1);

    const int sent = VurSendInfo::GetSendCount();
    game.SendVurInfo();
    game.SendVurInfo();
    EXPECT_EQ(sent + 1, VurSendInfo::GetSendCount());
    EXPECT_EQ(game.GetVersion(), VurSendInfo::GetLastApplicationVersion());

    test_support::useCurrentDocumentsForClientSaves();
    game.UnlockTrophy(5);
    EXPECT_TRUE(test_support::trophyWon(run.documents(), 5));
    EXPECT_FALSE(test_support::trophyWon(run.documents(), 6));

    enterLeaderBoard();
    EXPECT_EQ(1, std::count(run.log.begin(), run.log.end(), "game.leaderboard"));
    run.finish();
    enterLeaderBoard(); // no device, no game: nothing happens
    autoStartGame(1, "x");
}
