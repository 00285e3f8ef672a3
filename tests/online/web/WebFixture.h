// Shared set-up of the web component tests: the fake web service (one per test program), a bundle
// "oconf.bar" and the online setting that point the client kit at it, a fresh Documents folder, the
// virtual clock, and an observer that records what the components report, for either kit.
#pragma once

#include "VantorObserver.h"
#include "VantorSereverConfig.h"
#include "host/Clock.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "online/transfer/KitFixture.h"
#include "support/FakeWebService.h"
#include "support/TempFolder.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace online_test
{

//! Every report as one text: "network", "timeout <id>", "failure <id> <code>",
//! "success <id> <data>" ("success <id> null" for a null reply).
class RecordingObserver : public ::VantorObserver, public kivra::VantorObserver
{
public:
    std::vector<std::string> events;

    void OnNetworkError() override { events.push_back("network"); }
    void OnRequestTimeout(int id) override { events.push_back("timeout " + std::to_string(id)); }
    void OnRequestSuccess(int id, char* reply, int length) override
    {
        events.push_back("success " + std::to_string(id) + " " +
                         (reply ? std::string(reply, static_cast<size_t>(length)) : std::string("null")));
    }
    void OnRequestFailure(int id, int code) override
    {
        events.push_back("failure " + std::to_string(id) + " " + std::to_string(code));
    }
    void OnMenuItemClicked(int) override {}
    void OnChatConnected() override {}
    void OnChatDisconnect(int) override {}
    void OnChatRoster(const char*, const char*, const char*, int) override {}
    void OnChatRosterPresence(const char*, const char*, const char*, int) override {}
    void OnChatSession(char*) override {}
    void OnChatMessage(char*, char*) override {}
    void OnChatAddBuddy(const char*) override {}
    void OnChatRemoveBuddy(const char*) override {}
    void OnChatBuddyRequest(const char*, const char*) override {}
    void OnChatRoomInvitation(const char*, const char*, const char*, const char*, const char*) override {}
    void OnChatRoomMessage(const char*, const char*, const char*) override {}
    void OnChatRoomFound(const char*, const char*) override {}
    void OnChatRoomPresence(const char*, const char*, int) override {}
    void OnChatRoomInvitationDecline(const char*, const char*, const char*) override {}
    void OnChatRoomConfigResult(const char*, bool) override {}
};

class WebTest : public KitTest
{
protected:
    static constexpr int kGameId = 1234;
    static constexpr const char* kServicePath = "/svc/api.php";

    static void SetUpTestSuite() { s_service = new test_support::FakeWebService; }
    static void TearDownTestSuite()
    {
        delete s_service;
        s_service = nullptr;
    }

    void SetUp() override
    {
        KitTest::SetUp();
        ASSERT_NE(0, service.port());
        host::Folders::setBundle(m_folder.root());
        host::Folders::setDocuments(m_folder.path("Documents"));
        writeOconf("GGI: " + std::to_string(kGameId) + "\nQVPHPVerNo: 2\nGameVer: 1.0\n");
        host::NetSettings::setHost(host::NetSettings::kCommunityService, serviceUrl());
        VantorSereverConfig::Reset();
        service.setBody("");
        m_seen = service.requests().size();
    }
    void TearDown() override
    {
        VantorSereverConfig::Reset();
        host::NetSettings::reset();
        host::Folders::setDocuments("");
        KitTest::TearDown();
    }

    static std::string serviceUrl() { return s_service->url(kServicePath, "web.test"); }

    //! Points the leaderboard kit at the fake service through a saved server configuration, saved
    //! for the configuration endpoint on the same host.
    void configureLeaderboardKit()
    {
        host::NetSettings::setHost(VantorSereverConfig::kHostKey, "web.test:" + std::to_string(s_service->port()));
        test_support::writeBytes(host::Folders::documents() + "/serverConfig.sav",
                                 "GameVer: 1.0\r\nGGI: 1234\r\nDate: 126-345\r\ntype: 1\r\nQuorvoURL: " + serviceUrl() +
                                     "\r\nQVPHPVerNo: 2\r\n");
        VantorSereverConfig config("1.0");
        ASSERT_EQ(1, config.loadConfigFromLocal());
    }
    void writeOconf(const std::string& text) { test_support::writeBytes(m_folder.path("oconf.bar"), text); }

    //! The requests made since the test began.
    std::vector<test_support::FakeWebService::Request> newRequests() const
    {
        auto all = service.requests();
        return {all.begin() + static_cast<long>(m_seen), all.end()};
    }

    //! Pumps component once a frame until it is idle (at most about 10 s of real time).
    template <class Component> static bool pumpIdle(Component& component)
    {
        for (int frame = 0; frame < 10000; ++frame)
        {
            component.Update();
            if (!component.IsEnabled())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    //! Pumps until the service has received n requests since the test began.
    template <class Component> bool pumpUntilRequests(Component& component, size_t n)
    {
        for (int frame = 0; frame < 10000 && newRequests().size() < n; ++frame)
        {
            component.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return newRequests().size() >= n;
    }

    static void advanceMs(uint64_t ms) { host::Clock::advanceMicros(ms * 1000); }

    static test_support::FakeWebService* s_service;
    test_support::FakeWebService& service = *s_service;
    test_support::TempFolder m_folder;
    RecordingObserver observer;
    size_t m_seen = 0;
};

inline test_support::FakeWebService* WebTest::s_service = nullptr;

} // namespace online_test
