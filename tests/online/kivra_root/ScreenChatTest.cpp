// The screens' shared chat layer against a real chat server: the last screen to go logs it out.
#include "Chat/VantorChat.h"

#include "online/kivra_root/RootFixture.h"
#include "support/ChatTestServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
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

TEST_F(ClientRootTest, LastScreenLogsTheChatOut)
{
    test_support::ChatTestServer server;
    ASSERT_NE(server.port(), 0) << "prosody did not start";
    ASSERT_TRUE(server.addAccount("bob", "bob-pw-1"));
    test_support::writeBytes(m_folder.path("oconf.bar"), server.config());

    const size_t connects = occurrences(server.log(), "Client connected");
    kivra::VantorChat* chat = KivraState::m_gl_chat;
    ASSERT_NE(chat, nullptr);
    chat->LoadConfig();
    chat->Login("bob", "bob-pw-1");
    const auto waitFor = [&](const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end)
        {
            if (m_root)
                m_root->Update(); // the top screen pumps the chat layer
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return chat->IsLoggedIn(); }));
    ASSERT_TRUE(waitFor([&] { return occurrences(server.log(), "Client connected") > connects; }));
    const size_t disconnects = occurrences(server.log(), "Client disconnected");

    // The login screen is the last: popping it closes the client and takes the chat layer down.
    root().PopKivraState(true);
    EXPECT_EQ(root().Update(), 1);
    EXPECT_EQ(KivraState::m_gl_chat, nullptr);
    m_root.reset();
    EXPECT_TRUE(waitFor([&] { return occurrences(server.log(), "Client disconnected") > disconnects; }))
        << server.log();
}

} // namespace
