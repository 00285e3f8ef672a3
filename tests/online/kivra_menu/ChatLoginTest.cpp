// The end of the login chain against a real chat server: the chat login opens the menu, and the
// same account logging in elsewhere with the same resource ends the session with its own text.
#include "CKivraMessageBox.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateDisconnect.h"
#include "StringManager.h"
#include "VantorUser.h"

#include "host/NetSettings.h"
#include "online/kivra_login/LoginFixture.h"
#include "support/ChatPeer.h"
#include "support/ChatTestServer.h"

#include <gtest/gtest.h>

namespace
{

class ChatLoginTest : public kivra_login::ClientLoginTest
{
protected:
    void SetUp() override
    {
        ClientLoginTest::SetUp();
        ASSERT_NE(m_server.port(), 0) << "prosody did not start";
        ASSERT_TRUE(m_server.addAccount("bob", "pw1"));
        // The test server speaks without TLS.
        host::NetSettings::setTlsEnabled(false);
    }
    int topId() { return root().GetCurState()->State(); }

    test_support::ChatTestServer m_server;
};

TEST_F(ChatLoginTest, ChatLoginOpensTheMenuAndALoginElsewhereEndsTheSession)
{
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "bob", "pw1", 5));
    open(m_server.config());
    reply(15, "un|7|");
    for (int function : {99, 73, 74, 86})
        reply(function, "");
    // The user information reply names the player, whose name the chat login takes.
    reply(81, "u|7|un|bob|e|x|ef|0|c|FR|a||as||r|3|p9||p10||p11|1|p12||p13|0|tt|5|");
    reply(88, "");
    ASSERT_TRUE(pumpUntil([&] { return topId() == KivraState::STATE_MENU; })) << m_server.log();
    EXPECT_EQ(sent(), (std::vector<int>{15, 99, 73, 74, 86, 81, 88}));
    EXPECT_EQ(login().GetSubState(), KivraStateLogin::ONLINE_LOGIN);
    EXPECT_STREQ(login().GetUserName(), "");

    test_support::ChatPeer elsewhere("bob@" + std::string(test_support::ChatTestServer::kDomain) + "/VantorChat", "pw1",
                                     m_server.port());
    ASSERT_TRUE(pumpUntil([&] { return topId() == KivraState::STATE_DISCONNECT; })) << m_server.log();
    auto* overlay = static_cast<KivraStateDisconnect*>(root().GetCurState());
    EXPECT_STREQ(overlay->GetMessageBox()->GetText(), kivra::GetString(242, -1));
    overlay->HandleEvent({0, kivra::EVENT_RELEASE, 240, 160});
    root().Update();
    EXPECT_EQ(root().GetCurState(), &login());
}

} // namespace
