/*
 * Checks two login clients against a fake web service whose requests the fixture decodes.
 * kivra::VantorLogin keeps alive every 50 seconds. The leaderboard kit's VantorLogin keeps alive
 * every 90 seconds and reads extra login fields, a product list, a push server and a suggested
 * name. Each test sets the next reply body, makes a call, then pumps the client until it is idle
 * or has sent a given number of requests. The clock is advanced by hand to reach the keep-alive
 * and time-out limits.
 */
#include "VantorLogin.h"
#include "VantorSereverConfig.h"
#include "online/web/WebFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using online_test::WebTest;
using test_support::FakeWebService;

class ClientLogin : public WebTest
{
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        login = std::make_unique<kivra::VantorLogin>();
        login->RegisterObserver(&observer);
    }

    //! Logs in as bob with the reply u 42, t 7 and lets the first keep-alive go and return.
    void logIn()
    {
        // The keep-alive reply is set only after the login's reply is read, so the first
        // keep-alive brings back t 8.
        service.setBody("f|15|r|s|u|42|t|7|");
        ASSERT_EQ(1, login->SendLogin("bob", "pw", 0, 0, true, nullptr, "EN", nullptr));
        ASSERT_TRUE(pumpIdle(*login));
        service.setBody("f|16|r|s|t|8|");
        ASSERT_TRUE(pumpUntilRequests(*login, 2));
        ASSERT_TRUE(pumpIdle(*login));
        // Clearing the events leaves each test with only what comes after the login.
        observer.events.clear();
    }
    void stallReplies()
    {
        // A stalled reply keeps the request open, so the client stays waiting until its time-out.
        FakeWebService::Reply stall;
        stall.stall = true;
        service.setReply(stall);
    }

    std::unique_ptr<kivra::VantorLogin> login;
};

TEST_F(ClientLogin, LogsInThenKeepsAliveEvery50Seconds)
{
    // Text after the last expected field, here "rest", goes to the observer as the event data.
    service.setBody("f|15|r|s|u|42|t|7|rest");
    ASSERT_EQ(1, login->SendLogin("bob", "pw", 0, 0, true, nullptr, "EN", nullptr));
    ASSERT_TRUE(pumpIdle(*login));
    EXPECT_EQ(std::vector<std::string>{"success 15 rest"}, observer.events);
    EXPECT_TRUE(login->IsLoggedIn());
    EXPECT_STREQ("42", login->GetUID());
    EXPECT_EQ(7, login->GetTimeStamp());

    // The first keep-alive goes out in the next frame.
    service.setBody("f|16|r|s|t|8|");
    login->Update();
    // IsEnabled reads true right after Update has sent the keep-alive.
    EXPECT_TRUE(login->IsEnabled());
    ASSERT_TRUE(pumpIdle(*login));
    EXPECT_EQ(8, login->GetTimeStamp());

    // At exactly 50000 ms nothing is sent; one more millisecond is needed, so the interval must be
    // passed, not just reached.
    advanceMs(50000);
    login->Update();
    EXPECT_FALSE(login->IsEnabled());
    advanceMs(1);
    login->Update();
    ASSERT_TRUE(pumpIdle(*login));

    const auto requests = newRequests();
    ASSERT_EQ(3u, requests.size());
    // Each keep-alive carries the login's uid and the timestamp from the previous reply: 7 from
    // the login, then 8 from the first keep-alive.
    EXPECT_EQ("f|15|i|1234|u|bob|p|pw|ver|1.0|un|1|n|1|l|EN|t|0|", requests[0].decoded);
    EXPECT_EQ("f|16|i|1234|u|42|t|7|", requests[1].decoded);
    EXPECT_EQ("f|16|i|1234|u|42|t|8|", requests[2].decoded);
}

TEST_F(ClientLogin, NoKeepAliveWhileLoggedOutOrAfterLogout)
{
    // While logged out, even 100 seconds of frames send nothing.
    advanceMs(100000);
    for (int frame = 0; frame < 5; ++frame)
        login->Update();
    EXPECT_TRUE(newRequests().empty());

    logIn();
    stallReplies();
    // Logging out clears the logged-in state at once, before the stalled reply arrives.
    ASSERT_EQ(1, login->SendLogout());
    EXPECT_FALSE(login->IsLoggedIn());
    ASSERT_TRUE(pumpUntilRequests(*login, 3));
    // 18001 ms without a reply make the pending logout, function 17, time out.
    advanceMs(18001);
    login->Update();
    EXPECT_EQ(std::vector<std::string>{"timeout 17"}, observer.events);
    advanceMs(60000);
    for (int frame = 0; frame < 5; ++frame)
        login->Update();
    EXPECT_FALSE(login->IsEnabled());
    const auto requests = newRequests();
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ("f|17|i|1234|u|42|t|8|", requests[2].decoded);
}

TEST_F(ClientLogin, KeepAliveWaitsForAPendingLogin)
{
    logIn();
    stallReplies();
    // A keep-alive is due here, but the stalled login stays pending and no keep-alive is sent
    // while it waits.
    advanceMs(50001);
    ASSERT_EQ(1, login->SendLogin("bob", "pw", 0, 0, true, nullptr, "EN", nullptr));
    ASSERT_TRUE(pumpUntilRequests(*login, 3));
    for (int frame = 0; frame < 5; ++frame)
        login->Update();
    EXPECT_EQ(15, login->GetPendingFunctionID());
    EXPECT_EQ(3u, newRequests().size());
}

