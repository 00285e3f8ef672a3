/*
 * Checks the vantor::web request builders. Each builder's line is compared with what the fake
 * service decodes, along with the HTTP method and whether the version parameter is present, by
 * sending the request through a component of the kit named in its row. Requests built from invalid
 * arguments must come out marked not ok, and the client kit must refuse them with a failure report
 * and contact nothing. sendThrough sets a success reply that matches the request, sends it, pumps
 * until the component is idle, and returns the single new request the service received.
 */
#include "VantorWebComponent.h"
#include "VantorWebService.h"
#include "WebFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using online_test::WebTest;
namespace web = vantor::web;

// Built from a WebConfig whose version is "2". The client kit gets the same value from the
// fixture's "QVPHPVerNo: 2", which is why both kits' requests are checked for "&v=2".
class LeaderboardComponent : public VantorWebComponent
{
public:
    explicit LeaderboardComponent(const vantor::WebConfig& config) : VantorWebComponent(config) {}
};

class WebService : public WebTest
{
protected:
    //! Sends request through a component of the kit and returns what the service received.
    test_support::FakeWebService::Request sendThrough(bool leaderboard, const vantor::WebRequest& request)
    {
        // The reply echoes the request's function id with status s, so every send finishes as a
        // success and pumpIdle returns.
        service.setBody("f|" + std::to_string(request.functionId) + "|r|s|");
        const size_t before = newRequests().size();
        if (leaderboard)
        {
            // A fresh component per call, destroyed at the end of its block, so no state carries
            // from one row to the next.
            LeaderboardComponent component({serviceUrl(), "2", "1.0", kGameId});
            EXPECT_EQ(1, component.Send(request));
            EXPECT_TRUE(pumpIdle(component));
        }
        else
        {
            kivra::VantorWebComponent component;
            EXPECT_EQ(1, component.Send(request));
            EXPECT_TRUE(pumpIdle(component));
        }
        const auto requests = newRequests();
        // If anything other than exactly one new request arrived, an empty Request is returned so
        // that the row's comparisons fail instead of checking some other request.
        return requests.size() == before + 1 ? requests.back() : test_support::FakeWebService::Request{};
    }
};

