/*
 * Drives VantorSereverConfig's configuration request against a fake web service, then checks the
 * observer's events, the static value map and the serverConfig.sav file in documents. SetUp points
 * the config host key at the fake service and lists the credential hosts that the answers and
 * saves name, and make() registers the fixture's observer on each new instance. Answers are
 * pipe-separated fields. An answer that lacks required keys, or that names a service other than
 * the configured one, ends as a failure and saves nothing. When the service is down or silent, a
 * complete saved file stands in, but only if it names a permitted service.
 */
#include "VantorSereverConfig.h"
#include "online/web/WebFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using online_test::WebTest;
using test_support::FakeWebService;

//! Today as "<years since 1900>-<day of the year from 0>", by Python's datetime.
std::string pythonToday()
{
    // Builds the same year-offset and zero-based day that the save's Date line carries, so the
    // expected file matches whatever day the test runs. A failed popen or no output gives an empty
    // string, which the caller asserts against.
    FILE* pipe = popen("python3 -c \"import datetime; d = datetime.date.today(); "
                       "print('%d-%d' % (d.year - 1900, d.timetuple().tm_yday - 1))\"",
                       "r");
    if (!pipe)
        return {};
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    std::string text = read ? line : "";
    // Drops the newline that print adds.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

class ServerConfig : public WebTest
{
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        // Each test starts with the host key on the fake service's port. Cases that need an
        // unreachable or TLS service overwrite it.
        host::NetSettings::setHost(VantorSereverConfig::kHostKey, "web.test:" + std::to_string(service.port()));
        // The service URLs the answers and saves below name.
        host::NetSettings::setCredentialHosts({"web.test", "saved"});
    }
    std::unique_ptr<VantorSereverConfig> make()
    {
        // "1.0" is the version sent as the v field. An empty version stops SendGetServerConfig
        // from sending, as the last test shows.
        auto config = std::make_unique<VantorSereverConfig>("1.0");
        config->RegisterObserver(&observer);
        return config;
    }
    //! Sends the request, expects state 0 and pumps it to its end.
    void request(VantorSereverConfig& config)
    {
        // State starts at 5 so the assertion proves the call wrote it. In these tests 0 follows a
        // sent request, 1 follows an already known configuration and -1 follows a refusal to send.
        int state = 5;
        ASSERT_EQ(1, config.SendGetServerConfig(state));
        ASSERT_EQ(0, state);
        ASSERT_TRUE(pumpIdle(config));
    }
    std::string savePath() const { return host::Folders::documents() + "/serverConfig.sav"; }
    void writeCompleteSave()
    {
        // Date 126-345 is what SavedDate() later reads back as year 126, day 345. The
        // unreachable-service test loads this file as a full configuration.
        test_support::writeBytes(savePath(), "GameVer: 1.0\r\nGGI: 1234\r\nDate: 126-345\r\ntype: 1\r\n"
                                             "QuorvoURL: http://saved/x\r\nQVPHPVerNo: 2\r\n");
    }
};

TEST_F(ServerConfig, AnswerFillsTheMapAndIsSaved)
{
    // QuorvoURL appears twice and the first value is kept. "configured|1" sets IsConfigured, and
    // "empty||" stores an empty value. Neither of these two keys is written to the save.
    service.setBody("f|1|r|s|QuorvoURL|http://web.test/a|type|1|QuorvoURL|http://other/|QVPHPVerNo|2|configured|1|"
                    "empty||");
    auto config = make();
    request(*config);
    // A fresh answer ends the success event with an empty part, where a load from the save ends it
    // with "null".
    EXPECT_EQ(std::vector<std::string>{"success 1 "}, observer.events);
    EXPECT_TRUE(VantorSereverConfig::IsLoadConfig());
    EXPECT_TRUE(VantorSereverConfig::IsConfigured());
    EXPECT_STREQ("http://web.test/a", VantorSereverConfig::GetQuorvoURL());
    EXPECT_STREQ("2", VantorSereverConfig::GetPhpVer());
    EXPECT_STREQ("", VantorSereverConfig::GetValue("empty"));

    const std::string today = pythonToday();
    ASSERT_FALSE(today.empty());
    // The save holds only these six keys, in this order, with CRLF line ends and the game id 1234
    // that the request also sends.
    EXPECT_EQ("GameVer: 1.0\r\nGGI: 1234\r\nDate: " + today +
                  "\r\ntype: 1\r\nQuorvoURL: http://web.test/a\r\nQVPHPVerNo: 2\r\n",
              test_support::readBytes(savePath()));

    auto requests = newRequests();
    ASSERT_EQ(1u, requests.size());
    // Decoded fields: f, then i with the game id, then v with the version.
    EXPECT_EQ("f|1|i|1234|v|1.0|", requests[0].decoded);
    // The encoded fields travel as the b query parameter on the ServerConfig.php path, with no
    // separate v parameter.
    EXPECT_EQ(0u, requests[0].target.find(service.url("/ope/ServerConfig.php", "web.test") + "?b="));
    EXPECT_EQ(std::string::npos, requests[0].target.find("&v="));

    // Known now: a second request answers at once and sends nothing.
    int state = 5;
    // Once the configuration is loaded, the call returns 1 and sets state to 1 without contacting
    // the service.
    EXPECT_EQ(1, config->SendGetServerConfig(state));
    EXPECT_EQ(1, state);
    EXPECT_EQ(1u, newRequests().size());
}

