// The login screen's pages against the fake web service: the saved account and what of it reaches
// the disk, the registration's checks, the e-mail box, the 90 s watch and leaving the client.
#include "CKivraMessageBox.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraSession.h"
#include "VantorLogin.h"

#include "online/kivra_login/LoginFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using kivra_login::ClientLoginTest;
using Page = KivraStateLogin::OnlineSubState;

TEST_F(ClientLoginTest, SavedAccountLogsInAtOnceOnlyWithTheRememberFlag)
{
    for (bool remembered : {true, false})
    {
        SCOPED_TRACE(remembered ? "remembered" : "not remembered");
        ASSERT_TRUE(CKivra::SaveUserInfo(remembered, "bob", "pw1", 5));
        open();
        if (remembered)
        {
            EXPECT_EQ(login().GetSubState(), Page::ONLINE_PROCESS);
            EXPECT_TRUE(login().IsProcess());
            settle();
            EXPECT_EQ(sent(), std::vector<int>{15});
            EXPECT_NE(request(15).find("|u|bob|p|pw1|"), std::string::npos) << request(15);
        }
        else
        {
            EXPECT_EQ(login().GetSubState(), Page::ONLINE_LOGIN);
            EXPECT_STREQ(login().GetUserName(), "bob");
            EXPECT_STREQ(login().GetPassword(), "") << "a forgotten password is not shown";
            EXPECT_TRUE(sent().empty());
        }
        EXPECT_TRUE(KivraState::m_bAutoLogin) << "the box starts ticked";
        m_root.reset();
        m_seen = s_service->requests().size();
    }
}

TEST_F(ClientLoginTest, OnlyAnAcceptedPasswordWithTheBoxTickedIsSaved)
{
    struct Saved
    {
        std::string user, password;
        bool remembered = false;
    };
    const auto saved = []
    {
        char user[16] = {}, password[16] = {};
        int stamp = 0;
        bool flag = false;
        EXPECT_TRUE(CKivra::ReadUserInfo(user, 16, password, 16, &stamp, &flag));
        return Saved{user, password, flag};
    };

    // Typed with the box ticked (as it starts), then unticked, then a failed login: the password
    // never reaches the file.
    open();
    typeInto(KivraStateLogin::kUserNameId, "bob");
    typeInto(KivraStateLogin::kPasswordId, "pw1");
    EXPECT_TRUE(KivraState::m_bAutoLogin);
    EXPECT_EQ(saved().user, "bob");
    EXPECT_EQ(saved().password, "") << "not before the server accepted it";
    login().OnMenuItemClicked(KivraStateLogin::kRememberId);
    EXPECT_FALSE(KivraState::m_bAutoLogin);
    login().OnMenuItemClicked(KivraStateLogin::kLoginId);
    fail(15, 47);
    login().HandleEvent({0, kivra::EVENT_RELEASE, 10, 10});
    EXPECT_EQ(saved().password, "");
    EXPECT_FALSE(saved().remembered);

    // Ticked and accepted: kept, and the next opening logs in by itself.
    login().OnMenuItemClicked(KivraStateLogin::kRememberId);
    EXPECT_EQ(saved().password, "");
    login().OnMenuItemClicked(KivraStateLogin::kLoginId);
    reply(15, "");
    EXPECT_EQ(saved().password, "pw1");
    EXPECT_TRUE(saved().remembered);
    fail(99, 0);

    // A remembered account whose login failed: unticking the box takes the password off the file.
    m_root.reset();
    m_seen = s_service->requests().size();
    open();
    ASSERT_EQ(login().GetSubState(), Page::ONLINE_PROCESS);
    fail(15, 0);
    login().HandleEvent({0, kivra::EVENT_RELEASE, 10, 10});
    ASSERT_EQ(login().GetSubState(), Page::ONLINE_LOGIN);
    EXPECT_EQ(saved().password, "pw1");
    login().OnMenuItemClicked(KivraStateLogin::kRememberId);
    EXPECT_EQ(saved().user, "bob");
    EXPECT_EQ(saved().password, "");
    EXPECT_FALSE(saved().remembered);
}