TEST_F(WebService, EveryFunctionsLineAndMethod)
{
    const int g = kGameId;
    const char* u = "u7";
    const std::vector<int> types = {1, 3};
    web::UserInfo info;
    info.email = "a@b.c";
    info.sex = 1;
    info.birthday = "1990-01-02";
    struct Row
    {
        vantor::WebRequest request;
        bool leaderboard;
        const char* line; //!< as the service decodes it
    };
    // Worked rows: the score {1, 2, 300, {4}} yields two groups, "sl|0|s|300" and "sl|1|s|4". A -1
    // argument drops its field, as in Ranking (no x-less gap, just no field), ForProduct 88 and
    // UserGameTrophyList. A null name drops "n". Type lists are joined with commas, as in "1,3".
    // GeneralCondition always sends "u|12345".
    const Row rows[] = {
        {web::UploadScores(g, u, {{1, 2, 300, {4}}, {2, 0, 5, {}}}), true,
         "f|0|i|1234|u|u7|l|1|t|2|sl|0|s|300|l|1|t|2|sl|1|s|4|l|2|t|0|sl|0|s|5|"},
        {web::ServerConfig(g, "1.0"), true, "f|1|i|1234|v|1.0|"},
        {web::Register(g, "bob", "pw", "b@x.y", "FR", 1, "EN", nullptr, "ud"), false,
         "f|11|i|1234|u|bob|p|pw|e|b@x.y|c|FR|ef|1|o|1|l|EN|udid|ud|"},
        {web::Ranking(g, u, 1, 2, 3, 4, -1, 6), true, "f|12|i|1234|u|u7|p|1|t|2|x|3|c|4|l|6|"},
        {web::ChangeUserName(g, "bob", "pw", "rob"), false, "f|14|i|1234|u|bob|p|pw|nu|rob|o|1|"},
        {web::ClientLogin(g, "bob", "pw", 0, 2, true, "tok", "EN", nullptr, "1.0"), false,
         "f|15|i|1234|u|bob|p|pw|o|2|d|tok|ver|1.0|un|1|n|1|l|EN|t|0|"},
        {web::LeaderboardLogin(g, "bob", "pw", "ud", 0, nullptr, "EN", 9, true, "1.0"), true,
         "f|15|i|1234|u|bob|p|pw|un|1|n|1|l|EN|t|9|udid|ud|kivra|1|ver|1.0|"},
        {web::ClientKeepAlive(g, u, 5), false, "f|16|i|1234|u|u7|t|5|"},
        {web::LeaderboardKeepAlive(g, u), true, "f|16|i|1234|u|u7|"},
        {web::Logout(g, u, 5), false, "f|17|i|1234|u|u7|t|5|"},
        {web::ChangePassword(g, "bob", "a", "b", "b"), false, "f|50|i|1234|u|bob|p|a|np|b|vp|b|"},
        {web::RetrievePassword(g, "bob"), false, "f|52|i|1234|u|bob|"},
        {web::AddFriend(g, u, "ann", "hi"), false, "f|59|i|1234|u|u7|n|ann|m|hi|"},
        {web::DeleteFriend(g, u, "ann"), false, "f|60|i|1234|u|u7|n|ann|"},
        {web::GetFriends(g, u, 0, 10), false, "f|61|i|1234|u|u7|a|0|c|10|"},
        {web::ConfirmFriend(g, u, "ann", 1), false, "f|62|i|1234|u|u7|n|ann|c|1|"},
        {web::GetUserGameList(g, u, 0, 5, nullptr), false, "f|63|i|1234|u|u7|d|0|l|5|"},
        {web::AboutUser(67, g, u, "ann"), false, "f|67|i|1234|u|u7|n|ann|"},
        {web::PointReputation(g, u, "ann", 5), false, "f|68|i|1234|u|u7|n|ann|r|5|"},
        {web::AboutUser(70, g, u, nullptr), false, "f|70|i|1234|u|u7|"},
        {web::UploadPhoto(g, u, "12"), false, "f|71|i|1234|u|u7|d|12|"},
        {web::HeadOnly(73, g, u), false, "f|73|i|1234|u|u7|"},
        {web::MessageCount(g, u, types, 0), false, "f|74|i|1234|u|u7|t|1,3|r|0|"},
        {web::MessageHeaders(g, u, {}, 1, 0, 20), false, "f|75|i|1234|u|u7|r|1|a|0|c|20|"},
        {web::ByMessage(76, g, u, 31), false, "f|76|i|1234|u|u7|m|31|"},
        {web::SendMessage(g, u, 2, "Sub", "Text", "ann"), false, "f|77|i|1234|u|u7|t|2|l|Sub|o|Text|n|ann|"},
        {web::ByMessage(78, g, u, 31), false, "f|78|i|1234|u|u7|m|31|"},
        {web::AboutUser(81, g, u, "ann"), false, "f|81|i|1234|u|u7|n|ann|"},
        {web::UpdateUserInfo(g, u, info), false, "f|82|i|1234|u|u7|email|a@b.c|sex|1|birthday|1990-01-02|"},
        {web::TrophyIcon(g, u, 8), false, "f|84|i|1234|u|u7|t|8|"},
        {web::AwardTrophies(g, u, {3, 5, 9}), false, "f|85|i|1234|u|u7|t|3,5,9|"},
        {web::ForProduct(86, g, u, 4), false, "f|86|i|1234|u|u7|p|4|"},
        {web::UserGameTrophyList(g, u, -1, "ann"), false, "f|87|i|1234|u|u7|n|ann|"},
        {web::ForProduct(88, g, u, -1), false, "f|88|i|1234|u|u7|"},
        {web::ForProduct(90, g, u, 4), false, "f|90|i|1234|u|u7|p|4|"},
        {web::SentMessageHeaders(g, u, types, 0, 20), false, "f|92|i|1234|u|u7|t|1,3|a|0|c|20|"},
        {web::ByMessage(93, g, u, 31), false, "f|93|i|1234|u|u7|m|31|"},
        {web::ByMessage(94, g, u, 31), false, "f|94|i|1234|u|u7|m|31|"},
        {web::GeneralCondition(g, "FR"), false, "f|98|i|1234|u|12345|l|FR|"},
        {web::HeadOnly(99, g, u), false, "f|99|i|1234|u|u7|"},
        {web::Avatar(101, g, u, "12"), false, "f|101|i|1234|u|u7|d|12|"},
        {web::Avatar(102, g, u, "12"), false, "f|102|i|1234|u|u7|d|12|"},
        {web::HeadOnly(103, g, u), false, "f|103|i|1234|u|u7|"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.line);
        ASSERT_TRUE(row.request.ok);
        const auto received = sendThrough(row.leaderboard, row.request);
        EXPECT_EQ(row.line, received.decoded);
        // Only functions 71 and 88 go out as POST; every other row must start with "GET ", space
        // included, so both texts are four bytes long.
        const bool post = row.request.functionId == 71 || row.request.functionId == 88;
        EXPECT_EQ(post ? "POST" : "GET ", received.raw.substr(0, 4));
        // ServerConfig (function 1) is the only row sent without "&v=2".
        const bool withVersion = row.request.functionId != 1;
        EXPECT_EQ(withVersion, received.raw.find("&v=2") != std::string::npos);
    }
}