TEST_F(ServerConfig, IncompleteAnswerIsAFailureAndSavesNothing)
{
    // Without a type key the answer counts as incomplete and gives failure 40. The empty read
    // shows that no file was written.
    service.setBody("f|1|r|s|QuorvoURL|http://web.test/a|QVPHPVerNo|2|");
    auto config = make();
    request(*config);
    EXPECT_EQ(std::vector<std::string>{"failure 1 40"}, observer.events);
    EXPECT_FALSE(VantorSereverConfig::IsLoadConfig());
    EXPECT_EQ("", test_support::readBytes(savePath()));
}

TEST_F(ServerConfig, ErrorWithCode101CarriesPairs)
{
    // An e answer carries a code and then key/value pairs. The pairs still reach the map, though
    // the load counts as failed.
    service.setBody("f|1|r|e|101|notice|maintenance|");
    auto config = make();
    request(*config);
    EXPECT_EQ(std::vector<std::string>{"failure 1 101"}, observer.events);
    EXPECT_STREQ("maintenance", VantorSereverConfig::GetValue("notice"));
    EXPECT_FALSE(VantorSereverConfig::IsLoadConfig());
}

TEST_F(ServerConfig, UnreachableServiceFallsBackToTheSavedFile)
{
    // In a stall case the service accepts the request but never replies; otherwise an unused port
    // refuses the connection. With a complete save, both end in success from the file; without
    // one, they end in network or timeout.
    struct Case
    {
        const char* name;
        bool stall;
        bool saved;
        const char* event;
    };
    const Case cases[] = {
        {"down, saved", false, true, "success 1 null"},
        {"down, nothing saved", false, false, "network"},
        {"no answer, saved", true, true, "success 1 null"},
        {"no answer, nothing saved", true, false, "timeout 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VantorSereverConfig::Reset();
        observer.events.clear();
        std::remove(savePath().c_str());
        if (c.saved)
            writeCompleteSave();
        // The stalling reply is set in every case, but it only matters when the port is the
        // service's own.
        FakeWebService::Reply stall;
        stall.stall = true;
        service.setReply(stall);
        const int port = c.stall ? service.port() : test_support::unusedPort();
        host::NetSettings::setHost(VantorSereverConfig::kHostKey, "web.test:" + std::to_string(port));
        auto config = make();
        int state = 5;
        ASSERT_EQ(1, config->SendGetServerConfig(state));
        if (c.stall)
        {
            // Waits until the request has reached the service, then moves the virtual clock 18001
            // ms ahead so the request times out without real waiting.
            ASSERT_TRUE(pumpUntilRequests(*config, newRequests().size() + 1));
            advanceMs(18001);
        }
        ASSERT_TRUE(pumpIdle(*config));
        EXPECT_EQ(std::vector<std::string>{c.event}, observer.events);
        EXPECT_EQ(c.saved, VantorSereverConfig::IsLoadConfig());
        if (c.saved)
        {
            EXPECT_STREQ("http://saved/x", VantorSereverConfig::GetQuorvoURL());
            EXPECT_EQ(126, config->SavedDate().year);
            EXPECT_EQ(345, config->SavedDate().day);
        }
    }
}

TEST_F(ServerConfig, FailedWriteKeepsTheOldFile)
{
    writeCompleteSave();
    const std::string old = test_support::readBytes(savePath());
    // The answer is saved through the .tmp path. A directory there makes that write fail, and the
    // old save must survive byte for byte.
    ASSERT_EQ(0, mkdir((savePath() + ".tmp").c_str(), 0700));
    service.setBody("f|1|r|s|QuorvoURL|http://web.test/a|type|1|QVPHPVerNo|2|");
    auto config = make();
    request(*config);
    EXPECT_EQ(old, test_support::readBytes(savePath()));
}

// The answer decides where the login sends the account: only the configured service's own scheme
// and host, or a host the settings list, is taken; a saved configuration is held to the same rule.
TEST_F(ServerConfig, ServiceElsewhereThanTheConfiguredOneIsRefused)
{
    const std::string own = "web.test:" + std::to_string(service.port());
    struct Case
    {
        std::string url;
        std::vector<std::string> listed;
        bool taken;
    };
    // The port must match, so web.test without it is refused. The host compares without regard to
    // case, the scheme must match, and a listed host without a port does not admit a URL that
    // carries port 81.
    const Case cases[] = {
        {"http://" + own + "/x", {}, true},
        {"http://WEB.test:" + std::to_string(service.port()) + "/x", {}, true},
        {"http://evil.test/x", {}, false},
        {"http://web.test/x", {}, false},
        {"https://" + own + "/x", {}, false},
        {"http://evil.test/x", {"evil.test"}, true},
        {"http://evil.test:81/x", {"evil.test"}, false},
        {"http://evil.test:81/x", {"other.test", "evil.test:81"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        VantorSereverConfig::Reset();
        observer.events.clear();
        std::remove(savePath().c_str());
        host::NetSettings::setCredentialHosts(c.listed);
        service.setBody("f|1|r|s|QuorvoURL|" + c.url + "|type|1|QVPHPVerNo|2|");
        auto config = make();
        request(*config);
        // A refusal reports -100, leaves QuorvoURL empty and writes no file.
        EXPECT_EQ(std::vector<std::string>{c.taken ? "success 1 " : "failure 1 -100"}, observer.events);
        EXPECT_EQ(c.taken, VantorSereverConfig::IsLoadConfig());
        EXPECT_STREQ(c.taken ? c.url.c_str() : "", VantorSereverConfig::GetQuorvoURL());
        EXPECT_EQ(c.taken, !test_support::readBytes(savePath()).empty());
    }

    // A configuration saved for another service is not used when this one is down.
    VantorSereverConfig::Reset();
    observer.events.clear();
    writeCompleteSave();
    host::NetSettings::setCredentialHosts({});
    host::NetSettings::setHost(VantorSereverConfig::kHostKey, "web.test:" + std::to_string(test_support::unusedPort()));
    auto config = make();
    int state = 5;
    ASSERT_EQ(1, config->SendGetServerConfig(state));
    ASSERT_TRUE(pumpIdle(*config));
    EXPECT_EQ(std::vector<std::string>{"network"}, observer.events);
    EXPECT_STREQ("", VantorSereverConfig::GetQuorvoURL());
}

// An https base address is asked over TLS (the server's certificate checked), and its answer may
// not send the login to plain http.
TEST_F(ServerConfig, HttpsBaseIsAskedOverTls)
{
    test_support::TempFolder folder;
    test_support::TestCertificates certificates;
    ASSERT_TRUE(test_support::makeTestCertificates(folder.root(), certificates));
    FakeWebService secure(&certificates);
    ASSERT_NE(0, secure.port());
    host::NetSettings::setCaFile(certificates.caFile);
    host::NetSettings::setCredentialHosts({});
    host::NetSettings::setHost(VantorSereverConfig::kHostKey, "https://web.test:" + std::to_string(secure.port()));
    const std::string own = "web.test:" + std::to_string(secure.port());
    // Under an https base, an answer pointing to plain http is refused and one pointing to https
    // is taken.
    for (const std::string scheme : {"http://", "https://"})
    {
        SCOPED_TRACE(scheme);
        VantorSereverConfig::Reset();
        observer.events.clear();
        secure.setBody("f|1|r|s|QuorvoURL|" + scheme + own + "/x|type|1|QVPHPVerNo|2|");
        auto config = make();
        request(*config);
        EXPECT_EQ(std::vector<std::string>{scheme == "https://" ? "success 1 " : "failure 1 -100"}, observer.events);
    }
    ASSERT_EQ(2u, secure.requests().size());
    EXPECT_EQ("f|1|i|1234|v|1.0|", secure.requests()[0].decoded);
    // newRequests reads the plain fake service, which must have received nothing.
    EXPECT_TRUE(newRequests().empty()) << "nothing went to the plain service";
}

TEST_F(ServerConfig, WithoutGameIdOrVersionNothingIsSent)
{
    // The settings now lack GGI, so nothing is sent, the call returns 0 and state becomes -1.
    writeOconf("QuorvoURL: http://web.test/a\n");
    auto noId = make();
    int state = 5;
    EXPECT_EQ(0, noId->SendGetServerConfig(state));
    EXPECT_EQ(-1, state);

    writeOconf("GGI: 1234\n");
    // The GGI is present but the version is empty, which refuses the request the same way.
    VantorSereverConfig noVersion("");
    state = 5;
    EXPECT_EQ(0, noVersion.SendGetServerConfig(state));
    EXPECT_EQ(-1, state);
    EXPECT_TRUE(newRequests().empty());
}

} // namespace
