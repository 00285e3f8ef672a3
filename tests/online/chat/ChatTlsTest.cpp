// TLS streams: a server whose certificate chains to the trusted authority is used (and only then
// does the password go out, inside the stream); another authority's certificate ends the
// connection before authentication.
#include "ChatFixture.h"

#include "support/ChatRelay.h"

namespace chat_test
{
namespace
{

TEST_F(ChatTlsFixture, TrustedCertificateCarriesTheLoginInsideTls)
{
    test_support::ChatRelay relay(s_server->port());
    chat->SetServer(("127.0.0.1:" + std::to_string(relay.port())).c_str());
    ASSERT_TRUE(loginBob());
    EXPECT_NE(s_server->log().find("Authenticated as bob@chat.test"), std::string::npos);
    const std::string wire = relay.fromClient();
    EXPECT_NE(wire.find("<starttls"), std::string::npos);
    for (const std::string& form : passwordForms("bob", kBobPassword))
        EXPECT_EQ(wire.find(form), std::string::npos) << form;
}

TEST_F(ChatTlsFixture, AnotherAuthoritysCertificateEndsTheConnectionBeforeAuthentication)
{
    test_support::TempFolder folder;
    test_support::TestCertificates foreign;
    ASSERT_TRUE(test_support::makeTestCertificates(folder.root(), foreign, ChatTestServer::kDomain));
    host::NetSettings::setCaFile(foreign.caFile);
    const std::string logBefore = s_server->log();
    chat->Login("bob", kBobPassword);
    ASSERT_TRUE(pumpUntil([&] { return !observer.events.empty(); }));
    EXPECT_EQ(observer.events, std::vector<std::string>{"disconnect 13"});
    EXPECT_FALSE(chat->IsLoggedIn());
    EXPECT_EQ(s_server->log().find("Authenticated", logBefore.size()), std::string::npos);
}

TEST_F(ChatTlsFixture, CertificateForAnotherNameEndsTheConnection)
{
    // The trusted authority signed it, but for another name than the chat domain.
    ChatTestServer other(true, "other.test");
    ASSERT_NE(other.port(), 0);
    ASSERT_TRUE(other.addAccount("bob", kBobPassword));
    host::NetSettings::setCaFile(other.certificates().caFile);
    chat->SetServer(other.server().c_str());
    chat->Login("bob", kBobPassword);
    ASSERT_TRUE(pumpUntil([&] { return !observer.events.empty(); }));
    EXPECT_EQ(observer.events, std::vector<std::string>{"disconnect 13"});
    EXPECT_EQ(other.log().find("Authenticated"), std::string::npos);
}

} // namespace
} // namespace chat_test
