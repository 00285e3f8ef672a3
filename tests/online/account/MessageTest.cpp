/*
 * Tests kivra::VantorMessage through scripted replies. The tests cover message counters looked up
 * by type and index, and the request lines for counts, headers, sent headers and online messages.
 * They also check that bad online messages are refused without a request. Further tests read
 * header lists from received and sent replies in their two field orders, bound announced row
 * counts by the rows present, and check the static UTC-to-local time conversion. List getters
 * answer -1 or nullptr for an index past the rows read.
 */
#include "VantorMessage.h"
#include "online/account/ReplyFixture.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class Messages : public online_test::ReplyTest
{
protected:
    void SetUp() override
    {
        ReplyTest::SetUp();
        messages = std::make_unique<kivra::VantorMessage>();
        messages->RegisterObserver(&observer);
        messages->SetUID(kUid);
    }
    std::unique_ptr<kivra::VantorMessage> messages;
};

TEST_F(Messages, CountersByTypeAndIndex)
{
    // Six '|' records of 'type^c0^c1^c2'. getMsgCount(type, index) finds the record for that type
    // and returns the counter at index. For example, type 4 with index 1 gives 3, and type 32 with
    // index 2 gives 6. An absent type such as 3 or 64, or an index outside 0 to 2, gives -1.
    exchange(*messages, "f|74|r|s|1^5^2^0|2^1^0^0|4^7^3^1|8^0^0^0|16^0^0^0|32^9^8^6|",
             [&] { return messages->SendGetMessageCount(-1, 0); });
    // With type -1 and second argument 0, the request carries neither a t nor an r field.
    EXPECT_EQ("f|74|i|1234|u|u7|", newRequests().back().decoded);
    const struct
    {
        int type, index, expected;
    } cases[] = {{4, 1, 3}, {1, 0, 5}, {32, 2, 6}, {3, 0, -1}, {1, 3, -1}, {1, -1, -1}, {64, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, messages->getMsgCount(c.type, c.index)) << c.type << " " << c.index;
}

TEST_F(Messages, RequestLinesAndRefusals)
{
    // A type goes out as its set bits: 5 is sent as t|1,4 and 33 as t|1,32. SendOnlineMessage
    // writes the type, title and text first and the recipient last.
    const struct
    {
        std::function<int()> send;
        const char* line;
    } cases[] = {
        {[&] { return messages->SendGetMessageCount(5, 1); }, "f|74|i|1234|u|u7|t|1,4|r|1|"},
        {[&] { return messages->SendGetMessageHeader(33, 0, 0, 20); }, "f|75|i|1234|u|u7|t|1,32|r|0|a|0|c|20|"},
        {[&] { return messages->SendGetMySentMessageHeader(-1, 0, 20); }, "f|92|i|1234|u|u7|a|0|c|20|"},
        {[&] { return messages->SendOnlineMessage("ann", 2, "Hi", "Text", 4); },
         "f|77|i|1234|u|u7|t|2|l|Hi|o|Text|n|ann|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, exchange(*messages, "f|0|r|s|", c.send));

    // A type of 1, a last argument of 0 and a null recipient are each refused: the send returns 0,
    // no request goes out, and the observer ends on failure 77 -100.
    const size_t sent = newRequests().size();
    EXPECT_EQ(0, messages->SendOnlineMessage("ann", 1, "Hi", "Text", 4));
    EXPECT_EQ(0, messages->SendOnlineMessage("ann", 2, "Hi", "Text", 0));
    EXPECT_EQ(0, messages->SendOnlineMessage(nullptr, 2, "Hi", "Text", 4));
    EXPECT_EQ(sent, newRequests().size());
    EXPECT_EQ("failure 77 -100", observer.events.back());
}

TEST_F(Messages, HeaderListsAndCurrentPosition)
{
    // There is no body before a read. After it, the reply text is the body, and the position stays
    // -1 with no list loaded.
    EXPECT_EQ(nullptr, messages->getMsgBody());
    exchange(*messages, "f|76|r|s|the body", [&] { return messages->SendReadMessage(12); });
    EXPECT_STREQ("the body", messages->getMsgBody());
    EXPECT_EQ(-1, messages->getCurrentMsgPosition());

    // Received rows read 'id^type^title^sender^z^time^state'. After three rows the current
    // position is 2, the last index. A state of 7 reads as 1, and the 300-character title is cut
    // to 255.
    receive(*messages, "f|75|r|s|x|3|y|10^2^One^ann^z^2009-12-31 23:30:00^0|11^4^Two^bob^z^t^1|12^8^" +
                           std::string(300, 'T') + "^cy^z^t^7|");
    ASSERT_EQ(3, messages->getMsgListCount());
    EXPECT_EQ(2, messages->getCurrentMsgPosition());
    EXPECT_EQ(4, messages->getMsgType(1));
    EXPECT_STREQ("bob", messages->getMsgSender(1));
    EXPECT_EQ(0, messages->getMsgReadState(0));
    EXPECT_EQ(1, messages->getMsgReadState(2));
    EXPECT_EQ(255u, std::string(messages->getMsgTitle(2)).size());
    EXPECT_EQ(nullptr, messages->getMsgTitle(3));
    EXPECT_EQ(-1, messages->getMsgID(3));

    // Sent lists have no type and a different order of pieces.
    receive(*messages, "f|92|r|s|x|1|y|12^Sub^z^ann^2010-01-01 00:00:00^1|");
    ASSERT_EQ(1, messages->getMsgListCount());
    EXPECT_EQ(0, messages->getMsgType(0));
    EXPECT_STREQ("Sub", messages->getMsgTitle(0));
    EXPECT_STREQ("ann", messages->getMsgSender(0));
    EXPECT_EQ(0, messages->getCurrentMsgPosition());
}

TEST_F(Messages, AnnouncedRowCountsAreBounded)
{
    const struct
    {
        const char* count;
        int rows;
    } cases[] = {{"1", 1}, {"-5", 0}, {"2147483647", 1}, {"0", 0}, {"2", 1}};
    for (const auto& c : cases)
    {
        // The reply holds one row, whatever it announces.
        receive(*messages, std::string("f|75|r|s|x|") + c.count + "|y|10^2^One^ann^z^t^0|");
        // 2147483647 and 2 both give 1, while 0 and -5 give 0.
        EXPECT_EQ(c.rows, messages->getMsgListCount()) << c.count;
    }
    // Rows the data lacks are not listed.
    receive(*messages, "f|75|r|s|x|2|y|10^2^One^ann^z^t^0|");
    EXPECT_EQ(nullptr, messages->getMsgTitle(1));
}

// convertTime reads 'YYYY-MM-DD HH:MM:SS' as UTC and renders it in the zone that TZ names. The
// Berlin and New York cases fall on either side of clock changes. In one, a one-second step in UTC
// jumps an hour locally. In the others, two UTC times an hour apart give the same local time.
TEST(MessageTime, UtcBecomesLocalTime)
{
    // Expected values are Python zoneinfo's answers for the same moments.
    const struct
    {
        const char* utc;
        const char* zone;
        const char* local;
    } cases[] = {
        {"2009-12-31 23:30:00", "Etc/GMT-1", "2010-01-01 00:30:00"},
        {"2010-03-28 00:59:59", "Europe/Berlin", "2010-03-28 01:59:59"},
        {"2010-03-28 01:00:00", "Europe/Berlin", "2010-03-28 03:00:00"},
        {"2010-10-31 00:30:00", "Europe/Berlin", "2010-10-31 02:30:00"},
        {"2010-10-31 01:30:00", "Europe/Berlin", "2010-10-31 02:30:00"},
        {"2010-11-07 05:59:59", "America/New_York", "2010-11-07 01:59:59"},
        {"2010-11-07 06:00:00", "America/New_York", "2010-11-07 01:00:00"},
        {"2024-02-29 12:00:00", "Asia/Kolkata", "2024-02-29 17:30:00"},
        {"2000-01-01 00:00:00", "UTC", "2000-01-01 00:00:00"},
    };
    // TZ is saved here and restored at the end, or unset if it was absent, so later tests see the
    // original zone. tzset() after each change makes the C library read it again.
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    for (const auto& c : cases)
    {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_STREQ(c.local, kivra::VantorMessage::convertTime(c.utc)) << c.utc << " " << c.zone;
    }
    // Text that is not a time converts to an empty string.
    EXPECT_STREQ("", kivra::VantorMessage::convertTime("not a time"));
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
} // namespace
