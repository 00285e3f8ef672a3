// The cover pages: the screenshots' fade and four-second cycle with the frame of each one's
// orientation, the waiting state while screenshots reload, the link codes of the buy button, a
// screenshot tap opening the game's information page on the laid-out page's stack, and the back
// button that closes the catalogue unless a link is being resolved or a tab changes.
#include "PagesFixture.h"

#include "ScreenshotView.h"
#include "VurTimer.h"
#include "WhatsNewViewController.h"

#include "host/Button.h"
#include "host/Label.h"
#include "host/TabBar.h"
#include "support/CapturedOutput.h"

using vur_pages::PagesTest;

namespace
{

class CoverPagesTest : public PagesTest
{
protected:
    //! Browses on the tab and waits until its cover page has its game.
    WhatsNewViewController& coverOnTab(int tab)
    {
        browse(tab);
        WhatsNewViewController* page = coverOfTab(tab);
        for (int i = 0; i < 10 && !page->currentGame(); ++i)
            frame();
        return *page;
    }
    WhatsNewViewController* coverOfTab(int tab)
    {
        static const int coverOfTab[3] = {1, 2, 0};
        return m_root->GetCoverPage(coverOfTab[tab]);
    }
    //! Moves the clock on by 50 ms and runs the timers.
    static void tick()
    {
        host::Clock::advanceMicros(50000);
        VurTimer::FireDue();
    }
};

} // namespace

TEST_F(CoverPagesTest, ScreenshotsFadeHoldAndChangeEveryFourSeconds)
{
    WhatsNewViewController& page = coverOnTab(0);
    VurGame* game = page.currentGame();
    ASSERT_NE(nullptr, game);
    // The sample's screenshots: 0 landscape, 1 portrait, 2 landscape.
    ASSERT_TRUE(game->IsLandscape(0));
    ASSERT_FALSE(game->IsLandscape(1));
    page.setGame(game);
    EXPECT_EQ(0.0f, page.screenshotView().alpha());
    ASSERT_NE(nullptr, page.screenshotView().image());

    const struct
    {
        int ticks; //!< 50 ms ticks since setGame
        int screenshot;
        bool landscapeShown; //!< the landscape frame and view, else the portrait ones
        float alpha;         //!< of the current screenshot's view
    } cases[] = {
        {1, 0, true, 0.05f},  {10, 0, true, 0.5f},  {40, 0, true, 1.0f},  {70, 0, true, 0.5f},
        {79, 0, true, 0.05f}, {81, 1, true, 0.0f},  {82, 1, false, 0.05f}, {91, 1, false, 0.5f},
    };
    int done = 0;
    for (const auto& c : cases)
    {
        for (; done < c.ticks; ++done)
            tick();
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(c.screenshot, page.currentScreenshot());
        EXPECT_EQ(!c.landscapeShown, page.frameView().isHidden());
        EXPECT_EQ(!c.landscapeShown, page.screenshotView().isHidden());
        EXPECT_EQ(c.landscapeShown, page.frameViewP().isHidden());
        EXPECT_EQ(c.landscapeShown, page.screenshotViewP().isHidden());
        const bool currentLandscape = game->IsLandscape(c.screenshot);
        ScreenshotView& view = currentLandscape ? page.screenshotView() : page.screenshotViewP();
        EXPECT_NEAR(c.alpha, view.alpha(), 1e-4);
        ASSERT_NE(nullptr, view.image());
        EXPECT_EQ(std::string("screenshot:") + game->GetCode() + ":" + std::to_string(c.screenshot),
                  view.image()->name);
    }

    // Then 2 (landscape) and 0 again, four seconds apart; the frame follows at the next tick.
    for (int next : {2, 0})
    {
        SCOPED_TRACE(next);
        const int changedAt = done;
        while (page.currentScreenshot() != next && done < changedAt + 100)
        {
            tick();
            ++done;
        }
        EXPECT_NEAR(next == 2 ? 161 : 241, done, 1);
        EXPECT_EQ(next == 2, page.frameViewP().isHidden() == false);
        EXPECT_EQ(0.0f, page.screenshotView().alpha());
        tick();
        EXPECT_FALSE(page.frameView().isHidden());
        EXPECT_TRUE(page.frameViewP().isHidden());
        EXPECT_NEAR(0.05f, page.screenshotView().alpha(), 1e-4);
        ++done;
    }
}

