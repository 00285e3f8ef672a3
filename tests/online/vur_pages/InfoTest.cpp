// The game information page: the name on one or two lines, stars and rating count, the price,
// the description and screenshot with the scrolling area's size, scrolling back to the top for
// another game, the description set again on every third scroll event, the waiting indicator
// of a link request, and the icon's reflection against numpy.
#include "PagesFixture.h"

#include "host/ImageView.h"
#include "host/Label.h"
#include "host/TextView.h"
#include "support/NumpyOracle.h"

#include "IImage.h"

#include <cmath>
#include <sstream>

using vur_pages::PagesTest;

namespace
{

const float kBuyX = 250, kBuyY = 130;

const host::Rect& frameOf(const host::View& v)
{
    return v.frame();
}

// The image views of the page among its direct subviews that show the named picture.
const host::ImageView* imageNamed(const host::View& page, const std::string& name)
{
    for (const auto& v : page.subviews())
        if (auto* image = dynamic_cast<const host::ImageView*>(v.get()))
            if (image->image() && image->image()->name == name)
                return image;
    return nullptr;
}

} // namespace

TEST_F(PagesTest, TheNameTakesOneLineOrTwo)
{
    browse();
    catalogue().pushGameInfo(0);
    EXPECT_EQ("Tide Runner", info().nameLabel().text());
    EXPECT_EQ(55, frameOf(info().nameLabel()).y);
    EXPECT_EQ(1, info().nameLabel().numberOfLines());
    info().popToPreviousView();

    // The free version's title, long enough to wrap within 195 points.
    test_support::writeBytes(m_folder.path("docs/TIDF_gametitle_EN.txt"),
                             "Tide Runner Free: Harbours and Reefs Edition");
    game("TIDE")->LoadDemoFiles("EN");
    list().changeTable();
    catalogue().pushGameInfo(0);
    EXPECT_EQ("Tide Runner Free: Harbours and Reefs Edition", info().nameLabel().text());
    EXPECT_EQ(46, frameOf(info().nameLabel()).y);
    EXPECT_EQ(2, info().nameLabel().numberOfLines());
    expectDump(*info().view(), "info_free");
}

TEST_F(PagesTest, TheScrollingAreaFollowsTheDescription)
{
    browse();
    VurGame* tide = game("TIDE");
    tide->SetNoCountryData(false);
    tide->SetCountryNumber(VurGame::FULL_RATING, 7);
    tide->SetCountryNumber(VurGame::FULL_RATING_COUNT, 1);
    catalogue().pushGameInfo(0);
    expectDump(*info().view(), "info_paid");

    // The screenshot 25 points under the description, centred; the content ends 10 below it.
    const host::Rect& d = frameOf(info().descriptionView());
    const host::ImageView* shot = nullptr;
    for (const auto& v : info().scrollView().subviews())
        if (auto* image = dynamic_cast<const host::ImageView*>(v.get()))
            shot = image;
    ASSERT_NE(nullptr, shot);
    ASSERT_NE(nullptr, tide->GetScreenshot(0));
    const auto size = tide->GetScreenshot(0)->getDimension();
    const host::Rect& s = shot->frame();
    EXPECT_EQ(2, d.y);
    EXPECT_EQ(320, d.width);
    EXPECT_EQ(160 - size.Width / 2.0f, s.x);
    EXPECT_EQ(d.y + d.height + 25, s.y);
    EXPECT_EQ(float(size.Width), s.width);
    EXPECT_EQ(float(size.Height), s.height);
    EXPECT_EQ(320, info().scrollView().contentWidth());
    EXPECT_EQ(s.y + s.height + 10, info().scrollView().contentHeight());
    // The description's height is its wrapped lines' (12-point text within 310), the room its last
    // line's low marks take below it (less than a line) and 40 more.
    const float line = host::Font::lineHeight(host::Font::system(12));
    const float lines = std::floor((d.height - 40) / line);
    EXPECT_LT(d.height - 40 - lines * line, line / 2);
    EXPECT_GE(lines, 2);

    // A game without its screenshot: no picture, 0 x 0 at x = 160.
    info().popToPreviousView();
    m_root->FreeScreenshots();
    game("ORBT")->ReleaseScreenshots();
    info().setGame(game("ORBT"), &catalogue(), false);
    EXPECT_EQ(nullptr, shot->image());
    EXPECT_EQ(160, shot->frame().x);
    EXPECT_EQ(0, shot->frame().width);
    EXPECT_EQ(0, shot->frame().height);
}

TEST_F(PagesTest, AnotherGameStartsAtTheTop)
{
    browse();
    // A free version whose description runs past the scrolling area.
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "Race the tide through every harbour of the coast. ";
    test_support::writeBytes(m_folder.path("docs/TIDF_gamedescription_EN.txt"), longText);
    game("TIDE")->LoadDemoFiles("EN");
    list().changeTable();
    catalogue().pushGameInfo(0);
    ASSERT_GT(info().scrollView().contentHeight(), info().scrollView().frame().height + 200);
    drag(160, 420, 200);
    EXPECT_EQ(220, info().scrollView().contentOffsetY());
    info().popToPreviousView();
    catalogue().pushGameInfo(1);
    EXPECT_EQ(0, info().scrollView().contentOffsetY());
}

