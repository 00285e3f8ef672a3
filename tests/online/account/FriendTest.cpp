/*
 * Drives kivra::VantorUserFriend through the reply fixture. Each test scripts the fake service's
 * reply and triggers either a send or a bare receive. It then checks the decoded request line, the
 * observer's last event and the per-row getters. Friend rows arrive as '|' records whose fields
 * are split at '^'. The tests pin how those rows are read, cut to their field sizes and bounded by
 * the rows actually present, and how a count-only reply leaves no rows behind.
 */
#include "VantorUserFriend.h"
#include "online/account/ReplyFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace
{
// Each test gets a new component registered with the fixture's observer and given the fixture's
// uid, which is why every request line carries u|u7.
class Friends : public online_test::ReplyTest
{
protected:
    void SetUp() override
    {
        ReplyTest::SetUp();
        friends = std::make_unique<kivra::VantorUserFriend>();
        friends->RegisterObserver(&observer);
        friends->SetUID(kUid);
    }
    std::unique_ptr<kivra::VantorUserFriend> friends;
};

TEST_F(Friends, ListRowsThenCountOnly)
{
    // 'x|2|y|' announces two rows, then each '|' record is one friend. In the first record, 's3'
    // followed by '1:1' becomes the avatar id 's3-1@1'. The second record's empty last field
    // leaves 'a9' as it stands.
    const std::string data = "x|2|y|x^ann^FR^4.5,1,2^10^2^Game^0^FR^s3^1:1|y^bob^DE^0,0,0^0^0^^0^DE^a9^|";
    EXPECT_EQ("f|61|i|1234|u|u7|a|0|c|20|",
              exchange(*friends, "f|61|r|s|" + data, [&] { return friends->sendGetUserFriends(0, 20); }));
    EXPECT_EQ("success 61 " + data, observer.events.back());
    ASSERT_EQ(2, friends->GetFriendsCount());
    EXPECT_STREQ("bob", friends->GetName(1));
    EXPECT_STREQ("FR", friends->GetCountry(0));
    EXPECT_DOUBLE_EQ(4.5, friends->GetReputation(0));
    EXPECT_EQ(10, friends->GetTotalTrophyScore(0));
    EXPECT_EQ(2, friends->GetState(0));
    EXPECT_STREQ("Game", friends->GetCurrentGame(0));
    EXPECT_STREQ("DE", friends->GetCurrentLanguage(1));
    EXPECT_STREQ("s3-1@1", friends->GetAvatarId(0));
    EXPECT_STREQ("a9", friends->GetAvatarId(1));
    // An index past the rows read, or a negative one, gives -1 for numbers and nullptr for
    // strings.
    EXPECT_EQ(-1, friends->GetState(2));
    EXPECT_EQ(nullptr, friends->GetName(-1));

    // The count-only reply (function 73) sets the count to 17 but keeps no row, so even indexes 0
    // and 1, filled a moment ago, now read as absent.
    EXPECT_EQ("f|73|i|1234|u|u7|",
              exchange(*friends, "f|73|r|s|17|", [&] { return friends->sendGetUserFriendsCount(); }));
    EXPECT_EQ(17, friends->GetFriendsCount());
    for (int i : {0, 1, 16, 17})
    {
        EXPECT_EQ(nullptr, friends->GetName(i));
        EXPECT_EQ(nullptr, friends->GetAvatarId(i));
        EXPECT_DOUBLE_EQ(-1.0, friends->GetReputation(i));
        EXPECT_EQ(-1, friends->GetState(i));
        EXPECT_EQ(-1, friends->GetTotalTrophyScore(i));
    }
}

TEST_F(Friends, RowsAreCutAndCountsBounded)
{
    // A row is read up to 511 characters, and each value to its own size.
    receive(*friends, "f|61|r|s|x|1|y|x^" + std::string(300, 'N') + "^FR^1,0,0^0^0^" + std::string(300, 'G') +
                          "^0^LANGUAGE12^a1^|");
    // Both 300-character values come back as 127 characters, while 'LANGUAGE12' comes back empty
    // rather than cut.
    ASSERT_EQ(1, friends->GetFriendsCount());
    EXPECT_EQ(127u, std::string(friends->GetName(0)).size());
    EXPECT_EQ(std::string(127, 'G'), friends->GetCurrentGame(0));
    EXPECT_STREQ("", friends->GetCurrentLanguage(0));

    // A negative announced count gives an empty list.
    receive(*friends, "f|61|r|s|x|-3|y|");
    EXPECT_EQ(0, friends->GetFriendsCount());
    // Counts are kept to the rows the reply holds.
    receive(*friends, "f|61|r|s|x|99999999|y|a^ann|b^bob|");
    // Although 99999999 is announced, both counts follow the two records present.
    EXPECT_EQ(2, friends->GetFriendsCount());
    EXPECT_EQ(2, friends->GetListedCount());
    EXPECT_STREQ("bob", friends->GetName(1));
    EXPECT_EQ(nullptr, friends->GetName(2));
}

// Reply 73 is a count alone: it is shown within the list's bound, and holds no rows for a screen
// to walk, however large the number it announces (21 bytes used to keep a screen busy for minutes).
TEST_F(Friends, HostileFriendCountHoldsNoRows)
{
    receive(*friends, "f|61|r|s|x|1|y|a^ann|");
    ASSERT_EQ(1, friends->GetListedCount());
    const struct
    {
        const char* count;
        int shown;
    } cases[] = {{"2147483647", 1024}, {"-2147483648", 0}, {"5", 5}};
    for (const auto& c : cases)
    {
        receive(*friends, std::string("f|73|r|s|") + c.count + "|");
        // A huge count shows as 1024, a negative one as 0 and a small one as given; the listed
        // rows drop to 0 each time.
        EXPECT_EQ(c.shown, friends->GetFriendsCount()) << c.count;
        EXPECT_EQ(0, friends->GetListedCount()) << c.count;
    }
}

TEST_F(Friends, RequestLines)
{
    const struct
    {
        std::function<int()> send;
        const char* line;
    } cases[] = {
        {[&] { return friends->sendAddUserFriend("bob", "hi"); }, "f|59|i|1234|u|u7|n|bob|m|hi|"},
        {[&] { return friends->sendAddUserFriend("bob", nullptr); }, "f|59|i|1234|u|u7|n|bob|"},
        {[&] { return friends->sendDelUserFriend("bob"); }, "f|60|i|1234|u|u7|n|bob|"},
        {[&] { return friends->sendConfirmUserFriend("bob", true); }, "f|62|i|1234|u|u7|n|bob|c|1|"},
    };
    // Every send is answered with the same scripted reply; only the decoded line is compared. A
    // null message leaves out the m field, and true confirms as c|1.
    for (const auto& c : cases)
        EXPECT_EQ(c.line, exchange(*friends, "f|59|r|s|", c.send));
}
} // namespace
