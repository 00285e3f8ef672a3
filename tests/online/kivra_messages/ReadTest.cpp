// Reading: the web link of a body opened through the host's link opener only, friend requests and
// notices answered in the message box, and the reply and add-friend buttons by sender and type.
#include "CKivraMessageBox.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "VantorMessage.h"

#include "online/kivra_messages/MessagesFixture.h"
#include "support/ProcessWatch.h"

#include <gtest/gtest.h>
#include <host/Record.h>

#include <unistd.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using kivra_messages::MessageRow;
using kivra_messages::Messages;
using kivra_messages::MessagesScreenTest;

class ReadTest : public MessagesScreenTest
{
protected:
    //! Opens the only message, a type 2 from "ann" with body, on the reading page.
    Messages& readBody(const std::string& body)
    {
        Messages& screen = openMessages({{1, 2, base64("link"), "ann"}});
        serveBody(76, base64(body));
        serveFriends({});
        openMessage(0);
        EXPECT_EQ(screen.GetSubState(), Messages::SUB_READ);
        return screen;
    }

    //! Taps the middle of the link's first line; the last link the host recorded, or "".
    std::string tapLink(Messages& screen)
    {
        const size_t before = host::Record::entries().size();
        const int* area = screen.GetLinkArea();
        tap(area[1] == area[3] ? (area[0] + area[2]) / 2 : area[0] + 4, area[1] + 5);
        const auto entries = host::Record::entries();
        for (size_t i = entries.size(); i > before; --i)
            if (entries[i - 1].kind == "open-url" || entries[i - 1].kind == "refused-url")
                return entries[i - 1].detail;
        return "";
    }
};

TEST_F(ReadTest, ATapOnTheLinkHandsItToTheHostAsWritten)
{
    Messages& screen = readBody("abcd HTTP://xyz more");
    EXPECT_STREQ(screen.GetReadBody(), "abcd HTTP://xyz more");
    EXPECT_EQ(screen.GetLinkStart(), 5);
    EXPECT_EQ(screen.GetLinkEnd(), 15);
    EXPECT_STREQ(screen.GetLinkText(), "HTTP://xyz");
    const int* area = screen.GetLinkArea();
    EXPECT_EQ(area[1], area[3]) << "one line";
    EXPECT_LT(area[0], area[2]);
    EXPECT_EQ(tapLink(screen), "HTTP://xyz");
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_READ);

    // A press beside the link opens nothing.
    const size_t before = host::Record::entries().size();
    tap(area[2] + 30, area[1] + 5);
    for (size_t i = before; i < host::Record::entries().size(); ++i)
        EXPECT_NE(host::Record::entries()[i].kind, "open-url");
}

TEST_F(ReadTest, ALinkHoldingShellTextIsRecordedVerbatimAndNothingRuns)
{
    const std::string marker = m_work.path("ran");
    const std::string link =
        "http://h/$(touch${IFS}" + marker + ");touch${IFS}" + marker + "`touch${IFS}" + marker + "`";
    Messages& screen = readBody("go " + link + "\nbye");
    EXPECT_EQ(screen.GetLinkText(), link);
    // A shell run for the link, in the background or not, would be a child of this process until
    // it ended: the check waits for every child the tap started.
    test_support::adoptOrphans();
    const std::set<pid_t> before = test_support::childProcesses();
    EXPECT_EQ(tapLink(screen), link);
    ASSERT_TRUE(test_support::waitForChildrenBeyond(before)) << "a process started by the tap still runs";
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "no shell ran the link";
}

TEST_F(ReadTest, FriendRequestsAreAnsweredAndNoticesJustClose)
{
    const struct
    {
        int type;
        int button;
        const char* accept; //!< the answer sent, null for none
    } cases[] = {{4, CKivraMessageBox::kYesId, "1"},
                 {4, CKivraMessageBox::kNoId, "0"},
                 {8, CKivraMessageBox::kYesId, nullptr},
                 {16, CKivraMessageBox::kNoId, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        m_root.reset();
        const std::vector<MessageRow> rows = {{5, c.type, "Hello", "carl"}};
        Messages& screen = openMessages(rows);
        serveBody(76, "carl asks");
        openMessage(0);
        // Requests and notices are read from a fresh list, then shown in the box.
        EXPECT_EQ(sent(), (std::vector<int>{75, 76}));
        ASSERT_EQ(screen.GetSubState(), Messages::SUB_BOX);
        EXPECT_TRUE(screen.IsConfirm());
        EXPECT_STREQ(boxText(), "carl asks");
        m_seen = s_service->requests().size();
        screen.OnMenuItemClicked(c.button);
        settle();
        if (c.accept)
        {
            EXPECT_EQ(screen.GetSubState(), Messages::SUB_WAIT);
            EXPECT_EQ(sentValues(62, "c"), std::vector<std::string>{c.accept});
            EXPECT_EQ(sentValues(62, "n"), std::vector<std::string>{"carl"});
            reply(62, "");
            EXPECT_EQ(sent(), (std::vector<int>{62, 75}));
        }
        else
            EXPECT_TRUE(sent().empty());
        EXPECT_EQ(screen.GetSubState(), Messages::SUB_RECEIVED);
    }
}

TEST_F(ReadTest, ReplyAndAddFriendShowOnlyWhereTheyApply)
{
    Messages& screen = openMessages({{1, 2, base64("a"), "ann"},
                                     {2, 2, base64("b"), "bob"},
                                     {3, 2, base64("c"), "dora"},
                                     {4, 1, "d", "system"},
                                     {5, 32, "e", "system"},
                                     {6, 2, base64("f"), "Ann"}});
    serveFriends({{"ann"}});
    serveBody(76, base64("text"));
    const struct
    {
        int row;
        bool reply;
        bool add;
    } cases[] = {{0, true, false},  {1, true, false},  {2, true, true},
                 {3, false, false}, {4, false, false}, {5, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        openMessage(c.row);
        ASSERT_EQ(screen.GetSubState(), Messages::SUB_READ);
        EXPECT_EQ(screen.GetReadMenu()->GetItemById(Messages::kReplyId)->IsVisible(), c.reply);
        EXPECT_EQ(screen.GetReadMenu()->GetItemById(Messages::kAddFriendId)->IsVisible(), c.add);
        screen.OnMenuItemClicked(KivraState::kBackId);
        settle();
        ASSERT_EQ(screen.GetSubState(), Messages::SUB_RECEIVED);
    }

    // Adding the sender as a friend comes back to the message.
    openMessage(2);
    m_seen = s_service->requests().size();
    screen.OnMenuItemClicked(Messages::kAddFriendId);
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_WAIT);
    reply(59, "");
    EXPECT_EQ(sentValues(59, "n"), std::vector<std::string>{"dora"});
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_READ);
    screen.OnMenuItemClicked(KivraState::kBackId);
    settle();

    // A sent message shows neither; back returns to the sent list.
    serveSent({{9, 0, base64("mine"), "ann"}});
    serveBody(93, base64("sent text"));
    screen.OnMenuItemClicked(Messages::kSentListId);
    settle();
    openMessage(0);
    ASSERT_EQ(screen.GetSubState(), Messages::SUB_READ);
    EXPECT_STREQ(screen.GetReadBody(), "sent text");
    EXPECT_FALSE(screen.GetReadMenu()->GetItemById(Messages::kReplyId)->IsVisible());
    EXPECT_FALSE(screen.GetReadMenu()->GetItemById(Messages::kAddFriendId)->IsVisible());
    screen.OnMenuItemClicked(KivraState::kBackId);
    settle();
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_SENT);
}

} // namespace