TEST_F(CoverPagesTest, WhileScreenshotsReloadTheButtonsWaitAndTheViewsStayBlank)
{
    WhatsNewViewController& page = coverOnTab(0);
    VurGame* game = page.currentGame();
    ASSERT_NE(nullptr, game);
    page.grayScreen();
    for (int i = 0; i < 3; ++i)
        tick();
    for (ScreenshotView* view : {&page.screenshotView(), &page.screenshotViewP()})
    {
        EXPECT_EQ(nullptr, view->image());
        EXPECT_EQ(1.0f, view->alpha());
        EXPECT_EQ(host::Color::clear(), view->backgroundColor());
    }
    const std::string log = m_folder.path("links.txt");
    {
        test_support::CapturedOutput captured(log);
        page.buyButton().sendActions();
        page.videoButton().sendActions();
    }
    EXPECT_EQ(std::string::npos, test_support::readBytes(log).find("spec_cat")) << test_support::readBytes(log);
    EXPECT_EQ(VUR_STATE_BROWSING, m_root->GetState());

    // The next setGame ends the wait; the link's origin code follows the page shown.
    page.setGame(game);
    const struct
    {
        int pageId;
        const char* code; //!< null: no link
    } cases[] = {{VUR_PAGE_COVER0, "WN"}, {VUR_PAGE_COVER1, "BS"}, {VUR_PAGE_COVER2, "FY"},
                 {VUR_PAGE_CATALOGUE, nullptr}, {VUR_PAGE_REVIEW, nullptr}};
    for (const auto& c : cases)
    {
        m_root->SetCurrentPageId(c.pageId);
        {
            test_support::CapturedOutput captured(log);
            page.buyButton().sendActions();
        }
        const std::string out = test_support::readBytes(log);
        if (c.code)
            EXPECT_NE(std::string::npos, out.find(std::string("spec_cat=") + c.code)) << c.pageId << out;
        else
            EXPECT_EQ(std::string::npos, out.find("spec_cat")) << c.pageId << out;
    }
}

TEST_F(CoverPagesTest, AScreenshotTapOpensTheGameOnTheLaidOutPage)
{
    const struct
    {
        int tab;
        const char* from;
    } cases[] = {{0, "BS&ctg=INFO"}, {1, "FY&ctg=INFO"}, {2, "WN&ctg=INFO"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tab);
        WhatsNewViewController& page = coverOnTab(c.tab);
        ASSERT_EQ(&page, m_root->GetLaidOutPage());
        VurGame* game = page.currentGame();
        ASSERT_NE(nullptr, game);
        for (int i = 0; i < 25; ++i)
            tick(); // the landscape screenshot is shown
        ASSERT_FALSE(page.screenshotView().isHidden());
        EXPECT_TRUE(tap(160, 140));
        ASSERT_EQ(2u, page.depth());
        EXPECT_EQ(page.top(), catalogue().infoPage());
        EXPECT_STREQ(c.from, info().from());
        EXPECT_EQ(game, info().game());
        EXPECT_FALSE(page.shouldRender());
        // Showing the tab again returns to the cover flow.
        page.viewWillAppear(false);
        EXPECT_TRUE(page.shouldRender());
        m_root.reset();
        host::ViewRoot::reset();
    }
}

TEST_F(CoverPagesTest, WithoutAGameOrAPageNothingOpens)
{
    // A root whose pages are built but whose covers were never laid out.
    m_root = std::make_unique<Vur>(nullptr, nullptr, nullptr, 0);
    for (int i = 0; i < 8 && !m_root->GetCoverPage(1); ++i)
        frame();
    WhatsNewViewController* cover = m_root->GetCoverPage(1);
    ASSERT_NE(nullptr, cover);
    ASSERT_EQ(nullptr, m_root->GetLaidOutPage());
    ASSERT_EQ(nullptr, cover->currentGame());
    cover->screenshotView().touchBegan(1, 1);
    cover->openGameInformation();
    EXPECT_EQ(1u, cover->depth());
    EXPECT_TRUE(cover->shouldRender());
}

