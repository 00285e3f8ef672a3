// The online manager against the fake web service: configuration, components, and how each
// outcome of a request lands in the request state and the last error.
#include "Online/QuorvoManager.h"

#include "KvrPaths.h"
#include "MyPlayerLeaderboard.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "VantorLeaderboardUser.h"
#include "VantorLogin.h"
#include "VantorSereverConfig.h"

#include "online/web/WebFixture.h"
#include "support/FakeWebService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
const char* const kConfigReply = "f|1|r|s|QuorvoURL|%s|type|1|QVPHPVerNo|2|configured|1|";

// Fixture for each test: SetUp points the configuration host at the fake service, and TearDown
// deletes the singleton manager. The tests rely on GetInstance building a new manager once
// s_instance has been deleted.
class ManagerTest : public online_test::WebTest
{
protected:
    // The base setup runs before service.port() is read. Every manager made afterwards asks the
    // fake service for its configuration, unless a test points the host somewhere else.
    void SetUp() override
    {
        WebTest::SetUp();
        useConfigHost(service.port());
        // The client's save folder follows this test's Documents.
        InitMacPathForKvr();
    }
    void TearDown() override
    {
        // The manager goes before the base teardown, so no instance outlives the fake service it
        // talks to.
        delete QuorvoManager::s_instance;
        WebTest::TearDown();
    }

    static void useConfigHost(int port)
    {
        // The host value is "web.test:" followed by the port, e.g. "web.test:8123" for port 8123.
        host::NetSettings::setHost(VantorSereverConfig::kHostKey, "web.test:" + std::to_string(port));
    }
    static std::string configReply()
    {
        std::string reply = kConfigReply;
        // kConfigReply holds exactly one "%s", so find never returns npos here and the service URL
        // replaces those two characters.
        return reply.replace(reply.find("%s"), 2, serviceUrl());
    }

    //! The functions of the requests received since the test began, in order.
    std::vector<std::string> functions() const
    {
        // Takes the second pipe-separated field of each decoded request. For "f|15|u|x" the start
        // is 2, the next '|' is at 4, and the result is "15". In these tests the configuration
        // request shows up as "1".
        std::vector<std::string> ids;
        for (const auto& request : newRequests())
        {
            const std::string& line = request.decoded;
            const size_t start = line.find('|') + 1;
            ids.push_back(line.substr(start, line.find('|', start) - start));
        }
        return ids;
    }