TEST_F(ClientLogin, RepliesThatAreNoLogin)
{
    struct Case
    {
        const char* reply;
        const char* event;
    };
    // A login reply needs both u and t; a missing one or an unexpected field gives failure 15 with
    // code 40. A reply that starts with g instead of f yields success with id 515 and the rest of
    // the line, and leaves the client logged out.
    const Case cases[] = {
        {"f|15|r|s|u|42|", "failure 15 40"},
        {"f|15|r|s|t|7|", "failure 15 40"},
        {"f|15|r|s|x|42|t|7|", "failure 15 40"},
        {"g|15|r|s|u|42|t|7|", "success 515 u|42|t|7|"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        observer.events.clear();
        service.setBody(c.reply);
        ASSERT_EQ(1, login->SendLogin("bob", "pw", 0, 0, true, nullptr, "EN", nullptr));
        ASSERT_TRUE(pumpIdle(*login));
        EXPECT_EQ(std::vector<std::string>{c.event}, observer.events);
        EXPECT_FALSE(login->IsLoggedIn());
        EXPECT_STREQ("", login->GetUID());
    }
}

TEST_F(ClientLogin, MissingPasswordIsRefused)
{
    // A null password returns 0 and reports failure -100 before any request is made.
    EXPECT_EQ(0, login->SendLogin("bob", nullptr, 0, 0, true, nullptr, "EN", nullptr));
    EXPECT_EQ(std::vector<std::string>{"failure 15 -100"}, observer.events);
    EXPECT_TRUE(newRequests().empty());
}

// The leaderboard kit's login takes its service from the server configuration, here the saved one.
class LeaderboardLogin : public WebTest
{
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        configureLeaderboardKit();
        login = std::make_unique<VantorLogin>();
        login->RegisterObserver(&observer);
    }
    void reply(const std::string& body, const char* line = "f|1|i|1|u|x|")
    {
        service.setBody(body);
        // SendByGet sends a given line, so a reply of any function id can be fed through this
        // helper.
        ASSERT_EQ(1, login->SendByGet(line));
        ASSERT_TRUE(pumpIdle(*login));
    }

    std::unique_ptr<VantorLogin> login;
};

TEST_F(LeaderboardLogin, LoginExtrasCountOnlyInTheirOrder)
{
    // Here n follows t without un before it, so all extras stay empty: un, n and gct are taken
    // only in that order.
    service.setBody("f|15|r|s|u|42|t|7|n|Bob|");
    ASSERT_EQ(1, login->SendLogin("bob", "pw", nullptr, 0, nullptr, "EN", true));
    ASSERT_TRUE(pumpIdle(*login));
    EXPECT_TRUE(login->IsLoggedIn());
    EXPECT_STREQ("42", login->GetUID());
    EXPECT_EQ("", login->GetUn());
    EXPECT_EQ("", login->GetN());
    EXPECT_EQ("", login->GetGct());
    // This client's login line puts un, n and l before kivra and ver.
    EXPECT_EQ("f|15|i|1234|u|bob|p|pw|un|1|n|1|l|EN|kivra|1|ver|1.0|", newRequests().at(0).decoded);

    // With un, n and gct in order after t, all three are read, and the trailing "more" goes to the
    // event.
    reply("f|15|r|s|u|43|t|9|un|1|n|Bob|gct|3|more");
    EXPECT_EQ("1", login->GetUn());
    EXPECT_EQ("Bob", login->GetN());
    EXPECT_EQ("3", login->GetGct());
    EXPECT_EQ("success 15 more", observer.events.back());
}

TEST_F(LeaderboardLogin, KeepAliveEvery90Seconds)
{
    reply("f|15|r|s|u|42|t|7|");
    service.setBody("f|16|r|s|t|8|");
    ASSERT_TRUE(pumpUntilRequests(*login, 2));
    ASSERT_TRUE(pumpIdle(*login));
    // The same limit applies at 90000 ms: one more millisecond sends the keep-alive, whose line
    // carries no timestamp.
    advanceMs(90000);
    login->Update();
    EXPECT_FALSE(login->IsEnabled());
    advanceMs(1);
    login->Update();
    EXPECT_TRUE(login->IsEnabled());
    ASSERT_TRUE(pumpIdle(*login));
    EXPECT_EQ("f|16|i|1234|u|42|", newRequests().back().decoded);
}

TEST_F(LeaderboardLogin, ProductListPushServerAndSuggestedName)
{
    // The list is split on | into products and each product on ^ into value1, value2 and text.
    reply("f|95|r|s|1^2^a|3^4^b");
    ASSERT_EQ(2u, login->GetProducts().size());
    EXPECT_EQ(3, login->GetProducts()[1].value1);
    EXPECT_EQ(4, login->GetProducts()[1].value2);
    EXPECT_EQ("b", login->GetProducts()[1].text);

    // The push server's fields are taken in order, from host as text1 and 5222 as value1 through z
    // as text5.
    reply("f|83|r|s|host|5222|room|7|x|y|z");
    EXPECT_EQ("host", login->GetPushServer().text1);
    EXPECT_EQ(5222, login->GetPushServer().value1);
    EXPECT_EQ(7, login->GetPushServer().value2);
    EXPECT_EQ("z", login->GetPushServer().text5);

    // A failure reply with code 48 still carries a u field, which is read as the suggested name.
    reply("f|11|r|e|48|u|bob2|");
    EXPECT_EQ("bob2", login->GetSuggestedName());
    EXPECT_EQ("failure 11 48", observer.events.back());
}

} // namespace
