// The catalogue's install notification: the link it builds and the request the redirector
// receives, with the install date kept in "dateI".
#include "VurSendInfo.h"

#include "host/DeviceFacts.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "support/FakeWebService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{

using test_support::FakeWebService;

// Fixture that sets up the folders and "vurdata", fixes the device facts, names a local fake web
// service as the redirector and reports WiFi, so every notification can reach the service.
class VurNoticeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::Folders::setBundle(m_folder.path("bundle"));
        host::Folders::setDocuments(m_folder.path("docs"));
        // "vurdata": game code, catalogue version, 8 languages.
        test_support::writeBytes(m_folder.path("bundle/vurdata"), std::string("ANGC\0"
                                                                              "1.4.0\0"
                                                                              "\x08"
                                                                              "ENFRDEESITJAKOSC",
                                                                              28));
        // An empty country is sent as "XX". The model's space is dropped and its comma is encoded,
        // giving "iPhone2%2C1" in the link.
        host::DeviceFacts::setCountry("");
        host::DeviceFacts::setHardwareModel("iPhone 2,1");
        host::DeviceFacts::setOSVersion("3.1.2");
        // A port of 0 would mean the fake service never started listening, so nothing could be
        // received.
        ASSERT_NE(0, m_service.port());
        host::NetSettings::setHost(VurSendInfo::kHostKey, "127.0.0.1:" + std::to_string(m_service.port()));
        host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
    }
    void TearDown() override
    {
        host::NetSettings::reset();
        host::DeviceFacts::reset();
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
    }

    //! Sends one notification and waits for the redirector to see it; the request's target.
    std::string send(int languageIndex, std::string version)
    {
        // Counting the requests first lets the wait below notice exactly one new arrival.
        const size_t before = m_service.requests().size();
        VurSendInfo sender;
        // The sender takes a mutable character pointer, which the local string's buffer provides
        // and keeps alive for the call.
        sender.VurSendGameInfo(languageIndex, &version[0]);
        // Polls for up to 200 × 50 ms = 10 s, because the request arrives asynchronously.
        for (int i = 0; i < 200 && m_service.requests().size() == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto requests = m_service.requests();
        EXPECT_EQ(before + 1, requests.size());
        // The link the sender reports must be exactly the target the service received.
        EXPECT_EQ(sender.GetLink(), requests.empty() ? "" : requests.back().target);
        return requests.empty() ? "" : requests.back().target;
    }

    test_support::TempFolder m_folder;
    FakeWebService m_service;
};

TEST_F(VurNoticeTest, FirstStartWritesTheDateAndLaterStartsSendItAgain)
{
    // Language 3 is "ES" in the table. The version "1.0 b" is sent with its space removed, as
    // "1.0b".
    const std::string first = send(3, "1.0 b");
    const std::string date = test_support::readBytes(m_folder.path("docs/dateI"));
    ASSERT_EQ(19u, date.size()) << date;
    EXPECT_EQ('_', date[10]);
    // The stored date has colons at offsets 13 and 16. Each is sent as "%3A", so a value of the
    // form YYYY-MM-DD_hh:mm:ss becomes YYYY-MM-DD_hh%3Amm%3Ass.
    const std::string encodedDate = date.substr(0, 13) + "%3A" + date.substr(14, 2) + "%3A" + date.substr(17);
    const std::string identifier = host::DeviceFacts::uniqueIdentifier();
    EXPECT_EQ("/redir/iphoneloading.php?game=ANGC&country=XX&lg=ES&ver=1.4.0&d=iPhone2%2C1&f=3.1.2&udid=" + identifier +
                  "&date_r=" + encodedDate + "&g_ver=1.0b",
              first);
    EXPECT_EQ(std::string::npos, first.find(' '));

    // A later start sends the recorded date, whatever the clock says.
    test_support::writeBytes(m_folder.path("docs/dateI"), "2020-01-02_03:04:05");
    host::DeviceFacts::setCountry("FR");
    const std::string second = send(0, "2.0");
    EXPECT_NE(std::string::npos, second.find("&country=FR&lg=EN&"));
    EXPECT_NE(std::string::npos, second.find("&date_r=2020-01-02_03%3A04%3A05&g_ver=2.0"));
    EXPECT_EQ("2020-01-02_03:04:05", test_support::readBytes(m_folder.path("docs/dateI")));
}

// Language 9 gives an empty "lg". Once "vurdata" is gone, game and ver are empty too, while
// country still falls back to "XX".
TEST_F(VurNoticeTest, MissingDataAndLanguagesBeyondTheTableSendEmptyCodes)
{
    // Language 9 is past the 8 codes of "vurdata".
    EXPECT_NE(std::string::npos, send(9, "1.0").find("game=ANGC&country=XX&lg=&ver=1.4.0&"));
    std::remove(m_folder.path("bundle/vurdata").c_str());
    EXPECT_NE(std::string::npos, send(0, "1.0").find("game=&country=XX&lg=&ver=&"));
}

// The per-install identifier leaves only for a redirector the settings name, over a network.
TEST_F(VurNoticeTest, WithoutARedirectorOrANetworkNothingIsSent)
{
    struct Case
    {
        const char* name;
        bool redirector;
        host::NetSettings::Reachability reachability;
    };
    const Case cases[] = {{"no redirector", false, host::NetSettings::Reachability::WiFi},
                          {"no network", true, host::NetSettings::Reachability::None}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t before = m_service.requests().size();
        // Resetting the settings removes the redirector host as well as the reachability.
        host::NetSettings::reset();
        if (c.redirector)
            host::NetSettings::setHost(VurSendInfo::kHostKey, "127.0.0.1:" + std::to_string(m_service.port()));
        host::NetSettings::setReachability(c.reachability);
        std::string version = "1.0";
        VurSendInfo sender;
        // This call must send nothing, either because no redirector is named or because no network
        // is reachable.
        sender.VurSendGameInfo(0, &version[0]);
        // A notice sent after it, with the redirector and a network, waits for the request log: a
        // request of the first would have come in before it.
        host::NetSettings::setHost(VurSendInfo::kHostKey, "127.0.0.1:" + std::to_string(m_service.port()));
        host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
        EXPECT_NE(std::string::npos, send(0, "9.9").find("&g_ver=9.9"));
        // Asks only for the requests since the count taken above. Exactly one, the 9.9 notice,
        // proves the first call sent none.
        const auto requests = m_service.requests(before);
        ASSERT_EQ(1u, requests.size());
        EXPECT_NE(std::string::npos, requests[0].target.find("&g_ver=9.9"));
    }
}

// Country and version characters that would change the query (&, =, /, ?, #) are percent-encoded.
// Spaces are removed from the language and the game version. Fields left unset (d, f, udid,
// date_r) stay present but empty.
TEST(VurNoticeLink, ValuesCannotChangeTheLinkShape)
{
    VurSendInfo::LinkValues values;
    values.game = "CTRY";
    values.country = "a&b=c";
    values.language = "E N";
    values.version = "1/2?x#y";
    values.gameVersion = " 1 . 0 ";
    const std::string link = VurSendInfo::MakeLink(values);
    EXPECT_EQ("/redir/iphoneloading.php?game=CTRY&country=a%26b%3Dc&lg=EN&ver=1%2F2%3Fx%23y&d=&f=&udid=&date_r="
              "&g_ver=1.0",
              link);
}

} // namespace