    //! Pumps the manager once a frame until done() holds (at most about 10 s of real time).
    template <class Done> bool pumpUntil(Done done)
    {
        // Update runs before every check of done(), so at least one frame is pumped. After 10000
        // frames of about 1 ms each, this returns false and leaves the failure to the caller's
        // assertion.
        for (int frame = 0; frame < 10000; ++frame)
        {
            manager().Update();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    QuorvoManager& manager() { return *QuorvoManager::GetInstance(); }

    //! A manager that asked for the configuration and got it.
    QuorvoManager& configured()
    {
        // The body is set before the manager exists, so the first configuration request is
        // answered with a URL that matches the fake service. EXPECT rather than ASSERT keeps the
        // return path open even if configuration fails.
        service.setBody(configReply());
        QuorvoManager& m = manager();
        EXPECT_TRUE(pumpUntil([&] { return m.IsAvailable(); }));
        return m;
    }
};

TEST_F(ManagerTest, ConfigurationKnownInTheRunMakesTheComponentsAtOnce)
{
    configured();
    // Only the manager is deleted. The configuration it learned survives, because clearing it
    // takes VantorSereverConfig::Reset, as the retry test below does.
    delete QuorvoManager::s_instance;
    const size_t requests = newRequests().size();

    QuorvoManager& m = manager();
    EXPECT_EQ(QuorvoManager::STATE_AVAILABLE, m.GetState());
    EXPECT_NE(nullptr, m.GetLogin());
    EXPECT_NE(nullptr, m.GetUser());
    EXPECT_NE(nullptr, m.GetLeaderboard());
    EXPECT_EQ(0, m.m_lastError);
    // The configuration component goes with the first update; nothing was sent.
    ASSERT_NE(nullptr, m.GetServerConfig());
    m.Update();
    EXPECT_EQ(nullptr, m.GetServerConfig());
    EXPECT_EQ(requests, newRequests().size());
}

TEST_F(ManagerTest, ComponentsWaitForTheConfigurationReply)
{
    // A stalled reply keeps the configuration request open, so the manager stays in its
    // configuring state for as long as the test needs.
    test_support::FakeWebService::Reply stall;
    stall.stall = true;
    service.setReply(stall);
    QuorvoManager& m = manager();
    EXPECT_EQ(QuorvoManager::STATE_CONFIGURING, m.GetState());
    // The updates wait until the request has actually reached the service. The five extra frames
    // then show that components still appear only after a reply.
    ASSERT_TRUE(pumpUntil([&] { return !newRequests().empty(); }));
    for (int i = 0; i < 5; ++i)
        m.Update();
    EXPECT_EQ(nullptr, m.GetLogin());
    EXPECT_EQ(nullptr, m.GetLeaderboard());
    EXPECT_FALSE(m.IsAvailable());
    EXPECT_EQ((std::vector<std::string>{"1"}), functions());
}

TEST_F(ManagerTest, TimedOutConfigurationIsAskedForAgainByAnAvailabilityCheckASecondLater)
{
    test_support::FakeWebService::Reply stall;
    stall.stall = true;
    service.setReply(stall);
    QuorvoManager& m = manager();
    ASSERT_TRUE(pumpUntil([&] { return !newRequests().empty(); }));
    // The fake clock moves one millisecond past the request timeout. The following Update marks
    // the stalled request as failed, which drops the state to UNCONFIGURED.
    advanceMs(vantor::kRequestTimeoutMs + 1);
    m.Update();
    EXPECT_EQ(QuorvoManager::STATE_UNCONFIGURED, m.GetState());
    EXPECT_TRUE(m.IsConfigurationFailing());
    // Updates alone send nothing, and neither does an availability check before the second is over.
    m.Update();
    EXPECT_FALSE(m.IsAvailable());
    EXPECT_EQ(QuorvoManager::STATE_UNCONFIGURED, m.GetState());
    EXPECT_EQ(1u, newRequests().size());

    service.setBody(configReply());
    advanceMs(QuorvoManager::kFirstRetryMs);
    EXPECT_FALSE(m.IsAvailable());
    ASSERT_TRUE(pumpUntil([&] { return m.IsAvailable(); }));
    EXPECT_EQ((std::vector<std::string>{"1", "1"}), functions());
    EXPECT_NE(nullptr, m.GetLeaderboard());
    EXPECT_FALSE(m.IsConfigurationFailing());
}

TEST_F(ManagerTest, FailedConfigurationsAreAskedForAgainAfterWaitsGrowingToAMinute)
{
    // A refusal, a reply naming another service and a refused connection fail alike.
    const struct
    {
        const char* name;
        std::string reply;
        bool unreachable;
    } cases[] = {
        {"connection refused", "", true},
        {"naming another host", "f|1|r|s|QuorvoURL|http://elsewhere.test/svc|type|1|QVPHPVerNo|2|", false},
        {"refused", "f|1|r|e|5|", false},
    };
    // The retry waits double from one second and stop growing at 60000 ms. The seventh and eighth
    // failures both wait a minute.
    const uint32_t waits[] = {1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        delete QuorvoManager::s_instance;
        // Clears the configuration stored by the previous case, so each case's fresh manager
        // starts by asking for it again.
        VantorSereverConfig::Reset();
        // An unused port produces a refused connection instead of a reply from the service.
        useConfigHost(c.unreachable ? test_support::unusedPort() : service.port());
        service.setBody(c.reply);
        QuorvoManager& m = manager();
        for (uint32_t wait : waits)
        {
            ASSERT_TRUE(pumpUntil([&] { return m.GetState() == QuorvoManager::STATE_UNCONFIGURED; })) << wait;
            EXPECT_TRUE(m.IsConfigurationFailing());
            // One millisecond short of the wait, the availability check must not resend. The next
            // millisecond must resend, e.g. after the third failure at 3999 ms versus 4000 ms.
            advanceMs(wait - 1);
            EXPECT_FALSE(m.IsAvailable());
            EXPECT_EQ(QuorvoManager::STATE_UNCONFIGURED, m.GetState()) << "not yet after " << wait - 1 << " ms";
            advanceMs(1);
            EXPECT_FALSE(m.IsAvailable());
            EXPECT_EQ(QuorvoManager::STATE_CONFIGURING, m.GetState()) << "asked again after " << wait << " ms";
        }
    }

    // An answer at last (to the last case's manager): available at the next retry.
    service.setBody(configReply());
    // This is the last case's manager, whose latest request may already have been answered with
    // the refusal. Each time it falls back to UNCONFIGURED, jumping by kLongestRetryMs lets the
    // next IsAvailable ask again until the new body is served.
    QuorvoManager& m = manager();
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            if (m.GetState() == QuorvoManager::STATE_UNCONFIGURED)
                advanceMs(QuorvoManager::kLongestRetryMs);
            return m.IsAvailable();
        }));
    EXPECT_FALSE(m.IsConfigurationFailing());
}

