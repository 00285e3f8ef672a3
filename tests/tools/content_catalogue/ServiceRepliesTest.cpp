// The test server's canned web-service replies, read by the online kit's own components through
// the fake web service: each one is a success of its function, and the server-configuration answer
// configures the leaderboard kit.
#include "ServiceReplies.h"
#include "VantorLogin.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"
#include "online/account/ReplyFixture.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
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
    for (kivra::VantorWebComponent* c :
         std::initializer_list<kivra::VantorWebComponent*>{&login, &user, &friends, &messages})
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
    EXPECT_EQ(3, user.getTotalTrophy());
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

// Base64 text decoded by the system's tool, the way a service client would read it.
std::string Decoded(const test_support::TempFolder& folder, const std::string& text)
{
    test_support::writeBytes(folder.path("in.txt"), text);
    EXPECT_EQ(0, test_support::runCommand("base64 -d " + folder.path("in.txt") + " > " + folder.path("out.bin")));
    return test_support::readBytes(folder.path("out.bin"));
}

TEST(CannedReplyData, PlayersTextsAndTheGameIconCarryRealData)
{
    std::map<int, std::string> data;
    for (const auto& reply : content::catalogue::ServiceReplies())
    {
        const std::string head = "f|" + std::to_string(reply.first) + "|r|s|";
        ASSERT_EQ(reply.second.compare(0, head.size(), head), 0) << reply.first;
        data[reply.first] = reply.second.substr(head.size());
    }
    test_support::TempFolder folder;

    // The client decodes the L - 5 - |F| characters after "i|" (F the fourth field) into the icon.
    const std::string icon = data.at(90);
    size_t bar = 0;
    for (int k = 0; k < 3; ++k)
        bar = icon.find('|', bar) + 1;
    const std::string fourth = icon.substr(bar, icon.find('|', bar) - bar);
    const std::string picture = Decoded(folder, icon.substr(2, icon.size() - 5 - fourth.size()));
    test_support::writeBytes(folder.path("icon.png"), picture);
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(test_support::ReadPngRgb(folder.path("icon.png"), width, height, rgb));
    EXPECT_EQ(57, width);
    EXPECT_EQ(57, height);
    EXPECT_NE(std::set<uint8_t>(rgb.begin(), rgb.end()).size(), 1u) << "the icon shows something";

    // A type-2 message's title and body, and the sent messages' titles and bodies, are Base64.
    const std::string list = data.at(75);
    const size_t row = list.find("10^2^") + 5;
    EXPECT_EQ("Welcome", Decoded(folder, list.substr(row, list.find('^', row) - row)));
    EXPECT_EQ("Welcome to the lake! See you at the north shore.", Decoded(folder, data.at(76)));
    const std::string sent = data.at(92);
    const size_t title = sent.find("12^") + 3;
    EXPECT_EQ("Tight lines", Decoded(folder, sent.substr(title, sent.find('^', title) - title)));
    EXPECT_EQ("Thanks for the tip about the reed bed.", Decoded(folder, data.at(93)));
}
} // namespace