// The account of an accepted login stays in memory (not on disk without Remember me) after the
// client closes, for the game's leaderboard; a refused login ends it.
TEST_F(ClientLoginTest, AnAcceptedLoginIsTheSessionUntilALoginIsRefused)
{
    const auto session = []
    {
        char user[16] = {}, password[16] = {};
        const bool active = KivraSession::Read(user, sizeof user, password, sizeof password);
        return std::string(active ? "active " : "none ") + user + "/" + password;
    };
    open();
    typeInto(KivraStateLogin::kUserNameId, "bob");
    typeInto(KivraStateLogin::kPasswordId, "pw1");
    login().OnMenuItemClicked(KivraStateLogin::kRememberId);
    EXPECT_EQ(session(), "none /");
    login().OnMenuItemClicked(KivraStateLogin::kLoginId);
    reply(15, "");
    EXPECT_EQ(session(), "active bob/pw1");
    m_root.reset();
    EXPECT_EQ(session(), "active bob/pw1") << "the client closed";

    m_seen = s_service->requests().size();
    open();
    ASSERT_EQ(login().GetSubState(), Page::ONLINE_LOGIN);
    typeInto(KivraStateLogin::kPasswordId, "pw9");
    login().OnMenuItemClicked(KivraStateLogin::kLoginId);
    fail(15, KivraStateLogin::kWrongPasswordCode);
    EXPECT_EQ(session(), "none /");
}

TEST_F(ClientLoginTest, KeepAliveReplyReachingThePendingLoginIsNotItsReply)
{
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "bob", "pw1", 5));
    open();
    // The login's request gets the keep-alive's envelope: no user id, no login.
    answer(15, kNeutralReply);
    EXPECT_FALSE(KivraState::m_gl_login->IsLoggedIn());
    EXPECT_STREQ(KivraState::m_gl_login->GetUID(), "");
    EXPECT_EQ(login().GetSubState(), Page::ONLINE_PROCESS);
    EXPECT_TRUE(login().IsWatching());
    EXPECT_EQ(sent(), std::vector<int>{15}) << "the chain does not start";
}

TEST_F(ClientLoginTest, RegistrationChecksItsFieldsInOrder)
{
    open();
    struct Case
    {
        const char* user;
        const char* email;
        const char* password;
        const char* confirm;
        int error; //!< 0: the registration is sent
    } cases[] = {
        {"", "b@x.org", "pw", "pw", 46},        {"bob x", "b@x.org", "pw", "pw", 1003},
        {"bob", "b@x.org", "p-w", "p-w", 1003}, {"bob", "b@x.org", "", "pw", 1004},
        {"bob", "b@x.org", "pw", "pq", 1000},   {"bob", "", "pw", "pw", 54},
        {"bob", "b x@x.org", "pw", "pw", 55},   {"bob", "b|c|XX|x@x.org", "pw", "pw", 55},
        {"bob", "bob.x.org", "pw", "pw", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.user) + " / " + c.email + " / " + c.password + " / " + c.confirm);
        login().SetSubState(Page::ONLINE_LOGIN);
        login().SetSubState(Page::ONLINE_REGISTER);
        const struct
        {
            int item;
            const char* text;
        } fields[] = {{KivraStateLogin::kRegUserNameId, c.user},
                      {KivraStateLogin::kRegEmailId, c.email},
                      {KivraStateLogin::kRegPasswordId, c.password},
                      {KivraStateLogin::kRegConfirmId, c.confirm}};
        for (const auto& f : fields)
            if (*f.text)
                typeInto(f.item, f.text);
        login().OnMenuItemClicked(KivraStateLogin::kCreateId);
        if (c.error)
        {
            EXPECT_EQ(login().GetSubState(), Page::ONLINE_MESSAGE);
            EXPECT_EQ(login().GetErrorCode(), c.error);
            // A release returns to the page with what was typed.
            login().HandleEvent({0, kivra::EVENT_RELEASE, 10, 10});
            EXPECT_EQ(login().GetSubState(), Page::ONLINE_REGISTER);
            EXPECT_STREQ(login().GetUserName(), c.user);
            EXPECT_STREQ(login().GetEmail(), c.email);
        }
        else
        {
            EXPECT_EQ(login().GetSubState(), Page::ONLINE_PROCESS);
            settle();
            EXPECT_EQ(sent(), std::vector<int>{11});
        }
    }
}

