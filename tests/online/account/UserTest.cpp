/*
 * Tests kivra::VantorUser: the request lines its send methods build, and the sends it refuses
 * before anything reaches the service. It also checks how replies fill the getters and public
 * fields: information, game list, state, avatar, reputation, icon, country, attention and failed
 * registration. Refused sends return 0 and report 'failure <function> -100' to the observer.
 * Accepted sends return 1 and are judged by the line the fake service decoded. Replies are fed
 * with receive() unless the request itself matters.
 */
#include "VantorUser.h"
#include "online/account/ReplyFixture.h"
#include "support/TempFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class User : public online_test::ReplyTest
{
protected:
    void SetUp() override
    {
        ReplyTest::SetUp();
        user = std::make_unique<kivra::VantorUser>();
        user->RegisterObserver(&observer);
        user->SetUID(kUid);
    }
    std::unique_ptr<kivra::VantorUser> user;
};

TEST_F(User, RequestLines)
{
    // Trophy ids are joined by commas into one t field.
    const int three[] = {3, 17, 42};
    const int one[] = {5};
    const struct
    {
        std::function<int()> send;
        const char* line;
    } cases[] = {
        {[&] { return user->sendAwardTrophy(three, 3); }, "f|85|i|1234|u|u7|t|3,17,42|"},
        {[&] { return user->sendAwardTrophy(one, 1); }, "f|85|i|1234|u|u7|t|5|"},
        {[&] { return user->sendDownloadAvatar("s12-34"); }, "f|101|i|1234|u|u7|d|s12|"},
        {[&] { return user->sendDownloadAvatar("c12-34"); }, "f|101|i|1234|u|u7|d|c12-34|"},
        {[&] { return user->sendUpdateUserInfo(nullptr, -1, "FR", nullptr, nullptr, -1, nullptr); },
         "f|82|i|1234|u|u7|country|FR|"},
        {[&] { return user->sendGetUserGameList(nullptr, 0, 10); }, "f|63|i|1234|u|u7|d|0|l|10|"},
        {[&] { return user->sendGetGeneralCondition("EN"); }, "f|98|i|1234|u|12345|l|EN|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, exchange(*user, "f|0|r|s|", c.send));
    // The photo upload is checked on its own: set the body, send, pump until idle, then read the
    // last request. s7-1 goes out as d|s7, cut at the '-' like a stock avatar.
    service.setBody("f|0|r|s|");
    EXPECT_EQ(1, user->sendUploadUserPhoto("s7-1"));
    ASSERT_TRUE(pumpIdle(*user));
    EXPECT_EQ("f|71|i|1234|u|u7|d|s7|", newRequests().back().decoded);
}

TEST_F(User, RefusedRequestsSendNothing)
{
    // 23 ids of 10 digits, one of 3 and their commas make 256 characters: one too many.
    std::vector<int> many(23, 1000000000);
    many.push_back(999);
    const int ids[] = {1};
    const struct
    {
        std::function<int()> send;
        int function;
    } cases[] = {
        {[&] { return user->sendAwardTrophy(many.data(), static_cast<int>(many.size())); }, 85},
        {[&] { return user->sendAwardTrophy(ids, 0); }, 85},
        {[&] { return user->sendAwardTrophy(nullptr, 1); }, 85},
        {[&] { return user->sendChangePassword("bob", "old", "new", "neu"); }, 50},
        {[&] { return user->sendGetUserGameList(nullptr, -1, 10); }, 63},
        {[&] { return user->sendPointUserReputation("bob", 3); }, 68},
        {[&] { return user->sendUpdateUserInfo(nullptr, -1, nullptr, nullptr, nullptr, -1, nullptr); }, 82},
        {[&] { return user->sendRegister("bob", "pw", nullptr, "FR", 0, nullptr, "EN", nullptr); }, 11},
    };
    // Each case clears the events first, so exactly one failure event with that case's function
    // number is expected. The count of requests before and after shows that none of the eight
    // reached the service.
    const size_t sent = newRequests().size();
    for (const auto& c : cases)
    {
        observer.events.clear();
        EXPECT_EQ(0, c.send());
        EXPECT_EQ(std::vector<std::string>{"failure " + std::to_string(c.function) + " -100"}, observer.events);
    }
    EXPECT_EQ(sent, newRequests().size());
    // With 2 digits in the last id the list just fits.
    many.back() = 99;
    // With the 2-digit id the list is 255 characters long, which is accepted and sent.
    EXPECT_EQ(1, user->sendAwardTrophy(many.data(), static_cast<int>(many.size())));
    ASSERT_TRUE(pumpIdle(*user));
}

TEST_F(User, InformationReplyIsCutAndNamesStockAvatars)
{
    const std::string longName(300, 'n');
    // The leading n names the user ann. The 300-character user name is kept to 15 characters, and
    // ef|7 reads as email flag 1. a|s7 with as|1:2 becomes s7-1@2. p11 and p13 are read as numbers
    // and p12 as text.
    receive(*user, "f|81|r|s|n|ann|u|42|un|" + longName +
                       "|e|a@b.c|ef|7|c|FR|a|s7|as|1:2|r|12|p9|nine|p10|ten|p11|0|p12|twelve|p13|13|tt|99|");
    EXPECT_STREQ("ann", user->namedUser.c_str());
    EXPECT_EQ(42, user->getUserNumber());
    EXPECT_EQ(std::string(15, 'n'), user->getUserName());
    EXPECT_STREQ("a@b.c", user->getEmail());
    EXPECT_EQ(1, user->getEmailFlag());
    EXPECT_STREQ("FR", user->getCountry());
    EXPECT_STREQ("s7-1@2", user->getAvatarId());
    EXPECT_DOUBLE_EQ(12.0, user->getUserReputation());
    EXPECT_EQ("twelve", user->profile12);
    EXPECT_EQ(0, user->profile11);
    EXPECT_EQ(13, user->profile13);
    EXPECT_EQ(99, user->getTotalTrophy());

    // A reply without a name is about the user and clears the named user.
    receive(*user, "f|81|r|s|u|43|un|bob|");
    EXPECT_EQ("", user->namedUser);
    EXPECT_STREQ("bob", user->getUserName());
    EXPECT_STREQ("", user->getEmail());
}

// The try-out service's user information of its ready-made account reads as that account, up to the
// trophy count at the reply's end.
TEST_F(User, TryOutInformationReplyReadsWhole)
{
    // The reply body is the output of a script in the source tree, run with the arguments 81 and
    // u=42. Only the fields read below are compared.
    receive(*user, "f|81|r|s|" + test_support::commandOutput("python3 '" ANGLECREST_SOURCE_DIR
                                                             "/tests/online/kivra_friends/tryout_reply.py' 81 u=42"));
    EXPECT_EQ(42, user->getUserNumber());
    EXPECT_STREQ("angler", user->getUserName());
    EXPECT_EQ(1, user->getEmailFlag());
    EXPECT_DOUBLE_EQ(4.0, user->getUserReputation());
    EXPECT_EQ(3, user->getTotalTrophy());
}

TEST_F(User, GameListRows)
{
    // Rows read 'pid^name^trophy'. An empty reply still gives one row with an empty name, and a
    // trailing '|' adds an empty third row. A reply starting with n|bob sets the named user and
    // gives two rows, the second with an empty name.
    const struct
    {
        std::string data;
        int rows;
        const char* lastName;
    } cases[] = {
        {"", 1, ""},
        {"a^Game A^3|b^Game B^0", 2, "Game B"},
        {"a^Game A^3|b^Game B^0|", 3, ""},
        {"n|bob|a^Game A^3", 2, ""},
    };
    for (const auto& c : cases)
    {
        receive(*user, "f|63|r|s|" + c.data);
        ASSERT_EQ(c.rows, user->getNumberUserGameList()) << c.data;
        EXPECT_STREQ(c.lastName, user->getUserGameName(c.rows - 1)) << c.data;
    }
    // Row 0 of the last case is the game after n|bob, so its trophy is 3.
    EXPECT_EQ(3, user->getUserGameTrophy(0));
    EXPECT_EQ("bob", user->namedUser);
    // -1 and 2, the row count, both lie outside the rows.
    for (int i : {-1, 2})
    {
        EXPECT_EQ(nullptr, user->getUserGamePID(i));
        EXPECT_EQ(nullptr, user->getUserGameName(i));
        EXPECT_EQ(-1, user->getUserGameTrophy(i));
        EXPECT_EQ(nullptr, user->getUserAvatarId(i));
        EXPECT_EQ(-1, user->getUserAvatarState(i));
    }
}

TEST_F(User, StatePhotoAvatarListAndOtherReplies)
{
    // t|2 sets inGame, and the 'a' record's second and third pieces fill stateText2 and
    // stateValue. Without t, that record is ignored and stateValue goes back to -1.
    receive(*user, "f|64|r|s|t|2|a|Lake^North^5|");
    EXPECT_TRUE(user->inGame);
    EXPECT_EQ("North", user->stateText2);
    EXPECT_EQ(5, user->stateValue);
    receive(*user, "f|64|r|s|x|2|a|Lake^North^5|");
    EXPECT_FALSE(user->inGame);
    EXPECT_EQ("", user->stateText1);
    EXPECT_EQ(-1, user->stateValue);

    // The 'd' and 't' pieces form the user's avatar, s4-2@3.
    receive(*user, "f|70|r|s|d|s4|t|2:3|");
    EXPECT_STREQ("s4-2@3", user->getAvatarId());
    // With a leading n the avatar belongs to the named user, and the user's own avatar stays as it
    // was.
    receive(*user, "f|70|r|s|n|ann|d|s5|t|1:1|");
    EXPECT_STREQ("s5-1@1", user->getOtherUserAvatar());
    EXPECT_STREQ("s4-2@3", user->getAvatarId());

    // Rows read 'id^a:b^state'. The stock id s1 gains -0@1, while c9 stays as it is.
    receive(*user, "f|103|r|s|s1^0:1^1|c9^x^0");
    ASSERT_EQ(2, user->getNumberAvatarList());
    EXPECT_STREQ("s1-0@1", user->getUserAvatarId(0));
    EXPECT_STREQ("c9", user->getUserAvatarId(1));
    EXPECT_EQ(1, user->getUserAvatarState(0));

    // The reputation record reads 'score,bad,good'.
    receive(*user, "f|67|r|s|n|ann|3.5,2,9|");
    EXPECT_DOUBLE_EQ(3.5, user->getUserReputation());
    EXPECT_EQ(2, user->getUserBadReputationCount());
    EXPECT_EQ(9, user->getUserGoodReputationCount());
    receive(*user, "f|90|r|s|i|icon data|s|LONGTEXT|v|8|");
    EXPECT_EQ("icon data", user->gameIcon.copy);
    // The short text keeps 7 of LONGTEXT's 8 characters.
    EXPECT_EQ("LONGTEX", user->gameIcon.shortText);
    EXPECT_EQ(8, user->gameIcon.value);
    receive(*user, "f|53|r|s|c|DE|");
    EXPECT_STREQ("DE", user->getCountry());
    // Everything after the header, '|' included, goes to attention.
    receive(*user, "f|99|r|s|mind|the|gap");
    EXPECT_EQ("mind|the|gap", user->attention);
}

TEST_F(User, FailedRegistrationSuggestsAName)
{
    // The error reply r|e|48 stores the name after u and reports failure 11 48. The later error 47
    // leaves that suggestion unchanged.
    exchange(*user, "f|11|r|e|48|u|bob2|",
             [&] { return user->sendRegister("bob", "pw", "a@b.c", "FR", 0, nullptr, "EN", nullptr); });
    EXPECT_EQ("bob2", user->suggestedName);
    EXPECT_EQ("failure 11 48", observer.events.back());
    receive(*user, "f|11|r|e|47|u|eve|");
    EXPECT_EQ("bob2", user->suggestedName);
}
} // namespace
