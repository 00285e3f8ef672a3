// The user's online settings file: what a complete file sets, the errors that refuse a file (and
// leave every setting as it was), and where the file is looked for.
#include "host/NetSettings.h"
#include "host/OnlineConfig.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using host::NetSettings;
using host::OnlineConfig;

// Every test here changes settings that NetSettings keeps in static state shared by all tests, so
// this fixture only has to put them back afterwards.
class OnlineConfigTest : public ::testing::Test
{
protected:
    // Without this reset one test's file would leak into the next; the refusal test relies on it,
    // since it expects the reset state of an empty redirect host and None reachability.
    void TearDown() override { NetSettings::reset(); }
};

TEST_F(OnlineConfigTest, FileSetsEveryService)
{
    std::string error;
    ASSERT_TRUE(OnlineConfig::apply("# local try-out\n"
                                    "leaderboards = https://lb.test:8443\n"
                                    "  community=http://127.0.0.1:8080/quorvo/service.php  \r\n"
                                    "\n"
                                    "chat = 127.0.0.1:5222\n"
                                    "catalogue = http://127.0.0.1:8081\n"
                                    "links = http://127.0.0.1:8082\n"
                                    "ca-file = /etc/anglecrest/ca.pem\n"
                                    "login-hosts = web.test  other.test:81\n"
                                    "chat-plain = yes\n",
                                    &error))
        << error;
    EXPECT_EQ("https://lb.test:8443", NetSettings::baseUrl(NetSettings::kServerConfigHost));
    EXPECT_EQ("http://127.0.0.1:8080/quorvo/service.php", NetSettings::host(NetSettings::kCommunityService));
    EXPECT_EQ("127.0.0.1:5222", NetSettings::host(NetSettings::kChatServer));
    EXPECT_EQ("http://127.0.0.1:8081", NetSettings::baseUrl(NetSettings::kPromotionHost));
    EXPECT_EQ("http://127.0.0.1:8082", NetSettings::baseUrl(NetSettings::kRedirectHost));
    EXPECT_EQ("127.0.0.1:8081", NetSettings::host(NetSettings::kWebHost)) << "the catalogue's own host by default";
    EXPECT_EQ("/etc/anglecrest/ca.pem", NetSettings::caFile());
    // Two spaces between the hosts still give exactly two entries, so login-hosts splits on runs
    // of whitespace and keeps a ":81" port with its host.
    EXPECT_EQ((std::vector<std::string>{"web.test", "other.test:81"}), NetSettings::credentialHosts());
    EXPECT_FALSE(NetSettings::tlsEnabled());
    // The file never names reachability, yet it reads WiFi: an accepted file sets that default,
    // while the reset state is None.
    EXPECT_EQ(NetSettings::Reachability::WiFi, NetSettings::reachability()) << "a file means a network";

    // A second file replaces the first as a whole; a host without a scheme reads as http.
    ASSERT_TRUE(OnlineConfig::apply("catalogue = https://vur.test\ncatalogue-web-host = cdn.test\n"
                                    "reachability = cellular\n",
                                    &error))
        << error;
    // The first file set leaderboards and the second did not, and it is now empty: apply clears
    // every setting before it takes the new values, so files are never merged.
    EXPECT_EQ("", NetSettings::host(NetSettings::kServerConfigHost));
    EXPECT_EQ("cdn.test", NetSettings::host(NetSettings::kWebHost));
    EXPECT_TRUE(NetSettings::tlsEnabled());
    EXPECT_EQ(NetSettings::Reachability::Cellular, NetSettings::reachability());
    NetSettings::setHost("some.key", "127.0.0.1:9");
    EXPECT_EQ("http://127.0.0.1:9", NetSettings::baseUrl("some.key"));
}

TEST_F(OnlineConfigTest, CommentsMayFollowAValue)
{
    // The example of the README, as it stands there.
    std::string error;
    // Each value is padded with spaces before its "# ..." remark, and the expectations below show
    // that both the padding and the remark are dropped.
    ASSERT_TRUE(OnlineConfig::apply(
        "# Every key is optional; a service without its key stays unavailable.\n"
        "leaderboards = https://scores.example        # the leaderboard service's configuration endpoint\n"
        "community = https://club.example/service.php # the community client's web service\n"
        "chat = chat.example:5222                     # the chat server, host or host:port\n"
        "catalogue = https://promo.example            # the promotion catalogue's server\n"
        "links = https://go.example                   # the link redirector (and the install notice)\n"
        "catalogue-web-host = promo.example           # \"Host:\" of catalogue requests (default: its host)\n"
        "store-prefix = https://store.example/        # addresses of the online store's pages\n"
        "reachability = wifi                          # wifi (the default), cellular or none\n"
        "ca-file = /etc/anglecrest/ca.pem             # authorities TLS peers must chain to (default: the system's)\n"
        "login-hosts = login.scores.example           # further hosts the leaderboard login may send the account to\n"
        "chat-plain = no                              # yes: a chat server on 127.0.0.1 may go without TLS\n",
        &error))
        << error;
    EXPECT_EQ("https://club.example/service.php", NetSettings::host(NetSettings::kCommunityService));
    EXPECT_EQ("chat.example:5222", NetSettings::host(NetSettings::kChatServer));
    EXPECT_EQ("/etc/anglecrest/ca.pem", NetSettings::caFile());
    EXPECT_EQ((std::vector<std::string>{"login.scores.example"}), NetSettings::credentialHosts());
    EXPECT_TRUE(NetSettings::tlsEnabled());

    // A '#' inside a value is part of it.
    ASSERT_TRUE(OnlineConfig::apply("store-prefix = https://store.example/#shop\t# the store\n", &error)) << error;
    // A '#' starts a comment only after whitespace: "/#shop" stays in the value, while "\t# the
    // store" is cut off.
    EXPECT_EQ("https://store.example/#shop", NetSettings::host(NetSettings::kVendorStorePrefix));
}

