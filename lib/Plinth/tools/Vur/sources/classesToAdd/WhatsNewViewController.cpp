/*
 * Runs one catalogue cover page. It is a page stack whose root page borrows the shared cover-flow
 * view, with an overlay of header, screenshot frames, game title, price, buttons and rank star.
 * The constructor moves the cover-flow view into the root page, builds the overlay, starts a
 * repeating timer, hides the overlay and pushes the root page. setGame picks the game and restarts
 * the screenshot cycle, then each timer tick in changeScreen swaps and fades the screenshots.
 * show, hide and grayScreen switch parts of the overlay on and off. killTimer stops the timer and
 * detaches the overlay, and the destructor gives the cover-flow view its saved frame back.
 */
#include "WhatsNewViewController.h"

#include "CatalogTableViewController.h"
#include "CatalogViewController.h"
#include "ScreenshotView.h"
#include "Vur.h"
#include "VurEasing.h"
#include "VurGame.h"
#include "VurPageFurniture.h"
#include "VurTimer.h"
#include "VurUtils.h"

#include "host/ActivityIndicator.h"
#include "host/Button.h"
#include "host/Label.h"

#include <unistd.h>

#include <cstdio>

using vurpage::MakeLabel;
using vurpage::Text;
using vurpage::ToPicture;

namespace
{

// The cover-flow view's frame before the first cover page took it (all -1 until then).
host::Rect originalGlRect{-1.0f, -1.0f, -1.0f, -1.0f};

// The timer ticks every 0.05 s, 20 times a second, to drive the fade; each screenshot stays for
// kScreenshotSeconds before the next.
const double kTimerSeconds = 0.05;
const double kScreenshotSeconds = 4.0;

const host::Rect kIndicatorFrame{43.5f, 73.6f, 32.0f, 32.0f};

// The overlay, top to bottom, nothing over anything else: the header with the back button and
// the title line; the screenshot in its frame; the game's name between two lines, its rank on a
// star beside it; the video and buy buttons in a row; the cover flow below them.
const host::Rect kScreenshotFrame{0.0f, 56.0f, 320.0f, 174.0f};
// The P frames serve screenshots that are not landscape; viewOf chooses between the two pairs by
// the current game's orientation.
const host::Rect kScreenshotFrameP{90.0f, 56.0f, 135.0f, 174.0f};
const host::Rect kScreenshot{32.0f, 58.0f, 256.0f, 170.0f};
const host::Rect kScreenshotP{93.0f, 58.0f, 130.0f, 170.0f};
const host::Rect kLine1{0.0f, 234.0f, 320.0f, 2.0f};
const host::Rect kGameTitle{48.0f, 238.0f, 224.0f, 28.0f};
const host::Rect kStar{8.0f, 235.0f, 34.0f, 33.0f};
const host::Rect kStarNumber{8.0f, 242.0f, 34.0f, 22.0f};
const host::Rect kLine2{0.0f, 268.0f, 320.0f, 2.0f};
const host::Rect kVideoButton{40.0f, 276.0f, 100.0f, 30.0f};
const host::Rect kBuyButton{180.0f, 276.0f, 100.0f, 30.0f};
// The rank's number on the gold star: dark navy.
const host::Color kStarNumberColor{10.0f / 255.0f, 32.0f / 255.0f, 64.0f / 255.0f, 1.0f};

// Tab title, root page title and the origin code of the information page, by cover page number.
const int kTabTitle[3] = {3, 0, 1};
// These tables and kInfoFrom are indexed by the cover page number clamped to 0 ... 2.
const int kPageTitle[3] = {3, 9, 1};
const char* const kInfoFrom[3] = {"WN&ctg=INFO", "BS&ctg=INFO", "FY&ctg=INFO"};

std::shared_ptr<host::ImageView> imageView(const host::Rect& frame, const host::PicturePtr& picture)
{
    auto view = std::make_shared<host::ImageView>(frame);
    view->setImage(picture);
    return view;
}

// The actions passed in capture the controller's this pointer.
std::shared_ptr<host::Button> button(const host::Rect& frame, const host::PicturePtr& picture,
                                     host::Button::Action action)
{
    auto b = std::make_shared<host::Button>(frame);
    b->setImage(picture);
    b->addTarget(std::move(action));
    return b;
}

} // namespace

