// The chat layer's settings (its domains from the bundle, its server from the user's online settings)
// and the room-side bookkeeping that needs no server.
#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "Chat/VantorChatRoomHandler.h"
#include "Chat/VantorChatRoomList.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "support/RecordingChatObserver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using kivra::VantorChat;
using kivra::VantorChatRoom;
using kivra::VantorChatRoomList;

// Fixture for tests that read a config file. Each test gets a fresh temporary bundle folder, so
// "oconf.bar" is read from there. Afterwards the previous bundle is restored and the global online
// settings are reset, so no test's file, server setting or reachability reaches the next one.
class ChatConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the switch so that TearDown can put it back.
        m_old = host::Folders::bundle();
        host::Folders::setBundle(m_bundle.root());
    }
    void TearDown() override
    {
        host::Folders::setBundle(m_old);
        // setHost and setReachability change process-wide settings, so the tests undo them here.
        host::NetSettings::reset();
    }

    // Replaces the bundle's "oconf.bar" with exactly text. Only a VantorChat built afterwards, or
    // a later LoadConfig, sees it.
    void writeConfig(const std::string& text) { test_support::writeBytes(m_bundle.path("oconf.bar"), text); }

    test_support::TempFolder m_bundle;
    std::string m_old;
};

// Makes a possibly null C string comparable and printable with EXPECT_EQ. "(null)" marks an unset
// value in the case tables.
std::string text(const char* s)
{
    return s ? s : "(null)";
}

// ToLower writes into out and returns src. Only the ASCII capitals change, so the bytes of Ä pass
// through untouched. A null source gives null; a null out still returns src.
TEST(ChatToLower, LowersAsciiCapitalsOnlyAndToleratesNull)
{
    char out[32];
    const char* src = "Bob-ÄZ_9@Chat";
    EXPECT_EQ(VantorChat::ToLower(src, out), src);
    EXPECT_STREQ(out, "bob-Äz_9@chat");
    EXPECT_EQ(VantorChat::ToLower(nullptr, out), nullptr);
    EXPECT_EQ(VantorChat::ToLower(src, nullptr), src);
}

// Every file case runs twice, with an empty server setting and with "chat.test:5223". Server()
// follows the setting only, while Domain() and ConferenceDomain() follow the file only.
TEST_F(ChatConfig, DomainsComeFromTheBundleAndTheServerFromTheSettingAlone)
{
    struct Case
    {
        const char* file;
        const char* domain;
        const char* rooms;
    };
    // "ChatDomian:d \r\n" yields "d ", so the carriage return is dropped but the space before it
    // is kept. When a key repeats, the last value wins.
    const Case cases[] = {
        // Leading spaces go, a trailing one stays; further ':' belong to the value.
        {"GGI:12\nChatServer:  host.test \nChatDomian:d \r\nChatRoomDomian: c:1\n", "d ", "c:1"},
        {"ChatDomian:a\nChatDomian:b\n", "b", "(null)"},
        // Reading stops at the first empty line.
        {"ChatRoomDomian:c\n\nChatDomian:late\n", "(null)", "c"},
        // Keys count with their exact spelling.
        {"chatdomian:x\nChatDomain:y\n", "(null)", "(null)"},
    };
    // An empty setting leaves Server() null.
    for (const char* setting : {"", "chat.test:5223"})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.file) + " / setting " + setting);
            host::NetSettings::setHost(host::NetSettings::kChatServer, setting);
            writeConfig(c.file);
            // Built after setHost and writeConfig because the constructor reads both. No
            // LoadConfig call is needed here.
            VantorChat chat;
            // The bundle's "ChatServer" never names the server the password goes to.
            EXPECT_EQ(text(chat.Server()), *setting ? setting : "(null)");
            EXPECT_EQ(text(chat.Domain()), c.domain);
            EXPECT_EQ(text(chat.ConferenceDomain()), c.rooms);
        }
}

