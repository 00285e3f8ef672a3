// The friends screen's list against the fake web service: the list the friends component holds
// with no request on entry, the local checks of a typed name, friends that cannot be opened, the
// chooser mode, the fling that comes to rest on a row, a frame's drawing of the rows in view, and
// the pictures loaded one at a time.
#include "CGLImage.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "StringManager.h"
#include "VantorWebComponent.h"

#include "online/kivra_friends/FriendsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using kivra_friends::FriendRow;
using kivra_friends::Friends;
using kivra_friends::FriendsScreenTest;

TEST_F(FriendsScreenTest, TypedNamesAreCheckedHereBeforeAnyRequest)
{
    Friends& screen = openFriends({{"ann"}, {"carl"}});
    EXPECT_TRUE(sent().empty()) << "the list the component holds; no request on entry";
    EXPECT_EQ(screen.GetScroll(Friends::LIST_FRIENDS).count, 2);
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {{"BOB", kivra::GetString(175, -1)},
                 {"a-b", KivraState::GetErrorString(67)},
                 {"Ann", KivraState::GetErrorString(1005)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        typeInto(Friends::kAddId, c.name);
        root().Update();
        ASSERT_EQ(screen.GetSubState(), Friends::SUB_NOTICE);
        EXPECT_EQ(noticeText(), c.text);
        release(240, 160);
        EXPECT_EQ(screen.GetSubState(), Friends::SUB_LIST);
    }
    settle();
    EXPECT_TRUE(sent().empty());

    // A new name is asked for, and the list read again shows the list page.
    typeInto(Friends::kAddId, "dora");
    root().Update();
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_WAIT);
    serveFriends({{"ann"}, {"carl"}, {"dora"}});
    reply(59, "");
    EXPECT_EQ(sentValues(59, "n"), std::vector<std::string>{"dora"});
    EXPECT_EQ(sent(), (std::vector<int>{59, 61}));
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_LIST);
    EXPECT_EQ(screen.GetScroll(Friends::LIST_FRIENDS).count, 3);
}

TEST_F(FriendsScreenTest, AFriendInState4IsNeitherOpenedNorChosen)
{
    Friends& screen = openFriends({{"ann", 4}, {"carl", 2}});
    tapRow(0);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_LIST);
    EXPECT_EQ(screen.GetFriendIndex(), -1);
    openDetails(1);
    EXPECT_EQ(screen.GetFriendIndex(), 1);
    screen.OnMenuItemClicked(KivraState::kBackId);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_LIST);

    char chosen[16] = "stale";
    m_root.reset();
    Friends& chooser = openFriends({{"ann", 4}, {"Carl", 2}}, chosen);
    tapRow(0);
    EXPECT_STREQ(chosen, "") << "not chosen";
    tapRow(1);
    root().Update();
    EXPECT_STREQ(chosen, "Carl");
    EXPECT_NE(root().GetCurState(), &chooser);
}

TEST_F(FriendsScreenTest, ChooserBackLeavesTheBufferEmpty)
{
    char chosen[16] = "stale";
    Friends& chooser = openFriends({{"ann"}}, chosen);
    chooser.OnMenuItemClicked(KivraState::kBackId);
    root().Update();
    EXPECT_STREQ(chosen, "");
    EXPECT_EQ(root().GetCurState(), &login());
}

TEST_F(FriendsScreenTest, AFlungListComesToRestOnARowBoundary)
{
    std::vector<FriendRow> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back({"f" + std::to_string(i)});
    Friends& screen = openFriends(rows);
    press(200, 200);
    for (int y = 190; y >= 120; y -= 10)
    {
        hold(200, y);
        root().Update();
    }
    release(200, 120);
    const int flung = screen.GetScroll(Friends::LIST_FRIENDS).m_scrollSpeed;
    EXPECT_GT(flung, 4);
    for (int i = 0; i < 200 && screen.GetScroll(Friends::LIST_FRIENDS).m_scrollSpeed != 0; ++i)
        root().Update();
    const Friends::FriendScroll& s = screen.GetScroll(Friends::LIST_FRIENDS);
    EXPECT_EQ(s.m_scrollSpeed, 0);
    EXPECT_GT(s.m_scrollOffset, 80);
    EXPECT_EQ(s.m_scrollOffset % 50, 0) << s.m_scrollOffset;
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_LIST) << "a moved finger is no tap";

    // Far past the end the offset stops at the last full page.
    for (int i = 0; i < 3; ++i)
    {
        press(200, 250);
        hold(200, 60);
        root().Update();
    }
    release(200, 60);
    for (int i = 0; i < 200 && screen.GetScroll(Friends::LIST_FRIENDS).m_scrollSpeed != 0; ++i)
        root().Update();
    EXPECT_EQ(screen.GetScroll(Friends::LIST_FRIENDS).m_scrollOffset, (12 - 4) * 50);
}

