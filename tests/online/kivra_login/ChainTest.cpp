// The after-login chain against the fake web service: the requests in order, the conditions page,
// the advertisement, the 90 s watch, the menu opened by the chat connection, and the trophies won
// offline; and a sign-up answered with the try-out server's replies.
#include "CGLImage.h"
#include "CKivraMessageBox.h"
#include "KivraBase64.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "StringManager.h"
#include "VantorUser.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "NEW_STYLE_Game/KivraStateTrophy.h"

#include "online/kivra_login/LoginFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{

using kivra_login::ClientLoginTest;
using Page = KivraStateLogin::OnlineSubState;

// The body of the advertisement reply (88): one item, whose parsed fields the first test checks
// one by one.
const std::string kFeed = "<rss><item><title>Spring sale</title><description>All rods</description>"
                          "<link>http://example.org/sale</link><fileType>png</fileType>"
                          "<attachment_id>12</attachment_id><fileSize>300</fileSize><width>200</width>"
                          "<height>146</height><times>3</times></item></rss>";

// Adds a remembered-account start to the login fixture; each test opens its own client against the
// fixture's holding service.
class ChainTest : public ClientLoginTest
{
protected:
    //! The remembered account logs in as the client opens; the reply carries loginFields.
    void openRemembered(const std::string& loginFields)
    {
        // Saving the account as remembered makes the screen send the login (15) by itself when it
        // opens; the stamp 5 is replaced later, since the first test reads back 9, the fixture's
        // kTimeStamp.
        ASSERT_TRUE(CKivra::SaveUserInfo(true, "bob", "pw1", 5));
        open();
        // reply() puts the user id and time stamp ahead of loginFields, so "gct|T1|" is the
        // conditions time the server reports.
        reply(15, loginFields);
    }
};

TEST_F(ChainTest, RememberedAccountWalksTheChainUpToTheChatLogin)
{
    // The saved conditions time equals the "T1" of the login reply, which is why no conditions
    // request (98) follows the login.
    ASSERT_TRUE(KivraState::SaveFileToLocal("gcTime_bob", "T1", 2));
    openRemembered("gct|T1|un|7|");
    // Each function must be the last one sent when it is answered, so this is the order the chain
    // sends them in; an empty payload is a bare success.
    for (int function : {99, 73, 74, 86, 81})
        reply(function, "");
    // After the feed the chain goes on to the chat connection, for which this test has no server.
    reply(88, kFeed);
    // Conditions already accepted on this device; the cached (empty) avatar needs no download.
    EXPECT_EQ(sent(), (std::vector<int>{15, 99, 73, 74, 86, 81, 88}));
    // The login request carries the name and password saved by SaveUserInfo.
    EXPECT_NE(request(15).find("|u|bob|p|pw1|"), std::string::npos) << request(15);

    const KivraAdvertisement& ad = root().GetAdvertisement();
    EXPECT_STREQ(ad.title, "Spring sale");
    EXPECT_STREQ(ad.description, "All rods");
    EXPECT_STREQ(ad.link, "http://example.org/sale");
    EXPECT_STREQ(ad.fileType, "png");
    EXPECT_EQ(ad.attachmentId, 12);
    EXPECT_EQ(ad.fileSize, 300);
    EXPECT_EQ(ad.times, 3);
    // The picture is read from the kvr_ad.pak that SetUp copies into the test folder.
    ASSERT_NE(ad.picture, nullptr) << "made from kvr_ad.pak after its 17-byte header";
    EXPECT_FALSE(ad.picture->IsNull());

    // No chat server here: the chain ends on the message page, and the watch with it; a tap takes
    // the message away.
    EXPECT_EQ(login().GetSubState(), Page::ONLINE_MESSAGE);
    EXPECT_FALSE(login().IsWatching());
    // A press and release at one point on the message page count as the tap.
    login().HandleEvent({0, kivra::EVENT_PRESS, 240, 160});
    login().HandleEvent({0, kivra::EVENT_RELEASE, 240, 160});
    EXPECT_EQ(login().GetSubState(), Page::ONLINE_LOGIN);
    char user[16], password[16];
    int stamp = 0;
    bool flag = false;
    // After the login the saved account keeps its name, password and remember flag, and its stamp
    // is now the reply's.
    ASSERT_TRUE(CKivra::ReadUserInfo(user, 16, password, 16, &stamp, &flag));
    EXPECT_STREQ(user, "bob");
    EXPECT_STREQ(password, "pw1");
    EXPECT_EQ(stamp, 9) << "the login component's time stamp is kept";
    EXPECT_TRUE(flag);
}

