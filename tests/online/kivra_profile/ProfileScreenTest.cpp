// The profile screen against the fake web service: the save chain in its order, the checks of the
// main and password pages in their order, the saved account and the conditions time after a name
// change, and the chat logged out and in again under the new name (against the chat test server).
#include "CKivraMessageBox.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateProfile.h"
#include "StringManager.h"
#include "VantorUser.h"

#include "host/NetSettings.h"
#include "online/kivra_profile/ProfileFixture.h"
#include "support/ChatTestServer.h"
#include "support/ReplyWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{

using kivra_profile::Profile;
using kivra_profile::ProfileScreenTest;

// Saving with nothing changed sends only request 81, and after its reply the login screen is
// current again.
TEST_F(ProfileScreenTest, SavingNothingChangedReadsTheDetailsAndCloses)
{
    Profile& profile = openProfile();
    profile.OnMenuItemClicked(KivraState::kGoId);
    EXPECT_TRUE(profile.IsProcess());
    reply(81, "");
    EXPECT_EQ(sent(), std::vector<int>{81});
    EXPECT_EQ(root().GetCurState(), &login());
}

TEST_F(ProfileScreenTest, NewNameAndCountryAreSentInTurnAndTheChatFollowsTheNewName)
{
    test_support::ChatTestServer chat;
    ASSERT_NE(chat.port(), 0) << "prosody did not start";
    ASSERT_TRUE(chat.addAccount("bobby", "pw1"));
    // The chat test server is reached without TLS.
    host::NetSettings::setTlsEnabled(false);
    KivraState::m_bAutoLogin = true;
    // A saved account for "bob" with stamp 5 and a "T1" gcTime file let the test check what moves
    // to the new name.
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "bob", "pw1", 5));
    ASSERT_TRUE(KivraState::SaveFileToLocal("gcTime_bob", "T1", 2));
    // The details read at the end name the player anew (through the kit).
    s_service->setBodyFor(81, "f|81|r|s|u|7|un|bobby|e|bob@x.org|ef|0|c|DE|a||as||r|3|p9||p10||p11|1|p12||p13|0|tt|5|");

    Profile& profile = openProfile(chat.config());
    typeInto(Profile::kUserNameId, "bobby");
    chooseCountry(KivraState::CountryToIndex("DE"));
    // Go is tapped twice, and the final sent list shows that the second tap adds no requests.
    profile.OnMenuItemClicked(KivraState::kGoId);
    profile.OnMenuItemClicked(KivraState::kGoId);
    // Replies are given one at a time in this order; request 14 must carry the new name and
    // request 82 the new country.
    reply(14, "");
    EXPECT_NE(request(14).find("bobby"), std::string::npos) << request(14);
    reply(82, "");
    EXPECT_NE(request(82).find("DE"), std::string::npos) << request(82);
    // Updates continue until the profile stops being the current state, which here must wait until
    // the chat is back under "bobby".
    test_support::pumpUntilReplied([this] { root().Update(); }, [&] { return root().GetCurState() != &profile; });
    EXPECT_EQ(root().GetCurState(), &login()) << "closed once the chat is back: " << chat.log();
    EXPECT_EQ(sent(), (std::vector<int>{14, 82, 81}));

    char user[16], password[16];
    int stamp = -1;
    bool flag = false;
    // The account is now saved as "bobby" with the same password and stamp 0, and the gcTime
    // content "T1" sits under the new name.
    ASSERT_TRUE(CKivra::ReadUserInfo(user, 16, password, 16, &stamp, &flag));
    EXPECT_STREQ(user, "bobby");
    EXPECT_STREQ(password, "pw1");
    EXPECT_EQ(stamp, 0) << "no time stamp after a name change";
    EXPECT_EQ(test_support::readBytes(m_folder.path("Documents/gctime_bobby")), "T1");
    EXPECT_EQ(test_support::readBytes(m_folder.path("Documents/gctime_bob")), "T");
}

TEST_F(ProfileScreenTest, MainPageChecksInOrder)
{
    struct Case
    {
        const char* name;
        const char* email;
        int error; //!< 0: accepted, the profile change goes out
    } cases[] = {
        {"bo-b", "bob@x.org", 1003}, {"bob", "a b", 55},
        {"b-b", "a b", 55},          {"bob", "b|country|FR", 55}, // the request's separator
        {"bob", "no.at.sign", 0},
    };
    // In each error case the message shows that error's text, nothing is sent, and a release
    // returns to the main page. The case "b-b" with "a b" reports 55, not 1003, so the e-mail is
    // checked before the name.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " / " + c.email);
        Profile& profile = openProfile();
        typeInto(Profile::kUserNameId, c.name);
        typeInto(Profile::kEmailId, c.email);
        profile.OnMenuItemClicked(KivraState::kGoId);
        settle();
        if (c.error)
        {
            EXPECT_EQ(profile.GetSubState(), Profile::SUB_MESSAGE);
            EXPECT_STREQ(messageText(), KivraState::GetErrorString(c.error));
            EXPECT_TRUE(sent().empty());
            closeMessage();
            EXPECT_EQ(profile.GetSubState(), Profile::SUB_MAIN);
        }
        else
            EXPECT_EQ(sent(), std::vector<int>{82});
        // Dropping the root lets the next case open a fresh screen.
        m_root.reset();
    }
}

