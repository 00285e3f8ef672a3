#include "online/kivra_login/LoginFixture.h"

#include "host/Clock.h"
#include "host/NetSettings.h"
#include "host/TextField.h"
#include "VantorLogin.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"
#include "support/ReplyWait.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace kivra_login
{

test_support::FakeWebService* ClientLoginTest::s_service = nullptr;

void ClientLoginTest::SetUp()
{
    m_openInSetUp = false;
    ClientRootTest::SetUp();
    host::Clock::useVirtual(1000000);
    ASSERT_NE(s_service->port(), 0);
    s_service->setBody(kNeutralReply);
    m_seen = s_service->requests().size();
    KivraState::m_bAutoLogin = false;
    test_support::writeBytes(m_folder.path("kvr_ad.pak"),
                             test_support::readBytes(std::string(ANGLECREST_BINARY_DIR "/bundle/kvr_ad.pak")));
}

void ClientLoginTest::TearDown()
{
    ClientRootTest::TearDown();
    KivraState::m_bAutoLogin = false;
    host::NetSettings::reset();
    host::Clock::useMonotonic();
}

void ClientLoginTest::open(const std::string& chatConfig)
{
    test_support::writeBytes(m_folder.path("oconf.bar"), "GGI:1000\nQuorvoURL:" + s_service->url("/svc/api.php") +
                                                             "\nQVPHPVerNo:2\nGameVer:1.0.0\n" + chatConfig);
    openClient();
    m_login = static_cast<KivraStateLogin*>(root().GetCurState());
    ASSERT_EQ(m_login->State(), KivraState::STATE_LOGIN);
}

std::vector<int> ClientLoginTest::sent() const
{
    std::vector<int> functions;
    const auto requests = s_service->requests();
    for (size_t i = m_seen; i < requests.size(); ++i)
    {
        const std::string& d = requests[i].decoded;
        const int function = d.rfind("f|", 0) == 0 ? std::atoi(d.c_str() + 2) : -1;
        if (function != KivraState::kKeepAliveFunction)
            functions.push_back(function);
    }
    return functions;
}

std::string ClientLoginTest::request(int function) const
{
    const auto requests = s_service->requests();
    const std::string prefix = "f|" + std::to_string(function) + "|";
    for (size_t i = requests.size(); i > m_seen; --i)
        if (requests[i - 1].decoded.rfind(prefix, 0) == 0)
            return requests[i - 1].decoded;
    return "";
}

void ClientLoginTest::reply(int function, const std::string& payload)
{
    settle();
    const std::vector<int> functions = sent();
    ASSERT_FALSE(functions.empty());
    ASSERT_EQ(functions.back(), function) << "the request answered was not sent last";
    std::string text = payload;
    text.push_back(0);
    root().GetCurState()->OnRequestSuccess(function, &text[0], static_cast<int>(payload.size()));
    settle();
}

void ClientLoginTest::settle()
{
    const auto busy = []
    {
        return KivraState::m_gl_login &&
               (KivraState::m_gl_login->IsEnabled() || KivraState::m_gl_user->IsEnabled() ||
                KivraState::m_gl_message->IsEnabled() || KivraState::m_gl_userFriend->IsEnabled());
    };
    // One frame always, so that a reply just handed over is taken in.
    root().Update();
    EXPECT_TRUE(test_support::pumpUntilReplied([this] { root().Update(); }, [&busy] { return !busy(); },
                                               std::chrono::milliseconds(1)))
        << "requests still open";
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
    for (int i = 0; i < 128; ++i)
        host::TextField::sendToFirstResponder(typed);
    typed.kind = host::EventKind::Text;
    typed.text = text;
    host::TextField::sendToFirstResponder(typed);
    // The editor's OK (the return key is off while the field is empty).
    root().GetCurState()->OnMenuItemClicked(KivraState::kGoId);
    root().Update();
}

void ClientLoginTest::advanceMs(uint64_t ms)
{
    host::Clock::advanceMicros(ms * 1000);
}

bool ClientLoginTest::pumpUntil(const std::function<bool()>& done)
{
    return test_support::pumpUntilReplied([this] { root().Update(); }, done);
}

} // namespace kivra_login