// The cover-flow view is taken from its current parent before anything is built.
WhatsNewViewController::WhatsNewViewController(const std::shared_ptr<host::View>& glView, int coverIndex, int viewId)
    : m_coverIndex(coverIndex), m_type(viewId), m_originalGlView(glView)
{
    const VurPagePictures& p = Vur::s_pictures;
    setNavigationBarHidden(true);
    m_subVC = std::make_shared<host::ViewController>();
    if (m_originalGlView)
        m_originalGlView->removeFromSuperview();
    // An out-of-range cover number indexes the tables as 0. The checks on coverIndex itself still
    // see the raw value: coverIndex 5 gets cover 0's titles and icon but no back button and no
    // overlay.
    const int cover = coverIndex >= 0 && coverIndex < 3 ? coverIndex : 0;
    tabBarItem().title = Text(kTabTitle[cover]);
    m_subVC->setTitle(Text(kPageTitle[cover]));
    setTitle(Text(kPageTitle[cover]));
    static const char* const iconNames[3] = {"wn_tab", "bs_tab", "fy_tab"};
    irr::video::IImage* const icons[3] = {p.m_wnTabIcon, p.m_bsTabIcon, p.m_fyTabIcon};
    tabBarItem().image = ToPicture(icons[cover], iconNames[cover]);
    // Only cover pages 1 and 2 get a back button, created disabled and transparent. On cover page
    // 0 m_backButton stays null, which killTimer and the tab handlers test for.
    if (coverIndex == 1 || coverIndex == 2)
    {
        m_backButton = button(vurpage::kBackButtonFrame, ToPicture(p.m_backButtonImage, "back"), [this] { quitVur(); });
        m_backButton->setUserInteractionEnabled(false);
        m_backButton->setAlpha(0.0f);
    }

    m_subVC->setView(std::make_shared<host::View>(host::Rect{0.0f, 0.0f, 320.0f, 480.0f}));
    if (m_originalGlView)
    {
        // The all -1 sentinel means the frame is recorded only the first time any cover page takes
        // the view. Later pages find it already resized to 431, and the destructor restores the
        // recorded frame.
        if (originalGlRect.x == -1.0f && originalGlRect.y == -1.0f && originalGlRect.width == -1.0f &&
            originalGlRect.height == -1.0f)
            originalGlRect = m_originalGlView->frame();
        // The cover-flow view fills 320 x 431 of the 320 x 480 root page.
        m_originalGlView->setFrame({0.0f, 0.0f, 320.0f, 431.0f});
        m_subVC->view()->addSubview(m_originalGlView);
    }

    m_headerView = imageView({0.0f, 6.0f, 320.0f, 43.0f}, ToPicture(p.m_header, "header"));
    m_headerView->setHidden(true);
    // The indicator spins from now until setGame stops it.
    m_activity = std::make_shared<host::ActivityIndicator>(0);
    m_activity->setFrame(kIndicatorFrame);
    m_activity->startAnimating();
    m_buyButton = button(kBuyButton, ToPicture(p.m_buyButtonImage, "buy"), [this] { openBuyLink(); });
    m_lineView1 = imageView(kLine1, ToPicture(p.m_line, "line"));
    m_lineView1->setHidden(true);
    m_lineView2 = imageView(kLine2, ToPicture(p.m_line, "line"));
    m_lineView2->setHidden(true);
    m_starView = imageView(kStar, ToPicture(p.m_star, "star"));
    m_starView->setHidden(true);
    m_starLabel = MakeLabel(kStarNumber, host::Font::boldSystem(16.0f), kStarNumberColor);
    m_starLabel->setTextAlignment(host::TextAlignment::Center);
    m_starLabel->setAdjustsFontSizeToFitWidth(true);
    m_starLabel->setHidden(true);
    const host::Rect& buy = m_buyButton->frame();
    // The price label is placed from the buy button's frame: {180, 276, 100, 30} gives {224, 265,
    // 48, 60}.
    m_buyButtonLabel = MakeLabel({buy.x + 44.0f, buy.y - 26.0f + buy.height * 0.5f, buy.width - 52.0f, 60.0f},
                                 host::Font::boldSystem(15.0f), vurpage::kDarkRed);
    m_buyButtonLabel->setAdjustsFontSizeToFitWidth(true);
    m_buyButtonLabel->setTextAlignment(host::TextAlignment::Center);
    m_buyButtonLabel->setText(Text(14));
    m_videoButton = button(kVideoButton, ToPicture(p.m_videoButtonImage, "video"), [this] { openVideoLink(); });
    m_screenshotBgImageView = imageView(kScreenshotFrame, ToPicture(p.m_screenshotBackgroundImage, "frame"));
    m_screenshotBgImageViewP = imageView(kScreenshotFrameP, ToPicture(p.m_screenshotBackgroundImageP, "frameP"));
    m_screenshotImageView = std::make_shared<ScreenshotView>(kScreenshot);
    m_screenshotImageView->setBackgroundColor(host::Color::clear());
    m_screenshotImageViewP = std::make_shared<ScreenshotView>(kScreenshotP);
    m_screenshotImageViewP->setBackgroundColor(host::Color::clear());
    m_currentGameTitle = MakeLabel(kGameTitle, host::Font::boldSystem(18.0f), vurpage::kWhite);
    m_currentGameTitle->setTextAlignment(host::TextAlignment::Center);
    m_currentGameTitle->setAdjustsFontSizeToFitWidth(true);
    m_titleLabel = MakeLabel(vurpage::kTitleFrame, host::Font::boldSystem(22.0f), vurpage::kTitleColor);
    m_titleLabel->setTextAlignment(host::TextAlignment::Center);
    m_titleLabel->setAdjustsFontSizeToFitWidth(true);

    // Only here do the overlay views join the cover-flow view; the activity indicator is never
    // added.
    if (coverIndex == 1 && m_originalGlView)
    {
        for (const std::shared_ptr<host::View>& v : std::initializer_list<std::shared_ptr<host::View>>{
                 m_screenshotImageView, m_screenshotImageViewP, m_screenshotBgImageView, m_screenshotBgImageViewP,
                 m_lineView1, m_lineView2, m_headerView, m_starView, m_starLabel, m_buyButton, m_buyButtonLabel,
                 m_videoButton, m_backButton, m_currentGameTitle, m_titleLabel})
            m_originalGlView->addSubview(v);
    }

    // The timer starts now, but changeScreen returns early until setGame supplies a game.
    m_currentGame = nullptr;
    m_screenshotChangeTimer = VurTimer::scheduledTimer(kTimerSeconds, true, [this] { changeScreen(); });
    m_isLoading = false;
    hide();
    push(m_subVC, true);
}

