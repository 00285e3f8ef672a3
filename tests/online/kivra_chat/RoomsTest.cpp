// The chat screen's rooms and pages: naming new rooms, the room limit, closing rooms, the notice of
// a room nobody joins, failures, and the client going away while rooms are open.
#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "CKivraMessageBox.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "KvrFormatText.h"
#include "StringManager.h"

#include <cstdio>

#include "online/kivra_chat/ChatFixture.h"

#include <gtest/gtest.h>

namespace
{

using kivra_chat::Chat;
using kivra_chat::ChatScreenTest;

// Cuts a room address at its '@'. Without an '@', find returns npos and the whole string comes
// back.
std::string shortName(const std::string& address)
{
    return address.substr(0, address.find('@'));
}

TEST_F(ChatScreenTest, NewRoomTakesTheFirstFreeNumber)
{
    struct Case
    {
        std::vector<std::string> open;
        std::string made;
    };
    // Each case lists the open rooms and the name the new room must get. {1-bob, 2-bob} gives
    // 3-bob, and {2-bob} fills the gap with 1-bob. {1-BOB} gives 2-bob, so an open name counts as
    // taken whatever its case.
    for (const Case& c : {Case{{"1-bob", "2-bob"}, "3-bob"}, Case{{"2-bob"}, "1-bob"}, Case{{"1-BOB"}, "2-bob"}})
    {
        SCOPED_TRACE(c.made);
        // The first room comes from openChat and the others are added directly. The new-room click
        // then goes through the screen's own numbering.
        Chat& chat = openChat({}, c.open[0]);
        for (size_t i = 1; i < c.open.size(); ++i)
            chat.AddChatRoom(KivraState::m_gl_chat->CreateChatRoom(c.open[i].c_str(), "bob"));
        chat.OnMenuItemClicked(Chat::kNewRoomId);
        EXPECT_EQ(chat.GetRoomCount(), static_cast<int>(c.open.size()) + 1);
        EXPECT_EQ(shortName(current()), c.made);
        // A new room waits in SUB_WAIT with string 204 as its last message until someone joins or
        // it is configured.
        EXPECT_EQ(chat.GetSubState(), Chat::SUB_WAIT);
        EXPECT_EQ(chat.GetCurInfo()->m_messages.back().text, kivra::GetString(204, -1));
        // Deletes the client, so the next case's openChat starts from an empty screen.
        m_root.reset();
    }
}

TEST_F(ChatScreenTest, ANinthRoomIsRefused)
{
    // openChat leaves one room open; seven more make eight.
    Chat& chat = openChat();
    for (int i = 0; i < 7; ++i)
        chat.OnMenuItemClicked(Chat::kNewRoomId);
    ASSERT_EQ(chat.GetRoomCount(), 8);
    // The ninth request keeps the count at 8 and shows notice 206 instead.
    chat.OnMenuItemClicked(Chat::kNewRoomId);
    EXPECT_EQ(chat.GetRoomCount(), 8);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_NOTICE);
    EXPECT_STREQ(chat.GetMessageBox()->GetText(), kivra::GetString(206, -1));
    // A release at the middle of the 480 by 320 landscape screen dismisses the notice and returns
    // to chatting.
    touch(kivra::EVENT_RELEASE, 240, 160);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_CHAT);
}

TEST_F(ChatScreenTest, ClosingRooms)
{
    Chat& chat = openChat();
    // Two rooms are open, and the second one, the new room, is current.
    chat.OnMenuItemClicked(Chat::kNewRoomId);
    // Closing first asks with string 199, and No leaves both rooms open.
    chat.OnMenuItemClicked(Chat::kCloseRoomId);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_CLOSE_ROOM);
    EXPECT_STREQ(chat.GetMessageBox()->GetText(), kivra::GetString(199, -1));
    chat.OnMenuItemClicked(Chat::kNoId);
    EXPECT_EQ(chat.GetRoomCount(), 2) << "no keeps the room";

    // Closing one of two makes the other current on the chatting page.
    chat.OnMenuItemClicked(Chat::kCloseRoomId);
    // Yes closes the current room, 2-bob. The remaining 1-bob becomes current and its info is the
    // current info.
    chat.OnMenuItemClicked(Chat::kYesId);
    EXPECT_EQ(chat.GetRoomCount(), 1);
    EXPECT_EQ(shortName(current()), "1-bob");
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_CHAT);
    EXPECT_NE(chat.GetInfo(current().c_str()), nullptr);
    EXPECT_EQ(chat.GetCurInfo(), chat.GetInfo(current().c_str()));

    // Closing the only one pops the screen.
    chat.OnMenuItemClicked(Chat::kCloseRoomId);
    // Closing the last room pops the chat screen. The pop only takes effect on the next Update,
    // after which no chat screen is left on the stack.
    chat.OnMenuItemClicked(Chat::kYesId);
    root().Update();
    EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_FRIENDS);
    EXPECT_EQ(chatOnStack(), nullptr);
}

