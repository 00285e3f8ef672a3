// A chat with a friend from the details page: a friend in the chat (state 2) is invited to the
// player's room on the chat test server and a slixmpp peer receives the invitation; any other
// friend gets an offline message whose subject and body the system's base64 tool decodes.
#include "NEW_STYLE_Game/KivraRecords.h"
#include "StringManager.h"
#include "VantorUser.h"
#include "Chat/VantorChat.h"

#include "host/NetSettings.h"
#include "online/kivra_friends/FriendsFixture.h"
#include "support/ChatPeer.h"
#include "support/ChatTestServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using kivra_friends::Friends;
using kivra_friends::FriendsScreenTest;

// Adds a base64 decoding helper and an owned chat server to the friends fixture; the tests that
// need no live chat never create the server.
class ChatWithFriendTest : public FriendsScreenTest
{
protected:
    //! What the system's base64 tool makes of text.
    std::string decoded(const std::string& text)
    {
        // The text goes through a file and the system's base64 -d, with paths single-quoted for
        // the shell; a failed command is reported by the EXPECT, and the test then compares
        // whatever the output file holds.
        test_support::writeBytes(m_work.path("in.b64"), text);
        EXPECT_EQ(test_support::runCommand("base64 -d '" + m_work.path("in.b64") + "' > '" + m_work.path("out") + "'"),
                  0);
        return test_support::readBytes(m_work.path("out"));
    }
    //! Outlives the client, whose chat room leaves on the way out.
    std::unique_ptr<test_support::ChatTestServer> m_server;
};

TEST_F(ChatWithFriendTest, AFriendInTheChatIsInvitedToThePlayersRoom)
{
    // Kept in the fixture member rather than a local, so the server is still there after the test
    // body ends.
    m_server = std::make_unique<test_support::ChatTestServer>();
    test_support::ChatTestServer& server = *m_server;
    // A port of 0 means the server never came up, so nothing below could connect.
    ASSERT_NE(server.port(), 0) << "prosody did not start";
    ASSERT_TRUE(server.addAccount("bob", "pw1"));
    ASSERT_TRUE(server.addAccount("ann", "pw2"));
    // TLS is switched off before the peer and the client connect to the test server.
    host::NetSettings::setTlsEnabled(false);
    test_support::ChatPeer ann("ann@" + std::string(test_support::ChatTestServer::kDomain) + "/peer", "pw2",
                               server.port());
    ASSERT_TRUE(ann.ready());

    open(server.config());
    KivraState::m_gl_chat->Login("bob", "pw1");
    ASSERT_TRUE(pumpUntil([] { return KivraState::m_gl_chat->IsLoggedIn(); })) << server.log();
    // openDetails(1) picks the second entry, Ann, whose state 2 marks her as in the chat and whose
    // language is DE.
    Friends& screen = openFriends({{"carl", 1}, {"Ann", 2, "", "DE"}});
    openDetails(1);
    screen.OnMenuItemClicked(Friends::kChatId);
    EXPECT_TRUE(screen.IsProcess());
    settle();
    // Only the list request 61 goes out; no offline message is sent to a friend who is in the
    // chat.
    EXPECT_EQ(sent(), std::vector<int>{61}) << "the list is read again first";
    EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_CHAT);
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_DETAILS);

    // The wait keeps pumping root().Update() so the client can send the invitation; an empty
    // string means it never arrived.
    const std::string invitation = ann.waitFor("<invite", [this] { root().Update(); });
    ASSERT_NE(invitation, "") << server.log();
    EXPECT_NE(invitation.find("1-bob@rooms.chat.test"), std::string::npos) << invitation;
    // The reason is string 159 in the friend's language (DE), not the player's.
    const std::string reason = kivra::GetString(159, getLangIndexFromServer("DE"));
    EXPECT_NE(invitation.find("<reason>" + reason + "</reason>"), std::string::npos) << invitation;
    EXPECT_NE(invitation.find("<invitorName>bob</invitorName>"), std::string::npos) << invitation;

    // A disco#info query straight to the room; a result rather than an error shows the room exists
    // on the server.
    ann.command("raw\t<iq type='get' to='1-bob@rooms.chat.test' id='d1'>"
                "<query xmlns='http://jabber.org/protocol/disco#info'/></iq>");
    const std::string room = ann.waitFor("id=\"d1\"", [this] { root().Update(); });
    EXPECT_NE(room.find("type=\"result\""), std::string::npos) << room;
}

TEST_F(ChatWithFriendTest, AFriendOutOfTheChatGetsAnOfflineMessageInTheirLanguage)
{
    Friends& screen = openFriends({{"ann", 1, "", "FR"}});
    openDetails(0);
    screen.OnMenuItemClicked(Friends::kChatId);
    settle();
    // The list is read again (61) before the offline message (77) goes out.
    EXPECT_EQ(sent(), (std::vector<int>{61, 77}));
    EXPECT_TRUE(screen.IsProcess()) << "until the message is sent";
    const int french = getLangIndexFromServer("FR");
    ASSERT_EQ(sentValues(77, "n"), std::vector<std::string>{"ann"});
    EXPECT_EQ(sentValues(77, "t"), std::vector<std::string>{"2"});
    // Fields l and o travel base64-encoded; decoded they must equal strings 166 and 159 in French.
    EXPECT_EQ(decoded(sentValues(77, "l")[0]), kivra::GetString(166, french));
    EXPECT_EQ(decoded(sentValues(77, "o")[0]), kivra::GetString(159, french));
    // Guards the test itself: if French and English matched, a message in the wrong language would
    // pass.
    EXPECT_NE(std::string(kivra::GetString(159, french)), kivra::GetString(159, getLangIndexFromServer("EN")));
    reply(77, "");
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_DETAILS);
}

TEST_F(ChatWithFriendTest, AFriendWhoLeftTheListMeanwhileGetsNoChat)
{
    Friends& screen = openFriends({{"ann", 2}});
    openDetails(0);
    serveFriends({{"carl", 2}});
    screen.OnMenuItemClicked(Friends::kChatId);
    settle();
    EXPECT_EQ(sent(), std::vector<int>{61});
    EXPECT_EQ(screen.GetSubState(), Friends::SUB_NOTICE);
    EXPECT_STREQ(noticeText(), kivra::GetString(210, -1));
    EXPECT_EQ(root().GetCurState(), &screen);
}

} // namespace