TEST_F(ChainTest, FirstLoginShowsTheConditionsAndAcceptingSavesTheirTime)
{
    // Without a saved account the screen waits for the user, so the login below is the first
    // request.
    open();
    typeInto(KivraStateLogin::kUserNameId, "Bob");
    typeInto(KivraStateLogin::kPasswordId, "pw1");
    login().OnMenuItemClicked(KivraStateLogin::kLoginId);
    // The reply names conditions time "T2" and no gctime file exists yet, so the chain asks for
    // the conditions (98).
    reply(15, "gct|T2|un|7|");
    reply(98, "a|Short conditions.|b|T2|");
    ASSERT_EQ(login().GetSubState(), Page::ONLINE_PROTOCOL);
    EXPECT_STREQ(login().GetConditionText(), "Short conditions.");
    EXPECT_FALSE(login().IsWatching());
    // A text that fits has no scroll bar and does not move.
    EXPECT_EQ(login().GetThumbSize(), 0);
    // Press at y 200, then held at y 70: an upward drag of 130 pixels, which must leave the offset
    // at 0.
    login().HandleEvent({1, kivra::EVENT_PRESS, 200, 200});
    login().HandleEvent({0, kivra::EVENT_HELD, 200, 70});
    EXPECT_EQ(login().GetScrollOffset(), 0);
    login().HandleEvent({0, kivra::EVENT_RELEASE, 200, 70});

    // Accept stays off until the box is ticked.
    EXPECT_FALSE(login().GetProtocolMenu()->GetItemById(KivraStateLogin::kAcceptId)->IsEnable());
    // kAgreeId is the tick box that enables accept.
    login().OnMenuItemClicked(KivraStateLogin::kAgreeId);
    EXPECT_TRUE(login().GetProtocolMenu()->GetItemById(KivraStateLogin::kAcceptId)->IsEnable());
    login().OnMenuItemClicked(KivraStateLogin::kAcceptId);
    // Accepting resumes the chain with 99; the 90 s watch runs only from here, not on the
    // conditions page.
    settle();
    EXPECT_EQ(sent(), (std::vector<int>{15, 98, 99}));
    EXPECT_TRUE(login().IsWatching());
    // The file is named from the typed name in lower case.
    EXPECT_EQ(test_support::readBytes(m_folder.path("Documents/gctime_bob")), "T2");
}

// The try-out server's canned reply of a function, as its tree holds it.
std::string TryOutReply(int function)
{
    // Reads test_server/service/<function>.txt under the build directory, e.g. 98.txt for the
    // terms.
    return test_support::readBytes(std::string(ANGLECREST_BINARY_DIR) + "/test_server/service/" +
                                   std::to_string(function) + ".txt");
}