// The timer is invalidated first so its action, which uses this, does not run on a dying page.
WhatsNewViewController::~WhatsNewViewController()
{
    if (m_screenshotChangeTimer)
        m_screenshotChangeTimer->invalidate();
    m_screenshotBgImageView->setImage(nullptr);
    m_screenshotBgImageViewP->setImage(nullptr);
    // The cover-flow view is put back only when this page's root still holds it, since another
    // cover page may have taken it.
    if (m_originalGlView && m_originalGlView->superview() == m_subVC->view().get())
    {
        m_originalGlView->removeFromSuperview();
        m_originalGlView->setFrame(originalGlRect);
    }
}

bool WhatsNewViewController::landscape(int screenshot) const
{
    // With no game every screenshot counts as portrait, so viewOf picks the P view.
    return m_currentGame && m_currentGame->IsLandscape(screenshot);
}

ScreenshotView& WhatsNewViewController::viewOf(int screenshot) const
{
    return landscape(screenshot) ? *m_screenshotImageView : *m_screenshotImageViewP;
}

void WhatsNewViewController::setGame(VurGame* game)
{
    Vur* root = Vur::s_vurInstance;
    if (!game)
    {
        // A null game keeps the previous one and blanks the texts only when list C is empty and
        // cover page 2 is current.
        if (root && root->GetListCount(VUR_LIST_C) == 0 && root->GetCurrentPageId() == VUR_PAGE_COVER2)
        {
            m_currentGameTitle->setText("");
            m_buyButtonLabel->setText("");
            m_titleLabel->setText(Text(1));
        }
        return;
    }
    // The cycle restarts at screenshot 0 at alpha 0, with m_lastChange set to now, so changeScreen
    // fades it in from t = 0.
    m_currentGame = game;
    m_currentScreenshot = 0;
    ScreenshotView& first = viewOf(0);
    first.setAlpha(0.0f);
    first.setImage(ToPicture(game->GetScreenshot(0), std::string("screenshot:") + game->GetCode() + ":0"));
    m_activity->setFrame(kIndicatorFrame);
    m_activity->stopAnimating();
    m_isLoading = false;
    m_lastChange = CFAbsoluteTimeGetCurrent();

    m_buyButtonLabel->setText(vurpage::PriceText(game->GetPrice()));
    m_buyButtonLabel->setTextColor(vurpage::kDarkRed);
    if (m_originalGlView && m_buyButtonLabel->superview() != m_originalGlView.get())
    {
        // The other pages' price labels join the cover-flow view unseen.
        m_originalGlView->addSubview(m_buyButtonLabel);
    }
    m_buyButtonLabel->setNeedsDisplay();

    if (root)
    {
        // The title comes from the root's list at its current index, not from game, and is set
        // only for an in-range, non-null entry. The star reads index + 1, so index 0 shows "1",
        // and only while the star is visible.
        const int index = root->GetGameIndex();
        VurGame** list = root->GetGameList();
        if (index >= 0 && index < root->GetGameListCount() && list[index])
            m_currentGameTitle->setText(toUtf8(list[index]->GetName()));
        const int page = root->GetCurrentPageId();
        // Title line text: cover page 0 uses text 3, cover page 2 text 1, any other page text 10.
        m_titleLabel->setText(Text(page == VUR_PAGE_COVER0 ? 3 : page == VUR_PAGE_COVER2 ? 1 : 10));
        if (!m_starLabel->isHidden())
            m_starLabel->setText(std::to_string(index + 1));
    }
}

