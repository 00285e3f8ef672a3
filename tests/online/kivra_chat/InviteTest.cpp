// Inviting a friend into the current room: the friend list first, then the friends screen as a
// chooser; a friend in the chat is invited to the room, any other gets an offline message.
#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "CKivraMessageBox.h"
#include "KivraBase64.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "StringManager.h"

#include "online/kivra_chat/ChatFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace
{

using kivra_chat::Chat;
using kivra_chat::ChatScreenTest;

// Adds one helper to the chat screen fixture that walks the whole invite round trip, so each test
// only sets up the room and checks what was sent.
class InviteTest : public ChatScreenTest
{
protected:
    //! Taps the invite button, hands over the friend list and lets the chooser pick name.
    void invite(const std::string& name)
    {
        // The invite button first asks for the friend list, so the screen waits in SUB_WAIT until
        // the answer comes back. settle() then lets that request go out.
        m_chat->OnMenuItemClicked(Chat::kInviteId);
        EXPECT_EQ(m_chat->GetSubState(), Chat::SUB_WAIT);
        settle();
        // Answers request 61 with an empty body. The friend-list failure test in RoomsTest uses
        // the same id. Only after this answer is the friends screen pushed as the chooser and the
        // chat screen back in SUB_CHAT.
        m_chat->OnRequestSuccess(61, nullptr, 0);
        ASSERT_EQ(root().GetCurState()->State(), KivraState::STATE_FRIENDS) << "the chooser";
        EXPECT_EQ(m_chat->GetSubState(), Chat::SUB_CHAT);
        // The chooser writes the name into the chat screen's buffer and pops itself.
        ASSERT_NE(m_chat->GetInviteName(), nullptr);
        // snprintf writes at most 16 bytes including the terminator, so a name longer than 15
        // characters is cut rather than overrunning the buffer.
        std::snprintf(m_chat->GetInviteName(), 16, "%s", name.c_str());
        // Records how many requests the service holds before the chooser goes, at the point where
        // the chat screen starts acting on the name.
        m_seen = s_service->requests().size();
        // The name must be written before the pop, because the chat screen reads it once it is
        // current again. Update and settle then let it act and send whatever it sends.
        root().PopKivraState(true);
        root().Update();
        settle();
    }
};

TEST_F(InviteTest, AFriendAlreadyInTheRoomGetsNothing)
{
    Chat& chat = openChat({{"ann", 2}});
    // The test only checks that no offline message request goes out for a friend already present
    // in the room.
    chat.OnChatRoomPresence(current().c_str(), "Ann", 1);
    invite("ann");
    EXPECT_EQ(sent(), std::vector<int>{}) << "no offline message";
}

TEST_F(InviteTest, AFriendOutOfTheChatGetsAnOfflineMessageInTheirLanguage)
{
    // A friend entry whose language is "FR". The offline message must be built from that
    // language's strings, not the player's.
    openChat({{"ann", 1, "", "FR"}});
    invite("ann");
    EXPECT_EQ(sent(), std::vector<int>{77});
    const int french = getLangIndexFromServer("FR");
    EXPECT_EQ(sentValues(77, "n"), std::vector<std::string>{"ann"});
    // The message carries the recipient in "n", a fixed "2" in "t", and base64 texts in "l" and
    // "o".
    EXPECT_EQ(sentValues(77, "t"), std::vector<std::string>{"2"});
    char* subject = nullptr;
    char* body = nullptr;
    int length = 0;
    // Strings 166 and 159 in the friend's language are encoded the same way the client encodes
    // them. The test compares the encoded forms, not the plain text.
    const char* title = kivra::GetString(166, french);
    const char* text = kivra::GetString(159, french);
    // base64_encode allocates the output that subject and body point to, which is released with
    // delete[] below. length is overwritten by the second call and not used.
    base64_encode(reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)), subject, length);
    base64_encode(reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)), body, length);
    EXPECT_EQ(sentValues(77, "l"), std::vector<std::string>{subject});
    EXPECT_EQ(sentValues(77, "o"), std::vector<std::string>{body});
    delete[] subject;
    delete[] body;
}

TEST_F(InviteTest, AFullRoomTakesNoMoreInvitations)
{
    Chat& chat = openChat({{"ann", 2}});
    // kMaxParticipants presences fill the room before the invite is tried.
    for (int i = 0; i < Chat::kMaxParticipants; ++i)
        chat.OnChatRoomPresence(current().c_str(), ("p" + std::to_string(i)).c_str(), 1);
    // With the room full, the invite goes straight to a notice with string 192. There is no wait,
    // no friend-list request and no sent message.
    chat.OnMenuItemClicked(Chat::kInviteId);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_NOTICE);
    EXPECT_STREQ(chat.GetMessageBox()->GetText(), kivra::GetString(192, -1));
    settle();
    EXPECT_EQ(sent(), std::vector<int>{});
}

TEST_F(InviteTest, AFriendInTheChatIsInvitedToTheRoom)
{
    // Runs against a real chat server, with "ann" connected as a second client that receives the
    // invitation.
    ASSERT_TRUE(startServer()) << m_server->log();
    auto ann = peer("ann");
    Chat& chat = openChat({{"Ann", 2, "", "DE"}});
    // Waits until the first room is set up on the server; inviting before that would have no room
    // to invite into.
    ASSERT_TRUE(pumpUntil([&] { return chat.GetSubState() == Chat::SUB_CHAT; })) << m_server->log();
    invite("Ann");
    // The callback keeps running client frames while the peer waits, so the invitation is actually
    // sent.
    const std::string invitation = ann->waitFor("<invite", [this] { root().Update(); });
    ASSERT_NE(invitation, "") << m_server->log();
    // The invitation must name the first room, "1-bob".
    EXPECT_NE(invitation.find(roomAddress("1-bob")), std::string::npos) << invitation;
    // The reason is string 159 in the friend's language, the same text the offline message would
    // carry.
    EXPECT_NE(invitation.find("<reason>" + std::string(kivra::GetString(159, getLangIndexFromServer("DE"))) +
                              "</reason>"),
              std::string::npos)
        << invitation;
    // A friend reached in the chat gets no offline message as well.
    EXPECT_EQ(sent(), std::vector<int>{});
}

} // namespace
