/*
 * Runs the same send-and-report checks against both component kits, the client kit and the
 * leaderboard kit. The suite takes a bool parameter, and AnyComponent wraps whichever component
 * make() builds. Each test sets the fake service's reply, builds a component wired to the
 * fixture's recording observer, sends a line, pumps Update until the component is idle or the
 * service has the request, and compares the observer's event texts. advanceMs moves the virtual
 * clock, so timeouts need no real waiting. Separate suites compare how the two kits time out a
 * POST and check the configuration file rules.
 */
#include "QVApi.h"
#include "VantorConfigFile.h"
#include "VantorWebComponent.h"
#include "WebFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using online_test::WebTest;
using test_support::FakeWebService;

//! The leaderboard kit's component with a configuration of the test's choosing.
class LeaderboardComponent : public VantorWebComponent
{
public:
    // Takes its service address, version, game version and game id straight from the config,
    // whereas the client kit's component reads them from oconf.bar and the online settings (see
    // the ConfigFile tests).
    explicit LeaderboardComponent(const vantor::WebConfig& config) : VantorWebComponent(config) {}
};

//! One component of either kit behind a common face.
struct AnyComponent
{
    // make() sets exactly one of these two pointers. Every forwarding method tests client first
    // and otherwise dereferences leaderboard, so an AnyComponent with neither set must not be
    // used.
    std::unique_ptr<kivra::VantorWebComponent> client;
    std::unique_ptr<LeaderboardComponent> leaderboard;

    // Passes on the kit's send result: 1 when the request was taken, 0 when it was refused at once
    // with a report to the observer.
    int get(const char* line) { return client ? client->SendByGet(line) : leaderboard->SendByGet(line); }
    int post(const char* line) { return client ? client->SendByPost(line) : leaderboard->SendByPost(line); }
    void Update() { client ? client->Update() : leaderboard->Update(); }
    bool IsEnabled() const { return client ? client->IsEnabled() : leaderboard->IsEnabled(); }
    // The function id of the request still in flight, or -1 once none is pending, as the timeout
    // test shows.
    int pending() const { return client ? client->GetPendingFunctionID() : leaderboard->GetPendingFunctionID(); }
    void Cancel() { client ? client->Cancel() : leaderboard->Cancel(); }
};

// A parameter of false selects the client kit and true the leaderboard kit; the instantiation
// below names the runs Client and Leaderboard.
class WebComponent : public WebTest, public testing::WithParamInterface<bool>
{
protected:
    bool leaderboard() const { return GetParam(); }
    // Only the leaderboard kit receives url. The client kit reads its address from the
    // community-service setting, so WithoutServiceUrlNothingConnects also clears that setting.
    AnyComponent make(const std::string& url = serviceUrl())
    {
        AnyComponent component;
        if (leaderboard())
        {
            component.leaderboard = std::make_unique<LeaderboardComponent>(vantor::WebConfig{url, "2", "1.0", kGameId});
            // Registering the fixture's observer before returning routes every report of the new
            // component into observer.events.
            component.leaderboard->RegisterObserver(&observer);
        }
        else
        {
            component.client = std::make_unique<kivra::VantorWebComponent>();
            component.client->RegisterObserver(&observer);
        }
        return component;
    }
};

