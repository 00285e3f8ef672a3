// The received and sent lists: titles decoded, the offset's limits, the fling that comes to rest
// on a row, and the taps that select and then open a row.
#include "online/kivra_messages/MessagesFixture.h"

#include "CKivraMessageBox.h"
#include "VantorMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using kivra_messages::MessageRow;
using kivra_messages::Messages;
using kivra_messages::MessagesScreenTest;

// Ids run from 100 up, all type 2 from "ann" with an empty title, whose Base64 form is also empty;
// even rows are unread and odd rows are read.
std::vector<MessageRow> rows(int n)
{
    std::vector<MessageRow> list;
    for (int i = 0; i < n; ++i)
        list.push_back({100 + i, 2, "", "ann", i % 2});
    return list;
}

TEST_F(MessagesScreenTest, TitlesOfPlayerMessagesShowDecodedOthersAsReceived)
{
    // Type 2 titles arrive Base64 encoded and are shown decoded, while the type 8 title is shown
    // as received; the two rows left at the default read of 0 count as new.
    Messages& screen = openMessages({{1, 2, base64("Hello there"), "ann"},
                                     {2, 8, "Server notice", "system"},
                                     {3, 2, base64("Caf\xC3\xA9 at 5?"), "carl", 1}});
    EXPECT_STREQ(screen.GetTitle(0), "Hello there");
    EXPECT_STREQ(screen.GetTitle(1), "Server notice");
    EXPECT_STREQ(screen.GetTitle(2), "Caf\xC3\xA9 at 5?");
    EXPECT_EQ(screen.GetSelected(), 0);
    EXPECT_EQ(screen.GetNewMsgCount(), 2);

    // The sent list decodes every title.
    serveSent({{7, 0, base64("To Ann"), "ann"}});
    // The sent list's reply was served above because this switch is what fetches it.
    screen.OnMenuItemClicked(Messages::kSentListId);
    settle();
    ASSERT_EQ(screen.GetSubState(), Messages::SUB_SENT);
    EXPECT_STREQ(screen.GetTitle(0), "To Ann");
}

TEST_F(MessagesScreenTest, TheOffsetStaysWithinTheRows)
{
    const struct
    {
        int rows;
        int last;
    } cases[] = {{3, 0}, {4, 0}, {6, 92}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rows);
        // Dropping the root makes openMessages open a fresh client for each case.
        m_root.reset();
        Messages& screen = openMessages(rows(c.rows));
        touch(kivra::EVENT_PRESS, 200, 220);
        // Dragging up from 220 to 51 asks for 169 pixels, more than any case allows; dragging back
        // down to 230 would go below zero and is held at 0.
        touch(kivra::EVENT_HELD, 200, 60);
        touch(kivra::EVENT_HELD, 200, 51);
        EXPECT_EQ(screen.GetScrollOffset(), c.last);
        touch(kivra::EVENT_HELD, 200, 230);
        EXPECT_EQ(screen.GetScrollOffset(), 0);
        touch(kivra::EVENT_RELEASE, 200, 230);
    }
}

TEST_F(MessagesScreenTest, AFlingSlowsDownThenCreepsToARowBoundary)
{
    Messages& screen = openMessages(rows(12));
    screen.SetScrollSpeed(12);
    std::vector<int> steps;
    int before = screen.GetScrollOffset();
    // The speed moves the list 12, then 7, then 2; once it is spent the list creeps one pixel a
    // frame, so 21 plus 25 single steps reach the boundary at 46. The 60-frame cap only stops a
    // list that never settles from looping forever.
    for (int frame = 0; frame < 60 && screen.GetScrollSpeed() != 0; ++frame)
    {
        root().Update();
        steps.push_back(screen.GetScrollOffset() - before);
        before = screen.GetScrollOffset();
    }
    EXPECT_EQ(screen.GetScrollSpeed(), 0);
    EXPECT_EQ(screen.GetScrollOffset(), 46);
    std::vector<int> expected = {12, 7, 2};
    expected.resize(steps.size(), 1);
    EXPECT_EQ(steps, expected);

    // Backwards from the end of the list it creeps down to the row boundary below.
    screen.ChangeOffset(10000);
    // Twelve rows with four shown cap the offset at 8*46=368; the backward fling reaches 347 and
    // then creeps down to 322.
    EXPECT_EQ(screen.GetScrollOffset(), 46 * 8);
    screen.SetScrollSpeed(-12);
    for (int frame = 0; frame < 60 && screen.GetScrollSpeed() != 0; ++frame)
        root().Update();
    EXPECT_EQ(screen.GetScrollOffset(), 46 * 7);
}

