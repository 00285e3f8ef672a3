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
};

} // namespace online_test