TEST_F(WebService, InvalidArgumentsAreRefusedWithoutSending)
{
    const int g = kGameId;
    // A '|' in any text value, required or optional, would add fields of its own to the line.
    const char* bar = "ann|u|bob";
    web::UserInfo info;
    info.lastName = "x|email|y";
    // The refused requests cover negative offsets or counts, a reputation value of 3 (5 is taken
    // above), missing required text, and a '|' in any text value.
    const vantor::WebRequest refused[] = {
        web::GetUserGameList(g, "u7", -1, 5, nullptr),
        web::GetUserGameList(g, "u7", 0, -1, nullptr),
        web::PointReputation(g, "u7", "ann", 3),
        web::DeleteFriend(g, "u7", nullptr),
        web::ClientLogin(g, "bob", nullptr, 0, 0, true, nullptr, "EN", nullptr, nullptr),
        web::ClientLogin(g, bar, "pw", 0, 0, true, nullptr, "EN", nullptr, nullptr),
        web::ClientLogin(g, "bob", "p|w", 0, 0, true, nullptr, "EN", nullptr, nullptr),
        web::ClientLogin(g, "bob", "pw", 0, 0, true, "to|k", "EN", nullptr, nullptr),
        web::LeaderboardLogin(g, bar, "pw", "ud", 0, nullptr, "EN", 9, true, "1.0"),
        web::LeaderboardLogin(g, "bob", "pw", "u|d", 0, nullptr, "EN", 9, true, "1.0"),
        web::Register(g, "bob", "pw", "b|e|x@y.z", "FR", 1, "EN", nullptr, nullptr),
        web::Register(g, "bob", "pw", "b@x.y", "FR", 1, "EN", nullptr, bar),
        web::ChangeUserName(g, "bob", "pw", bar),
        web::ChangePassword(g, "bob", "pw", "a|b", "a|b"),
        web::RetrievePassword(g, bar),
        web::AddFriend(g, "u7", bar, "hi"),
        web::AddFriend(g, "u7", "ann", "h|i"),
        web::ConfirmFriend(g, "u7", bar, 1),
        web::AboutUser(81, g, "u7", bar),
        web::SendMessage(g, "u7", 2, "Sub", "Text", bar),
        web::UpdateUserInfo(g, "u7", info),
        web::UserGameTrophyList(g, "u7", -1, bar),
        web::GeneralCondition(g, "E|N"),
        web::Avatar(101, g, "u7", "1|2"),
        web::ServerConfig(g, "1.0|x"),
    };
    kivra::VantorWebComponent component;
    component.RegisterObserver(&observer);
    std::vector<std::string> expected;
    for (const auto& request : refused)
    {
        EXPECT_FALSE(request.ok) << request.line;
        // Send returns 0 and reports failure -100 at once, so the expected reports follow the
        // array's order.
        EXPECT_EQ(0, component.Send(request));
        expected.push_back("failure " + std::to_string(request.functionId) + " -100");
    }
    EXPECT_EQ(expected, observer.events);
    EXPECT_FALSE(component.IsEnabled());
    // None of the refused requests reached the service.
    EXPECT_TRUE(newRequests().empty());
}

} // namespace