TEST_F(ChainTest, ASignUpWithTheTryOutsRepliesReadsTheTermsCreatesTheAccountAndLogsItIn)
{
    open();
    // Creating an account also starts with the conditions (98), before the registration page.
    login().OnMenuItemClicked(KivraStateLogin::kCreateAccountId);
    // answer() sends the body whole, since the file already holds the full envelope.
    answer(98, TryOutReply(98));
    ASSERT_EQ(login().GetSubState(), Page::ONLINE_PROTOCOL);
    // rfind with position 0 returning 0 means the text begins with that heading line.
    EXPECT_EQ(std::string(login().GetConditionText()).rfind("Terms of use of the Anglecrest community\n", 0), 0u)
        << login().GetConditionText();
    EXPECT_GT(login().GetThumbSize(), 0) << "the terms are longer than their view";
    login().OnMenuItemClicked(KivraStateLogin::kAgreeId);
    login().OnMenuItemClicked(KivraStateLogin::kAcceptId);
    ASSERT_EQ(login().GetSubState(), Page::ONLINE_REGISTER);

    typeInto(KivraStateLogin::kRegUserNameId, "new_angler");
    typeInto(KivraStateLogin::kRegEmailId, "new@example.com");
    typeInto(KivraStateLogin::kRegPasswordId, "reel2026");
    typeInto(KivraStateLogin::kRegConfirmId, "reel2026");
    // The creation request (11) goes out with the four typed fields.
    login().OnMenuItemClicked(KivraStateLogin::kCreateId);
    answer(11, TryOutReply(11));
    ASSERT_EQ(login().GetSubState(), Page::ONLINE_MESSAGE);
    EXPECT_STREQ(login().GetMessageBox()->GetText(), kivra::GetString(205, -1));
    // The terms' time is kept for the new account: its first login does not ask again.
    EXPECT_EQ(test_support::readBytes(m_folder.path("Documents/gctime_new_angler")), "2026-01-01 00:00:00");

    // Yes logs the new account in.
    login().OnMenuItemClicked(CKivraMessageBox::kYesId);
    // settle lets the login request reach the service before sent() reads the log.
    settle();
    EXPECT_EQ(sent(), (std::vector<int>{98, 11, 15}));
    // The creation request carries name, password and email in that order.
    EXPECT_NE(request(11).find("|u|new_angler|p|reel2026|e|new@example.com|"), std::string::npos) << request(11);
    EXPECT_NE(request(15).find("|u|new_angler|p|reel2026"), std::string::npos) << request(15);
}

TEST_F(ChainTest, LongConditionsScrollAndAFlingStopsBeforeTheEnd)
{
    open();
    login().OnMenuItemClicked(KivraStateLogin::kCreateAccountId);
    std::string text;
    // 200 copies of a 41-character sentence, 8200 characters in all, give a text much taller than
    // its view.
    for (int i = 0; i < 200; ++i)
        text += "These are the conditions of the service. ";
    reply(98, "a|" + text + "|b|T3|");
    ASSERT_EQ(login().GetSubState(), Page::ONLINE_PROTOCOL);
    const int height = login().GetTextHeight();
    ASSERT_GT(height, 400);
    // Thumb size is 25600 over the text height, at least 10: a height of 1280 gives 20, one of
    // 3000 gives 8 and so 10.
    EXPECT_EQ(login().GetThumbSize(), std::max(10, 25600 / height));

    // Dragged to the end: the last 160 pixels show.
    for (int i = 0; i < 100 && login().GetScrollOffset() < height - 160; ++i)
    {
        // Each round drags up 149 pixels (y 210 to 61) with a frame before release, until the
        // offset reaches height − 160 or 100 rounds pass.
        login().HandleEvent({1, kivra::EVENT_PRESS, 200, 210});
        login().HandleEvent({0, kivra::EVENT_HELD, 200, 61});
        login().UpdateAnimation();
        login().HandleEvent({0, kivra::EVENT_RELEASE, 200, 61});
    }
    // However far the drags go, the offset stops exactly at this bound.
    EXPECT_EQ(login().GetScrollOffset(), height - 160);
    // Let go, the text settles 188 pixels before its end.
    login().UpdateAnimation();
    // One frame after release moves the text back 28 more pixels, from height − 160 to height −
    // 188.
    EXPECT_EQ(login().GetScrollOffset(), height - 188);

    // Back returns to the login page as it was; accept (conditions unchanged) leads to registration.
    login().OnMenuItemClicked(KivraState::kBackId);
    EXPECT_EQ(login().GetSubState(), Page::ONLINE_LOGIN);
}

