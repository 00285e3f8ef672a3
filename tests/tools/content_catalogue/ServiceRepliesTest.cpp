// The test server's canned web-service replies, read by the online kit's own components through
// the fake web service: each one is a success of its function, and the server-configuration answer
// configures the leaderboard kit.
#include "ServiceReplies.h"
#include "VantorLogin.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"
#include "online/account/ReplyFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
class CannedReplies : public online_test::ReplyTest
{
};

TEST_F(CannedReplies, EveryReplyIsASuccessOfItsFunction)
{
    kivra::VantorLogin login;
    kivra::VantorUser user;
    kivra::VantorUserFriend friends;
    kivra::VantorMessage messages;
    for (kivra::VantorWebComponent* c : std::initializer_list<kivra::VantorWebComponent*>{&login, &user, &friends,
                                                                                         &messages})
    {
        c->RegisterObserver(&observer);
        c->SetUID(kUid);
    }
    const std::set<int> loginIds = {15, 16, 17}, friendIds = {59, 60, 61, 62, 73},
                        messageIds = {74, 75, 76, 77, 78, 92, 93, 94};
    for (const auto& reply : content::catalogue::ServiceReplies())
    {
        const int id = reply.first;
        const std::string path = std::string(ANGLECREST_TEST_SERVER_DIR) + "/service/" + std::to_string(id) + ".txt";
        EXPECT_EQ(test_support::readBytes(path), reply.second) << id;
        observer.events.clear();
        if (loginIds.count(id))
            receive(login, reply.second);
        else if (friendIds.count(id))
            receive(friends, reply.second);
        else if (messageIds.count(id))
            receive(messages, reply.second);
        else
            receive(user, reply.second);
        ASSERT_FALSE(observer.events.empty()) << id;
        EXPECT_EQ(observer.events.back().rfind("success " + std::to_string(id) + " ", 0), 0u)
            << id << ": " << observer.events.back();
    }
    // What the screens read from the friend list and the user's information.
    for (const auto& reply : content::catalogue::ServiceReplies())
    {
        if (reply.first == 61)
            receive(friends, reply.second);
        if (reply.first == 81)
            receive(user, reply.second);
    }
    EXPECT_EQ(2, friends.GetFriendsCount());
    EXPECT_STREQ("ann", friends.GetName(0));
    EXPECT_STREQ("angler", user.getUserName());
    EXPECT_STREQ("US", user.getCountry());
}

TEST_F(CannedReplies, TheServerConfigurationAnswerConfiguresTheLeaderboardKit)
{
    host::NetSettings::setHost(VantorSereverConfig::kHostKey, "web.test:" + std::to_string(service.port()));
    // The canned answer sends the login to the loopback service, a host the settings must list.
    host::NetSettings::setCredentialHosts({"127.0.0.1"});
    service.setBody(test_support::readBytes(std::string(ANGLECREST_TEST_SERVER_DIR) + "/ope/ServerConfig.php"));
    VantorSereverConfig config("1.0");
    config.RegisterObserver(&observer);
    int state = 5;
    ASSERT_EQ(1, config.SendGetServerConfig(state));
    ASSERT_TRUE(pumpIdle(config));
    ASSERT_EQ(std::vector<std::string>{"success 1 "}, observer.events);
    EXPECT_TRUE(VantorSereverConfig::IsLoadConfig());
    EXPECT_TRUE(VantorSereverConfig::IsConfigured());
    EXPECT_STRNE("", VantorSereverConfig::GetQuorvoURL());
}
} // namespace
