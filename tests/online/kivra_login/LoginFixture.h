// The open client against the fake web service, which logs every request: the login screen at the
// bottom of the stack, the virtual clock, and ways to answer the screens' requests one by one and
// to type into the screens' fields through the real editor.
//
// The service has one canned reply and the components act on the function its envelope names, so
// it answers every request as a keep-alive (which the screens leave alone), and the tests hand the
// screen each request's own reply once the service logged the request.
#pragma once

#include "NEW_STYLE_Game/KivraStateLogin.h"

#include "online/kivra_root/RootFixture.h"
#include "support/FakeWebService.h"

#include <functional>
#include <string>
#include <vector>

namespace kivra_login
{

class ClientLoginTest : public kivra_root::ClientRootTest
{
protected:
    static void SetUpTestSuite() { s_service = new test_support::FakeWebService; }
    static void TearDownTestSuite()
    {
        delete s_service;
        s_service = nullptr;
    }
    void SetUp() override;
    void TearDown() override;

    //! Opens the client with "oconf.bar" pointing at the fake service (and at chat, when given).
    void open(const std::string& chatConfig = "");
    KivraStateLogin& login() { return *m_login; }

    //! The functions of the requests sent since the client opened, keep-alives left out.
    std::vector<int> sent() const;
    //! The decoded request of the last function sent, or "".
    std::string request(int function) const;
    //! Runs frames until the requests went out and were answered, checks that the last one was
    //! function's, and hands the screen on top its reply's payload.
    void reply(int function, const std::string& payload);
    //! Runs frames until every component is idle.
    void settle();
    //! Taps the screen's item and types text into the editor it opens, over what the field held.
    void typeInto(int item, const std::string& text);
    //! Types text into the editor on top, over what the field held, and confirms it.
    void typeIntoEditor(const std::string& text);
    void advanceMs(uint64_t ms);
    //! Runs frames until done, for at most 10 s of the wall clock (servers answer meanwhile).
    bool pumpUntil(const std::function<bool()>& done);

    static constexpr const char* kNeutralReply = "f|16|r|s|t|9|";
    static test_support::FakeWebService* s_service;
    KivraStateLogin* m_login = nullptr;
    size_t m_seen = 0;
};

} // namespace kivra_login
