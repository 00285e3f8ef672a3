/*
 * Test fixture that runs the game to the online leaderboard screen while the fake web service
 * answers each request. The suite builds the content bundle and starts one service that every test
 * shares. Each SetUp points the game at that service through a resolved test host, then marks how
 * many requests the service has already seen. Serve and ServeFrames hand any changed replies to
 * the service, run a frame and pause. Requests, Functions and AlertMessages then read back what
 * this test sent and showed.
 */
#include "ScreenRun.h"

#include "KvrPaths.h"
#include "MyPlayerLeaderboard.h"
#include "NEW_STYLE_Game/KivraSession.h"
#include "Progress/Livewell.h"
#include "VantorLogin.h"
#include "VantorSereverConfig.h"

#include "GameStates/GSLoadMenu.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "host/Record.h"

#include "support/GeneratedBundle.h"
#include "support/MenuBackgroundBundle.h"

#include <chrono>
#include <utility>
#include <thread>

namespace leaderboard_test
{
namespace
{
const std::string kGenerator = ANGLECREST_CONTENT_GENERATOR;
const char* const kServicePath = "/svc/api.php";
} // namespace

// One service for the whole suite: created in SetUpTestSuite and deleted in TearDownTestSuite, so
// every test's requests pile up in it.
test_support::FakeWebService* ScreenRun::s_service = nullptr;

void ScreenRun::SetUpTestSuite()
{
    s_bundle = new test_support::TempFolder();
    s_service = new test_support::FakeWebService();
    // The start-up's loading picture, the menu background the leaderboard's loading builds (with the
    // screen's sprites and every font) and the strings.
    s_generated = test_support::GenerateBundle(kGenerator, s_bundle->root(),
                                               test_support::MenuBackgroundContent("112") +
                                                   " --only textures:splash1.png,white.png --only strings"
                                                   " --only sounds:menu_back,menu_browse,menu_confirm,menu_denied");
    // The game id and the versions; the service's address comes from the configuration reply.
    test_support::writeBytes(s_bundle->path("oconf.bar"), "GGI: " + std::to_string(kGameId) + "\nQVPHPVerNo: 2\n");
}

void ScreenRun::TearDownTestSuite()
{
    delete s_service;
    s_service = nullptr;
    StateRun::TearDownTestSuite();
}

void ScreenRun::SetUp()
{
    StateRun::SetUp();
    // Every test talks to this port, so a service that is not listening stops the test before any
    // host is set.
    ASSERT_NE(0, s_service->port());
    host::Record::clear();
    // The resolver maps the test host to loopback, so "web.test:<port>" reaches the fake service.
    m_resolver.add("web.test", "127.0.0.1");
    VantorKit::Leaderboard().SetResolver(m_resolver.function());
    host::NetSettings::setHost(VantorSereverConfig::kHostKey, "web.test:" + std::to_string(s_service->port()));
    host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
    // Reset only after the host and reachability are set, so no configuration from an earlier test
    // carries over.
    VantorSereverConfig::Reset();
    // The client's save folder follows this run's Documents.
    InitMacPathForKvr();
    // Ended so that only a session a test begins itself counts.
    KivraSession::End();
    // The configuration reply names the service by the same test host, so the later requests also
    // go through the resolver.
    m_configReply = "f|1|r|s|QuorvoURL|" + s_service->url(kServicePath, "web.test") + "|type|1|QVPHPVerNo|2|";
    // The shared service still holds the earlier tests' requests; Requests starts counting from
    // here.
    m_seen = s_service->requests().size();
    // Handed over at once so the very first request already finds its replies.
    Answer();
}

void ScreenRun::TearDown()
{
    StateRun::TearDown();
    // The manager is rebuilt by the next test's entry rather than kept between tests.
    delete QuorvoManager::s_instance;
    m_resolver.release();
    VantorKit::Leaderboard().SetResolver(nullptr);
    VantorSereverConfig::Reset();
    host::NetSettings::reset();
    host::Record::clear();
}

GSOnlineLeaderBoard& ScreenRun::Enter()
{
    LaunchToSplash();
    Livewell* livewell = Livewell::GetInstance();
    // Fixed records make the uploaded scores the same in every test; with m_newWeek false the
    // week's score is sent as well.
    livewell->m_totalWeight = 1234.7f;
    livewell->m_weekWeight = 56.9f;
    livewell->m_heaviest.m_nameId = 376;
    livewell->m_heaviest.m_length = 12.8f;
    livewell->m_newWeek = false;
    return EnterAgain();
}

GSOnlineLeaderBoard& ScreenRun::EnterAgain()
{
    m_game->SetState(new GSLoadMenu(GS_ONLINE_LEADERBOARD));
    // The loading state needs a few frames to hand over; the loop stops as soon as the board is on
    // top, or after 60 frames.
    for (int frame = 0; frame < 60 && !Top(); ++frame)
        Frame();
    EXPECT_NE(nullptr, Top());
    return *Top();
}

GSOnlineLeaderBoard* ScreenRun::Top()
{
    // Checked first, so GetCurrentState is never asked of an empty stack.
    if (!m_game || m_game->Stack().empty())
        return nullptr;
    return dynamic_cast<GSOnlineLeaderBoard*>(m_game->GetCurrentState());
}

void ScreenRun::Answer()
{
    const std::pair<int, const std::string*> replies[] = {
        {1, &m_configReply}, {15, &m_loginReply}, {16, &m_keepAliveReply}, {0, &m_scoresReply}, {12, &m_rankingReply}};
    for (const auto& reply : replies)
    {
        // Only a reply that differs from the last one handed over is sent. A test that sets
        // m_loginReply to "f|15|r|e|49|" between entries has it served from the next Answer on.
        std::string& last = m_lastBodies[reply.first];
        if (last != *reply.second)
        {
            s_service->setBodyFor(reply.first, *reply.second);
            last = *reply.second;
        }
    }
}

void ScreenRun::Pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ScreenRun::ServeFrames(int n)
{
    for (int frame = 0; frame < n; ++frame)
    {
        Answer();
        Frame();
        Pause();
    }
}

bool ScreenRun::ServeToRanking()
{
    return Serve(
        [&]
        {
            GSOnlineLeaderBoard* screen = Top();
            // Done once the ranking is asked for and the manager is no longer busy with it.
            return screen && screen->m_rankingRequested && Manager()->m_requestState != QuorvoManager::REQUEST_BUSY;
        });
}

std::vector<std::string> ScreenRun::Requests() const
{
    std::vector<std::string> lines;
    const auto all = s_service->requests();
    // Keep-alives are dropped by their "f|16|" prefix because their number depends on timing, not
    // on the test.
    for (size_t i = m_seen; i < all.size(); ++i)
        if (all[i].decoded.compare(0, 5, "f|16|") != 0)
            lines.push_back(all[i].decoded);
    return lines;
}

std::vector<std::string> ScreenRun::AlertMessages()
{
    std::vector<std::string> messages;
    for (const auto& entry : host::Record::entries("alert"))
    {
        const std::string& detail = entry.detail;
        // Takes the text between the first and second bar of the detail; for "a|msg|b" that is
        // "msg".
        const size_t start = detail.find('|') + 1;
        messages.push_back(detail.substr(start, detail.find('|', start) - start));
    }
    return messages;
}

std::vector<std::string> ScreenRun::Functions() const
{
    std::vector<std::string> ids;
    for (const std::string& line : Requests())
    {
        // The function id is the second field, so "f|12|i|1234|..." gives "12".
        const size_t start = line.find('|') + 1;
        ids.push_back(line.substr(start, line.find('|', start) - start));
    }
    return ids;
}

} // namespace leaderboard_test