TEST_F(PagesTest, TheDescriptionIsSetAgainOnEveryThirdScrollEvent)
{
    browse();
    VurGame* tide = game("TIDE");
    catalogue().pushGameInfo(0);
    const std::string paid = info().descriptionView().text();
    // The list turns to the free view under the open page; the page reads it at each set.
    list().setLeftSelected(false);
    for (int event = 1; event <= 3; ++event)
    {
        info().scrollView().setContentOffset(0, float(event));
        EXPECT_EQ(event < 3 ? paid : tide->GetDemoDescription(), info().descriptionView().text()) << event;
    }
    EXPECT_EQ(3, GameInformationViewController::s_scrollIterations);
}

TEST_F(PagesTest, LinkButtonsShowTheWaitingIndicatorUnlessLinksAreOnlyShown)
{
    browse();
    catalogue().pushGameInfo(0);
    EXPECT_TRUE(tap(kBuyX, kBuyY));
    EXPECT_TRUE(info().isLoading());
    EXPECT_EQ(VUR_STATE_LINK, m_root->GetState());
    info().stopLoadingAnimation();
    EXPECT_FALSE(info().isLoading());

    // Link-check mode (the tap code on the cover flow): the links are shown, nothing is waited for.
    m_root.reset();
    host::Record::clear();
    browse();
    m_root->SelectTab(0);
    for (int digit : {2, 2, 1, 2, 2, 2, 1, 2})
    {
        const float x = digit == 1 ? 20 : 300, y = digit == 1 ? 400 : 450;
        m_root->handleTouch(Touch{0, x, y, x, y, 1});
    }
    ASSERT_TRUE(m_root->getCheatState());
    m_root->SelectTab(4);
    catalogue().pushGameInfo(0);
    const size_t alerts = host::Record::count("alert");
    EXPECT_TRUE(tap(kBuyX, kBuyY));
    // The link's alert holds the screen until the player closes it.
    EXPECT_TRUE(tapAlert());
    EXPECT_TRUE(tap(130, kBuyY)); // the video button
    EXPECT_FALSE(info().isLoading());
    EXPECT_EQ(nullptr, imageNamed(*info().view(), "activity"));
    for (const auto& v : info().view()->subviews())
        EXPECT_STRNE("activity", v->kind());
    EXPECT_EQ(alerts + 2, host::Record::count("alert"));
    EXPECT_NE(VUR_STATE_LINK, m_root->GetState());
}

TEST_F(PagesTest, TheIconsReflectionMatchesNumpy)
{
    browse();
    catalogue().pushGameInfo(0);
    const host::ImageView* reflection = imageNamed(*info().view(), "reflection");
    ASSERT_NE(nullptr, reflection);
    EXPECT_EQ(0.4f, reflection->alpha());
    const host::Rect& f = reflection->frame();
    EXPECT_EQ(10, f.x);
    EXPECT_EQ(133, f.y);
    EXPECT_EQ(63, f.width);
    EXPECT_FLOAT_EQ(25.2f, f.height);
    const host::Picture& p = *reflection->image();
    ASSERT_EQ(63, p.width);
    ASSERT_EQ(25, p.height);

    // The icon as the engine decoded it.
    const irr::video::IImage* icon = game("TIDE")->GetIcon();
    ASSERT_NE(nullptr, icon);
    const int w = icon->getDimension().Width, h = icon->getDimension().Height;
    std::ostringstream input;
    input << w << " " << h << " 63 63 25\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const irr::video::SColor c = icon->getPixel(irr::u32(x), irr::u32(y));
            input << c.getRed() << " " << c.getGreen() << " " << c.getBlue() << " " << c.getAlpha() << " ";
        }
    const auto rows = test_support::runNumpyOracle(
        std::string(ANGLECREST_SOURCE_DIR) + "/tests/online/vur_pages/reflection.py", input.str());
    ASSERT_EQ(25u, rows.size());
    int off = 0;
    for (int y = 0; y < 25; ++y)
    {
        ASSERT_EQ(63u * 4, rows[size_t(y)].size());
        for (int i = 0; i < 63 * 4; ++i)
            if (std::fabs(rows[size_t(y)][size_t(i)] - p.rgba[size_t(y) * 63 * 4 + size_t(i)]) > 1.0)
                ++off;
    }
    EXPECT_EQ(0, off);
    // Opaque next to the icon, nearly clear at the lower edge.
    EXPECT_GE(p.rgba[3], 245);
    EXPECT_LE(p.rgba[24 * 63 * 4 + 3], 10);
}