TEST_F(MessagesScreenTest, ADragDoesNotOpenTheSelectedRowASecondTapDoes)
{
    Messages& screen = openMessages(rows(3));
    // Press, two small moves and release make a 10-pixel drag over row 0, which opens nothing and
    // sends nothing.
    touch(kivra::EVENT_PRESS, 200, rowY(0) - 10);
    touch(kivra::EVENT_HELD, 200, rowY(0) - 6);
    touch(kivra::EVENT_HELD, 200, rowY(0));
    EXPECT_FALSE(touch(kivra::EVENT_RELEASE, 200, rowY(0))) << "the drag's release is not taken";
    settle();
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_RECEIVED);
    EXPECT_TRUE(sent().empty());

    // Row 0 is selected on opening, so the first tap on row 1 only selects it; the second opens it
    // with read request 76 carrying id 101.
    tapMessage(1);
    EXPECT_EQ(screen.GetSelected(), 1);
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_RECEIVED);
    tapMessage(1);
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_WAIT);
    settle();
    EXPECT_EQ(sent(), std::vector<int>{76});
    EXPECT_NE(request(76).find("|101|"), std::string::npos) << request(76);

    // On the sent list the read is the sent message's.
    m_root.reset();
    Messages& again = openMessages(rows(0));
    serveSent({{7, 0, base64("a"), "ann"}, {8, 0, base64("b"), "carl"}});
    again.OnMenuItemClicked(Messages::kSentListId);
    settle();
    // Counting restarts here so that the sent list's own fetch is left out of sent().
    m_seen = s_service->requests().size();
    tapMessage(1);
    tapMessage(1);
    settle();
    EXPECT_EQ(sent(), std::vector<int>{93});
    EXPECT_NE(request(93).find("|8|"), std::string::npos) << request(93);
}

TEST_F(MessagesScreenTest, DeletingAsksThenRefreshesTheListItCameFrom)
{
    // Row 1 (id 42) is selected; answering no keeps that selection, so the later yes deletes 42.
    Messages& screen = openMessages({{41, 2, base64("a"), "ann"}, {42, 2, base64("b"), "carl"}});
    tapMessage(1);
    screen.OnMenuItemClicked(Messages::kDeleteId);
    ASSERT_EQ(screen.GetSubState(), Messages::SUB_BOX);
    EXPECT_TRUE(screen.IsConfirm());
    screen.OnMenuItemClicked(CKivraMessageBox::kNoId);
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_RECEIVED);
    settle();
    EXPECT_TRUE(sent().empty());

    screen.OnMenuItemClicked(Messages::kDeleteId);
    screen.OnMenuItemClicked(CKivraMessageBox::kYesId);
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_WAIT);
    settle();
    EXPECT_NE(request(78).find("|42|"), std::string::npos) << request(78);
    // A confirmed delete fetches the received list again (75), so its new contents are served
    // before the reply.
    serveReceived({{41, 2, base64("a"), "ann"}});
    reply(78, "");
    EXPECT_EQ(sent(), (std::vector<int>{78, 75}));
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_RECEIVED);

    // On the sent list the sent message goes, and the sent list comes back.
    serveSent({{51, 0, base64("mine"), "ann"}});
    screen.OnMenuItemClicked(Messages::kSentListId);
    settle();
    m_seen = s_service->requests().size();
    screen.OnMenuItemClicked(Messages::kDeleteId);
    screen.OnMenuItemClicked(CKivraMessageBox::kYesId);
    settle();
    EXPECT_NE(request(94).find("|51|"), std::string::npos) << request(94);
    // The refetched sent list is empty, which leaves no row selected.
    serveSent({});
    reply(94, "");
    EXPECT_EQ(sent(), (std::vector<int>{94, 92}));
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_SENT);
    EXPECT_EQ(screen.GetSelected(), -1);

    // With no row there is nothing to delete.
    screen.OnMenuItemClicked(Messages::kDeleteId);
    EXPECT_EQ(screen.GetSubState(), Messages::SUB_SENT);
}

} // namespace