TEST_F(ChatScreenTest, LeavingAsksFirst)
{
    Chat& chat = openChat();
    // Leaving asks first with string 200, and Yes returns to the friends screen on the next frame.
    chat.OnMenuItemClicked(Chat::kLeaveId);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_LEAVE);
    EXPECT_STREQ(chat.GetMessageBox()->GetText(), kivra::GetString(200, -1));
    chat.OnMenuItemClicked(Chat::kYesId);
    root().Update();
    EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_FRIENDS);
}

TEST_F(ChatScreenTest, ARoomNobodyJoinsGetsTheNoticeOnceAfterThirtySeconds)
{
    Chat& chat = openChat();
    const std::string first = current();
    advanceMs(10000);
    chat.OnMenuItemClicked(Chat::kNewRoomId); // current, 20 s younger than the first
    const std::string second = current();
    // Counts how many times string 208, the no-one-joined notice, appears in one room's messages.
    auto notices = [&](const std::string& address)
    {
        int n = 0;
        for (const Chat::MsgRecord& m : chat.GetInfo(address.c_str())->m_messages)
            n += m.text == kivra::GetString(208, -1);
        return n;
    };
    // The first room's wait reaches exactly 30 s here. The notice needs more than 30 s, so 1 ms
    // later it appears.
    advanceMs(20000);
    root().Update();
    EXPECT_EQ(notices(first), 0) << "exactly 30 s is not yet too long";
    advanceMs(1);
    root().Update();
    EXPECT_EQ(notices(first), 1) << "a room that is not current gets it too";
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_WAIT) << "the current room still waits";
    // Later the second room passes 30 s too. Two frames run before its notice and the return to
    // SUB_CHAT are checked.
    advanceMs(10000);
    root().Update();
    root().Update();
    EXPECT_EQ(notices(second), 1);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_CHAT);
    // A further minute adds nothing, because each room gets the notice once.
    advanceMs(60000);
    root().Update();
    EXPECT_EQ(notices(first), 1);
    EXPECT_EQ(notices(second), 1);
}

TEST_F(ChatScreenTest, AJoinOrAConfigurationEndsTheWaitAndAFailedConfigurationShowsTheTimeout)
{
    Chat& chat = openChat();
    const std::string room = current();
    // A successful configuration of the current room ends its wait.
    chat.OnChatRoomConfigResult(room.c_str(), true);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_CHAT);
    chat.OnMenuItemClicked(Chat::kNewRoomId);
    // In the new room, a join ends the wait too, and m_waitStart goes back to -1.
    chat.OnChatRoomPresence(current().c_str(), "ann", 1);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_CHAT);
    EXPECT_EQ(chat.GetCurInfo()->m_waitStart, -1);

    // A failed configuration shows error 41 as a notice, here for the first room while the second
    // is current.
    chat.OnChatRoomConfigResult(room.c_str(), false);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_NOTICE);
    EXPECT_STREQ(chat.GetMessageBox()->GetText(), KivraState::GetErrorString(41));
}

TEST_F(ChatScreenTest, AFailedFriendListShowsItsErrorAndTheScreenStaysUsable)
{
    Chat& chat = openChat();
    // Request 61 failing with error 46 shows that error. Dismissing it returns to chatting.
    chat.OnRequestFailure(61, 46);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_NOTICE);
    EXPECT_STREQ(chat.GetMessageBox()->GetText(), KivraState::GetErrorString(46));
    touch(kivra::EVENT_RELEASE, 240, 160);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_CHAT);
}

TEST_F(ChatScreenTest, DisconnectNoticeGoesToEveryRoom)
{
    Chat& chat = openChat();
    const std::string first = current();
    chat.OnMenuItemClicked(Chat::kNewRoomId);
    // Code 7 is formatted into string 162. Every open room, current or not, must end with that
    // text.
    chat.OnChatDisconnect(7);
    char text[64];
    // The text buffer is bounded by its own size, so a long translation is cut at 63 characters.
    kivra::KvrFormatText(text, sizeof text, kivra::GetString(162, -1), "%d", 7);
    for (const std::string& room : {first, current()})
        EXPECT_EQ(chat.GetInfo(room.c_str())->m_messages.back().text, text) << room;
}

TEST_F(ChatScreenTest, TheClientGoesWhileRoomsAreOpenOverADeadConnection)
{
    // Uses a real server so that the rooms are actually joined before the connection dies.
    ASSERT_TRUE(startServer()) << m_server->log();
    Chat& chat = openChat();
    chat.OnMenuItemClicked(Chat::kNewRoomId);
    ASSERT_TRUE(pumpUntil([&] { return chat.GetSubState() == Chat::SUB_CHAT; })) << m_server->log();
    // The server goes first: the rooms leave over a dead connection while the client is deleted.
    m_server.reset();
    m_root.reset();
    EXPECT_EQ(g_pKivraInstance, nullptr);
}

} // namespace
