// Rooms on a real server: the instant room, presence and messages in both directions (history and
// private ones included), invitations and declines as the peer receives them, invitations as the
// chat layer receives them, and leaving after a logout.
#include "ChatFixture.h"

#include "support/ChatRelay.h"

namespace chat_test
{
namespace
{

class ChatRooms : public ChatFixture
{
protected:
    //! The peer's received message line that contains text, found while pumping.
    std::string peerSees(ChatPeer& p, const std::string& text) { return p.waitFor(text, pump()); }
};

//! The part of a stanza line between the first open and its matching close of name (outermost).
std::string element(const std::string& line, const std::string& name)
{
    const size_t start = line.find("<" + name);
    const size_t end = line.rfind("</" + name + ">");
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    return line.substr(start, end + name.size() + 3 - start);
}

TEST_F(ChatRooms, NewRoomIsAcceptedAsAnInstantRoomAndCarriesMessagesBothWays)
{
    auto alice = peer("alice");
    // Before Bob comes, Alice makes the room "talk" and leaves a line in its history.
    alice->command(
        "raw\t<presence to='talk@rooms.chat.test/alice'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    ASSERT_NE(alice->waitFor("status code=\"201\""), "");
    alice->command(
        "raw\t<iq type='set' to='talk@rooms.chat.test' id='c1'><query xmlns='http://jabber.org/protocol/muc#owner'>"
        "<x xmlns='jabber:x:data' type='submit'/></query></iq>");
    ASSERT_NE(alice->waitFor("id=\"c1\""), "");
    alice->command("raw\t<message to='talk@rooms.chat.test' type='groupchat'><body>earlier</body></message>");
    ASSERT_NE(alice->waitFor("<body>earlier</body>"), "");

    ASSERT_TRUE(loginBob());
    // A name with capitals makes a new room under its lower-case name, taken as an instant room.
    std::unique_ptr<kivra::VantorChatRoom> mine(chat->CreateChatRoom("1-Bob", "bob"));
    EXPECT_STREQ(mine->GetJid(), "1-bob@rooms.chat.test");
    EXPECT_STREQ(mine->GetName(), "1-bob");
    ASSERT_TRUE(waitEvent("config 1-bob@rooms.chat.test|1"));
    EXPECT_TRUE(observer.has("roomPresence 1-bob@rooms.chat.test|bob|1"));

    // An existing room: its history, its occupants, then live, changed and private traffic.
    std::unique_ptr<kivra::VantorChatRoom> talk(chat->AcceptRoomInvitation("Talk@Rooms.Chat.Test", "bob"));
    EXPECT_STREQ(talk->GetJid(), "talk@rooms.chat.test");
    ASSERT_TRUE(waitEvent("roomMessage talk@rooms.chat.test|alice|earlier"));
    EXPECT_TRUE(observer.has("roomPresence talk@rooms.chat.test|alice|1"));
    alice->command("raw\t<message to='talk@rooms.chat.test' type='groupchat'><body>live</body></message>");
    ASSERT_TRUE(waitEvent("roomMessage talk@rooms.chat.test|alice|live"));
    alice->command("raw\t<presence to='talk@rooms.chat.test/alice'><show>xa</show></presence>");
    ASSERT_TRUE(waitEvent("roomPresence talk@rooms.chat.test|alice|3"));
    alice->command("raw\t<message to='talk@rooms.chat.test/bob' type='chat'><body>psst</body>"
                   "<x xmlns='http://jabber.org/protocol/muc#user'/></message>");
    ASSERT_TRUE(waitEvent("roomMessage talk@rooms.chat.test|alice|psst"));
    EXPECT_TRUE(observer.starting("session").empty());

    EXPECT_EQ(talk->SendChatMessage("hello room"), 1);
    EXPECT_NE(peerSees(*alice, "<body>hello room</body>"), "");
    talk->Leave();
    EXPECT_NE(peerSees(*alice, "type=\"unavailable\""), "");
    mine->Leave();
}

TEST_F(ChatRooms, InvitationsGoOutWithTheInvitorNameAfterTheUserElement)
{
    auto alice = peer("alice");
    ASSERT_TRUE(loginBob());
    // The room's address is Alice's own, so that the invitation reaches her as it was sent.
    kivra::VantorChatRoom room(chat.get(), "alice@chat.test", "alice", "bob");
    struct Case
    {
        const char* reason;
        const char* name;
    };
    const Case cases[] = {{"Come fishing", "Bob"}, {"", "Bob"}, {"Come fishing", ""}, {"", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.reason) + "/" + c.name);
        room.Invite("carol", c.reason, c.name);
        const std::string line = peerSees(*alice, "<invite to=\"carol@chat.test\"");
        ASSERT_NE(line, "");
        const std::string x = element(line, "x");
        EXPECT_NE(x.find("xmlns=\"http://jabber.org/protocol/muc#user\""), std::string::npos) << line;
        EXPECT_EQ(line.find("<continue"), std::string::npos) << line;
        EXPECT_EQ(line.find("<body"), std::string::npos) << line;
        EXPECT_EQ(x.find("<reason>Come fishing</reason>") != std::string::npos, *c.reason != '\0') << line;
        EXPECT_EQ(line.find("<reason") != std::string::npos, *c.reason != '\0') << line;
        const size_t name = line.find("<invitorName>Bob</invitorName>");
        if (*c.name)
        {
            // A direct child of the message, after "x".
            ASSERT_NE(name, std::string::npos) << line;
            EXPECT_GT(name, line.find("</x>")) << line;
            EXPECT_EQ(line.find("</message>"), name + std::string("<invitorName>Bob</invitorName>").size()) << line;
        }
        else
        {
            EXPECT_EQ(line.find("invitorName"), std::string::npos) << line;
        }
    }
}