TEST_F(ChainTest, AvatarIsDownloadedOnceAndTheNextLoginUsesTheCachedPicture)
{
    // The account's details name avatar "av9"; the kit reads them from the service's own reply.
    s_service->setBodyFor(81, "f|81|r|s|u|7|un|bob|e|x|ef|0|c|FR|a|av9|as||r|3|p9||p10||p11|1|p12||p13|0|tt|5|");
    test_support::TempFolder work;
    // A 64×64 one-colour PNG made by the convert command; a nonzero exit stops the test here.
    ASSERT_EQ(test_support::runCommand("convert -size 64x64 xc:'#3080c0' '" + work.path("a.png") + "'"), 0);
    const std::string png = test_support::readBytes(work.path("a.png"));
    char* encoded = nullptr;
    int encodedLength = 0;
    // base64_encode allocates encoded, which is copied into the reply and then freed with
    // delete[].
    base64_encode(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()), encoded,
                  encodedLength);
    // The avatar reply is "d" followed by the Base64 text of the PNG.
    const std::string avatarReply = "d" + std::string(encoded, static_cast<size_t>(encodedLength));
    delete[] encoded;

    // Saved once, before the loop, so neither login asks for the conditions.
    ASSERT_TRUE(KivraState::SaveFileToLocal("gcTime_bob", "T1", 2));
    for (bool cached : {false, true})
    {
        SCOPED_TRACE(cached ? "second login" : "first login");
        // Moving m_seen to the end of the log makes sent() and request() see only this round's
        // requests.
        m_seen = s_service->requests().size();
        openRemembered("gct|T1|un|7|");
        for (int function : {99, 73, 74, 86})
            reply(function, "");
        // Since 81 is answered at once, settle waits until the details reached the screen and the
        // next request went out.
        settle(); // the details (81) reach the screen through the kit
        if (!cached)
        {
            // On the first login 101 follows 81, since Documents holds no av9.png yet.
            EXPECT_EQ(sent(), (std::vector<int>{15, 99, 73, 74, 86, 81, 101}));
            EXPECT_NE(request(101).find("|d|av9"), std::string::npos) << request(101);
            reply(101, avatarReply);
            // The received bytes are written unchanged as Documents/av9.png, which the second
            // round finds.
            EXPECT_EQ(test_support::readBytes(m_folder.path("Documents/av9.png")), png) << "kept as received";
        }
        const std::vector<int> functions = sent();
        // Both rounds end on the feed request, so with the cached picture the download is skipped
        // and the chain goes on.
        EXPECT_EQ(functions.back(), 88);
        EXPECT_EQ(std::count(functions.begin(), functions.end(), 101), cached ? 0 : 1);
        ASSERT_NE(g_pAvatarImage, nullptr);
        EXPECT_FALSE(g_pAvatarImage->IsNull());
        // Closing the client lets openRemembered open a fresh one; the test folder and its av9.png
        // stay.
        m_root.reset();
    }
}

TEST_F(ChainTest, WatchCountsFromTheLoginRequest)
{
    ASSERT_TRUE(KivraState::SaveFileToLocal("gcTime_bob", "T1", 2));
    // The watch counts from this login request's virtual time.
    openRemembered("gct|T1|un|7|");
    // Each reply within the kit's own time-out, the chain as a whole too slow.
    for (int function : {99, 73, 74, 86, 81})
    {
        // Five waits of 17 s add up to 85 s; each reply still beats the kit's own time-out.
        advanceMs(17000);
        reply(function, "");
    }
    // 85 s + 5 s is exactly 90 s since the login, still in time; one more millisecond ends the
    // watch with error 41.
    advanceMs(5000);
    root().Update();
    EXPECT_TRUE(login().IsWatching()) << "90 s after the login request is still in time";
    advanceMs(1);
    root().Update();
    EXPECT_FALSE(login().IsWatching());
    EXPECT_EQ(login().GetSubState(), Page::ONLINE_MESSAGE);
    EXPECT_EQ(login().GetErrorCode(), 41);

    // The advertisement's request is dropped with the watch: no late reply can reach the screen.
    EXPECT_TRUE(pumpUntil([this] { return nothingWaiting(); })) << "a request is still open";
    EXPECT_EQ(sent(), (std::vector<int>{15, 99, 73, 74, 86, 81, 88}));
    EXPECT_EQ(login().GetSubState(), Page::ONLINE_MESSAGE);
}

