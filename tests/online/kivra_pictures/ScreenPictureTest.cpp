// The login page, the conditions page and the menu as the player sees them, drawn headless with the
// sample bundle's packs against the fake web service, compared with reviewed pictures in
// tests/fixtures/kivra (ImageMagick, fuzz 2 %). With ANGLECREST_WRITE_PICTURES set, the frames are
// written there instead, for review.
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateLogin.h"
#include "CKivraASprite.h"
#include "KivraBase64.h"
#include "NEW_STYLE_Game/KivraStateMenu.h"
#include "NEW_STYLE_Game/KivraStateTrophy.h"
#include "VantorUser.h"

#include "host/NetSettings.h"
#include "online/kivra_login/LoginFixture.h"
#include "online/kivra_pictures/ReviewedPicture.h"
#include "support/ChatTestServer.h"
#include "support/NumpyOracle.h"
#include "support/PictureCompare.h"
#include "support/PngFile.h"
#include "support/ReplyWait.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

namespace
{

using Page = KivraStateLogin::OnlineSubState;

class ScreenPictureTest : public kivra_login::ClientLoginTest
{
protected:
    void SetUp() override
    {
        ClientLoginTest::SetUp();
        for (const char* pack : {"kvr_font.pak", "kvr_res.pak", "kvr_str.pak"})
            test_support::writeBytes(m_folder.path(pack),
                                     test_support::readBytes(std::string(ANGLECREST_BINARY_DIR "/bundle/") + pack));
    }
    void expectReviewed(const std::string& name)
    {
        kivra_pictures::drawFreshFrame(root());
        kivra_pictures::expectReviewedPicture(screen(), std::string(ANGLECREST_FIXTURES_DIR) + "/kivra/" + name + ".png",
                                              m_pictures.path(name + ".png"));
    }

    test_support::TempFolder m_pictures;
};

TEST_F(ScreenPictureTest, LoginPageWithTheSavedNameAndThePasswordAsStars)
{
    ASSERT_TRUE(CKivra::SaveUserInfo(false, "angler", "", 0));
    open();
    typeInto(KivraStateLogin::kPasswordId, "secret");
    ASSERT_EQ(login().GetSubState(), Page::ONLINE_LOGIN);
    expectReviewed("login");
}

TEST_F(ScreenPictureTest, ConditionsPageWithALongTextAndItsScrollBar)
{
    open();
    typeInto(KivraStateLogin::kUserNameId, "bob");
    typeInto(KivraStateLogin::kPasswordId, "pw1");
    login().OnMenuItemClicked(KivraStateLogin::kLoginId);
    reply(15, "gct|T2|un|7|");
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "These are the conditions of the service. ";
    reply(98, "a|" + text + "|b|T2|");
    ASSERT_EQ(login().GetSubState(), Page::ONLINE_PROTOCOL);
    ASSERT_GT(login().GetThumbSize(), 0);
    expectReviewed("conditions");
}

// The kit reads the reputation of the account's details as a whole number, so the menu's stars
// come from 3 here; 100 friends are drawn in the small counter font. The chain ends with the chat
// login against the chat test server, which opens the menu.
TEST_F(ScreenPictureTest, MenuWithReputationStarsTheFriendCountAndTheAdvertisement)
{
    test_support::ChatTestServer chat;
    ASSERT_NE(chat.port(), 0) << "prosody did not start";
    ASSERT_TRUE(chat.addAccount("bob", "pw1"));
    host::NetSettings::setTlsEnabled(false);
    s_service->setBodyFor(73, "f|73|r|s|100|");
    s_service->setBodyFor(81, "f|81|r|s|u|7|un|bob|e|x|ef|0|c|FR|a||as||r|3|p9||p10||p11|1|p12||p13|0|tt|12|");
    ASSERT_TRUE(KivraState::SaveFileToLocal("gcTime_bob", "T1", 2));
    ASSERT_TRUE(CKivra::SaveUserInfo(true, "bob", "pw1", 5));
    open(chat.config());
    reply(15, "gct|T1|un|7|");
    reply(99, "");
    settle(); // 73 through the kit
    reply(74, "");
    reply(86, "");
    settle(); // 81 through the kit; the empty avatar id needs no download
    reply(88, "<rss><item><title>Spring sale on every rod</title><description>d</description><link>l</link>"
              "<fileType>png</fileType><attachment_id>1</attachment_id><fileSize>1</fileSize><width>200</width>"
              "<height>146</height><times>1</times></item></rss>");
    test_support::pumpUntilReplied([this] { root().Update(); },
                                   [this] { return root().GetCurState()->State() == KivraState::STATE_MENU; });
    ASSERT_EQ(root().GetCurState()->State(), KivraState::STATE_MENU) << chat.log();
    auto& menu = static_cast<KivraStateMenu&>(*root().GetCurState());
    ASSERT_EQ(menu.GetSubState(), KivraStateMenu::SUB_MAIN);
    ASSERT_EQ(KivraState::m_gl_user->getUserReputation(), 3);
    expectReviewed("menu");
}

class CoverFlowTest : public ScreenPictureTest
{
protected:
    //! The trophy screen with three games loaded, each with its icon; the first game has trophy 1
    //! (icon shown) of its two.
    void openThreeGames()
    {
        open();
        KivraState::m_gl_user->userName = "bob";
        KivraState::m_gl_user->games = {{"11", "Lake Classic", 120}, {"12", "River Run", 40}, {"13", "Sea Cup", 7}};
        ASSERT_EQ(test_support::runCommand("convert -size 57x57 xc:'#d04040' '" + m_pictures.path("i.png") + "'"), 0);
        const std::string png = test_support::readBytes(m_pictures.path("i.png"));
        char* text = nullptr;
        int length = 0;
        base64_encode(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()), text, length);
        const std::string icon(text, static_cast<size_t>(length));
        delete[] text;
        m_seen = s_service->requests().size();
        ASSERT_TRUE(root().PushKivraState(new KivraStateTrophy(&root())));
        settle();
        for (int game = 0; game < 3; ++game)
            reply(90, "a|" + icon + "|t|png");
        reply(87, "1^First cast^Catch a fish^10^x");
        reply(87, "");
        reply(87, "");
        reply(86, "1^First cast^Catch a fish^10^x|2^Big one^Catch a fish over ten kilograms^50^x");
        reply(86, "");
        reply(86, "");
        reply(84, icon);
    }
};

