// The invitation overlay: the queue shown newest first, refusing (the inviter's client receives a
// decline), accepting into a new or an existing chat screen, the room limit, and game invitations
// that hand the inviter to the game and close the client.
#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "CKivraMessageBox.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "StringManager.h"

#include "online/kivra_chat/ChatFixture.h"

#include <gtest/gtest.h>

namespace
{

using kivra_chat::Chat;
using kivra_chat::ChatScreenTest;
using kivra_chat::Overlay;

// Invitations are raised through the screen on top, the way the chat layer raises them.
class OverlayTest : public ChatScreenTest
{
protected:
    //! The invitation as the chat layer reports it to the screen on top; the overlay it went to,
    //! pushed by the next frame.
    Overlay& invite(const std::string& room, const std::string& from = "ann@chat.test/peer",
                    const std::string& name = "ann")
    {
        root().GetCurState()->OnChatRoomInvitation(room.c_str(), from.c_str(), "come", "", name.c_str());
        // The overlay is pushed only on the next frame.
        root().Update();
        EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_CHAT_INVITATION);
        // The cast relies on the state check just above.
        return *static_cast<Overlay*>(root().GetCurState());
    }
};

//! The kind of invitation, then the queue's count apart from it.
std::string titleOf(int text, int count)
{
    // For example, titleOf(166, 2) is string 166 followed by " (2)".
    return std::string(kivra::GetString(text, -1)) + " (" + std::to_string(count) + ")";
}

TEST_F(OverlayTest, InvitationsShowNewestFirstAndARefusalIsDeclinedToTheInviter)
{
    ASSERT_TRUE(startServer()) << m_server->log();
    auto ann = peer("ann");
    openFriends({{"ann", 2}});
    for (const std::string room : {"party", "fun"})
    {
        const std::string address = roomAddress(room);
        ann->command("raw\t<presence to='" + address + "/ann'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
        // Ann's own presence echo shows that she is in the room before she configures it.
        ASSERT_NE(ann->waitFor("from=\"" + address + "/ann\""), "") << m_server->log();
        // Not anonymous: the invitation names ann's own address, to which the decline goes.
        ann->command("raw\t<iq type='set' to='" + address + "' id='cfg-" + room +
                     "'><query xmlns='http://jabber.org/protocol/muc#owner'>"
                     "<x xmlns='jabber:x:data' type='submit'>"
                     "<field var='FORM_TYPE'><value>http://jabber.org/protocol/muc#roomconfig</value></field>"
                     "<field var='muc#roomconfig_whois'><value>anyone</value></field></x></query></iq>");
        ASSERT_NE(ann->waitFor("id=\"cfg-" + room + "\""), "") << m_server->log();
        ann->command("raw\t<message to='" + address +
                     "'><x xmlns='http://jabber.org/protocol/muc#user'><invite to='bob@" +
                     test_support::ChatTestServer::kDomain + "'><reason>come</reason></invite></x></message>");
        // GetCurrent is the newest invitation's index: 0 after "party" and 1 after "fun".
        const int count = room == "party" ? 0 : 1;
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                Overlay* overlay = root().GetChatInvitationState();
                return overlay && overlay->GetCurrent() == count;
            }))
            << m_server->log();
    }
    // An Update puts the overlay on top of the stack.
    root().Update();
    Overlay& overlay = *root().GetChatInvitationState();
    ASSERT_EQ(root().GetCurState(), &overlay);
    EXPECT_EQ(overlay.Title(), titleOf(166, 2));
    // The last invitation in the queue is the newest one, "fun", and it is the one shown.
    EXPECT_EQ(overlay.GetInvitations().back().room, roomAddress("fun"));
    EXPECT_EQ(overlay.GetInvitations().back().name, "ann");

    // Refusing removes the shown invitation, so the count falls to 1.
    overlay.OnMenuItemClicked(Overlay::kRefuseId);
    EXPECT_EQ(overlay.Title(), titleOf(166, 1));
    // waitFor keeps running the client's Update while it waits for the decline.
    const std::string decline = ann->waitFor("<decline", [this] { root().Update(); });
    ASSERT_NE(decline, "") << m_server->log();
    EXPECT_NE(decline.find(roomAddress("fun")), std::string::npos) << decline;
    // The server writes an empty reason element of its own; the client gives none.
    EXPECT_EQ(decline.find("<reason>"), std::string::npos) << "declined without a reason: " << decline;

    // Accepting the last one with no chat screen opens one on its room.
    overlay.OnMenuItemClicked(Overlay::kAcceptId);
    root().Update();
    Chat* chat = chatOnStack();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(root().GetCurState(), chat);
    // Accepting the remaining invitation, "party", opens a chat screen on that room, and the
    // overlay leaves.
    EXPECT_STREQ(chat->GetRoom()->GetJid(), roomAddress("party").c_str());
    EXPECT_EQ(root().GetChatInvitationState(), nullptr);
}

