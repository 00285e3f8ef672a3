// The screens' shared chat layer against a real chat server: the last screen to go logs it out.
#include "Chat/VantorChat.h"

#include "online/kivra_root/RootFixture.h"
#include "host/NetSettings.h"
#include "support/ChatTestServer.h"
#include "support/ReplyWait.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{

using kivra_root::ClientRootTest;

size_t occurrences(const std::string& text, const char* what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

//! The open client with its chat layer logged in to a real server as bob.
class ClientChatTest : public ClientRootTest
{
protected:
    void SetUp() override
    {
        ClientRootTest::SetUp();
        ASSERT_NE(m_server.port(), 0) << "prosody did not start";
        ASSERT_TRUE(m_server.addAccount("bob", kPassword));
        // The test server speaks without TLS.
        host::NetSettings::setTlsEnabled(false);
        test_support::writeBytes(m_folder.path("oconf.bar"), m_server.config());
        host::NetSettings::setHost(host::NetSettings::kChatServer, m_server.server());
        ASSERT_NE(KivraState::m_gl_chat, nullptr);
        KivraState::m_gl_chat->LoadConfig();
        KivraState::m_gl_chat->Login("bob", kPassword);
        ASSERT_TRUE(waitFor([&] { return m_server.log().find("Authenticated as bob@") != std::string::npos; }))
            << m_server.log();
    }
    void TearDown() override
    {
        ClientRootTest::TearDown();
        host::NetSettings::reset();
    }

    //! Runs the client's frames (the top screen pumps the chat layer) until done, for at most the
    //! reply wait limit.
    bool waitFor(const std::function<bool()>& done)
    {
        return test_support::pumpUntilReplied(
            [this]
            {
                if (m_root)
                    m_root->Update();
            },
            done, std::chrono::milliseconds(5));
    }

    static constexpr const char* kPassword = "bob-pw-1";
    test_support::ChatTestServer m_server;
};

TEST_F(ClientChatTest, LastScreenLogsTheChatOut)
{
    const size_t disconnects = occurrences(m_server.log(), "Client disconnected");
    // The login screen is the last: popping it closes the client and takes the chat layer down.
    root().PopKivraState(true);
    EXPECT_EQ(root().Update(), 1);
    EXPECT_EQ(KivraState::m_gl_chat, nullptr);
    m_root.reset();
    EXPECT_TRUE(waitFor([&] { return occurrences(m_server.log(), "Client disconnected") > disconnects; }))
        << m_server.log();
}

} // namespace
