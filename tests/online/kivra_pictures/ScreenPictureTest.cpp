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
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iterator>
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
    // The accept button's caption, greyed until the box is ticked.
    expectReviewed("conditions");
    login().OnMenuItemClicked(KivraStateLogin::kAgreeId);
    expectReviewed("conditions_agreed");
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
    //! The trophy screen with the first count of three games loaded, each with its icon; the
    //! first game has trophy 1 (icon shown) of its two.
    void openGames(size_t count)
    {
        open();
        KivraState::m_gl_user->userName = "bob";
        auto& games = KivraState::m_gl_user->games;
        games = {{"11", "Lake Classic", 120}, {"12", "River Run", 40}, {"13", "Sea Cup", 7}};
        games.erase(games.begin() + static_cast<std::ptrdiff_t>(count), games.end());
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
        for (size_t game = 0; game < count; ++game)
            reply(90, "a|" + icon + "|t|png");
        for (size_t game = 0; game < count; ++game)
            reply(87, game == 0 ? "1^First cast^Catch a fish^10^x" : "");
        for (size_t game = 0; game < count; ++game)
            reply(86, game == 0 ? "1^First cast^Catch a fish^10^x|2^Big one^Catch a fish over ten kilograms^50^x" : "");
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
    openGames(3);
    expectReviewed("trophies");
}

struct Box
{
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
};

//! The bounding box of the pixels where two pictures of one size differ (right and bottom past
//! the last pixel); an empty box (left > right) when they are equal.
Box differingBox(const kivra_draw::Picture& a, const kivra_draw::Picture& b)
{
    Box box;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y))
            {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// One card held at shifts across the flow, drawn by the view, against its corners projected by
// numpy with the client's 3D matrices: within 2 pixels on each side. The card's extent is its
// frame drawn flat; the view's card is where the screen differs from the same screen without
// games.
TEST_F(CoverFlowTest, CardsLieWhereThe3DMatricesProjectThem)
{
    openGames(1);
    CKivraASprite* sprite = root().GetASprite(0);
    ASSERT_NE(sprite, nullptr);
    auto& trophies = static_cast<KivraStateTrophy&>(*root().GetCurState());
    ASSERT_EQ(trophies.GetGameCount(), 1);

    // The card frame flat at (60, 20) over a colour the art does not use: its box from its place.
    const int flatX = 60, flatY = 20;
    const auto flat = [this](const std::function<void()>& draws) {
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_graphics->BeginDraw2D(320, 480);
        m_graphics->ResetClip();
        draws();
        m_graphics->EndDraw2D();
        glFinish();
        return screen();
    };
    const kivra_draw::Picture cleared = flat([] {});
    Box card = differingBox(flat([&] { sprite->PaintFrame(m_graphics.get(), 147, flatX, flatY, 0, 0, 0); }), cleared);
    ASSERT_TRUE(card.left > 0 && card.top > 0 && card.right < 480 && card.bottom < 320)
        << "the card does not lie whole on the screen: " << card.left << "," << card.top << " to " << card.right
        << "," << card.bottom;
    card = {card.left - flatX, card.top - flatY, card.right - flatX, card.bottom - flatY};

    // Each shift is the finger's move from the resting flow, held while the frame is drawn.
    const int shifts[] = {-120, -50, 0, 90, 120};
    std::vector<kivra_draw::Picture> shown;
    std::string input;
    for (int e : shifts)
    {
        if (e != 0)
        {
            trophies.HandleEvent({1, kivra::EVENT_PRESS, 240, 100});
            trophies.HandleEvent({0, kivra::EVENT_HELD, 240 + e, 100});
        }
        kivra_pictures::drawFreshFrame(root());
        shown.push_back(screen());
        if (e != 0)
            trophies.HandleEvent({0, kivra::EVENT_RELEASE, 240 + e, 100});
        ASSERT_EQ(trophies.GetCoverOffset(), 0);
        const int h = static_cast<int>(static_cast<float>(163 * e) / -400.0f - 163.0f);
        for (int corner : {0, 1})
            input += std::to_string(h + (corner ? card.right : card.left)) + " " +
                     std::to_string(20 + (corner ? card.bottom : card.top)) + " " + std::to_string(e) + "\n";
    }

    // The same screen without games.
    ASSERT_TRUE(root().PopKivraState(false));
    KivraState::m_gl_user->games.clear();
    ASSERT_TRUE(root().PushKivraState(new KivraStateTrophy(&root())));
    settle();
    kivra_pictures::drawFreshFrame(root());
    const kivra_draw::Picture empty = screen();

    const auto projected =
        test_support::runNumpyOracle(ANGLECREST_SOURCE_DIR "/tests/online/kivra_pictures/cover_corners.py", input);
    ASSERT_EQ(projected.size(), 2 * std::size(shifts));
    for (size_t i = 0; i < std::size(shifts); ++i)
    {
        SCOPED_TRACE("shift " + std::to_string(shifts[i]));
        const auto& a = projected[2 * i];
        const auto& b = projected[2 * i + 1];
        const Box drawn = differingBox(shown[i], empty);
        EXPECT_NEAR(drawn.left, std::min(a[0], b[0]), 2);
        EXPECT_NEAR(drawn.right, std::max(a[0], b[0]), 2);
        EXPECT_NEAR(drawn.top, std::min(a[1], b[1]), 2);
        EXPECT_NEAR(drawn.bottom, std::max(a[1], b[1]), 2);
    }
}

} // namespace
