// The test game with the client's packs in its bundle, and frames run until something happened.
#pragma once

#include "framework/device/TestGame.h"

#include "NEW_STYLE_Game/CKivra.h"

#include "host/NetSettings.h"
#include "support/FakeWebService.h"
#include "support/ReplyWait.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace kivra_game
{

//! The sample bundle's client packs in the run's bundle.
inline void addClientPacks(device_test::GameRun& run)
{
    for (const char* pack : {"kvr_font.pak", "kvr_res.pak", "kvr_str.pak"})
        test_support::writeBytes(run.folder().path(pack),
                                 test_support::readBytes(std::string(ANGLECREST_BINARY_DIR "/bundle/") + pack));
}

//! The client's packs in the run's bundle and the online settings pointing the client at the
//! service, over a network that is there; call before the run starts.
inline void useService(device_test::GameRun& run, const test_support::FakeWebService& service)
{
    addClientPacks(run);
    host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
    test_support::writeBytes(run.folder().path("oconf.bar"), "GGI:1000\nQVPHPVerNo:2\nGameVer:1.0.0\n");
    host::NetSettings::setHost(host::NetSettings::kCommunityService, service.url("/svc/api.php"));
}

//! The game's first frame, then the client opened by the game after its own first frame (the
//! login screen and the shared components); null when the game opened none.
inline CKivra* openClientInGame(device_test::GameRun& run, device_test::TestGame& game)
{
    run.run(1);
    game.OpenKivra();
    run.run(1);
    return game.GetKivra();
}

//! Runs frames until done, for at most the reply wait limit (servers answer meanwhile).
inline bool runUntil(device_test::GameRun& run, const std::function<bool()>& done)
{
    return test_support::pumpUntilReplied([&run] { run.run(1); }, done);
}

//! Runs frames until a request for the function was sent, for at most the reply wait limit.
inline bool runUntilSent(device_test::GameRun& run, const test_support::FakeWebService& service, int function)
{
    return runUntil(run, [&service, function] { return !service.requestsOf(function).empty(); });
}

//! A test of the client in the game: the online settings it points at its service are the
//! defaults again afterwards, however the test ends.
class ClientInGameTest : public ::testing::Test
{
protected:
    void TearDown() override { host::NetSettings::reset(); }
};

} // namespace kivra_game