TEST_F(ClientLoginTest, EmailBoxCannotStayTickedWithoutAnEmail)
{
    open();
    login().SetSubState(Page::ONLINE_REGISTER);
    login().OnMenuItemClicked(KivraStateLogin::kEmailFlagId);
    EXPECT_FALSE(login().GetEmailFlag());
    typeInto(KivraStateLogin::kRegEmailId, "b@x.org");
    login().OnMenuItemClicked(KivraStateLogin::kEmailFlagId);
    EXPECT_TRUE(login().GetEmailFlag());
    // Emptied in the editor: the next frame clears the box.
    typeInto(KivraStateLogin::kRegEmailId, "");
    EXPECT_STREQ(login().GetEmail(), "");
    EXPECT_FALSE(login().GetEmailFlag());
}

TEST_F(ClientLoginTest, MissingFieldsAndBackOnTheLoginPage)
{
    open();
    login().OnMenuItemClicked(KivraStateLogin::kLoginId);
    EXPECT_EQ(login().GetErrorCode(), 46);
    login().HandleEvent({0, kivra::EVENT_RELEASE, 10, 10});
    typeInto(KivraStateLogin::kUserNameId, "bob");
    login().OnMenuItemClicked(KivraStateLogin::kLoginId);
    EXPECT_EQ(login().GetErrorCode(), 47);
    login().HandleEvent({0, kivra::EVENT_RELEASE, 10, 10});
    EXPECT_EQ(login().GetSubState(), Page::ONLINE_LOGIN);
    EXPECT_TRUE(sent().empty());

    // Back on the login page closes the client.
    login().OnMenuItemClicked(KivraState::kBackId);
    EXPECT_EQ(root().Update(), 1);
}

// A '|' would add fields of its own to the request line: the pages that send what the player typed
// refuse it with the message of the characters a name may use, and nothing is sent.
TEST_F(ClientLoginTest, FieldsHoldingTheRequestSeparatorAreRefusedBeforeSending)
{
    open();
    struct Case
    {
        Page page;
        const char* user;
        const char* password; //!< null on the reminder page, which has no password
        int send;
    } cases[] = {
        {Page::ONLINE_LOGIN, "ann|u|bob", "pw", KivraStateLogin::kLoginId},
        {Page::ONLINE_LOGIN, "ann", "pw|o|2", KivraStateLogin::kLoginId},
        {Page::ONLINE_FORGET, "ann|x", nullptr, KivraState::kGoId},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.user) + " / " + (c.password ? c.password : "(reminder)"));
        login().SetSubState(c.page);
        typeInto(c.page == Page::ONLINE_LOGIN ? KivraStateLogin::kUserNameId : KivraStateLogin::kForgetUserNameId,
                 c.user);
        if (c.password)
            typeInto(KivraStateLogin::kPasswordId, c.password);
        login().OnMenuItemClicked(c.send);
        EXPECT_EQ(login().GetSubState(), Page::ONLINE_MESSAGE);
        // The message names what is refused, not the registration's rule for new names.
        EXPECT_EQ(login().GetErrorCode(), KivraStateLogin::kVerticalBarError);
        EXPECT_STREQ(login().GetMessageBox()->GetText(), "User names and passwords cannot contain a vertical bar.");
        settle();
        EXPECT_TRUE(sent().empty());
        // A release returns to the page.
        login().HandleEvent({0, kivra::EVENT_RELEASE, 10, 10});
        EXPECT_EQ(login().GetSubState(), c.page);
        login().SetSubState(Page::ONLINE_LOGIN);
    }
}

TEST_F(ClientLoginTest, EveryOtherCharacterGoesIntoTheLogin)
{
    open();
    typeInto(KivraStateLogin::kUserNameId, "ann&co%");
    typeInto(KivraStateLogin::kPasswordId, "p\xC3\xA4ss");
    login().OnMenuItemClicked(KivraStateLogin::kLoginId);
    EXPECT_EQ(login().GetSubState(), Page::ONLINE_PROCESS);
    settle();
    EXPECT_EQ(sent(), std::vector<int>{15});
    EXPECT_NE(request(15).find("|u|ann&co%|p|p\xC3\xA4ss"), std::string::npos) << request(15);
}

TEST_F(ClientLoginTest, PasswordIsDrawnAsStars)
{
    open();
    typeInto(KivraStateLogin::kPasswordId, "pw1");
    EXPECT_STREQ(login().GetPassword(), "pw1");
    // The page draws the same as with any other three-character password.
    const auto shown = screen();
    typeInto(KivraStateLogin::kPasswordId, "xyz");
    EXPECT_EQ(screen().rgb, shown.rgb);
}

} // namespace
