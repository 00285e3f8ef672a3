/*
 * Feeds scripted replies to the leaderboard kit's VantorUser and reads the public fields they
 * fill. The replies cover feed lists, state lines in several layouts, trophy icon pairs, avatar
 * and account records, general conditions, avatar lists and RSS advertisement channels. Every
 * reply goes through receive(), so no request line is compared. The checks cover only where each
 * function's data lands and where it is cut.
 */
#include "VantorLeaderboardUser.h"
#include "online/account/ReplyFixture.h"

#include <memory>
#include <string>

namespace
{
class LeaderboardUser : public online_test::ReplyTest
{
protected:
    void SetUp() override
    {
        ReplyTest::SetUp();
        configureLeaderboardKit();
        user = std::make_unique<VantorUser>();
        user->RegisterObserver(&observer);
        user->SetUID(kUid);
    }
    std::unique_ptr<VantorUser> user;
};

TEST_F(LeaderboardUser, FeedsStateAndTrophyIcon)
{
    // The leading 2 is stored as feedCount, and each later '|' record splits at '^' into one pair.
    receive(*user, "f|111|r|s|2|a^b|c^d");
    ASSERT_EQ(2, user->feedCount);
    ASSERT_EQ(2u, user->feeds.size());
    EXPECT_EQ("a", user->feeds[0].first);
    EXPECT_EQ("d", user->feeds[1].second);
    EXPECT_EQ("success 111 2|a^b|c^d", observer.events.back());
    // A count of 0 is stored; the feeds stay. A huge one is bounded by the feeds the reply holds.
    receive(*user, "f|111|r|s|0|");
    EXPECT_EQ(0, user->feedCount);
    EXPECT_EQ(2u, user->feeds.size());
    // With 2147483647 announced and one record present, feedCount is 1 and the earlier two feeds
    // are replaced by x^y.
    receive(*user, "f|111|r|s|2147483647|x^y");
    EXPECT_EQ(1, user->feedCount);
    EXPECT_EQ(1u, user->feeds.size());
    EXPECT_EQ("x", user->feeds[0].first);

    // Four state layouts. 't' and 'x' give the state and text, and 'a' gives the value, so 'b' in
    // the second case leaves the value at -1. A leading 'n' or 'un' names a user, and the 'un'
    // case gets text and value without a state. An unknown first key 'q' leaves every field at its
    // default.
    const struct
    {
        const char* data;
        int state;
        const char* text;
        int value;
        const char* named;
    } states[] = {
        {"t|2|x|Name|a|7", 2, "Name", 7, ""},
        {"n|ann|t|4|x|Other|b|9", 4, "Other", -1, "ann"},
        {"un|bob|y|z|Third|a|3", -1, "Third", 3, "bob"},
        {"q|2|x|Name|a|7", -1, "", -1, ""},
    };
    for (const auto& c : states)
    {
        // A new user is built for each case, so no field carries over from the previous state
        // reply.
        user = std::make_unique<VantorUser>();
        receive(*user, std::string("f|64|r|s|") + c.data);
        EXPECT_EQ(c.state, user->state) << c.data;
        EXPECT_EQ(c.text, user->stateText) << c.data;
        EXPECT_EQ(c.value, user->stateValue) << c.data;
        EXPECT_EQ(c.named, user->namedUser) << c.data;
    }

    receive(*user, "f|84|r|s|one|x|two|");
    // With the default trophyIconMode, the function-84 reply fills neither icon.
    EXPECT_EQ("", user->trophyIconFirst);
    EXPECT_EQ("", user->trophyIconSecond);
    user->trophyIconMode = 2;
    // In mode 2 the values after each 'k' land in reverse order: 'two' in trophyIconSecond and
    // 'one' in trophyIconFirst.
    receive(*user, "f|84|r|s|k|two|k|one|");
    EXPECT_EQ("one", user->trophyIconFirst);
    EXPECT_EQ("two", user->trophyIconSecond);
}

TEST_F(LeaderboardUser, OwnLayouts)
{
    receive(*user, "f|70|r|s|d|" + std::string(40, 'a') + "|t|s:1|");
    // The 40-character avatar is cut to 31, and the value after 't' goes to ownAvatarExtra.
    EXPECT_EQ(std::string(31, 'a'), user->ownAvatar);
    EXPECT_EQ("s:1", user->ownAvatarExtra);
    // With a leading 'n' and no 'd' piece, otherAvatar stays empty while 't' still fills
    // otherExtra.
    receive(*user, "f|70|r|s|n|ann|x|t|e2|");
    EXPECT_EQ("ann", user->namedUser);
    EXPECT_EQ("", user->otherAvatar);
    EXPECT_EQ("e2", user->otherExtra);

    // The 300-character 'x' value is cut to 255 in accountExtra. The empty p9, p10 and p12 values
    // do not shift the keys after them, so 'tt' still gives 5.
    receive(*user, "f|81|r|s|u|42|un|bob|e|x|ef|0|c|FR|a|s7|as|1:2|r|3|p9||p10||p11|1|p12||p13|0|tt|5|x|" +
                       std::string(300, 'x') + "|");
    EXPECT_EQ("s7", user->avatarId);
    EXPECT_EQ(255u, user->accountExtra.size());
    EXPECT_EQ(5, user->totalTrophies);

    receive(*user, "f|98|r|s|d|first|t|second|");
    EXPECT_EQ("first", user->conditionD);
    EXPECT_EQ("second", user->conditionT);
    receive(*user, "f|101|r|s|n|ann|data^1|");
    EXPECT_EQ("ann", user->namedUser);
    EXPECT_EQ("data^1", user->otherUserData);
    // Each '^' row is one avatar, and the 40-character id of the second is cut to 31.
    receive(*user, "f|103|r|s|s1^0:1^1|" + std::string(40, 'c') + "^x^0");
    ASSERT_EQ(2u, user->avatars.size());
    EXPECT_EQ("s1", user->avatars[0].id);
    EXPECT_EQ(31u, user->avatars[1].id.size());
}

TEST_F(LeaderboardUser, AdvertisementFeedChannels)
{
    // Each channel keeps its title and items. '&amp;' is kept as written, an item may carry only
    // some of title, width and link, and a channel without items gets an empty list.
    receive(*user, "f|88|r|s|<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>"
                   "<item><title>A &amp; B</title><width>320</width></item><item><link>l2</link></item>"
                   "</channel><channel><title>Empty</title></channel></rss>");
    ASSERT_EQ(2u, user->channels.size());
    EXPECT_EQ("News", user->channels[0].title);
    ASSERT_EQ(2u, user->channels[0].items.size());
    EXPECT_EQ("A &amp; B", user->channels[0].items[0].title);
    EXPECT_EQ("320", user->channels[0].items[0].width);
    EXPECT_EQ("l2", user->channels[0].items[1].link);
    EXPECT_TRUE(user->channels[1].items.empty());

    // A broken document still gives the channels read before the fault.
    user->channels.clear();
    receive(*user, "f|88|r|s|<rss><channel><title>Partial</title><item><title>T</title></item>");
    ASSERT_EQ(1u, user->channels.size());
    EXPECT_EQ("Partial", user->channels[0].title);
    EXPECT_EQ("T", user->channels[0].items.at(0).title);
}
} // namespace
