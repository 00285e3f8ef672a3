// The messages screen as the player sees it, against reviewed pictures in
// tests/fixtures/kivra_messages: the received list with unread and read rows, the reading page with
// its underlined link, and the writing page's caret, shown for 15 frames and hidden for the next 15.
// With ANGLECREST_WRITE_PICTURES set, the frames are written there instead, for review.
#include "NEW_STYLE_Game/KivraState.h"

#include "online/kivra_messages/MessagesFixture.h"
#include "online/kivra_pictures/ReviewedPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

using kivra_messages::Messages;
using kivra_messages::MessagesScreenTest;

class PicturesTest : public MessagesScreenTest
{
protected:
    void SetUp() override
    {
        // The lists show the server's times in local time.
        setenv("TZ", "UTC", 1);
        MessagesScreenTest::SetUp();
    }

    void expectPicture(const std::string& name)
    {
        kivra_pictures::drawFreshFrame(root());
        kivra_pictures::expectReviewedPicture(screen(), ANGLECREST_FIXTURES_DIR "/kivra_messages/" + name,
                                              m_work.path(name));
    }
};

TEST_F(PicturesTest, ReceivedListWithUnreadAndReadRows)
{
    openMessages({{1, 2, base64("Tight lines!"), "ann", 0, "2009-05-01 13:45:09"},
                  {2, 2, base64("Pike at dawn"), "carl", 1, "2009-04-28 07:05:00"},
                  {3, 8, "Welcome", "service", 0, "2009-04-20 21:30:59"}});
    expectPicture("received.png");
}

TEST_F(PicturesTest, ReadingPageWithItsLinkUnderlined)
{
    Messages& screen = openMessages({{1, 2, base64("link"), "ann"}});
    serveBody(76, base64("abcd HTTP://xyz more"));
    serveFriends({});
    openMessage(0);
    ASSERT_EQ(screen.GetSubState(), Messages::SUB_READ);
    expectPicture("reading.png");
}

TEST_F(PicturesTest, TheCaretShowsFor15FramesThenHides)
{
    Messages& screen = openMessages({}, "ann");
    std::snprintf(screen.GetBody(), 180, "%s", "Hello");
    const struct
    {
        int frame; //!< the base's frame counter while the page is drawn
        bool caret;
    } cases[] = {{0, true}, {14, true}, {15, false}, {29, false}, {30, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frame);
        // Each frame counts before it draws.
        KivraState::m_frameCount = c.frame - 1;
        expectPicture(c.caret ? "caret_shown.png" : "caret_hidden.png");
        EXPECT_EQ(KivraState::m_frameCount, c.frame);
        EXPECT_STREQ(screen.GetBodyWithCaret(), c.caret ? "Hello|" : "Hello");
    }
}

} // namespace