TEST_F(CoverPagesTest, TheBackButtonClosesUnlessALinkRunsOrATabChanges)
{
    WhatsNewViewController& page = coverOnTab(0);
    ASSERT_NE(nullptr, page.backButton());
    EXPECT_EQ(1.0f, page.backButton()->alpha());
    EXPECT_EQ(nullptr, m_root->GetCoverPage(0)->backButton());

    page.setChangingView(true);
    page.quitVur();
    EXPECT_EQ(VUR_STATE_BROWSING, m_root->GetState());
    page.setChangingView(false);

    m_root->setState(VUR_STATE_LINK);
    page.quitVur();
    EXPECT_EQ(VUR_STATE_LINK, m_root->GetState());
    m_root->setState(VUR_STATE_BROWSING);

    m_root->SelectTab(2);
    const std::string log = m_folder.path("mem.txt");
    {
        test_support::CapturedOutput captured(log);
        page.backButton()->sendActions();
    }
    EXPECT_NE(std::string::npos, test_support::readBytes(log).find("FREE MEM !!!! "));
    EXPECT_EQ(VUR_STATE_CLOSING, m_root->GetState());
    EXPECT_EQ(0, m_root->GetSelectedTab());
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_FALSE(m_root->IsTabItemEnabled(tab)) << tab;
    EXPECT_TRUE(m_root->GetTabBar()->viewControllers().empty());
}

TEST_F(CoverPagesTest, ChoosingATabMarksCoverPageZeroChanging)
{
    browse(0);
    WhatsNewViewController* cover0 = m_root->GetCoverPage(0);
    EXPECT_FALSE(cover0->isChangingView());
    // The player's tap on the review tab's item.
    const host::Rect bar = m_root->GetTabBar()->frame();
    tap(bar.x + bar.width * 3.5f / 5.0f, bar.y + bar.height / 2);
    EXPECT_EQ(3, m_root->GetSelectedTab());
    EXPECT_TRUE(cover0->isChangingView());
    m_root->SelectTab(2);
    EXPECT_FALSE(cover0->isChangingView());
}

TEST_F(CoverPagesTest, OnlyCoverPageOneShowsItsOverlayUntilTheTimersAreKilled)
{
    WhatsNewViewController& page = coverOnTab(0);
    const std::shared_ptr<host::View>& glView = m_root->GetGlView();
    WhatsNewViewController* others[] = {m_root->GetCoverPage(0), m_root->GetCoverPage(2)};
    EXPECT_EQ(1.0f, page.buyButton().alpha());
    EXPECT_EQ(glView.get(), page.buyButton().superview());
    for (WhatsNewViewController* other : others)
    {
        other->show();
        EXPECT_EQ(0.0f, other->buyButton().alpha());
        EXPECT_EQ(nullptr, other->buyButton().superview());
        // Their price labels join the cover-flow view, unseen.
        EXPECT_EQ(glView.get(), other->priceLabel().superview());
        EXPECT_EQ(0.0f, other->priceLabel().alpha());
    }
    // The cover-flow view moves into the page shown.
    m_root->SelectTab(1);
    EXPECT_EQ(m_root->GetCoverPage(2)->rootPage().view().get(), glView->superview());

    for (int i = 0; i < 30; ++i)
        tick();
    page.killTimer();
    EXPECT_EQ(nullptr, page.buyButton().superview());
    EXPECT_EQ(nullptr, page.screenshotView().superview());
    EXPECT_EQ(nullptr, page.tabBarItem().image);
    const int shown = page.currentScreenshot();
    for (int i = 0; i < 100; ++i)
        tick();
    EXPECT_EQ(shown, page.currentScreenshot());
}
