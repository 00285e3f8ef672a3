// One-to-one messages and discovery results on a real server.
#include "ChatFixture.h"

#include "Chat/VantorChatDiscoverHandler.h"

#include <gloox/disco.h>

namespace chat_test
{
namespace
{

using ChatSessions = ChatFixture;

// Messages come from two resources, and one arrives as a headline. The test still expects exactly
// one session event, naming the bare address, while all four texts arrive as message events.
TEST_F(ChatSessions, OnePartnerKeepsOneSessionAcrossMessagesAndResources)
{
    auto phone = peer("alice", "phone");
    auto desk = peer("alice", "desk");
    ASSERT_TRUE(loginBob());
    phone->command("message\tbob@chat.test/VantorChat\tchat\tone");
    ASSERT_TRUE(waitEvent("message alice@chat.test|one"));
    phone->command("message\tbob@chat.test/VantorChat\tchat\ttwo");
    ASSERT_TRUE(waitEvent("message alice@chat.test|two"));
    desk->command("message\tbob@chat.test/VantorChat\theadline\tthree");
    ASSERT_TRUE(waitEvent("message alice@chat.test|three"));
    phone->command("message\tbob@chat.test/VantorChat\tchat\tfour");
    ASSERT_TRUE(waitEvent("message alice@chat.test|four"));
    EXPECT_EQ(observer.starting("session"), std::vector<std::string>{"session alice@chat.test"});
    EXPECT_EQ(observer.starting("message").size(), 4u);
}

// Normal and groupchat messages yield neither a message event nor a session. Only the chat message
// that follows them opens carol's session.
TEST_F(ChatSessions, NormalAndGroupChatMessagesOpenNoSession)
{
    auto carol = peer("carol");
    ASSERT_TRUE(loginBob());
    carol->command("message\tbob@chat.test/VantorChat\tnormal\tplain");
    carol->command("message\tbob@chat.test/VantorChat\tgroupchat\tgroup");
    // A chat message after them shows both have been received by then.
    carol->command("message\tbob@chat.test/VantorChat\tchat\tlast");
    ASSERT_TRUE(waitEvent("message carol@chat.test|last"));
    EXPECT_EQ(observer.starting("message"), std::vector<std::string>{"message carol@chat.test|last"});
    EXPECT_EQ(observer.starting("session"), std::vector<std::string>{"session carol@chat.test"});
}

// Dave's peer is told to answer item queries with three items, the second with an empty name. The
// handler must report them in the order sent, so z comes before a, and the empty name stays empty.
TEST_F(ChatSessions, DiscoveryItemsAreFoundInDocumentOrder)
{
    auto dave = peer("dave");
    dave->command("items\tz@rooms.chat.test\tZed\ta@rooms.chat.test\t\tm@rooms.chat.test\tMid");
    ASSERT_TRUE(loginBob());
    kivra::VantorChatDiscoverHandler handler(chat.get());
    // The query goes to dave's full JID with an empty node. The final 0 is the context value that
    // gloox hands back to the handler.
    chat->m_client->disco()->getDiscoItems(gloox::JID("dave@chat.test/peer"), "", &handler, 0);
    // The loop is pumped until three found events exist; if fewer arrive before pumpUntil gives
    // up, the assertion fails.
    ASSERT_TRUE(pumpUntil([&] { return observer.starting("found").size() == 3; }));
    EXPECT_EQ(observer.starting("found"),
              (std::vector<std::string>{"found z@rooms.chat.test|Zed", "found a@rooms.chat.test|",
                                        "found m@rooms.chat.test|Mid"}));
}

} // namespace
} // namespace chat_test
