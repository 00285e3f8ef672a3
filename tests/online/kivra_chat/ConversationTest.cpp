// The conversation: colour prefixes (parsed and drawn), the player's own lines coming back from
// the room, private rooms turning into group rooms, the fling and the colour chooser.
#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "NEW_STYLE_Game/CKivra.h"

#include "online/kivra_chat/ChatFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

namespace
{

using kivra_chat::Chat;
using kivra_chat::ChatScreenTest;

// A line starting with a backslash, a number from 0 to 7 written in at most 15 characters, and a
// second backslash gets that colour, and the prefix is stripped. Any other line gets colour 0 and
// keeps its text whole. For example, "\4\hello" gives 4 and "hello", while "\8\x" stays as it is.
TEST(ChatColourPrefix, LinesAndTheirColours)
{
    struct Case
    {
        const char* line;
        int color;
        const char* text;
    } cases[] = {
        {"\\4\\hello", 4, "hello"},
        {"\\7\\", 7, ""},
        {"\\0\\a\\b", 0, "a\\b"},
        {"hello", 0, "hello"},
        {"\\99\\x", 0, "\\99\\x"},          // beyond the eight colours
        {"\\8\\x", 0, "\\8\\x"},
        {"\\-1\\x", 0, "\\-1\\x"},
        {"\\\\x", 0, "\\\\x"},              // no digits
        {"\\3 hi", 0, "\\3 hi"},            // no closing backslash
        {"\\0000000000000003\\x", 0, "\\0000000000000003\\x"}, // 16 characters: past the field
        {"\\000000000000003\\x", 3, "x"},   // 15 characters fit
        {"", 0, ""},
    };
    for (const Case& c : cases)
    {
        // The colour starts at -1, so each case shows that the parser writes a colour even when
        // there is no prefix.
        int color = -1;
        std::string text;
        Chat::ParseColorPrefix(c.line, color, text);
        EXPECT_EQ(color, c.color) << c.line;
        EXPECT_EQ(text, c.text) << c.line;
    }
}

TEST_F(ChatScreenTest, APeersLinesAreDrawnInTheirColours)
{
    ASSERT_TRUE(startServer()) << m_server->log();
    Chat& chat = openChat({{"ann", 2}});
    // The room must be ready for chatting before a peer joins it.
    ASSERT_TRUE(pumpUntil([&] { return chat.GetSubState() == Chat::SUB_CHAT; })) << m_server->log();
    const std::string room = current();
    auto ann = peer("ann");
    // Ann joins the room under the nick "ann" with a plain MUC presence.
    ann->command("raw\t<presence to='" + room + "/ann'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    ASSERT_TRUE(pumpUntil([&] { return chat.GetRoom()->GetParticipantCount() == 2; })) << m_server->log();
    // The helper waits until the message list grows, so that the next frame counted already
    // contains the line.
    auto say = [&](const std::string& line)
    {
        const size_t before = chat.GetCurInfo()->m_messages.size();
        ann->command("message\t" + room + "\tgroupchat\t" + line);
        ASSERT_TRUE(pumpUntil([&] { return chat.GetCurInfo()->m_messages.size() > before; })) << line;
    };
    const unsigned yellow = Chat::g_chatColor[4];
    const unsigned brown = Chat::g_chatColor[0];
    // The palette entry is pinned, so the colour counted is known; countColour compares only the
    // RGB part.
    EXPECT_EQ(yellow, 0xFF928000u);
    EXPECT_EQ(countColour(yellow), 0);
    say("\\4\\hello");
    EXPECT_EQ(chat.GetCurInfo()->m_messages.back().text, "hello");
    // More than 20 pixels is taken as evidence that the glyphs were drawn in that colour.
    EXPECT_GT(countColour(yellow), 20);

    const int brownBefore = countColour(brown);
    say("hello");
    const int brownAfterPlain = countColour(brown);
    // A line without a prefix is drawn in colour 0.
    EXPECT_GT(brownAfterPlain, brownBefore + 20);
    // An invalid prefix falls back to colour 0 and leaves the line's text unchanged.
    say("\\99\\x");
    EXPECT_GT(countColour(brown), brownAfterPlain);
    EXPECT_EQ(chat.GetCurInfo()->m_messages.back().text, "\\99\\x");
}

TEST_F(ChatScreenTest, ThePlayersLineComesBackFromTheRoomInTheOwnBubble)
{
    ASSERT_TRUE(startServer()) << m_server->log();
    Chat& chat = openChat({{"ann", 2}});
    ASSERT_TRUE(pumpUntil([&] { return chat.GetSubState() == Chat::SUB_CHAT; })) << m_server->log();
    const size_t before = chat.GetCurInfo()->m_messages.size();
    // This opens the colour chooser.
    chat.OnMenuItemClicked(Chat::kColorId);
    // A press and a release on the same point inside swatch 1 choose it; the chosen colour belongs
    // to the next line sent.
    touch(kivra::EVENT_PRESS, 135 + 56 + 5, 132 + 5); // swatch 1
    touch(kivra::EVENT_RELEASE, 135 + 56 + 5, 132 + 5);
    // The input buffer is written directly, within its 128 bytes, as the edit screen would fill
    // it.
    std::snprintf(chat.GetInputText(), 128, "%s", "hi there");
    chat.SwitchState(); // the edit screen returned
    // Sending does not add the line locally; it appears only when the room echoes it back.
    EXPECT_EQ(chat.GetCurInfo()->m_messages.size(), before) << "nothing is added when sending";
    EXPECT_STREQ(chat.GetInputText(), "");
    ASSERT_TRUE(pumpUntil([&] { return chat.GetCurInfo()->m_messages.size() > before; }));
    const Chat::MsgRecord& echo = chat.GetCurInfo()->m_messages.back();
    EXPECT_EQ(echo.sender, "bob");
    EXPECT_EQ(echo.text, "hi there");
    // The chosen swatch comes back as the echoed line's colour.
    EXPECT_EQ(echo.color, 1);

    EXPECT_GT(countColour(Chat::g_chatColor[1]), 20);

    // In a group room a talker's name is drawn beside the line; the player's own line has none,
    // and its bubble is of the own kind.
    auto conversation = [](const kivra_draw::Picture& p) { return regionOf(p, 0, 72, 480, 268); };
    Chat::ChatRoomInfo& info = *chat.GetCurInfo();
    // Only m_private and the sender are changed between the four frames, so any difference in the
    // pictures comes from the name and the bubble kind.
    info.m_private = false;
    const kivra_draw::Picture own = frameNow();
    info.m_private = true;
    const kivra_draw::Picture ownPrivate = frameNow();
    EXPECT_EQ(conversation(own), conversation(ownPrivate)) << "no name beside the own line";
    info.m_messages.back().sender = "ann";
    const kivra_draw::Picture otherPrivate = frameNow();
    info.m_private = false;
    const kivra_draw::Picture other = frameNow();
    EXPECT_NE(conversation(other), conversation(otherPrivate)) << "ann's name is drawn in a group room";
    // The left 80 pixels of the conversation differ between the player's own bubble and another
    // talker's bubble.
    EXPECT_NE(regionOf(own, 0, 72, 80, 268), regionOf(otherPrivate, 0, 72, 80, 268)) << "the bubbles differ";
}

TEST_F(ChatScreenTest, APrivateRoomShowsThePartnerUntilAThirdJoins)
{
    ASSERT_TRUE(startServer()) << m_server->log();
    Chat& chat = openChat({{"ann", 2}});
    ASSERT_TRUE(pumpUntil([&] { return chat.GetSubState() == Chat::SUB_CHAT; })) << m_server->log();
    const std::string room = current();
    auto ann = peer("ann");
    ann->command("raw\t<presence to='" + room + "/ann'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    ASSERT_TRUE(pumpUntil([&] { return chat.GetRoom()->GetParticipantCount() == 2; })) << m_server->log();
    // With only bob and ann present, the room counts as private.
    EXPECT_TRUE(chat.GetCurInfo()->m_private);
    // The partner's picture is fetched by name.
    settle();
    // The request with id 70 names ann.
    EXPECT_NE(request(70).find("ann"), std::string::npos) << request(70);
    // Failing that request with code 41 still leaves a picture for the partner.
    chat.OnRequestFailure(70, 41);
    ASSERT_NE(chat.GetCurInfo()->m_partnerAvatar, nullptr) << "the default picture";
    // The partner's picture and name at the top right.
    auto topRight = [](const kivra_draw::Picture& p) { return regionOf(p, 395, 64, 480, 140); };
    const kivra_draw::Picture withPartner = frameNow();
    ann->command("message\t" + room + "\tgroupchat\t\\2\\hi bob");
    ASSERT_TRUE(pumpUntil([&] { return chat.GetCurInfo()->m_messages.back().sender == "ann"; }));
    EXPECT_TRUE(chat.GetCurInfo()->m_private) << "the partner's own line keeps the room private";

    auto carl = peer("carl");
    carl->command("raw\t<presence to='" + room + "/carl'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    ASSERT_TRUE(pumpUntil([&] { return chat.GetRoom()->GetParticipantCount() == 3; })) << m_server->log();
    // A third participant makes the room a group room.
    EXPECT_FALSE(chat.GetCurInfo()->m_private) << "names return beside the messages";
    EXPECT_NE(topRight(frameNow()), topRight(withPartner));
    carl->command("raw\t<presence to='" + room + "/carl' type='unavailable'/>");
    ASSERT_TRUE(pumpUntil([&] { return chat.GetRoom()->GetParticipantCount() == 2; }));
    EXPECT_FALSE(chat.GetCurInfo()->m_private) << "a room that was a group stays one";
    // Once the room is a group, the partner's picture is dropped, and it does not come back when
    // the room shrinks again.
    EXPECT_EQ(chat.GetCurInfo()->m_partnerAvatar, nullptr);
}

TEST_F(ChatScreenTest, TheNameColumnOffersToAddATalkerWhoIsNoFriend)
{
    Chat& chat = openChat({{"ann", 2}});
    const std::string room = current();
    chat.OnChatRoomPresence(room.c_str(), "bob", 1);
    chat.OnChatRoomPresence(room.c_str(), "ann", 1);
    // The 18-character nickname is longer than the 15 characters that are kept.
    chat.OnChatRoomPresence(room.c_str(), "Verylongnickname16", 1);
    chat.OnChatRoomMessage(room.c_str(), "Verylongnickname16", "hi");
    // Every message except the last is erased, so the long nickname's line is the first row.
    chat.GetCurInfo()->m_messages.erase(chat.GetCurInfo()->m_messages.begin(),
                                        std::prev(chat.GetCurInfo()->m_messages.end()));
    chat.OnChatRoomMessage(room.c_str(), "ann", "hello");
    // Rows: the first message's name at y 70, ann's below it.
    touch(kivra::EVENT_PRESS, 420, 70 - chat.GetScrollOffset());
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_ADD_FRIEND);
    EXPECT_STREQ(chat.GetTalkerName(), "Verylongnicknam") << "cut to 15 characters";
    chat.OnMenuItemClicked(Chat::kYesId);
    settle();
    // Request 59 sends the cut name in its "n" field.
    EXPECT_EQ(sentValues(59, "n"), std::vector<std::string>{"Verylongnicknam"});
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_WAIT);
    // The friend list is read again; the chatting page comes back with it.
    chat.OnRequestSuccess(59, nullptr, 0);
    settle();
    // After 59 succeeds, request 61 reads the friend list again.
    EXPECT_EQ(sent(), (std::vector<int>{59, 61}));
    chat.OnRequestSuccess(61, nullptr, 0);
    EXPECT_EQ(chat.GetSubState(), Chat::SUB_CHAT);
}

TEST_F(ChatScreenTest, AFlingSlowsByFivePixelsAFrame)
{
    Chat& chat = openChat();
    const std::string room = current();
    chat.OnChatRoomConfigResult(room.c_str(), true);
    for (int i = 0; i < 40; ++i)
        chat.OnChatRoomMessage(room.c_str(), "ann", "line");
    // There must be more text than fits in the area, so that the conversation can scroll.
    ASSERT_GT(chat.GetTextHeight(), 200);
    touch(kivra::EVENT_PRESS, 200, 100);
    touch(kivra::EVENT_HELD, 200, 123); // 23 pixels up the conversation
    // The offset starts at the text height; dragging from y 100 to y 123 lowers it by 23.
    ASSERT_EQ(chat.GetScrollOffset(), chat.GetTextHeight() - 23);
    chat.UpdateAnimation();
    // After UpdateAnimation the speed is -23, the drag's last step.
    EXPECT_EQ(chat.GetScrollSpeed(), -23);
    touch(kivra::EVENT_RELEASE, 200, 123);
    std::vector<int> offsets;
    int last = chat.GetScrollOffset();
    for (int i = 0; i < 6; ++i)
    {
        chat.UpdateAnimation();
        offsets.push_back(last - chat.GetScrollOffset());
        last = chat.GetScrollOffset();
    }
    // Each frame removes 5 from the speed before moving: 23 gives 18, 13, 8 and 3, and the next
    // step would be -2, so the motion stops at 0.
    EXPECT_EQ(offsets, (std::vector<int>{18, 13, 8, 3, 0, 0}));
}

TEST_F(ChatScreenTest, TheColourChooserAppliesTheLastSwatchTouched)
{
    Chat& chat = openChat();
    chat.OnChatRoomConfigResult(current().c_str(), true);
    struct Step
    {
        int type, x, y;
    };
    // Each case is a series of touches followed by the colour expected; 0 means the colour stays
    // as it was.
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        int color;
    } cases[] = {
        {"release between swatches", {{1, 140, 140}, {3, 196, 140}, {3, 180, 140}, {2, 180, 140}}, 1},
        {"moved out of the panel", {{1, 140, 140}, {3, 50, 140}, {2, 50, 140}}, 0},
        {"press outside, release outside", {{1, 10, 10}, {2, 10, 10}}, 0},
        {"second row", {{1, 140, 190}, {2, 140, 190}}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        chat.OnMenuItemClicked(Chat::kColorId);
        ASSERT_EQ(chat.GetSubState(), Chat::SUB_COLOR);
        const int before = chat.GetColor();
        for (const Step& s : c.steps)
            touch(s.type, s.x, s.y);
        EXPECT_EQ(chat.GetColor(), c.color == 0 ? before : c.color);
        // Only the case that ends at x 50 leaves the chooser open.
        EXPECT_EQ(chat.GetSubState(), c.steps.back().x == 50 ? Chat::SUB_COLOR : Chat::SUB_CHAT);
        if (chat.GetSubState() == Chat::SUB_COLOR)
        {
            // A press and a release outside the panel close it, so the next case starts from the
            // chatting page.
            touch(1, 10, 10);
            touch(2, 10, 10);
        }
    }
}

} // namespace
