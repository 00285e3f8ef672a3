// The profile screen's tests' fixture: player "bob" on the profile screen over the login screen,
// against the fake web service.
#pragma once

#include "CKivraMessageBox.h"
#include "NEW_STYLE_Game/KivraStateProfile.h"
#include "VantorUser.h"

#include "online/kivra_login/LoginFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kivra_profile
{

using Profile = KivraStateProfile;

class ProfileScreenTest : public kivra_login::ClientLoginTest
{
protected:
    //! Player "bob" (password "pw1", "bob@x.org", France, the e-mail flag as given) on the profile
    //! screen.
    Profile& openProfile(const std::string& chatConfig = "", int emailFlag = 0)
    {
        open(chatConfig);
        KivraState::m_gl_user->userName = "bob";
        KivraState::m_gl_user->setPassword("pw1");
        KivraState::m_gl_user->email = "bob@x.org";
        KivraState::m_gl_user->emailFlag = emailFlag;
        KivraState::m_gl_user->country = "FR";
        m_profile = new Profile(&root());
        EXPECT_TRUE(root().PushKivraState(m_profile));
        settle();
        m_seen = s_service->requests().size();
        return *m_profile;
    }
    const char* messageText() { return m_profile->GetMessageBox()->GetText(); }
    //! A release closes the message.
    void closeMessage() { m_profile->HandleEvent({0, kivra::EVENT_RELEASE, 240, 160}); }

    //! Runs frames (virtual time stands still).
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            root().Update();
    }
    //! Frames until the grid rests on its page and no cell flies or pulses.
    void settlePicker()
    {
        for (int i = 0;
             i < 200 &&
             (m_profile->GetScrollOffset() % (m_profile->GetSubState() == Profile::SUB_AVATAR ? 400 : 438) != 0 ||
              m_profile->IsFlying() || m_profile->IsPulsing());
             ++i)
            root().Update();
    }
    void press(int x, int y) { m_profile->HandleEvent({1, kivra::EVENT_PRESS, x, y}); }
    void hold(int x, int y) { m_profile->HandleEvent({0, kivra::EVENT_HELD, x, y}); }
    void release(int x, int y) { m_profile->HandleEvent({0, kivra::EVENT_RELEASE, x, y}); }
    //! On the country page: steps to the country's page with the right arrow and taps its flag.
    void chooseCountry(int index)
    {
        m_profile->OnMenuItemClicked(Profile::kCountryId);
        const int cell = index - 1;
        for (int page = 0; page < cell / 8; ++page)
        {
            press(440, 160);
            release(440, 160);
            settlePicker();
        }
        const int column = (cell % 8) / 2;
        const int row = cell % 2;
        press(57 + 96 * column + 20, 101 + 78 * row + 20);
        release(57 + 96 * column + 20, 101 + 78 * row + 20);
        settlePicker();
    }

    Profile* m_profile = nullptr;
};

} // namespace kivra_profile