// Login returns 0 and reports ConnDnsError once to the observer during the call. It never enters
// the connecting state.
TEST_F(ChatConfig, WithoutAServerSettingALoginFailsAtOnce)
{
    // The bundle names a server and a domain, and there is a network: still nothing to connect to.
    writeConfig("ChatServer:127.0.0.1:5222\nChatDomian:d\n");
    host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
    VantorChat chat;
    test_support::RecordingChatObserver observer;
    // Must be set before Login, since the failure is reported before Login returns.
    chat.m_observer = &observer;
    EXPECT_EQ(chat.Login("bob", "secret"), 0);
    EXPECT_FALSE(chat.IsConnecting());
    ASSERT_EQ(observer.events.size(), 1u);
    EXPECT_EQ(observer.events[0], "disconnect " + std::to_string(gloox::ConnDnsError));
}

// LoadConfig returns 0 when the file is absent and leaves all three values null, even Server()
// although a setting exists. Once the file is there it returns 1, and Server() picks up the
// setting.
TEST_F(ChatConfig, MissingFileLeavesEverythingUnset)
{
    host::NetSettings::setHost(host::NetSettings::kChatServer, "chat.test");
    VantorChat chat;
    EXPECT_EQ(chat.LoadConfig(), 0);
    EXPECT_EQ(chat.Server(), nullptr);
    EXPECT_EQ(chat.Domain(), nullptr);
    EXPECT_EQ(chat.ConferenceDomain(), nullptr);
    writeConfig("ChatDomian:d\n");
    EXPECT_EQ(chat.LoadConfig(), 1);
    EXPECT_STREQ(chat.Domain(), "d");
    EXPECT_STREQ(chat.Server(), "chat.test");
}

// Without a connection, room addresses come from the config alone. CreateChatRoom lowercases the
// name and appends "@" plus the conference domain, so "1-Bob" becomes "1-bob@c".
TEST_F(ChatConfig, RoomsWithoutConnectionNameThemselvesAndSendNothing)
{
    writeConfig("ChatDomian:d\nChatRoomDomian:c\n");
    VantorChat chat;
    std::unique_ptr<VantorChatRoom> room(chat.CreateChatRoom("1-Bob", "bob"));
    EXPECT_STREQ(room->GetJid(), "1-bob@c");
    EXPECT_STREQ(room->GetName(), "1-bob");
    // Names are cut at 63 characters before the domain is added.
    std::unique_ptr<VantorChatRoom> longRoom(chat.CreateChatRoom(std::string(80, 'R').c_str(), "bob"));
    // 80 'R' become 63 'r', then "@c" is added.
    EXPECT_EQ(std::string(longRoom->GetJid()), std::string(63, 'r') + "@c");
    // AcceptRoomInvitation takes a full address and lowercases it. Without an '@' the whole
    // address is also the name, and no domain is appended.
    std::unique_ptr<VantorChatRoom> accepted(chat.AcceptRoomInvitation("NoAt-Room", "bob"));
    EXPECT_STREQ(accepted->GetJid(), "noat-room");
    EXPECT_STREQ(accepted->GetName(), "noat-room");
    // A long room address keeps its domain (it is cut only past 255 characters).
    const std::string address = std::string(100, 'x') + "@rooms.example.test";
    std::unique_ptr<VantorChatRoom> far(chat.AcceptRoomInvitation(address.c_str(), "bob"));
    EXPECT_EQ(far->GetJid(), address);
    // The name is the part before the '@'.
    EXPECT_EQ(far->GetName(), std::string(100, 'x'));
    // Invite and Leave without a login must simply return. SendChatMessage and
    // RejectRoomInvitation still return 1.
    room->Invite("carol", "r", "Bob");
    room->Leave();
    EXPECT_EQ(room->SendChatMessage("hi"), 1);
    EXPECT_EQ(chat.RejectRoomInvitation("r@c", "carol@d", "bob"), 1);
}

// Two numbering schemes come from the same gloox presence types. XA is 5 for the roster but 3,
// like Away, for participants. Unavailable is 6 and 5. Probe, Error and Invalid are 0 in both.
TEST(ChatPresence, LibraryValuesMapToTheObserversNumbers)
{
    using P = gloox::Presence;
    struct Case
    {
        P::PresenceType presence;
        int roster;      // 0 none, 1 available … 6 unavailable
        int participant; // 1–5, 0 not passed on
    };
    const Case cases[] = {{P::Available, 1, 1},   {P::Chat, 2, 2},  {P::Away, 3, 3},  {P::DND, 4, 4},    {P::XA, 5, 3},
                          {P::Unavailable, 6, 5}, {P::Probe, 0, 0}, {P::Error, 0, 0}, {P::Invalid, 0, 0}};
    for (const Case& c : cases)
    {
        // Streaming c.presence prints the enum's number when a check fails.
        EXPECT_EQ(VantorChat::PresenceValue(c.presence), c.roster) << c.presence;
        EXPECT_EQ(kivra::VantorChatRoomHandler::ParticipantState(c.presence), c.participant) << c.presence;
    }
}