TEST_F(ProfileScreenTest, PasswordPageChecksInOrderAndAChangeIsSaved)
{
    struct Case
    {
        const char *oldPassword, *newPassword, *confirm;
        int error;  //!< the message tells this error, or else
        int textId; //!< this text
        std::vector<int> requests;
    } cases[] = {
        {"", "a-b", "x", 1001, 0, {}},       {"zz", "", "", 0, 142, {}},         {"pw1", "", "a-b", 1002, 0, {}},
        {"pw1", "a-b", "a-b", 1003, 0, {}},  {"pw1", "abc", "abd", 1000, 0, {}}, {"pw1", "pw1", "pw1", 0, 191, {}},
        {"pw1", "pw2", "pw2", 0, 191, {50}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.oldPassword) + " / " + c.newPassword + " / " + c.confirm);
        // Each case saves "bob"/"pw1" with stamp 5 again, so a change made by an earlier case
        // cannot carry over, and a stamp of 0 afterwards shows it was reset.
        ASSERT_TRUE(CKivra::SaveUserInfo(false, "bob", "pw1", 5));
        Profile& profile = openProfile();
        profile.OnMenuItemClicked(Profile::kPasswordId);
        ASSERT_EQ(profile.GetSubState(), Profile::SUB_PASSWORD);
        const struct
        {
            int id;
            const char* text;
        } fields[] = {{Profile::kOldPasswordId, c.oldPassword},
                      {Profile::kNewPasswordId, c.newPassword},
                      {Profile::kConfirmPasswordId, c.confirm}};
        // Fields with empty case text are not typed into and keep the page's starting content.
        for (const auto& field : fields)
            if (*field.text)
                typeInto(field.id, field.text);
        profile.OnMenuItemClicked(Profile::kChangePasswordId);
        settle();
        // Only the case expecting request 50 gets a reply; every other case must send nothing.
        if (!c.requests.empty())
            reply(50, "");
        EXPECT_EQ(sent(), c.requests);
        ASSERT_EQ(profile.GetSubState(), Profile::SUB_MESSAGE);
        EXPECT_STREQ(messageText(), c.error ? KivraState::GetErrorString(c.error) : kivra::GetString(c.textId, -1));
        closeMessage();
        // Text 191 means success and leads back to the main page; "pw1" to "pw1" shows that text
        // but sends no request.
        const bool success = c.textId == 191;
        EXPECT_EQ(profile.GetSubState(), success ? Profile::SUB_MAIN : Profile::SUB_PASSWORD);
        if (!c.requests.empty())
        {
            char user[16], password[16];
            int stamp = -1;
            // stamp is preset to -1 and flag to true, so a read that leaves them untouched fails
            // the checks.
            bool flag = true;
            ASSERT_TRUE(CKivra::ReadUserInfo(user, 16, password, 16, &stamp, &flag));
            EXPECT_STREQ(password, "pw2");
            EXPECT_EQ(stamp, 0) << "no time stamp after a password change";
        }
        m_root.reset();
    }
}

// The box shows the account's flag from the start, and each tap flips the flag and the picture
// together.
TEST_F(ProfileScreenTest, EmailBoxShowsTheFlagBeforeAndAfterEachTap)
{
    for (const int subscribed : {1, 0})
    {
        SCOPED_TRACE(subscribed ? "subscribed" : "not subscribed");
        // The flag and the box's picture frame must agree at the start and after one tap and two
        // taps, for both starting flags.
        Profile& profile = openProfile("", subscribed);
        const KivraMenuItem* box = profile.GetMainMenu()->GetItemById(Profile::kEmailFlagId);
        bool ticked = subscribed != 0;
        for (int tap = 0; tap <= 2; ++tap)
        {
            SCOPED_TRACE("after " + std::to_string(tap) + " taps");
            if (tap > 0)
            {
                profile.OnMenuItemClicked(Profile::kEmailFlagId);
                ticked = !ticked;
            }
            EXPECT_EQ(profile.GetEmailFlag(), ticked);
            ASSERT_NE(box->GetPic(), nullptr);
            EXPECT_EQ(box->GetPic()->frame, ticked ? KivraMenuItem::kTickedFrame : KivraMenuItem::kUntickedFrame);
        }
        m_root.reset();
    }
}

TEST_F(ProfileScreenTest, EmailBoxCannotStayTickedWithoutAnAddress)
{
    Profile& profile = openProfile();
    // The box is ticked, then the e-mail field is cleared; one update must untick it, and a
    // further tap with no address must leave it unticked.
    profile.OnMenuItemClicked(Profile::kEmailFlagId);
    EXPECT_TRUE(profile.GetEmailFlag());
    typeInto(Profile::kEmailId, "");
    root().Update();
    EXPECT_FALSE(profile.GetEmailFlag());
    profile.OnMenuItemClicked(Profile::kEmailFlagId);
    EXPECT_FALSE(profile.GetEmailFlag());
}

} // namespace
