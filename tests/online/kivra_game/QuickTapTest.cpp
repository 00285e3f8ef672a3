// Taps shorter than a frame on the open client, sent through the view as the window sends them: a
// press and its release both arrive before the same frame, and the client's screens still see the
// tap. The login page's fields open their editor and its login button sends what was typed.
#include "online/kivra_game/ClientInGame.h"

#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraState.h"

#include "support/FakeWebService.h"
#include "support/Gestures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using device_test::GameRun;

//! A press and its release at a landscape point in one frame's events, then frames for the click.
void quickTap(GameRun& run, int x, int y)
{
    run.run(10, test_support::TapLines(0, x, y));
}

using QuickTaps = kivra_game::ClientInGameTest;

TEST_F(QuickTaps, OpenTheLoginFieldsAndSendTheLogin)
{
    test_support::FakeWebService service;
    ASSERT_NE(service.port(), 0);
    service.setBody("f|16|r|s|t|9|");
    service.setBodyFor(15, "f|15|r|e|41|");
    GameRun run;
    kivra_game::useService(run, service);
    device_test::TestGame& game = run.start(1);
    CKivra* client = kivra_game::openClientInGame(run, game);
    ASSERT_NE(nullptr, client);
    ASSERT_EQ(KivraState::STATE_LOGIN, client->GetCurState()->State());

    // The user name and password fields (their middles on the landscape screen), each typed into.
    const struct
    {
        const char* field;
        int x, y;
        const char* text;
    } fields[] = {{"user name", 241, 118, "ann"}, {"password", 241, 175, "secret"}};
    for (const auto& f : fields)
    {
        SCOPED_TRACE(f.field);
        quickTap(run, f.x, f.y);
        ASSERT_EQ(KivraState::STATE_EDIT, client->GetCurState()->State()) << "the tap did not open the field";
        run.run(3, std::string("0 text ") + f.text + "\n0 return\n");
        ASSERT_EQ(KivraState::STATE_LOGIN, client->GetCurState()->State());
    }

    // The login button.
    quickTap(run, 255, 281);
    ASSERT_TRUE(kivra_game::runUntilSent(run, service, 15)) << "the tap did not send the login";
    for (const std::string& login : service.requestsOf(15))
        EXPECT_NE(std::string::npos, login.find("|u|ann|p|secret|")) << login;
}

} // namespace
