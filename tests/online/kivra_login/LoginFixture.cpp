/*
 * Drives the login screen against a fake web service that is shared by every test of a suite, logs
 * each request and holds it until the test answers it. SetUp switches to a virtual clock, clears
 * the service's canned replies and records where this test's requests begin in the log (m_first,
 * m_seen). TearDown resets the login, session, network and clock state. open() writes the client's
 * config and points the network settings at the service before opening the screen. reply(), fail()
 * and answer() check the last request sent, answer it over HTTP, then run frames until the
 * components' pending functions match the requests the service still holds; settle() waits for
 * that same match.
 */
#include "online/kivra_login/LoginFixture.h"

#include "NEW_STYLE_Game/KivraSession.h"
#include "host/Clock.h"
#include "host/NetSettings.h"
#include "host/TextField.h"
#include "VantorConfigFile.h"
#include "VantorLogin.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"
#include "support/ReplyWait.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <thread>

namespace kivra_login
{

// Created in SetUpTestSuite and deleted in TearDownTestSuite, so its log spans every test of the
// suite; each test counts from m_first or m_seen.
test_support::FakeWebService* ClientLoginTest::s_service = nullptr;

namespace
{
using Held = test_support::FakeWebService::Held;

//! The function of a decoded request ("f|<function>|…"), or −1.
int functionOf(const std::string& decoded)
{
    // "f|15|u|…" gives 15: atoi reads the digits after "f|" and stops at the next '|'; a body not
    // starting with "f|" gives −1.
    return decoded.rfind("f|", 0) == 0 ? std::atoi(decoded.c_str() + 2) : -1;
}
} // namespace

void ClientLoginTest::SetUp()
{
    // Cleared before ClientRootTest::SetUp runs; the tests here open the client themselves with
    // open() or openWithoutService().
    m_openInSetUp = false;
    ClientRootTest::SetUp();
    // A virtual clock starting at 1 000 000 µs; only advanceMs moves it, so time-outs depend on
    // the test alone.
    host::Clock::useVirtual(1000000);
    ASSERT_NE(s_service->port(), 0);
    // kNeutralReply becomes the default body, clearBodiesFor drops any earlier test's setBodyFor
    // replies, and holding makes every other request wait for answer().
    s_service->setBody(kNeutralReply);
    s_service->clearBodiesFor();
    s_service->holdRequests(true);
    // Both start at the log's current size, since earlier tests' requests stay in it.
    m_seen = m_first = s_service->requests().size();
    // Auto-login off and no session, so nothing of an earlier test carries over into the screen.
    KivraState::m_bAutoLogin = false;
    KivraSession::End();
    // The bundle's kvr_ad.pak is copied into the test folder, from which the advertisement picture
    // is made.
    test_support::writeBytes(m_folder.path("kvr_ad.pak"),
                             test_support::readBytes(std::string(ANGLECREST_BINARY_DIR "/bundle/kvr_ad.pak")));
}

void ClientLoginTest::TearDown()
{
    // The base teardown runs first, then the shared state is reset, the clock last.
    ClientRootTest::TearDown();
    KivraState::m_bAutoLogin = false;
    KivraSession::End();
    host::NetSettings::reset();
    host::Clock::useMonotonic();
}

void ClientLoginTest::open(const std::string& chatConfig)
{
    // Three fixed lines, then chatConfig's lines as given.
    test_support::writeBytes(m_folder.path("oconf.bar"), "GGI:1000\nQVPHPVerNo:2\nGameVer:1.0.0\n" + chatConfig);
    // The services are the user's online settings, as online.conf would give them.
    host::NetSettings::setHost(host::NetSettings::kCommunityService, s_service->url("/svc/api.php"));
    // Only "ChatServer" lines become a network setting; other lines reach the client only through
    // oconf.bar.
    for (const auto& entry : vantor::ParseConfigText(chatConfig))
        if (entry.first == "ChatServer")
            host::NetSettings::setHost(host::NetSettings::kChatServer, entry.second);
    openScreen();
}

void ClientLoginTest::openWithoutService()
{
    // The service URL appears only in oconf.bar; the community-service network setting is left
    // unset.
    test_support::writeBytes(m_folder.path("oconf.bar"), "GGI:1000\nQuorvoURL:" + s_service->url("/svc/api.php") +
                                                             "\nQVPHPVerNo:2\nGameVer:1.0.0\n");
    openScreen();
}

void ClientLoginTest::openScreen()
{
    openClient();
    // The current state is read as the login screen, and the assertion then requires it to be
    // STATE_LOGIN.
    m_login = static_cast<KivraStateLogin*>(root().GetCurState());
    ASSERT_EQ(m_login->State(), KivraState::STATE_LOGIN);
}

std::vector<int> ClientLoginTest::sent() const
{
    std::vector<int> functions;
    // Keep-alives are left out, so the lists tests compare do not depend on timing.
    for (const auto& r : s_service->requests(m_seen))
    {
        const int function = functionOf(r.decoded);
        if (function != KivraState::kKeepAliveFunction)
            functions.push_back(function);
    }
    return functions;
}

std::string ClientLoginTest::request(int function) const
{
    const auto requests = s_service->requests(m_seen);
    // Walking back makes the latest request of a repeated function win.
    for (size_t i = requests.size(); i > 0; --i)
        if (functionOf(requests[i - 1].decoded) == function)
            return requests[i - 1].decoded;
    return "";
}

void ClientLoginTest::reply(int function, const std::string& payload)
{
    // A success envelope; for 15 a payload "x|" becomes "f|15|r|s|u|u7|t|9|x|".
    std::string body = "f|" + std::to_string(function) + "|r|s|";
    if (function == 15)
        body += std::string("u|") + kUserId + "|t|" + std::to_string(kTimeStamp) + "|";
    answer(function, body + payload);
}

void ClientLoginTest::fail(int function, int code)
{
    // For example fail(15, 3) sends "f|15|r|e|3|".
    answer(function, "f|" + std::to_string(function) + "|r|e|" + std::to_string(code) + "|");
}

void ClientLoginTest::answer(int function, const std::string& body)
{
    // settle first, so every request the client is going to send is in the log before the last one
    // is checked.
    settle();
    const std::vector<int> functions = sent();
    ASSERT_FALSE(functions.empty()) << "no request to answer";
    ASSERT_EQ(functions.back(), function) << "the request answered was not sent last";
    const auto requests = s_service->requests(m_seen);
    // Steps back over trailing keep-alives to the last real request; sent() being non-empty
    // guarantees one exists.
    size_t last = requests.size();
    while (functionOf(requests[last - 1].decoded) == KivraState::kKeepAliveFunction)
        --last;
    // The absolute log index, since requests(index).front() in the pump below counts from the
    // start of the log.
    const size_t index = m_seen + last - 1;
    // A request that is no longer waiting was already answered or dropped, and answering it would
    // reach no component.
    ASSERT_EQ(requests[last - 1].held, Held::kWaiting) << "the request is no longer waiting";
    test_support::FakeWebService::Reply envelope;
    envelope.body = body;
    s_service->answer(requests[last - 1].name, envelope);
    // Frames until the service sent it and the component took it, then the frames of settle, as
    // after anything the test does (a screen the reply opened gets its first frame).
    EXPECT_TRUE(
        pumpUntil([this, index]
                  { return s_service->requests(index).front().held != Held::kWaiting && componentsMatchService(); }))
        << "the reply was not taken";
    settle();
}

bool ClientLoginTest::componentsMatchService() const
{
    std::vector<int> pending;
    // Without m_gl_login no component counts, so the match holds only when the service holds
    // nothing.
    if (KivraState::m_gl_login)
        for (const kivra::VantorWebComponent* component : std::initializer_list<const kivra::VantorWebComponent*>{
                 KivraState::m_gl_login, KivraState::m_gl_user, KivraState::m_gl_message, KivraState::m_gl_userFriend})
            if (component->IsEnabled())
                pending.push_back(component->GetPendingFunctionID());
    std::vector<int> held;
    for (const auto& r : s_service->requests(m_first))
        if (r.held == Held::kWaiting)
            held.push_back(functionOf(r.decoded));
    // Sorting both makes this a multiset comparison: two waiting requests of one function need two
    // components pending on it.
    std::sort(pending.begin(), pending.end());
    std::sort(held.begin(), held.end());
    return pending == held;
}

void ClientLoginTest::settle()
{
    // One frame always, so that a reply just sent is taken in.
    root().Update();
    // The limit is wall-clock time; the virtual clock does not move here.
    const auto end = std::chrono::steady_clock::now() + test_support::kReplyWaitLimit;
    while (std::chrono::steady_clock::now() < end)
    {
        // A request just replaced by one of the same function is still listed as waiting until the
        // service sees the hang-up: the match must hold on a second look, with no frame between.
        if (componentsMatchService())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (componentsMatchService())
                return;
        }
        root().Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // At the limit a failure is recorded but the call returns and the test goes on.
    ADD_FAILURE() << "requests still open";
}

bool ClientLoginTest::nothingWaiting() const
{
    // Counts from m_first, so keep-alives and requests before a moved m_seen count too.
    for (const auto& r : s_service->requests(m_first))
        if (r.held == Held::kWaiting)
            return false;
    return true;
}

void ClientLoginTest::typeInto(int item, const std::string& text)
{
    root().GetCurState()->OnMenuItemClicked(item);
    typeIntoEditor(text);
}

void ClientLoginTest::typeIntoEditor(const std::string& text)
{
    ASSERT_EQ(root().GetCurState()->State(), KivraState::STATE_EDIT);
    host::PlatformEvent typed;
    typed.kind = host::EventKind::Backspace;
    // 128 backspaces clear a field of up to 128 characters before the new text goes in.
    for (int i = 0; i < 128; ++i)
        host::TextField::sendToFirstResponder(typed);
    typed.kind = host::EventKind::Text;
    typed.text = text;
    host::TextField::sendToFirstResponder(typed);
    // The editor's OK (the return key is off while the field is empty).
    root().GetCurState()->OnMenuItemClicked(KivraState::kGoId);
    // One frame after OK, so the editor's value reaches the screen beneath it.
    root().Update();
}

void ClientLoginTest::advanceMs(uint64_t ms)
{
    host::Clock::advanceMicros(ms * 1000);
}

bool ClientLoginTest::pumpUntil(const std::function<bool()>& done)
{
    // pumpUntilReplied repeats the frame until done holds or its wall-clock limit passes,
    // returning whether done held.
    return test_support::pumpUntilReplied([this] { root().Update(); }, done);
}

} // namespace kivra_login