TEST_F(ChainTest, ChatConnectionOpensTheMenuAndAfterARegistrationTheProfile)
{
    open();
    // Going straight to the register page skips the conditions.
    login().SetSubState(Page::ONLINE_REGISTER);
    typeInto(KivraStateLogin::kRegUserNameId, "newbie");
    typeInto(KivraStateLogin::kRegEmailId, "n@x.org");
    typeInto(KivraStateLogin::kRegPasswordId, "pw2");
    typeInto(KivraStateLogin::kRegConfirmId, "pw2");
    login().OnMenuItemClicked(KivraStateLogin::kCreateId);
    // An empty success for the creation request (11) opens the message page.
    reply(11, "");
    ASSERT_EQ(login().GetSubState(), Page::ONLINE_MESSAGE);
    // Yes logs in with the typed account.
    login().OnMenuItemClicked(1792);
    settle();
    EXPECT_EQ(sent(), (std::vector<int>{11, 15}));
    EXPECT_NE(request(15).find("|u|newbie|p|pw2|"), std::string::npos) << request(15);
    // After a registration the chat connection pushes the profile as a third state over the login
    // screen, whose page is reset with name and password emptied.
    login().OnChatConnected();
    ASSERT_EQ(root().GetStateCount(), 3);
    EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_PROFILE);
    EXPECT_EQ(login().GetSubState(), Page::ONLINE_LOGIN);
    EXPECT_STREQ(login().GetUserName(), "");
    EXPECT_STREQ(login().GetPassword(), "");
    EXPECT_FALSE(login().IsWatching());
    // A second connection event after the chain ended opens nothing more.
    login().OnChatConnected();
    EXPECT_EQ(root().GetStateCount(), 3);
}

TEST_F(ChainTest, OfflineTrophiesAreUploadedOnlyToTheBoundAccount)
{
    open();
    std::string list;
    // 1006 entries "id^t^d^i^x" joined by "|", with ids 100 to 1105 and entry i holding i in its
    // fourth field.
    for (int i = 0; i < 1006; ++i)
        list += (i ? "|" : "") + std::to_string(100 + i) + "^t^d^" + std::to_string(i) + "^x";
    struct Case
    {
        int boundTo;
        int sum; //!< -1: nothing sent
    } cases[] = {{7, 2 + 5}, {8, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.boundTo);
        // Removing trophy.sav starts each case with no offline trophies, so only 2 and 5 are
        // noted.
        std::remove(m_folder.path("Documents/trophy.sav").c_str());
        ASSERT_TRUE(CKivra::NotifyTrophy(2));
        ASSERT_TRUE(CKivra::NotifyTrophy(5));
        ASSERT_TRUE(CKivra::BindTrophyAccount(c.boundTo));
        KivraState::m_gl_user->setUserNumber("7");
        int count = 0;
        // The parsed list is handed to UploadTrophyData, which takes it over in both cases.
        TrophyInfo* trophies = KivraStateTrophy::processTrophyList(list.c_str(), static_cast<int>(list.size()), count);
        ASSERT_EQ(count, 1006);
        // The count before the upload shows whether one request or none was added.
        const size_t before = sent().size();
        EXPECT_EQ(KivraStateLogin::UploadTrophyData(trophies, count), c.sum);
        EXPECT_EQ(trophies, nullptr) << "the list is freed either way";
        settle();
        if (c.sum < 0)
            EXPECT_EQ(sent().size(), before);
        else
        {
            ASSERT_EQ(sent().size(), before + 1);
            EXPECT_EQ(sent().back(), 85);
            // Trophies 2 and 5 appear in the upload as list ids 102 and 105.
            EXPECT_NE(request(85).find("102"), std::string::npos) << request(85);
            EXPECT_NE(request(85).find("105"), std::string::npos) << request(85);
        }
    }
}