// A frame goes through the rows in view only, however far down a long list is scrolled; going
// through every row above them grows with the scroll.
TEST_F(FriendsScreenTest, AFramesWorkStaysWithTheFriendsInView)
{
    std::vector<FriendRow> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back({"f" + std::to_string(i)});
    Friends& screen = openFriends(rows);
    const struct
    {
        const char* name;
        int offset;
        int work;
    } cases[] = {{"at the top", 0, 4},
                 {"one row down", 50, 4},
                 {"half a row down, two rows cut", 25, 5},
                 {"far down", 30 * 50, 4},
                 {"at the end", (40 - 4) * 50, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        screen.ChangeOffset(c.offset, Friends::LIST_FRIENDS);
        root().Update();
        EXPECT_EQ(screen.GetScroll(Friends::LIST_FRIENDS).m_scrollOffset, c.offset);
        EXPECT_EQ(screen.GetPaintWork(), c.work);
    }
}

TEST_F(FriendsScreenTest, PicturesLoadOneAtATimeAndFailuresFollowTheirRules)
{
    Friends& screen = openFriends({{"ann", 1, "a1"}, {"carl", 1, ""}, {"dora", 1, "d1"}, {"eve", 1, "e1"}});
    settle();
    EXPECT_EQ(screen.GetAvatarIndex(), 0);
    ASSERT_NE(screen.GetAvatar(1), nullptr) << "no avatar id: the empty picture at once";
    EXPECT_TRUE(screen.GetAvatar(1)->IsNull());
    reply(101, "x" + encodedPicture());
    EXPECT_FALSE(test_support::readBytes(m_folder.path("Documents/a1.png")).empty());
    ASSERT_NE(screen.GetAvatar(0), nullptr);
    EXPECT_FALSE(screen.GetAvatar(0)->IsNull());

    // dora's download fails with a server error: the default picture, and eve's starts.
    fail(101, 5);
    ASSERT_NE(screen.GetAvatar(2), nullptr);
    EXPECT_TRUE(screen.GetAvatar(2)->IsNull());
    // The kit's time-out asks for the same picture again. The new request replaces one of the same
    // function, which settling alone cannot tell apart from it: wait until the service has it.
    advanceMs(vantor::kRequestTimeoutMs + 1);
    ASSERT_TRUE(pumpUntil([&] { return sentValues(101, "d").size() == 4; }));
    settle();
    EXPECT_EQ(screen.GetAvatar(3), nullptr);
    EXPECT_EQ(sentValues(101, "d"), (std::vector<std::string>{"a1", "d1", "e1", "e1"}));

    // Opened again, the saved picture needs no download.
    m_root.reset();
    Friends& again = openFriends({{"ann", 1, "a1"}});
    settle();
    EXPECT_TRUE(sent().empty());
    ASSERT_NE(again.GetAvatar(0), nullptr);
    EXPECT_FALSE(again.GetAvatar(0)->IsNull());
}

TEST_F(FriendsScreenTest, AnAvatarIdNamesAFileOnlyThroughTheNameCheck)
{
    Friends& screen = openFriends({{"ann", 1, "..%2Fx"}, {"carl", 1, "a/b"}});
    reply(101, "x" + encodedPicture());
    reply(101, "x" + encodedPicture());
    EXPECT_NE(screen.GetAvatar(1), nullptr) << "shown all the same";
    EXPECT_TRUE(test_support::readBytes(m_folder.path("Documents/a/b.png")).empty());
    EXPECT_TRUE(test_support::readBytes(m_folder.path("Documents/..%2fx.png")).empty());
}

} // namespace