TEST_F(ManagerTest, NetworkErrorWhileConfiguringIsAskedForAgainAfterAWait)
{
    useConfigHost(test_support::unusedPort());
    QuorvoManager& m = manager();
    // A refused connection while configuring sets both the last error and the request state, not
    // only the configuration state.
    ASSERT_TRUE(pumpUntil([&] { return m.m_lastError == QuorvoManager::kNetworkError; }));
    EXPECT_EQ(QuorvoManager::REQUEST_FAILED, m.m_requestState);
    // Without the clock moving, neither frames nor availability checks resend, and the error stays
    // in place.
    for (int i = 0; i < 20; ++i)
    {
        m.Update();
        EXPECT_FALSE(m.IsAvailable());
    }
    EXPECT_EQ(QuorvoManager::STATE_UNCONFIGURED, m.GetState());
    EXPECT_EQ(QuorvoManager::kNetworkError, m.m_lastError);
    EXPECT_EQ(nullptr, m.GetLogin());

    // The check after the wait sends the request again.
    advanceMs(QuorvoManager::kFirstRetryMs);
    EXPECT_FALSE(m.IsAvailable());
    EXPECT_EQ(QuorvoManager::STATE_CONFIGURING, m.GetState());
}

TEST_F(ManagerTest, RefusedOrUnansweredRequestsLeaveTheRequestStateFailed)
{
    QuorvoManager& m = configured();
    MyPlayerLeaderboard* board = m.GetLeaderboard();
    const struct
    {
        const char* reply;
        bool stall;
        bool ranking;
        int error;
    } cases[] = {
        {"f|0|r|e|7|", false, false, 7},
        {"f|12|r|e|9|", false, true, 9},
        {"", true, true, QuorvoManager::kTimeoutError},
    };
    for (const auto& c : cases)
    {
        test_support::FakeWebService::Reply reply;
        reply.body = c.reply;
        reply.stall = c.stall;
        service.setReply(reply);
        const size_t before = newRequests().size();
        // The request state is set to busy by hand, so each case can wait for the reply handling
        // to move it away from busy.
        m.m_requestState = QuorvoManager::REQUEST_BUSY;
        // Each send returns 1 when the request goes out. The cases alternate between a high score
        // (function 0) and a ranking query (function 12).
        ASSERT_EQ(1, c.ranking ? board->sendRankGet(0, 0, 10, 1, false, -1) : board->sendHighScore("0|5|"));
        if (c.stall)
        {
            ASSERT_TRUE(pumpUntil([&] { return newRequests().size() > before; }));
            // The clock jumps only after the stalled request has been seen, so the timeout is
            // measured from a request that actually started.
            advanceMs(vantor::kRequestTimeoutMs + 1);
        }
        ASSERT_TRUE(pumpUntil([&] { return m.m_requestState != QuorvoManager::REQUEST_BUSY; })) << c.reply;
        EXPECT_EQ(QuorvoManager::REQUEST_FAILED, m.m_requestState) << c.reply;
        EXPECT_EQ(c.error, m.m_lastError) << c.reply;
    }

    // A successful ranking reply ends in REQUEST_DONE and fills the board with the single entry it
    // lists.
    service.setBody("f|12|r|s|n|1|pa|2500|");
    m.m_requestState = QuorvoManager::REQUEST_BUSY;
    ASSERT_EQ(1, board->sendRankGet(0, 0, 10, 1, false, -1));
    ASSERT_TRUE(pumpUntil([&] { return m.m_requestState != QuorvoManager::REQUEST_BUSY; }));
    EXPECT_EQ(QuorvoManager::REQUEST_DONE, m.m_requestState);
    EXPECT_EQ(1, board->getLeaderboardSize());
}