// getXMLContent copies the text after the first opening tag that starts with the given name, up to
// its closing tag or the end, into a 128-byte buffer.
TEST(XmlContent, CopiesTheFirstElementWithinTheBuffer)
{
    const std::string longTitle(300, 'x');
    struct Case
    {
        const char* what;
        std::string text;
        const char* tag;
        std::string expected;
    } cases[] = {
        {"plain", "<a><title>Sale</title></a>", "title", "Sale"},
        {"first of two", "<title>One</title><title>Two</title>", "title", "One"},
        {"prefix of a longer name", "<titles>Both</titles>", "title", "Both"},
        {"attributes", "<title lang=\"en\">Sale</title>", "title", "Sale"},
        {"missing element", "<a>Sale</a>", "title", ""},
        {"empty tag", "<a>Sale</a>", "", ""},
        {"no closing tag: up to the end", "<title>Sale", "title", "Sale"},
        {"cut to the buffer", "<title>" + longTitle + "</title>", "title", std::string(127, 'x')},
    };
    // Each case starts from a zeroed buffer, so a missing element or empty tag reads back as "",
    // and 300 characters come out as 127 plus the terminator.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        char out[128] = {};
        getXMLContent(out, c.text.c_str(), c.tag);
        EXPECT_EQ(std::string(out), c.expected);
    }
}

TEST_F(ChainTest, FeedFieldsMatchXmllint)
{
    // Two items; the first has an entity in its title, a 200-character description and an 11-digit
    // attachment id.
    const std::string feed = "<rss><channel><item><title>Rods &amp; reels</title><description>" +
                             std::string(200, 'd') +
                             "</description><link>http://example.org/a?b=1</link><fileType>png</fileType>"
                             "<attachment_id>12345678901</attachment_id><width>200</width></item>"
                             "<item><title>Second</title></item></channel></rss>";
    const std::string path = m_folder.path("feed.xml");
    // Written to a file because xmllint reads the feed from a path.
    test_support::writeBytes(path, feed);
    char item[1024] = {};
    // The fields are searched in the first item's content only, so the second item's title is
    // never reached.
    getXMLContent(item, feed.c_str(), "item");
    const struct
    {
        const char* tag;
        size_t size;
    } fields[] = {{"title", 128},   {"description", 128},  {"link", 128},
                  {"fileType", 10}, {"attachment_id", 10}, {"width", 10}};
    for (const auto& f : fields)
    {
        SCOPED_TRACE(f.tag);
        std::vector<char> out(f.size, 0);
        // This form takes the buffer size as an argument.
        getXMLContent(out.data(), out.size(), item, f.tag);
        // The field's text as xmllint reads it from the first item (entities as the feed wrote
        // them), cut to the record's room.
        std::string lint =
            test_support::commandOutput("xmllint --xpath \"//item[1]/" + std::string(f.tag) + "/text()\" " + path);
        // Trailing newlines of the command output are dropped before comparing.
        while (!lint.empty() && lint.back() == '\n')
            lint.pop_back();
        ASSERT_FALSE(lint.empty());
        // For attachment_id, size 10 leaves room for 9 digits, so both sides are cut to
        // "123456789".
        EXPECT_EQ(std::string(out.data()), lint.substr(0, f.size - 1));
    }
}

} // namespace