TEST_P(WebComponent, ReplyEnvelope)
{
    struct Case
    {
        const char* reply;
        std::vector<std::string> events;
    };
    // The reply's leading pair and the "r" pair form the envelope. "f|15|r|s|u|42|" reports
    // success with everything after "r|s|", here "u|42|". A "g" lead turns id 15 into 515. "e"
    // reports failure with the code that follows, here 12. An unknown status "x" reports nothing.
    // An empty reply, an "h" lead, or "q" in place of "r" reports a network error.
    const Case cases[] = {
        {"f|15|r|s|u|42|", {"success 15 u|42|"}},
        {"g|15|r|s|data", {"success 515 data"}},
        {"f|77|r|e|12", {"failure 77 12"}},
        {"f|77|r|x", {}},
        {"", {"network"}},
        {"h|15|r|s|", {"network"}},
        {"f|15|q|s|", {"network"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        observer.events.clear();
        service.setBody(c.reply);
        AnyComponent component = make();
        // The request line is the same in every case; only the reply varies, so each difference in
        // events comes from the envelope.
        ASSERT_EQ(1, component.get("f|15|i|1|u|x|"));
        // pumpIdle stops once IsEnabled turns false, which means the reply has been handled and
        // its report recorded.
        ASSERT_TRUE(pumpIdle(component));
        EXPECT_EQ(c.events, observer.events);
    }
}

TEST_P(WebComponent, PendingGetTimesOutAfter18000Ms)
{
    FakeWebService::Reply stall;
    stall.stall = true;
    service.setReply(stall);
    AnyComponent component = make();
    ASSERT_EQ(1, component.get("f|61|i|1|u|x|a|0|c|5|"));
    // The stalled service has the request before virtual time moves, so the whole 18000 ms is
    // spent while the request is in flight.
    ASSERT_TRUE(pumpUntilRequests(component, 1));
    // At exactly 18000 ms the request is still pending, and one more millisecond fires the
    // timeout, so the limit is crossed only when the elapsed time exceeds 18000 ms.
    advanceMs(18000);
    component.Update();
    EXPECT_TRUE(observer.events.empty());
    EXPECT_EQ(61, component.pending());
    advanceMs(1);
    component.Update();
    EXPECT_EQ(std::vector<std::string>{"timeout 61"}, observer.events);
    // After a timeout the component is idle and has no pending id.
    EXPECT_FALSE(component.IsEnabled());
    EXPECT_EQ(-1, component.pending());
}

TEST_P(WebComponent, WithoutServiceUrlNothingConnects)
{
    // Cleared so that the client kit has no address either; make("") does the same for the
    // leaderboard kit.
    host::NetSettings::setHost(host::NetSettings::kCommunityService, "");
    AnyComponent component = make("");
    // Each send returns 0 and reports its network error at once, without any Update call.
    EXPECT_EQ(0, component.get("f|15|i|1|u|x|"));
    EXPECT_EQ(0, component.post("f|71|i|1|u|x|d|y|"));
    EXPECT_EQ((std::vector<std::string>{"network", "network"}), observer.events);
    EXPECT_FALSE(component.IsEnabled());
    EXPECT_TRUE(newRequests().empty());
}

// Without a network (no online settings) a configured component sends nothing either.
TEST_P(WebComponent, WithoutNetworkNothingConnects)
{
    AnyComponent component = make();
    // Reachability is switched off only after construction, so the check happens when a request is
    // sent.
    host::NetSettings::setReachability(host::NetSettings::Reachability::None);
    EXPECT_EQ(0, component.get("f|15|i|1|u|x|"));
    EXPECT_EQ(0, component.post("f|71|i|1|u|x|d|y|"));
    EXPECT_EQ((std::vector<std::string>{"network", "network"}), observer.events);
    EXPECT_TRUE(newRequests().empty());
}

TEST_P(WebComponent, LineThatDoesNotFitIsRefused)
{
    // The client kit's "b=" buffer holds 1,024 bytes (an encoded line of 765 bytes at most); the
    // leaderboard kit's holds 4,096, but the GET request text still must fit 1,024.
    const std::string head = "f|12|i|1|u|x|";
    AnyComponent component = make();
    // The head plus 600 bytes still fits, is sent, and accounts for the one request counted at the
    // end.
    ASSERT_EQ(1, component.get((head + std::string(600, 'a')).c_str()));
    ASSERT_TRUE(pumpIdle(component));
    observer.events.clear();
    // With 800 bytes the line no longer fits, so the send returns 0 and reports failure -100
    // without reaching the service.
    EXPECT_EQ(0, component.get((head + std::string(800, 'a')).c_str()));
    EXPECT_EQ(std::vector<std::string>{"failure 12 -100"}, observer.events);
    EXPECT_EQ(1u, newRequests().size());
}

INSTANTIATE_TEST_SUITE_P(BothKits, WebComponent, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "Leaderboard" : "Client"; });

class LeaderboardPost : public WebTest
{
};

// Both kits post to a stalled service; only the client kit's POST ends in a timeout.
TEST_F(LeaderboardPost, NeverTimesOutWhileTheClientKitsDoes)
{
    FakeWebService::Reply stall;
    stall.stall = true;
    service.setReply(stall);
    LeaderboardComponent leaderboard({serviceUrl(), "2", "1.0", kGameId});
    kivra::VantorWebComponent client;
    leaderboard.RegisterObserver(&observer);
    client.RegisterObserver(&observer);
    ASSERT_EQ(1, leaderboard.SendByPost("f|88|i|1|u|x|"));
    ASSERT_EQ(1, client.SendByPost("f|71|i|1|u|x|d|y|"));
    ASSERT_TRUE(pumpUntilRequests(leaderboard, 1));
    // newRequests counts both kits' requests, so reaching 2 means the client's POST has arrived
    // too.
    ASSERT_TRUE(pumpUntilRequests(client, 2));
    // 600000 ms is ten minutes, far beyond the 18000 ms limit that the client kit applies.
    advanceMs(600000);
    leaderboard.Update();
    client.Update();
    EXPECT_TRUE(leaderboard.IsEnabled());
    // Only function 71 from the client kit times out; the leaderboard kit's request 88 stays in
    // flight and its component stays enabled.
    EXPECT_EQ(std::vector<std::string>{"timeout 71"}, observer.events);
}

class ConfigFile : public WebTest
{
};

TEST_F(ConfigFile, ReadingRules)
{
    using Entries = vantor::ConfigEntries;
    struct Case
    {
        const char* name;
        std::string text;
        Entries entries;
    };
    const std::string longKey(40, 'k');
    const std::string longValue(300, 'v');
    // Worked cases: in "  GGI :  7 \n" the key becomes "GGI " and the value "7 ". A 40-byte key is
    // cut to 31 bytes and a 300-byte value to 255. An empty line ends reading, so a QuorvoURL
    // after it is ignored.
    const Case cases[] = {
        {"empty second line ends reading", "GGI: 7\n\nQuorvoURL: http://a/b\n", {{"GGI", "7"}}},
        {"CR LF line ends", "GGI: 7\r\nGameVer: 1.0\r\n", {{"GGI", "7"}, {"GameVer", "1.0"}}},
        {"colon inside the value", "QuorvoURL: http://web.test:80/x\n", {{"QuorvoURL", "http://web.test:80/x"}}},
        {"leading spaces go, trailing stay", "  GGI :  7 \n", {{"GGI ", "7 "}}},
        {"long key and value are cut",
         longKey + ": " + longValue + "\n",
         {{longKey.substr(0, 31), longValue.substr(0, 255)}}},
        {"no final line end", "A: 1", {{"A", "1"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.entries, vantor::ParseConfigText(c.text));
    }
}

TEST_F(ConfigFile, ClientComponentTakesItsServiceFromTheSettingsAlone)
{
    host::NetSettings::setHost(host::NetSettings::kCommunityService, "https://community.test/svc.php");
    // GGI appears twice and the later 77 wins. The address comes from the setting, not from
    // QuorvoURL.
    writeOconf("GGI: 9\r\nGGI: 77\r\nQuorvoURL: http://web.test:81/p/q.php\r\nQVPHPVerNo: 3\r\nGameVer: 2.5\r\n");
    kivra::VantorWebComponent component;
    EXPECT_EQ(77, component.GetGGI());
    EXPECT_EQ("https://community.test/svc.php", component.Config().url);
    EXPECT_EQ("3", component.Config().version);
    EXPECT_EQ("2.5", component.Config().gameVersion);

    // The empty line ends reading before QVPHPVerNo, so the version stays empty while GGI 7 is
    // kept.
    writeOconf("GGI: 7\n\nQVPHPVerNo: 3\n");
    kivra::VantorWebComponent cut;
    EXPECT_EQ(7, cut.GetGGI());
    EXPECT_TRUE(cut.Config().version.empty());

    // Without the setting the bundle's address is not a fallback: the account and password of a
    // login would go to a host nobody configured. The login fails at once and sends nothing.
    host::NetSettings::setHost(host::NetSettings::kCommunityService, "");
    // The bundle's QuorvoURL points at the working fake service, yet the component takes no
    // address from it.
    writeOconf("GGI: 9\nQuorvoURL: " + serviceUrl() + "\nQVPHPVerNo: 2\nGameVer: 1.0\n");
    kivra::VantorWebComponent unset;
    EXPECT_TRUE(unset.Config().url.empty());
    unset.RegisterObserver(&observer);
    EXPECT_EQ(0, unset.SendByGet("f|15|u|bob|p|secret|"));
    EXPECT_EQ(std::vector<std::string>{"network"}, observer.events);
    EXPECT_TRUE(newRequests().empty());
}

} // namespace
