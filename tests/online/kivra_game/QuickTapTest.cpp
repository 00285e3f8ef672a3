// Taps shorter than a frame on the open client, sent through the view as the window sends them: a
// press and its release both arrive before the same frame, and the client's screens still see the
// tap. The login page's fields open their editor and its login button sends what was typed.
#include "online/kivra_game/ClientInGame.h"

#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraState.h"

#include "host/NetSettings.h"
#include "support/FakeWebService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using device_test::GameRun;

//! A press and its release at a landscape point in one frame's events, then frames for the click.
void quickTap(GameRun& run, int x, int y)
{
    // The game stands in landscape with the home button on the right: view point (320 - y, x).
    const std::string at = std::to_string(320 - y) + " " + std::to_string(x);
    run.run(10, "0 touch 0 began " + at + "\n0 touch 0 ended " + at + "\n");
}

TEST(QuickTaps, OpenTheLoginFieldsAndSendTheLogin)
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
    const auto loginSent = [&service]
    {
        const auto requests = service.requests();
        return std::any_of(requests.begin(), requests.end(),
                           [](const test_support::FakeWebService::Request& r)
                           { return r.decoded.rfind("f|15|", 0) == 0; });
    };
    ASSERT_TRUE(kivra_game::runUntil(run, loginSent)) << "the tap did not send the login";
    for (const auto& r : service.requests())
    {
        if (r.decoded.rfind("f|15|", 0) == 0)
        {
            EXPECT_NE(std::string::npos, r.decoded.find("|u|ann|p|secret|")) << r.decoded;
        }
    }
    host::NetSettings::reset();
}

} // namespace