TEST_F(CoverFlowTest, WithoutGamesOnlyTheBackgroundAndTheBackButton)
{
    open();
    KivraState::m_gl_user->games.clear();
    ASSERT_TRUE(root().PushKivraState(new KivraStateTrophy(&root())));
    settle();
    expectReviewed("trophies_none");
}

TEST_F(CoverFlowTest, ThreeGamesAsReviewed)
{
    openThreeGames();
    expectReviewed("trophies");
}

// The card frame's box of each of the three cards, projected by numpy with the client's 3D
// matrices, against the box the view shows in the card's colour: within 2 pixels on each side.
TEST_F(CoverFlowTest, CardsLieWhereThe3DMatricesProjectThem)
{
    openThreeGames();
    kivra_pictures::drawFreshFrame(root());
    const kivra_draw::Picture shown = screen();
    CKivraASprite* sprite = root().GetASprite(0);
    ASSERT_NE(sprite, nullptr);
    ASSERT_GT(sprite->GetFrameModuleCount(147), 0);
    // The frame's box relative to its place, from its modules.
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    for (int i = 0; i < sprite->GetFrameModuleCount(147); ++i)
    {
        left = std::min(left, sprite->GetFrameModuleX(147, i));
        top = std::min(top, sprite->GetFrameModuleY(147, i));
        right = std::max(right, sprite->GetFrameModuleX(147, i) + sprite->GetFrameModuleWidth(147, i));
        bottom = std::max(bottom, sprite->GetFrameModuleY(147, i) + sprite->GetFrameModuleHeight(147, i));
    }
    std::string input;
    for (int a : {-1, 0, 1})
    {
        const int e = -120 * a;
        const int h = static_cast<int>(static_cast<float>(163 * e) / -400.0f - 163.0f);
        for (int corner : {0, 1})
            input += std::to_string(h + (corner ? right : left)) + " " + std::to_string(20 + (corner ? bottom : top)) +
                     " " + std::to_string(e) + "\n";
    }
    const auto projected =
        test_support::runNumpyOracle(ANGLECREST_SOURCE_DIR "/tests/online/kivra_pictures/cover_corners.py", input);
    ASSERT_EQ(projected.size(), 6u);
    for (size_t card = 0; card < 3; ++card)
    {
        SCOPED_TRACE(card);
        const double x0 = std::min(projected[2 * card][0], projected[2 * card + 1][0]);
        const double x1 = std::max(projected[2 * card][0], projected[2 * card + 1][0]);
        const double y0 = std::min(projected[2 * card][1], projected[2 * card + 1][1]);
        const double y1 = std::max(projected[2 * card][1], projected[2 * card + 1][1]);
        // The card's colour is its box's edge colour, one pixel inside its projected left edge.
        const int cx = static_cast<int>(x0 + 1.5);
        const int cy = static_cast<int>((y0 + y1) / 2);
        const std::array<int, 3> colour = shown.at(cx, cy);
        int bx0 = 480, by0 = 320, bx1 = -1, by1 = -1;
        for (int y = std::max(0, int(y0) - 6); y < std::min(320, int(y1) + 7); ++y)
            for (int x = std::max(0, int(x0) - 6); x < std::min(480, int(x1) + 7); ++x)
                if (shown.at(x, y) == colour)
                {
                    bx0 = std::min(bx0, x);
                    by0 = std::min(by0, y);
                    bx1 = std::max(bx1, x + 1);
                    by1 = std::max(by1, y + 1);
                }
        EXPECT_NEAR(bx0, x0, 2);
        EXPECT_NEAR(bx1, x1, 2);
        EXPECT_NEAR(by0, y0, 2);
        EXPECT_NEAR(by1, y1, 2);
    }
}

} // namespace
