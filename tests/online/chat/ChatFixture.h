// Chat tests against a real server: one prosody per test suite with the accounts bob, alice, carol
// and dave, a bundle "oconf.bar" with its domains and the online setting that points at it, and a
// chat layer whose observers record.
#pragma once

#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "Chat/VantorChatRoomList.h"
#include "host/Clock.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "support/ChatPeer.h"
#include "support/ChatTestServer.h"
#include "support/RecordingChatObserver.h"
#include "support/TempFolder.h"

#include <gloox/base64.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace chat_test
{

using test_support::ChatPeer;
using test_support::ChatTestServer;

// Used both to create Bob's account and to log in. Tests search the output and the wire for it.
constexpr const char* kBobPassword = "bob-Secret-7";

//! The password and the forms the plain mechanism would carry it in.
inline std::vector<std::string> passwordForms(const std::string& user, const std::string& password)
{
    // PLAIN carries an empty authorisation id, NUL, user, NUL, password. The third form prefixes
    // "user@domain" as the authorisation id. "mechanism='PLAIN'" shows that the mechanism was
    // chosen at all.
    const std::string plain = std::string(1, '\0') + user + std::string(1, '\0') + password;
    return {password, gloox::Base64::encode64(plain),
            gloox::Base64::encode64(user + "@" + ChatTestServer::kDomain + plain), "mechanism='PLAIN'"};
}

// The Tls parameter makes a suite's server, TLS setting and CA file match. One server per suite
// lives in s_server; each test gets its own bundle, settings and VantorChat.
template <bool Tls> class ChatFixtureT : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_server = new ChatTestServer(Tls);
        // Port 0 means the server did not start. Accounts are skipped, and the assertion in each
        // SetUp fails every test.
        if (s_server->port() == 0)
            return;
        s_server->addAccount("bob", kBobPassword);
        for (const char* user : {"alice", "carol", "dave"})
            s_server->addAccount(user, std::string(user) + "-pw");
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // Checked here because SetUpTestSuite cannot fail a test.
        ASSERT_NE(s_server->port(), 0) << "prosody did not start";
        m_oldBundle = host::Folders::bundle();
        // Written before makeChat, since VantorChat reads the bundle when it is constructed.
        test_support::writeBytes(m_bundle.path("oconf.bar"), s_server->config());
        host::Folders::setBundle(m_bundle.root());
        // The chat layer connects to this setting, not to the bundle's "ChatServer".
        host::NetSettings::setHost(host::NetSettings::kChatServer, s_server->server());
        host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
        host::NetSettings::setTlsEnabled(Tls);
        if (Tls)
            host::NetSettings::setCaFile(s_server->certificates().caFile);
        makeChat();
    }

    void TearDown() override
    {
        // Logs out and destroys the chat first, then restores global state. useMonotonic undoes
        // any virtual clock a test switched to.
        if (chat)
            chat->Logout();
        chat.reset();
        host::NetSettings::reset();
        host::Folders::setBundle(m_oldBundle);
        host::Clock::useMonotonic();
    }

    // One recording observer receives both chat and room events, so a test sees them in a single
    // ordered list.
    void makeChat()
    {
        chat = std::make_unique<kivra::VantorChat>();
        chat->m_observer = &observer;
        chat->m_roomObserver = &observer;
    }

    // Passed to ChatPeer::waitFor. chat is checked on every call because a test may reset it.
    std::function<void()> pump()
    {
        return [this]
        {
            if (chat)
                chat->Update();
        };
    }

    //! Pumps the chat layer until done() or about ms milliseconds of real time passed.
    bool pumpUntil(const std::function<bool()>& done, int ms = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            pump()();
            // Real time, not the chat clock. The short sleep keeps the loop from spinning between
            // updates.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    //! Pumps for ms milliseconds of real time.
    void pumpFor(int ms)
    {
        // Never done, so it always runs until the deadline; the false result is ignored.
        pumpUntil([] { return false; }, ms);
    }

    bool waitEvent(const std::string& event, int ms = 10000)
    {
        return pumpUntil([&] { return observer.has(event); }, ms);
    }

    bool loginBob()
    {
        // "Bob" is capitalised on purpose. Waiting for connected or any disconnect returns early
        // on failure instead of after 10 s.
        chat->Login("Bob", kBobPassword);
        pumpUntil([&] { return observer.has("connected") || !observer.starting("disconnect").empty(); });
        EXPECT_TRUE(observer.has("connected")) << (observer.events.empty() ? "" : observer.events.back());
        return observer.has("connected");
    }

    // The peer logs in straight to the server port as user@domain/resource with "user-pw",
    // matching the accounts made in SetUpTestSuite.
    std::unique_ptr<ChatPeer> peer(const std::string& user, const std::string& resource = "peer")
    {
        auto p = std::make_unique<ChatPeer>(user + "@" + ChatTestServer::kDomain + "/" + resource, user + "-pw",
                                            s_server->port());
        EXPECT_TRUE(p->ready()) << user << " did not log in";
        return p;
    }

    // inline static, so each Tls instance has its own server pointer.
    static inline ChatTestServer* s_server = nullptr;
    test_support::TempFolder m_bundle;
    std::string m_oldBundle;
    test_support::RecordingChatObserver observer;
    std::unique_ptr<kivra::VantorChat> chat;
};

using ChatFixture = ChatFixtureT<false>;
using ChatTlsFixture = ChatFixtureT<true>;

} // namespace chat_test