TEST_F(ManagerTest, LoginOutcomes)
{
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "angler", "secret1", 0));
    QuorvoManager& m = configured();
    ASSERT_NE(0, m.m_accountPassword[0]);

    service.setBody("f|15|r|s|u|uid-42|t|77|");
    m.m_requestState = QuorvoManager::REQUEST_BUSY;
    // The login reply's user id is copied into the manager and into both the leaderboard and user
    // components.
    ASSERT_EQ(1, m.GetLogin()->SendLogin("angler", "secret1", "", 1, nullptr, "EN", true));
    ASSERT_TRUE(pumpUntil([&] { return m.m_requestState != QuorvoManager::REQUEST_BUSY; }));
    EXPECT_EQ(QuorvoManager::REQUEST_DONE, m.m_requestState);
    EXPECT_STREQ("uid-42", m.m_userId);
    EXPECT_STREQ("uid-42", m.GetLeaderboard()->GetUID());
    EXPECT_STREQ("uid-42", m.GetUser()->GetUID());
    EXPECT_EQ(online_test::WebTest::kGameId, m.m_gameId);
    EXPECT_EQ(0, m.m_accountPassword[0]) << "the password is dropped after the login";
}

TEST_F(ManagerTest, FailureTable)
{
    QuorvoManager& m = configured();
    const struct
    {
        int function, code;
        int requestBefore, requestAfter, errorAfter, stateAfter;
        bool logged;
    } cases[] = {
        {15, 3, 1, 2, 3, QuorvoManager::STATE_AVAILABLE, true},
        {15, 67, 1, 2, 67, QuorvoManager::STATE_AVAILABLE, false},
        {61, 9, 1, 1, 9, QuorvoManager::STATE_AVAILABLE, true},
        {61, 9, 3, 3, 9, QuorvoManager::STATE_AVAILABLE, true},
        {13, 5, 1, 2, 5, QuorvoManager::STATE_AVAILABLE, true},
        {1, 5, 1, 1, 0, QuorvoManager::STATE_UNCONFIGURED, false},
    };
    // 13 bytes copies "visible-name" together with its terminating zero.
    std::memcpy(m.m_accountName, "visible-name", 13);
    for (const auto& c : cases)
    {
        // Each row starts from its own request state and a cleared error. The password is made
        // non-empty so that the login rows (function 15) can show it being cleared.
        m.m_requestState = c.requestBefore;
        m.m_lastError = 0;
        m.m_accountPassword[0] = 'x';
        // Stdout is captured to tell which failures are logged. Code 67 on login is the one login
        // failure that stays silent.
        testing::internal::CaptureStdout();
        // Function 61 leaves the request state as it found it, both 1 and 3. A configuration
        // failure (function 1) keeps the last error at 0 and drops the state to UNCONFIGURED
        // instead.
        m.OnRequestFailure(c.function, c.code);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.requestAfter, m.m_requestState) << c.function << " " << c.code;
        EXPECT_EQ(c.errorAfter, m.m_lastError) << c.function << " " << c.code;
        EXPECT_EQ(c.stateAfter, m.GetState()) << c.function << " " << c.code;
        EXPECT_EQ(c.logged, !out.empty()) << c.function << " " << c.code << ": " << out;
        EXPECT_EQ(std::string::npos, out.find("visible-name")) << "the account never reaches the log";
        if (c.function == 15)
        {
            EXPECT_EQ(0, m.m_accountPassword[0]);
        }
    }
}

TEST_F(ManagerTest, ProfileFieldsAreTheFileStartAsItStands)
{
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "angler", "secret1", 0));
    QuorvoManager& m = configured();
    ASSERT_EQ(1, m.LoadProfile());
    // 63 bytes: header, flag, name and password; the field's last byte stays zero.
    std::string file = test_support::readBytes(host::Folders::documents() + "/profile.sav");
    // The file is 63 bytes. Appending one zero makes 64, so each 32-byte slice can be compared
    // against a field whose last byte stays zero.
    ASSERT_EQ(63u, file.size());
    file.push_back('\0');
    EXPECT_EQ(file.substr(0, 32), std::string(m.m_accountName, 32));
    EXPECT_EQ(file.substr(32, 32), std::string(m.m_accountPassword, 32));

    // Without the file, LoadProfile returns 0, prints the not-found line, and leaves both 32-byte
    // fields entirely zero rather than keeping the loaded values.
    std::remove((host::Folders::documents() + "/profile.sav").c_str());
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, m.LoadProfile());
    EXPECT_EQ("LoadProfile(), File profile.sav not found \n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(std::string(32, '\0'), std::string(m.m_accountName, 32));
    EXPECT_EQ(std::string(32, '\0'), std::string(m.m_accountPassword, 32));
}
} // namespace