TEST_F(OverlayTest, AcceptingWithoutAChatScreenLeavesTheOthersOnANewOverlay)
{
    openFriends({});
    invite("a@rooms");
    Overlay& first = invite("b@rooms");
    first.OnMenuItemClicked(Overlay::kAcceptId);
    root().Update();
    ASSERT_EQ(root().GetCurState()->State(), KivraState::STATE_CHAT_INVITATION);
    // The accepted invitation leaves the other one on a new overlay that sits above the new chat
    // screen.
    Overlay& rest = *static_cast<Overlay*>(root().GetCurState());
    EXPECT_NE(&rest, &first);
    ASSERT_EQ(rest.GetInvitations().size(), 1u);
    EXPECT_EQ(rest.GetInvitations()[0].room, "a@rooms");
    ASSERT_NE(chatOnStack(), nullptr);
    EXPECT_STREQ(chatOnStack()->GetRoom()->GetJid(), "b@rooms");

    rest.OnMenuItemClicked(Overlay::kRefuseId);
    root().Update();
    EXPECT_EQ(root().GetCurState(), chatOnStack());
    // Refusing the last invitation leaves the chat screen with only its one room.
    EXPECT_EQ(chatOnStack()->GetRoomCount(), 1);
    root().PopKivraState(true);
    root().Update();
    EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_FRIENDS) << "the emptied overlay went too";
}

TEST_F(OverlayTest, AcceptingWithAChatScreen)
{
    Chat& chat = openChat();
    const std::string first = current();

    // A room already open: the invitation is only dropped.
    invite(first).OnMenuItemClicked(Overlay::kAcceptId);
    root().Update();
    EXPECT_EQ(root().GetCurState(), &chat);
    EXPECT_EQ(chat.GetRoomCount(), 1);

    // Another room becomes a new tab and the current room.
    invite("Other@Rooms").OnMenuItemClicked(Overlay::kAcceptId);
    root().Update();
    EXPECT_EQ(root().GetCurState(), &chat);
    EXPECT_EQ(chat.GetRoomCount(), 2);
    // The room's address is lowercased: "Other@Rooms" becomes "other@rooms".
    EXPECT_EQ(current(), "other@rooms");
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_WAIT);
}

TEST_F(OverlayTest, AFullChatScreenDeclinesWithANotice)
{
    Chat& chat = openChat();
    // Seven new rooms plus the first one make the eight rooms the screen is limited to.
    for (int i = 0; i < 7; ++i)
        chat.OnMenuItemClicked(Chat::kNewRoomId);
    Overlay& overlay = invite("ninth@rooms");
    overlay.OnMenuItemClicked(Overlay::kAcceptId);
    EXPECT_TRUE(overlay.IsNoticeShown());
    // The notice shows string 206, and no room is added.
    EXPECT_STREQ(overlay.GetMessageBox()->GetText(), kivra::GetString(206, -1));
    EXPECT_EQ(chat.GetRoomCount(), 8);
    // A press dismisses the notice, and the overlay goes with it.
    overlay.HandleEvent({1, kivra::EVENT_PRESS, 240, 160});
    root().Update();
    EXPECT_EQ(root().GetCurState(), &chat);
}

TEST_F(OverlayTest, AGameInvitationHandsTheInviterToTheGameAndClosesTheClient)
{
    struct Case
    {
        const char* inviter;
        bool logoutFails;
        const char* started;
    };
    // The inviter is recorded with mode 2 and cut to 15 characters: "Annabelle_Longname" becomes
    // "Annabelle_Longn".
    for (const Case& c : {Case{"ann@host", false, "2 ann"}, Case{"Annabelle_Longname@host", true, "2 Annabelle_Longn"}})
    {
        SCOPED_TRACE(c.inviter);
        s_started.clear();
        openFriends({});
        // A room named like "-gameinv-7@rooms" makes this a game invitation, titled with string
        // 189.
        Overlay& overlay = invite("-gameinv-7@rooms", "ann@chat.test/game", c.inviter);
        EXPECT_EQ(overlay.Title(), titleOf(189, 1));
        const kivra_draw::Picture asked = frameNow();
        settle(); // the inviter's picture
        // The seen count is reset, so only the requests made by accepting are counted.
        m_seen = s_service->requests().size();
        overlay.OnMenuItemClicked(Overlay::kAcceptId);
        EXPECT_NE(frameNow().rgb, asked.rgb) << "the loading animation instead of the panel";
        EXPECT_TRUE(overlay.IsLoggingOut());
        EXPECT_TRUE(overlay.HandleEvent({1, kivra::EVENT_PRESS, 340, 245})) << "taken and ignored";
        settle();
        // Accepting sends only request 17, the logout.
        EXPECT_EQ(sent(), std::vector<int>{17});
        EXPECT_TRUE(s_started.empty()) << "not before the logout ends";
        EXPECT_EQ(chatOnStack(), nullptr) << "game invitations join no room";
        // The game starts whether the logout succeeds or fails.
        if (c.logoutFails)
            overlay.OnRequestFailure(17, 41);
        else
            overlay.OnRequestSuccess(17, nullptr, 0);
        EXPECT_EQ(s_started, std::vector<std::string>{c.started});
        // A nonzero result from Update shows the client is closing.
        EXPECT_NE(root().Update(), 0) << "the client closes";
        // The client is dropped, so the next case opens a fresh one.
        m_root.reset();
    }
}

TEST_F(OverlayTest, TheQueueHoldsFifty)
{
    openFriends({});
    Overlay& overlay = invite("r0@rooms");
    // Each of the 49 further pushes returns 1, which brings the queue to kMaxInvitations.
    for (int i = 1; i < Overlay::kMaxInvitations; ++i)
        EXPECT_EQ(overlay.PushInvitation(("r" + std::to_string(i) + "@rooms").c_str(), "ann", "", "ann@x"), 1);
    // A push into the full queue returns 0 and leaves the queue unchanged.
    EXPECT_EQ(overlay.PushInvitation("r50@rooms", "ann", "", "ann@x"), 0);
    EXPECT_EQ(overlay.GetCurrent(), Overlay::kMaxInvitations - 1);
    EXPECT_EQ(overlay.GetInvitations().back().room, "r49@rooms");
}

} // namespace