void WhatsNewViewController::changeScreen()
{
    if (!m_currentGame)
        return;
    // While the screenshots reload, both views are kept opaque and nothing else changes.
    if (m_isLoading)
    {
        m_screenshotImageView->setAlpha(1.0f);
        m_screenshotImageViewP->setAlpha(1.0f);
        return;
    }
    // Only the frame and view of the current screenshot's orientation are shown.
    const bool l = landscape(m_currentScreenshot);
    m_screenshotBgImageView->setHidden(!l);
    m_screenshotImageView->setHidden(!l);
    m_screenshotBgImageViewP->setHidden(l);
    m_screenshotImageViewP->setHidden(l);

    const double now = CFAbsoluteTimeGetCurrent();
    // After four seconds the next of three screenshots (0, 1, 2, 0 ...) goes into the view of its
    // own orientation.
    if (now - m_lastChange > kScreenshotSeconds)
    {
        m_lastChange = now;
        m_currentScreenshot = (m_currentScreenshot + 1) % 3;
        viewOf(m_currentScreenshot)
            .setImage(ToPicture(m_currentGame->GetScreenshot(m_currentScreenshot),
                                std::string("screenshot:") + m_currentGame->GetCode() + ":" +
                                    std::to_string(m_currentScreenshot)));
    }
    const float t = float(now - m_lastChange);
    // For the first 3 s after a change one lineal curve sets the alpha from t. From 3 s on another
    // curve is fed t - 3, so at 3.5 s it gets 0.5.
    viewOf(m_currentScreenshot).setAlpha(t > 3.0f ? lineal(t - 3.0f, 1.0f, 1.0f, 0.0f) : lineal(t, 1.0f, 0.0f, 1.0f));
}

void WhatsNewViewController::show()
{
    // Only cover page 1 shows its overlay. starShowed lets viewDidAppear show the star again, and
    // the screenshot views are left to changeScreen.
    if (m_coverIndex != 1)
        return;
    m_buyButton->setAlpha(1.0f);
    m_videoButton->setAlpha(1.0f);
    m_buyButtonLabel->setAlpha(1.0f);
    for (auto* v : {m_lineView1.get(), m_lineView2.get(), m_headerView.get(), m_starView.get()})
        v->setHidden(false);
    m_starLabel->setHidden(false);
    starShowed = true;
}