TEST_F(OnlineConfigTest, BadFileIsRefusedAndChangesNothing)
{
    // One file that must be refused, together with the start of the error it must give, which is
    // the line number, a colon and the message.
    struct Case
    {
        const char* text;
        const char* error;
    };
    // Some prefixes, such as "1: links: ", stop at the key because the rest of the message comes
    // from URL checking; the first case puts a valid line before the bad one.
    const Case cases[] = {
        {"links = http://a.test\nnonsense\n", "2: not a \"key = value\" line"},
        {"server = http://a.test\n", "1: unknown setting \"server\""},
        {"links =\n", "1: links has no value"},
        {"links = ftp://a.test/\n", "1: links: "},
        {"leaderboards = http://user@a.test/\n", "1: leaderboards: "},
        {"chat = a.test:0\n", "1: chat: bad port"},
        {"chat = a test\n", "1: chat: not a host or host:port"},
        {"login-hosts = a.test b.test:99999\n", "1: login-hosts: bad port"},
        {"reachability = always\n", "1: reachability: not wifi, cellular or none"},
        {"chat-plain = sometimes\n", "1: chat-plain: not yes or no"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(OnlineConfig::apply(c.text, &error));
        // find returning 0 means the error begins with the expected prefix, not just contains it.
        EXPECT_EQ(0u, error.find(c.error)) << error;
        EXPECT_EQ("", NetSettings::host(NetSettings::kRedirectHost));
        // A refused file must also not switch reachability to the WiFi that an accepted file
        // implies.
        EXPECT_EQ(NetSettings::Reachability::None, NetSettings::reachability());
    }
}

TEST_F(OnlineConfigTest, FileIsFoundInTheConfigurationFolder)
{
    test_support::TempFolder folder;
    {
        // An absolute XDG_CONFIG_HOME is used as it is.
        test_support::ScopedEnv config("XDG_CONFIG_HOME", folder.root().c_str());
        EXPECT_EQ(folder.root() + "/anglecrest/online.conf", OnlineConfig::defaultPath());
        // A relative XDG_CONFIG_HOME is ignored and the path falls back to HOME plus "/.config";
        // the ScopedEnv objects restore both variables when this block ends.
        test_support::ScopedEnv relative("XDG_CONFIG_HOME", "relative/dir");
        test_support::ScopedEnv home("HOME", "/home/angler");
        EXPECT_EQ("/home/angler/.config/anglecrest/online.conf", OnlineConfig::defaultPath());
    }

    std::string error;
    EXPECT_FALSE(OnlineConfig::load(folder.path("missing.conf"), &error));
    EXPECT_NE(std::string::npos, error.find("cannot read")) << error;
    // A folder is no settings file, not even an empty one (that would mean a network).
    EXPECT_FALSE(OnlineConfig::load(folder.root(), &error));
    EXPECT_NE(std::string::npos, error.find("cannot read")) << error;
    // Still None, so the folder was not read as an empty file, which would have switched on the
    // network.
    EXPECT_EQ(NetSettings::Reachability::None, NetSettings::reachability());
    test_support::writeBytes(folder.path("bad.conf"), "links = http://a.test\nchat = \n");
    EXPECT_FALSE(OnlineConfig::load(folder.path("bad.conf"), &error));
    // load puts the file's path and a colon before apply's "line: message" error.
    EXPECT_EQ(folder.path("bad.conf") + ":2: chat has no value", error);
    // 70000 '#' characters form a single comment line that would parse as an empty file, so its
    // refusal comes from its size and not from its content.
    test_support::writeBytes(folder.path("big.conf"), std::string(70000, '#'));
    EXPECT_FALSE(OnlineConfig::load(folder.path("big.conf"), &error));
    test_support::writeBytes(folder.path("good.conf"), "links = http://a.test\n");
    ASSERT_TRUE(OnlineConfig::load(folder.path("good.conf"), &error)) << error;
    EXPECT_EQ("http://a.test", NetSettings::baseUrl(NetSettings::kRedirectHost));
}

} // namespace