TEST_F(ChatRooms, DeclineNamesTheInvitersBareAddressWithoutReason)
{
    auto alice = peer("alice");
    ASSERT_TRUE(loginBob());
    EXPECT_EQ(chat->RejectRoomInvitation("Alice@Chat.Test", "Carol@Chat.Test/Phone", "bob"), 1);
    const std::string line = peerSees(*alice, "<decline");
    ASSERT_NE(line, "");
    EXPECT_NE(line.find("to=\"alice@chat.test\""), std::string::npos) << line;
    EXPECT_NE(line.find("<decline to=\"carol@chat.test\""), std::string::npos) << line;
    EXPECT_EQ(line.find("<reason"), std::string::npos) << line;
    EXPECT_EQ(line.find("/bob"), std::string::npos) << line;
}

TEST_F(ChatRooms, ReceivedInvitationsCarryTheDisplayNameWhenThereIsOne)
{
    auto alice = peer("alice");
    ASSERT_TRUE(loginBob());
    struct Case
    {
        const char* extra;
        const char* name;
    };
    const Case cases[] = {{"<invitorName>Carol C</invitorName>", "Carol C"}, {"", ""}, {"<invitorName/>", ""}};
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.extra);
        const std::string reason = "r" + std::to_string(++n);
        alice->command("raw\t<message to='bob@chat.test/VantorChat'><x xmlns='http://jabber.org/protocol/muc#user'>"
                       "<invite from='carol@chat.test/phone'><reason>" +
                       reason +
                       "</reason><continue/></invite>"
                       "<password>pw</password></x>" +
                       c.extra + "<body>join</body></message>");
        ASSERT_TRUE(waitEvent("invitation alice@chat.test/peer|carol@chat.test/phone|" + reason + "|pw|" + c.name))
            << (observer.events.empty() ? "" : observer.events.back());
    }
    // A game invitation is one like any other; none of them opened a one-to-one session.
    alice->command("raw\t<message to='bob@chat.test/VantorChat'><x xmlns='http://jabber.org/protocol/muc#user'>"
                   "<invite from='carol@chat.test/phone'/></x></message>");
    ASSERT_TRUE(waitEvent("invitation alice@chat.test/peer|carol@chat.test/phone|||"));
    EXPECT_TRUE(observer.starting("session").empty());
    EXPECT_TRUE(observer.starting("message").empty());
}

TEST_F(ChatRooms, LeavingAndDeletingAfterLogoutSendNothing)
{
    test_support::ChatRelay relay(s_server->port());
    chat->SetServer(("127.0.0.1:" + std::to_string(relay.port())).c_str());
    ASSERT_TRUE(loginBob());
    kivra::VantorChatRoomList rooms;
    rooms.Add("a", chat->CreateChatRoom("after-a", "bob"));
    rooms.Add("b", chat->CreateChatRoom("after-b", "bob"));
    ASSERT_TRUE(waitEvent("config after-b@rooms.chat.test|1"));
    ASSERT_TRUE(waitEvent("config after-a@rooms.chat.test|1"));
    chat->Logout();
    ASSERT_TRUE(pumpUntil([&] { return relay.finished(); }));
    const size_t sent = relay.fromClient().size();
    rooms.Find("a")->Leave();
    rooms.Find("a")->SendChatMessage("too late");
    rooms.Find("b")->Invite("carol", "r", "Bob");
    rooms.Clear();
    pumpFor(200);
    EXPECT_EQ(relay.fromClient().size(), sent);

    // A room left after a disconnection (client still there) lets go of it the same way.
    observer.events.clear();
    chat->SetServer(s_server->server().c_str());
    ASSERT_TRUE(loginBob());
    std::unique_ptr<kivra::VantorChatRoom> room(chat->CreateChatRoom("after-c", "bob"));
    ASSERT_TRUE(waitEvent("config after-c@rooms.chat.test|1"));
    chat->m_client->disconnect();
    EXPECT_FALSE(chat->IsLoggedIn());
    room->Leave();
    room.reset();
    chat->Logout();
}

} // namespace
} // namespace chat_test
