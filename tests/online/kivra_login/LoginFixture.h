// The open client against the fake web service, which logs every request: the login screen at the
// bottom of the stack, the virtual clock, and ways to answer the screens' requests one by one and
// to type into the screens' fields through the real editor.
//
// The service holds each request until the test answers that very request, and the reply travels
// over HTTP through the online kit to the screen, as the server's would. Keep-alives are answered
// at once (kNeutralReply), and so are the functions a test gave a reply of their own
// (setBodyFor).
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

    //! Opens the client with the online settings pointing at the fake service (and at the chat
    //! server of chatConfig's "ChatServer" line, when given; its other lines go into "oconf.bar").
    void open(const std::string& chatConfig = "");
    //! Opens the client without the community service's setting, while the bundle's "oconf.bar"
    //! still names the fake service.
    void openWithoutService();
    KivraStateLogin& login() { return *m_login; }

    //! The functions of the requests sent since the client opened, keep-alives left out.
    std::vector<int> sent() const;
    //! The decoded request of the last function sent, or "".
    std::string request(int function) const;
    //! Runs frames until the requests went out, checks that the last one was function's and is
    //! still waiting, has the service answer it with the server's success envelope around payload
    //! (a login's reply carries the user id kUserId and the time stamp kTimeStamp first), and runs
    //! frames until the component took it.
    void reply(int function, const std::string& payload);
    //! The same with the server's error code.
    void fail(int function, int code);
    //! The same with the whole reply body as given.
    void answer(int function, const std::string& body);
    //! Runs frames until every component is idle or waits for a request the service holds. A
    //! request that replaces one of the same function (a time-out's retry) looks settled before the
    //! service has it: wait for it by what it carries (pumpUntil) first.
    void settle();
    //! Whether the service holds no request of this test unanswered.
    bool nothingWaiting() const;
    //! Taps the screen's item and types text into the editor it opens, over what the field held.
    void typeInto(int item, const std::string& text);
    //! Types text into the editor on top, over what the field held, and confirms it.
    void typeIntoEditor(const std::string& text);
    void advanceMs(uint64_t ms);
    //! Runs frames until done, for at most 10 s of the wall clock (servers answer meanwhile).
    bool pumpUntil(const std::function<bool()>& done);

    static constexpr const char* kNeutralReply = "f|16|r|s|t|9|";
    static constexpr const char* kUserId = "u7";
    static constexpr int kTimeStamp = 9;
    static test_support::FakeWebService* s_service;
    KivraStateLogin* m_login = nullptr;
    //! Requests from this one on are counted by sent() and request().
    size_t m_seen = 0;

private:
    void openScreen();
    //! The functions the components wait for match those of the requests the service holds.
    bool componentsMatchService() const;

    //! The first request logged in this test.
    size_t m_first = 0;
};

} // namespace kivra_login
