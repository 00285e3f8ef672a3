// The disconnect overlay raised by keep-alives that the fake web service leaves unanswered, and
// the way back to the login page.
#include "CKivraMessageBox.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateDisconnect.h"
#include "NEW_STYLE_Game/KivraStateProfile.h"
#include "StringManager.h"
#include "VantorLogin.h"

#include "online/kivra_login/LoginFixture.h"

#include <gtest/gtest.h>

namespace
{

class DisconnectTest : public kivra_login::ClientLoginTest
{
protected:
    //! The menu and a profile screen over the login screen, the login component logged in and
    //! its keep-alives left unanswered.
    void openLoggedIn()
    {
        ASSERT_TRUE(CKivra::SaveUserInfo(true, "bob", "pw1", 5));
        open();
        login().OnChatConnected();
        root().PushKivraState(new KivraStateProfile(&root()));
        test_support::FakeWebService::Reply stall;
        stall.stall = true;
        s_service->setReply(stall);
        reply(15, "");
        ASSERT_TRUE(KivraState::m_gl_login->IsLoggedIn());
    }
    //! The next keep-alive goes out and times out unanswered.
    void missKeepAlive()
    {
        advanceMs(50001);
        root().Update();
        advanceMs(18001);
        root().Update();
    }
};

TEST_F(DisconnectTest, ThirdMissedKeepAliveRaisesTheOverlayAndAReleaseReturnsToLogin)
{
    openLoggedIn();
    missKeepAlive();
    missKeepAlive();
    EXPECT_EQ(KivraState::m_iKeepFailedCount, 2);
    root().Update();
    EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_PROFILE);
    missKeepAlive();
    root().Update();
    ASSERT_EQ(root().GetCurState()->State(), KivraState::STATE_DISCONNECT);
    auto* overlay = static_cast<KivraStateDisconnect*>(root().GetCurState());
    EXPECT_STREQ(overlay->GetMessageBox()->GetText(), kivra::GetString(174, -1));
    EXPECT_TRUE(overlay->IsProcess());

    // Only the release acts.
    for (int type : {kivra::EVENT_PRESS, kivra::EVENT_HELD})
    {
        EXPECT_TRUE(overlay->HandleEvent({1, type, 240, 160}));
        EXPECT_EQ(root().GetCurState(), overlay);
    }
    EXPECT_TRUE(overlay->HandleEvent({0, kivra::EVENT_RELEASE, 240, 160}));
    root().Update();
    EXPECT_EQ(root().GetCurState(), &login());
    EXPECT_EQ(root().GetStateCount(), 1);
    EXPECT_FALSE(KivraState::m_gl_login->IsLoggedIn()) << "no more keep-alives";
}

TEST_F(DisconnectTest, AccountLoggedInElsewhereIsSaidOnce)
{
    open();
    login().OnChatConnected();
    KivraState* menu = root().GetCurState();
    for (bool elsewhere : {true, false})
    {
        KivraState::m_bLoginFromOtherPlace = elsewhere;
        KivraStateDisconnect overlay(&root(), menu);
        EXPECT_STREQ(overlay.GetMessageBox()->GetText(), kivra::GetString(elsewhere ? 242 : 174, -1));
        EXPECT_FALSE(KivraState::m_bLoginFromOtherPlace);
    }
}

} // namespace
