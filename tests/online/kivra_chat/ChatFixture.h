// The chat screen's tests' fixture: player "bob" with a friend list, a chat screen pushed over the
// friends screen on a room the chat layer made, either offline (the room events are handed to the
// screen as the chat layer would) or against the chat test server with slixmpp peers.
#pragma once

#include "NEW_STYLE_Game/KivraStateChat.h"
#include "NEW_STYLE_Game/KivraStateChatInvitation.h"

#include "online/kivra_friends/FriendsFixture.h"
#include "support/ChatPeer.h"
#include "support/ChatTestServer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kivra_chat
{

using Chat = KivraStateChat;
using Overlay = KivraStateChatInvitation;
using kivra_friends::FriendRow;

class ChatScreenTest : public kivra_friends::FriendsScreenTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    //! Starts the chat test server with the accounts bob, ann and carl (password "pw") and opens
    //! the client logged in to it as bob; false when the server did not start.
    bool startServer();
    //! A peer logged in as user.
    std::unique_ptr<test_support::ChatPeer> peer(const std::string& user);
    //! The room's full address on the chat test server.
    static std::string roomAddress(const std::string& shortName);
    //! Opens the client (unless open) as bob with friends and pushes a chat screen on room.
    Chat& openChat(const std::vector<FriendRow>& friends = {}, const std::string& room = "1-bob");
    //! The screen's current room's address.
    std::string current() const;
    void touch(int type, int x, int y) { m_chat->HandleEvent({type == 1, type, x, y}); }
    //! Pixels of the conversation area with exactly this colour.
    int countColour(unsigned argb);
    //! One frame of the client as the view shows it, always at the same animation phase.
    kivra_draw::Picture frameNow();
    //! The RGB bytes of the rectangle from (x0, y0) to (x1, y1), exclusive.
    static std::vector<uint8_t> regionOf(const kivra_draw::Picture& p, int x0, int y0, int x1, int y1);
    //! The chat screen on the root's stack, or null.
    Chat* chatOnStack();

    Chat* m_chat = nullptr;
    std::unique_ptr<test_support::ChatTestServer> m_server;
    static std::vector<std::string> s_started;
};

} // namespace kivra_chat
