// Set-up of the reply-parsing component tests: one request out through the component, the fake
// service's scripted reply back, and the decoded line the service received.
#pragma once

#include "VantorSereverConfig.h"
#include "online/web/WebFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace online_test
{

class ReplyTest : public WebTest
{
protected:
    static constexpr const char* kUid = "u7";

    //! Runs send() while the service answers body; the decoded line it received ("" when none).
    template <class Component, class Send>
    std::string exchange(Component& component, const std::string& body, Send send)
    {
        service.setBody(body);
        const size_t before = newRequests().size();
        EXPECT_EQ(1, send());
        EXPECT_TRUE(pumpIdle(component));
        const auto requests = newRequests();
        return requests.size() > before ? requests.back().decoded : std::string();
    }

    //! Scripts reply for a bare request of its function and lets component read it.
    template <class Component> void receive(Component& component, const std::string& reply)
    {
        exchange(component, reply, [&] { return component.SendByGet("f|0|i|1|u|x|"); });
    }

    //! Points the leaderboard kit at the fake service through a saved server configuration.
    void configureLeaderboardKit()
    {
        test_support::writeBytes(host::Folders::documents() + "/serverConfig.sav",
                                 "GameVer: 1.0\r\nGGI: 1234\r\nDate: 126-345\r\ntype: 1\r\nQuorvoURL: " + serviceUrl() +
                                     "\r\nQVPHPVerNo: 2\r\n");
        VantorSereverConfig config("1.0");
        ASSERT_EQ(1, config.loadConfigFromLocal());
    }
};

} // namespace online_test