void WhatsNewViewController::hide()
{
    // Buttons and the price label become transparent while the other views are hidden; both title
    // labels are left as they are.
    m_buyButton->setAlpha(0.0f);
    m_videoButton->setAlpha(0.0f);
    m_buyButtonLabel->setAlpha(0.0f);
    for (host::View* v :
         {static_cast<host::View*>(m_screenshotBgImageView.get()), static_cast<host::View*>(m_screenshotBgImageViewP.get()),
          static_cast<host::View*>(m_screenshotImageView.get()), static_cast<host::View*>(m_screenshotImageViewP.get()),
          static_cast<host::View*>(m_lineView1.get()), static_cast<host::View*>(m_lineView2.get()),
          static_cast<host::View*>(m_headerView.get()), static_cast<host::View*>(m_starView.get()),
          static_cast<host::View*>(m_starLabel.get())})
        v->setHidden(true);
}

void WhatsNewViewController::grayScreen()
{
    // m_isLoading stays set until setGame clears it. Until then changeScreen only keeps the views
    // opaque and openLink ignores taps.
    m_isLoading = true;
    for (ScreenshotView* v : {m_screenshotImageView.get(), m_screenshotImageViewP.get()})
    {
        v->setImage(nullptr);
        v->setBackgroundColor(host::Color::clear());
    }
}

void WhatsNewViewController::enableBackButton()
{
    if (m_coverIndex != 1 || !m_backButton)
        return;
    // The button is enabled only on cover page 1 and only when it is not a direct child of the
    // stack's own view.
    if (m_backButton->superview() != view().get())
    {
        m_backButton->setUserInteractionEnabled(true);
        m_backButton->setAlpha(1.0f);
    }
}

bool WhatsNewViewController::shouldRender() const
{
    // True only while the root page is on top, so a pushed information page hides the cover flow.
    return top() == m_subVC.get();
}

void WhatsNewViewController::openLink(bool buy)
{
    if (m_isLoading || !m_currentGame || !Vur::s_vurInstance)
        return;
    const char* code = nullptr;
    // The origin code follows the root's current page, not m_coverIndex; on any other page the tap
    // does nothing.
    switch (Vur::s_vurInstance->GetCurrentPageId())
    {
    case VUR_PAGE_COVER0:
        code = "WN";
        break;
    case VUR_PAGE_COVER1:
        code = "BS";
        break;
    case VUR_PAGE_COVER2:
        code = "FY";
        break;
    default:
        return;
    }
    if (buy)
        m_currentGame->OpenBuyLink(code);
    else
        m_currentGame->OpenVideoLink(code);
}

void WhatsNewViewController::openBuyLink()
{
    openLink(true);
}

void WhatsNewViewController::openVideoLink()
{
    openLink(false);
}

void WhatsNewViewController::openGameInformation()
{
    Vur* root = Vur::s_vurInstance;
    if (!m_currentGame || !root || !root->GetCataloguePage())
        return;
    CatalogViewController& catalogue = *root->GetCataloguePage();
    // The cover number is clamped as in the constructor. The catalogue is prepared, prices saved
    // and icons loaded before the information page is pushed.
    const char* from = kInfoFrom[m_coverIndex >= 0 && m_coverIndex < 3 ? m_coverIndex : 0];
    catalogue.prepareGameInfo(m_currentGame, this, from);
    root->SavePricesStates();
    catalogue.loadIconList();
    catalogue.pushGameInfoOn(*this);
}

void WhatsNewViewController::loadScreenshots()
{
    // The pictures are read on the frame's thread at the start of the next frame, so that they
    // reach the pages only there.
    if (Vur::s_vurInstance)
        Vur::s_vurInstance->PostToMainThread(
            []
            {
                // This runs later on the main thread, so the root and its state are checked again
                // there.
                if (Vur::s_vurInstance && Vur::s_vurInstance->GetState() != VUR_STATE_CLOSING)
                    Vur::s_vurInstance->LoadScreenshots();
            });
}

