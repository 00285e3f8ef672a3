// What the login screen tells the player when a request fails: each error code of the web service,
// sent by the fake service over HTTP, shown as its text on the login, registration and reminder
// pages; and, without a service or a network, a message at once that a tap takes away.
#include "CKivraMessageBox.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "host/NetSettings.h"

#include "online/kivra_login/LoginFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using kivra_login::ClientLoginTest;
using Page = KivraStateLogin::OnlineSubState;

const char* const kNoNetwork = "The network is not available.\nPlease try again later.";

class ServerErrorTest : public ClientLoginTest
{
protected:
    //! Fills the registration page with a valid account.
    void fillRegistration()
    {
        login().SetSubState(Page::ONLINE_REGISTER);
        typeInto(KivraStateLogin::kRegUserNameId, "bob");
        typeInto(KivraStateLogin::kRegEmailId, "bob@x.org");
        typeInto(KivraStateLogin::kRegPasswordId, "pw1");
        typeInto(KivraStateLogin::kRegConfirmId, "pw1");
    }

    //! The page shows the message, nothing is watched, and a tap returns to page.
    void expectMessageThenPage(const std::string& text, Page page)
    {
        EXPECT_EQ(login().GetSubState(), Page::ONLINE_MESSAGE);
        EXPECT_FALSE(login().IsWatching());
        ASSERT_NE(login().GetMessageBox()->GetText(), nullptr);
        EXPECT_EQ(std::string(login().GetMessageBox()->GetText()), text);
        login().HandleEvent({0, kivra::EVENT_PRESS, 240, 160});
        login().HandleEvent({0, kivra::EVENT_RELEASE, 240, 160});
        EXPECT_EQ(login().GetSubState(), page);
    }
};

TEST_F(ServerErrorTest, EveryServerErrorShowsItsText)
{
    // The web service's error codes with a text of their own, and one without. A wrong password
    // (49) says so on the login page; the text for the code speaks of a password change's old one.
    const struct
    {
        int code;
        const char* text;
        const char* loginText = nullptr;
    } errors[] = {
        {41, "The server did not answer."},
        {46, "Please enter your user name."},
        {47, "Please enter your password."},
        {48, "This user name is already taken."},
        {49, "The old password is wrong.", "Wrong password.\nPlease check it and try again."},
        {54, "Please enter your e-mail address."},
        {55, "The e-mail address must not contain spaces or vertical bars."},
        {60, "The password is too short."},
        {62, "Only letters and digits, please."},
        {63, "This player does not exist."},
        {65, "Already your friend."},
        {67, "Names may only use letters, digits and _."},
        {69, "The server refused the request."},
        {70, "Room closed."},
        {93, "This action is not possible right now."},
        {97, "The server refused the request.\nPlease try again later."},
        {12, kNoNetwork},
    };
    // The three account requests, each sent from its page.
    const struct
    {
        const char* name;
        int function;
        Page page;
        std::function<void()> send;
    } requests[] = {
        {"log in", 15, Page::ONLINE_LOGIN, [this] { login().OnMenuItemClicked(KivraStateLogin::kLoginId); }},
        {"create an account", 11, Page::ONLINE_REGISTER,
         [this] { login().OnMenuItemClicked(KivraStateLogin::kCreateId); }},
        {"password reminder", 52, Page::ONLINE_FORGET,
         [this]
         {
             // The reminder page empties its field each time it opens.
             typeInto(KivraStateLogin::kForgetUserNameId, "bob");
             login().OnMenuItemClicked(KivraState::kGoId);
         }},
    };
    open();
    typeInto(KivraStateLogin::kUserNameId, "bob");
    typeInto(KivraStateLogin::kPasswordId, "pw1");
    for (const auto& request : requests)
    {
        if (request.page == Page::ONLINE_REGISTER)
            fillRegistration();
        else if (request.page == Page::ONLINE_FORGET)
            login().SetSubState(Page::ONLINE_FORGET);
        for (const auto& error : errors)
        {
            SCOPED_TRACE(std::string(request.name) + ", error " + std::to_string(error.code));
            request.send();
            ASSERT_EQ(login().GetSubState(), Page::ONLINE_PROCESS);
            fail(request.function, error.code);
            expectMessageThenPage(request.function == 15 && error.loginText ? error.loginText : error.text,
                                  request.page);
        }
    }
}

TEST_F(ServerErrorTest, WithoutAServiceEveryRequestSaysSoAtOnce)
{
    const struct
    {
        const char* name;
        Page page; //!< where the request is sent from, and the message returns to
        std::function<void()> send;
    } requests[] = {
        {"log in", Page::ONLINE_LOGIN,
         [this]
         {
             typeInto(KivraStateLogin::kUserNameId, "bob");
             typeInto(KivraStateLogin::kPasswordId, "pw1");
             login().OnMenuItemClicked(KivraStateLogin::kLoginId);
         }},
        {"create an account", Page::ONLINE_LOGIN,
         [this] { login().OnMenuItemClicked(KivraStateLogin::kCreateAccountId); }},
        {"register", Page::ONLINE_REGISTER,
         [this]
         {
             fillRegistration();
             login().OnMenuItemClicked(KivraStateLogin::kCreateId);
         }},
        {"password reminder", Page::ONLINE_FORGET,
         [this]
         {
             login().SetSubState(Page::ONLINE_FORGET);
             typeInto(KivraStateLogin::kForgetUserNameId, "bob");
             login().OnMenuItemClicked(KivraState::kGoId);
         }},
    };
    // No community setting (the bundle's address is no fallback), or no network at all.
    for (bool configured : {false, true})
        for (const auto& request : requests)
        {
            SCOPED_TRACE(std::string(request.name) + (configured ? ", no network" : ", no service"));
            if (configured)
            {
                open();
                host::NetSettings::setReachability(host::NetSettings::Reachability::None);
            }
            else
                openWithoutService();
            request.send();
            expectMessageThenPage(kNoNetwork, request.page);
            // Long after, the page is still the player's: no late time-out message.
            advanceMs(KivraStateLogin::kRequestWatchMs + 1000);
            root().Update();
            EXPECT_EQ(login().GetSubState(), request.page);
            EXPECT_TRUE(sent().empty());
            m_root.reset();
            host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
        }
}

TEST_F(ServerErrorTest, RememberedAccountWithoutAServiceOpensOnTheMessage)
{
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "bob", "pw1", 5));
    openWithoutService();
    expectMessageThenPage(kNoNetwork, Page::ONLINE_LOGIN);
    EXPECT_STREQ(login().GetUserName(), "bob");
    EXPECT_STREQ(login().GetPassword(), "pw1");
    EXPECT_TRUE(sent().empty());
}

} // namespace
