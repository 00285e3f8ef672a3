// Logging in to a real server: the address and presence a peer sees, failures and their codes,
// keep-alives on the wire, roster events, logging out from inside a callback, and the password.
#include "ChatFixture.h"

#include "support/CapturedOutput.h"
#include "support/ChatRelay.h"
#include "support/FakeWebService.h"

#include <gloox/rostermanager.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace chat_test
{
namespace
{

using test_support::ChatRelay;

class ChatConnection : public ChatFixture
{
protected:
    //! Points the chat layer at another server setting.
    void useServer(const std::string& server) { chat->SetServer(server.c_str()); }
};

TEST_F(ChatConnection, PeerSeesTheLowerCaseAddressAtPriorityFiveAfterTheBuddyExchange)
{
    auto alice = peer("alice");
    ASSERT_TRUE(loginBob());
    EXPECT_TRUE(chat->IsLoggedIn());

    alice->command("raw\t<presence to='bob@chat.test' type='subscribe'/>");
    ASSERT_TRUE(waitEvent("buddyRequest alice@chat.test|"));
    EXPECT_EQ(chat->AcceptBuddyRequest("alice@chat.test", "Alice", "Friends"), 1);

    // Alice now sees Bob's presence; she authorises Bob's subscription in return (the peer does so
    // by itself), which reaches the observer as a new buddy and then as her presence per group.
    const std::string presence = alice->waitFor("from=\"bob@chat.test/VantorChat\"", pump());
    ASSERT_NE(presence, "");
    EXPECT_NE(presence.find("<priority>5</priority>"), std::string::npos) << presence;
    ASSERT_TRUE(waitEvent("addBuddy alice@chat.test"));
    ASSERT_TRUE(waitEvent("rosterPresence alice@chat.test|Alice|Friends|1"));
    // Presence may come more than once while the subscriptions settle; each call names the one group.
    for (const std::string& event : observer.starting("rosterPresence"))
        EXPECT_EQ(event.rfind("rosterPresence alice@chat.test|Alice|Friends|", 0), 0u) << event;
}

TEST_F(ChatConnection, RosterPresenceComesOncePerGroup)
{
    auto carol = peer("carol");
    auto dave = peer("dave");
    ASSERT_TRUE(loginBob());
    // Subscribe to carol in two groups and to dave in none; the peers authorise by themselves.
    chat->m_client->rosterManager()->subscribe(gloox::JID("carol@chat.test"), "Carol", {"Lake", "River"});
    chat->m_client->rosterManager()->subscribe(gloox::JID("dave@chat.test"), "Dave", {});
    ASSERT_TRUE(waitEvent("rosterPresence carol@chat.test|Carol|River|1"));
    EXPECT_TRUE(observer.has("rosterPresence carol@chat.test|Carol|Lake|1"));

    // A change of presence: away (3 to the observer) in both groups.
    carol->command("raw\t<presence><show>away</show></presence>");
    ASSERT_TRUE(waitEvent("rosterPresence carol@chat.test|Carol|River|3"));
    EXPECT_TRUE(observer.has("rosterPresence carol@chat.test|Carol|Lake|3"));
    dave->command("raw\t<presence><show>dnd</show></presence>");
    pumpFor(500);
    for (const std::string& event : observer.starting("rosterPresence"))
        EXPECT_EQ(event.find("dave"), std::string::npos) << event;
}

TEST_F(ChatConnection, FailuresReachTheObserverWithTheLibraryCode)
{
    // A wrong password: authentication failed (16), after which nothing is received or sent.
    ChatRelay relay(s_server->port());
    useServer("127.0.0.1:" + std::to_string(relay.port()));
    host::Clock::useVirtual(0);
    chat->Login("bob", "not-the-password");
    ASSERT_TRUE(waitEvent("disconnect 16"));
    EXPECT_FALSE(chat->IsLoggedIn());
    // The stream's closing tag may still be on its way through the relay.
    ASSERT_TRUE(pumpUntil([&] { return relay.finished(); }));
    const size_t sent = relay.fromClient().size();
    host::Clock::advanceMicros(400'000'000ull);
    pumpFor(200);
    EXPECT_EQ(relay.fromClient().size(), sent);
    chat->Logout();

    // A closed port: connection refused (9), reported before Login returns; an observer that logs
    // out inside that report is served once the library call has returned.
    observer.events.clear();
    useServer("127.0.0.1:" + std::to_string(test_support::unusedPort()));
    observer.onEvent = [&](const std::string&) { chat->Logout(); };
    EXPECT_EQ(chat->Login("bob", kBobPassword), 1);
    ASSERT_TRUE(waitEvent("disconnect 9"));
    observer.onEvent = nullptr;
    EXPECT_EQ(observer.events, std::vector<std::string>{"disconnect 9"});
    EXPECT_FALSE(chat->IsLoggedIn());
    EXPECT_EQ(chat->m_client, nullptr);

    // The same without the logout; the next Login drops that client instead of leaking it. Without
    // a chat domain there is nothing to connect to: reported as an unknown server (10).
    observer.events.clear();
    chat->Login("bob", kBobPassword);
    ASSERT_TRUE(waitEvent("disconnect 9"));
    EXPECT_EQ(observer.events, std::vector<std::string>{"disconnect 9"});
    EXPECT_NE(chat->m_client, nullptr);
    observer.events.clear();
    chat->SetDomain(nullptr);
    EXPECT_EQ(chat->Login("bob", kBobPassword), 0);
    EXPECT_EQ(observer.events, std::vector<std::string>{"disconnect 10"});
    EXPECT_EQ(chat->m_client, nullptr);

    // A user name that would turn the address into another server's or resource's gets no
    // connection: reported as failed authentication.
    chat->SetDomain(ChatTestServer::kDomain);
    for (const char* user : {"bob@127.0.0.1", "bob/other"})
    {
        observer.events.clear();
        EXPECT_EQ(chat->Login(user, kBobPassword), 0);
        EXPECT_EQ(observer.events, std::vector<std::string>{"disconnect 16"}) << user;
        EXPECT_EQ(chat->m_client, nullptr);
    }
}

// A server that drops connection attempts (its accept queue is full) or one that accepts and then
// says nothing: the login returns at once, the frames keep coming while it waits, and it ends as a
// refused connection after the time-out.
TEST_F(ChatConnection, SilentServerNeverHoldsUpAFrame)
{
    struct Listener
    {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        std::vector<int> fillers;
        int port = 0;
        explicit Listener(int backlog)
        {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, backlog) != 0 ||
                getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
                return;
            port = ntohs(address.sin_port);
        }
        //! Fills the accept queue, so that further attempts are dropped.
        void fill()
        {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(port));
            for (int i = 0; i < 2; ++i)
            {
                fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
                ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ~Listener()
        {
            for (int filler : fillers)
                ::close(filler);
            ::close(fd);
        }
    };
    kivra::VantorChat::SetConnectTimeoutMillis(1500);
    for (const bool dropping : {true, false})
    {
        SCOPED_TRACE(dropping ? "drops attempts" : "accepts, then silent");
        Listener listener(dropping ? 0 : 8);
        ASSERT_NE(listener.port, 0);
        if (dropping)
            listener.fill();
        observer.events.clear();
        useServer("127.0.0.1:" + std::to_string(listener.port));
        EXPECT_EQ(chat->Login("bob", kBobPassword), 1);
        EXPECT_TRUE(chat->IsConnecting());
        int frames = 0;
        pumpUntil(
            [&]
            {
                ++frames;
                return !observer.events.empty();
            });
        EXPECT_EQ(observer.events, std::vector<std::string>{"disconnect 9"});
        EXPECT_GT(frames, 100) << "frames kept coming while the login waited";
        EXPECT_FALSE(chat->IsConnecting());
        chat->Logout();
    }
    kivra::VantorChat::SetConnectTimeoutMillis(0);
}

// Without a network (no online settings) nothing is tried: reported as an unknown server.
TEST_F(ChatConnection, WithoutNetworkNothingIsTried)
{
    host::NetSettings::setReachability(host::NetSettings::Reachability::None);
    EXPECT_EQ(chat->Login("bob", kBobPassword), 0);
    EXPECT_EQ(observer.events, std::vector<std::string>{"disconnect 10"});
}

TEST_F(ChatConnection, KeepAliveIsOneSpaceEvery180SecondsFromTheLogin)
{
    ChatRelay relay(s_server->port());
    useServer("127.0.0.1:" + std::to_string(relay.port()));
    host::Clock::useVirtual(5'000'000);
    ASSERT_TRUE(loginBob());
    pumpFor(300); // let the login's own traffic settle
    std::string before = relay.fromClient();

    auto sentAfter = [&](uint64_t advanceMs)
    {
        host::Clock::advanceMicros(advanceMs * 1000);
        chat->Update();
        pumpFor(200);
        const std::string now = relay.fromClient();
        const std::string added = now.substr(before.size());
        before = now;
        return added;
    };
    EXPECT_EQ(sentAfter(180'000), "");
    EXPECT_EQ(sentAfter(1), " ");
    EXPECT_EQ(sentAfter(179'999), "");
    EXPECT_EQ(sentAfter(1), "");
    EXPECT_EQ(sentAfter(1), " ");
    EXPECT_TRUE(chat->IsLoggedIn());
}

TEST_F(ChatConnection, LogoutInsideACallbackWaitsForTheCallbackToReturn)
{
    // From inside the connection callback: nothing more is reported, nothing crashes.
    observer.onEvent = [&](const std::string& event)
    {
        if (event == "connected")
            chat->Logout();
    };
    chat->Login("bob", kBobPassword);
    ASSERT_TRUE(waitEvent("connected"));
    EXPECT_FALSE(chat->IsLoggedIn());
    EXPECT_EQ(chat->m_client, nullptr);
    pumpFor(200);
    EXPECT_EQ(observer.events, std::vector<std::string>{"connected"});

    // From inside a message callback, then logging in again at once, as after a change of name.
    observer.events.clear();
    observer.onEvent = [&](const std::string& event)
    {
        if (event.rfind("message ", 0) == 0)
        {
            chat->Logout();
            chat->Login("bob", kBobPassword);
        }
    };
    ASSERT_TRUE(loginBob());
    auto alice = peer("alice");
    alice->command("message\tbob@chat.test/VantorChat\tchat\tfirst");
    alice->command("message\tbob@chat.test/VantorChat\tchat\tsecond");
    ASSERT_TRUE(waitEvent("message alice@chat.test|first"));
    observer.onEvent = nullptr;
    ASSERT_TRUE(waitEvent("connected"));
    EXPECT_TRUE(chat->IsLoggedIn());
}

TEST_F(ChatConnection, ThePasswordNeverShowsInTheOutput)
{
    test_support::TempFolder folder;
    const std::string capture = folder.path("output.txt");
    bool loggedIn = false;
    {
        test_support::CapturedOutput output(capture);
        loggedIn = loginBob();
        auto alice = peer("alice");
        alice->command("message\tbob@chat.test/VantorChat\tchat\thello");
        waitEvent("message alice@chat.test|hello");
        std::unique_ptr<kivra::VantorChatRoom> room(chat->CreateChatRoom("pw-room", "bob"));
        waitEvent("config pw-room@rooms.chat.test|1");
        room->SendChatMessage("hi all");
        pumpFor(200);
        room->Leave();
        chat->Logout();
    }
    ASSERT_TRUE(loggedIn);
    const std::string output = test_support::readBytes(capture);
    for (const std::string& form : passwordForms("bob", kBobPassword))
        EXPECT_EQ(output.find(form), std::string::npos) << form;
}

TEST_F(ChatConnection, WithoutTheTlsItExpectsThePasswordStaysOffThePlainWire)
{
    // TLS is required but this server offers none: the session ends as TLS not available (14)
    // before any authentication, so nothing of the password crosses in clear.
    host::NetSettings::setTlsEnabled(true);
    ChatRelay relay(s_server->port());
    useServer("127.0.0.1:" + std::to_string(relay.port()));
    chat->Login("bob", kBobPassword);
    ASSERT_TRUE(pumpUntil([&] { return !observer.starting("disconnect").empty(); }));
    EXPECT_EQ(observer.events, std::vector<std::string>{"disconnect 14"});
    ASSERT_TRUE(pumpUntil([&] { return relay.finished(); }));
    const std::string wire = relay.fromClient();
    EXPECT_EQ(wire.find("<auth"), std::string::npos) << wire;
    for (const std::string& form : passwordForms("bob", kBobPassword))
        EXPECT_EQ(wire.find(form), std::string::npos) << form;
}

} // namespace
} // namespace chat_test