void WhatsNewViewController::killTimer()
{
    // The stack goes back to its root page before the overlay is taken apart.
    popToRoot(false);
    trace(VUR_TRACE_RELEASE_LINKS, "Killing timer\n");
    tabBarItem().image = nullptr;
    if (m_screenshotChangeTimer)
        m_screenshotChangeTimer->invalidate();
    m_screenshotImageView->removeFromSuperview();
    m_screenshotImageViewP->removeFromSuperview();
    // Pages other than cover page 1 never put the overlay on the cover-flow view, so they detach
    // only the screenshot views.
    if (m_coverIndex != 1)
        return;
    if (m_backButton)
        m_backButton->setImage(nullptr);
    m_buyButton->setImage(nullptr);
    m_videoButton->setImage(nullptr);
    for (host::View* v :
         {static_cast<host::View*>(m_backButton.get()), static_cast<host::View*>(m_videoButton.get()),
          static_cast<host::View*>(m_buyButton.get()), static_cast<host::View*>(m_buyButtonLabel.get()),
          static_cast<host::View*>(m_lineView1.get()), static_cast<host::View*>(m_lineView2.get()),
          static_cast<host::View*>(m_headerView.get()), static_cast<host::View*>(m_currentGameTitle.get()),
          static_cast<host::View*>(m_starView.get()), static_cast<host::View*>(m_starLabel.get()),
          static_cast<host::View*>(m_screenshotBgImageView.get()),
          static_cast<host::View*>(m_screenshotBgImageViewP.get()), static_cast<host::View*>(m_activity.get()),
          static_cast<host::View*>(m_titleLabel.get())})
        if (v)
            v->removeFromSuperview();
}

void WhatsNewViewController::quitVur()
{
    // Free memory is logged as pages times page size, or 0 when sysconf fails.
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    std::printf("FREE MEM !!!! %lld\n", pages > 0 && pageSize > 0 ? (long long)pages * pageSize : 0LL);
    Vur* root = Vur::s_vurInstance;
    // Taps are ignored while the root follows a link or a tab change is under way; the button is
    // disabled before CloseFromList.
    if (!root || root->GetState() == VUR_STATE_LINK || m_isChangingView)
        return;
    if (m_backButton)
        m_backButton->setUserInteractionEnabled(false);
    root->CloseFromList();
}

void WhatsNewViewController::tabBarControllerDidSelect()
{
    // The flag is set only while browsing, and viewDidAppear clears it.
    if (Vur::s_vurInstance && Vur::s_vurInstance->GetState() == VUR_STATE_BROWSING)
        m_isChangingView = true;
    if (m_backButton)
        m_backButton->setUserInteractionEnabled(false);
}

void WhatsNewViewController::viewWillAppear(bool animated)
{
    // The shared cover-flow view moves into this root page, and any pushed page is popped, so the
    // page always opens on its root.
    if (m_originalGlView)
        m_subVC->view()->addSubview(m_originalGlView);
    if (depth() > 1)
        pop(animated);
    host::NavigationStack::viewWillAppear(animated);
}

void WhatsNewViewController::viewDidAppear(bool animated)
{
    host::NavigationStack::viewDidAppear(animated);
    Vur* root = Vur::s_vurInstance;
    if (root)
    {
        // The page id written here is what setGame and openLink read back through the root.
        root->SetCurrentPageId(m_type);
        if (root->GetCataloguePage())
            root->GetCataloguePage()->listPage()->setLeftSelected(true);
    }
    // The star comes back only on the cover page 1 type, and only after show has run.
    if (m_type == VUR_PAGE_COVER1 && starShowed)
    {
        m_starView->setHidden(false);
        m_starLabel->setHidden(false);
        m_starView->setNeedsDisplay();
        m_starLabel->setNeedsDisplay();
    }
    m_isChangingView = false;
}

void WhatsNewViewController::viewDidDisappear(bool animated)
{
    // The star sits on the shared cover-flow view, so it is hidden when this page leaves.
    m_starView->setHidden(true);
    m_starLabel->setHidden(true);
    host::NavigationStack::viewDidDisappear(animated);
}

void WhatsNewViewController::didReceiveMemoryWarning()
{
    // The warning is only traced; nothing is released.
    trace(VUR_TRACE_RELEASE_LINKS, "WhatsNewViewController threw memory warning\n");
}