// Trace: ann 3 is ignored while she is unlisted, ann 1 adds her, ben 1 adds him, ann 4 updates her
// to 4, and ben 7 leaves him at 1. State 5 later removes ann.
TEST(ChatRoomParticipants, FollowPresenceStates)
{
    VantorChat chat;
    // Built directly on an unconnected chat; no server is involved.
    VantorChatRoom room(&chat, "r@c", "r", "me");
    room.OnParticipantPresence("ann", 3); // away before being listed: not added
    EXPECT_EQ(room.GetParticipantCount(), 0);
    room.OnParticipantPresence("ann", 1);
    room.OnParticipantPresence("ben", 1);
    room.OnParticipantPresence("ann", 4);
    room.OnParticipantPresence("ben", 7); // unknown state: nothing
    ASSERT_EQ(room.GetParticipantCount(), 2);
    EXPECT_STREQ(room.GetParticipant(0)->m_nick, "ann");
    EXPECT_EQ(room.GetParticipant(0)->m_state, 4);
    EXPECT_EQ(room.GetParticipant(1)->m_state, 1);
    // An index past the end or below zero gives null rather than failing.
    EXPECT_EQ(room.GetParticipant(2), nullptr);
    EXPECT_EQ(room.GetParticipant(-1), nullptr);
    // Nick lookup compares the bytes as they are, with no case folding.
    EXPECT_EQ(room.FindParticipant("Ann"), nullptr); // exact bytes
    room.OnParticipantPresence("ann", 1);
    EXPECT_EQ(room.FindParticipant("ann")->m_state, 1);
    room.OnParticipantPresence("ann", 5);
    EXPECT_EQ(room.FindParticipant("ann"), nullptr);
    // ann was already dropped by state 5, so there is nothing to remove.
    EXPECT_FALSE(room.RemoveParticipant("ann"));
    EXPECT_TRUE(room.RemoveParticipant("ben"));
    EXPECT_EQ(room.GetParticipantCount(), 0);
}

// The list is ordered by key, not by insertion order: rooms added as b, a, c are read back as a,
// b, c. Find is case-sensitive.
TEST(ChatRoomList, KeepsKeyOrderAndReturnsTheNextRoomOnRemoval)
{
    VantorChat chat;
    VantorChatRoomList list;
    // The rooms are allocated here and handed to the list, which frees them on Remove, Clear or
    // its destructor.
    auto* b = new VantorChatRoom(&chat, "b@c", "b", "me");
    auto* a = new VantorChatRoom(&chat, "a@c", "a", "me");
    auto* c = new VantorChatRoom(&chat, "c@c", "c", "me");
    list.Add("b@c", b);
    list.Add("a@c", a);
    list.Add("c@c", c);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(0), a);
    EXPECT_EQ(list.Get(2), c);
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Find("b@c"), b);
    EXPECT_EQ(list.Find("B@c"), nullptr);

    // An absent key returns null, and the count stays at 3.
    EXPECT_EQ(list.Remove("zz"), nullptr); // absent: nothing deleted
    EXPECT_EQ(list.Count(), 3);
    // Trace: the order is a, b, c. Removing c, the last, wraps to a. Then a, b remain; removing a
    // returns b. Removing b empties the list and returns null.
    EXPECT_EQ(list.Remove("c@c"), a); // the last one: the first comes next
    EXPECT_EQ(list.Remove("a@c"), b);
    EXPECT_EQ(list.Remove("b@c"), nullptr); // the only one
    EXPECT_EQ(list.Count(), 0);

    list.Add("x", new VantorChatRoom(&chat, "x@c", "x", "me"));
    list.Add("y", new VantorChatRoom(&chat, "y@c", "y", "me"));
    // Clear empties the list and frees the rooms still in it.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Add("z", new VantorChatRoom(&chat, "z@c", "z", "me")); // freed by the destructor
}

} // namespace
