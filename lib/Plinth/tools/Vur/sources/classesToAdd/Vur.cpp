/*
 * The catalogue's controller, a single instance reachable through s_vurInstance, is driven by the
 * host's frame loop. Each frame MustRender says whether to paint and PaintVur sets up GL, calls
 * update and draws the covers and the views. update runs the work posted from other threads, ticks
 * the updater and the link grabber, and moves a state machine through startup, connectivity check,
 * config download, catalogue reading, browsing, link opening and closing. The three cover pages,
 * the review page and the catalogue page share one GL view and one tab bar, and they read the game
 * lists built here.
 */
#include "Vur.h"

#include "CatalogTableViewController.h"
#include "CatalogViewController.h"
#include "VurPageFurniture.h"

#include "VurDataFiles.h"
#include "VurGame.h"
#include "VurLinkGrabber.h"
#include "VurLists.h"
#include "ReviewWriteViewController.h"
#include "VurTimer.h"
#include "WhatsNewViewController.h"
#include "VurTexture.h"
#include "VurUpdater.h"
#include "VurcStr.h"

#include "host/ActivityIndicator.h"
#include "host/AlertView.h"
#include "host/Clock.h"
#include "host/GLViewPlace.h"
#include "host/Record.h"
#include "host/ViewRoot.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdio>

// Set by the constructor and cleared by the destructor only while it still points at that
// instance; ScreenshotView reaches the laid-out page through it.
Vur* Vur::s_vurInstance = nullptr;
// Static, so the language data, the main title and the pictures are shared by every instance; the
// destructor releases the pictures.
VurIdentity Vur::s_vurData;
std::string Vur::s_mainGameShortTitle;
VurPagePictures Vur::s_pictures;

namespace
{

// The configuration download is given up after this long.
const double kConfigWaitSeconds = 16.0;
// The catalogue text of the alerts' button.
const int kVurOkText = 19;
// Where the activity indicator stands over the game view, in view points.
const host::Rect kIndicatorFrame{140.0f, 260.0f, 40.0f, 40.0f};

// Seconds on the process clock, as the state start time keeps them.
double secondsNow()
{
    // Microseconds to seconds, e.g. 2,500,000 becomes 2.5, so that a state's age compares directly
    // with kConfigWaitSeconds.
    return double(host::Clock::nowMicros()) / 1e6;
}

// The install date is written by the install notification on the game's first start.
bool installDateExists()
{
    // Only existence is tested: the file is opened and closed unread.
    FILE* file = std::fopen(documentsPath("dateI").c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

std::string text(int id)
{
    // Catalogue texts come back as platform strings; the alerts want UTF-8.
    return toUtf8(VurcStr::GetNSString(id));
}

} // namespace

// Registers itself before anything else, so that objects made during construction can already find
// the instance.
Vur::Vur(void* application, void* window, void* gameView, int languageIndex)
    : m_application(application), m_window(window), m_gameView(gameView), m_languageIndex(languageIndex)
{
    s_vurInstance = this;
    VurTexture::SetCatalogueClosing(false);
    if (installDateExists())
        setState(VUR_STATE_STARTUP);
    else
    {
        // Without the install notification there is nothing to show: the catalogue reports that
        // it closed at its first frame instead of leaving a black screen that never closes.
        std::printf("ERROR: Make sure you have called 'VurSendGameInfo' from a VurSendInfo object\n");
        m_noInstallDate = true;
    }
}

// The status bar orientation is put back only when startup stored a nonzero one. The network
// objects and the views go before the pages and games they refer to, and the strings and pictures
// go last.
Vur::~Vur()
{
    std::printf("Vur Destructor!\n");
    if (m_savedStatusBarOrientation != 0)
        host::Record::setStatusBarOrientation(m_savedStatusBarOrientation);
    removeIndicator();
    m_updater.reset();
    m_linkGrabber.reset();
    // The presenter is restored only if InitTabs replaced it; otherwise m_savedAlertPresenter was
    // never filled.
    if (m_alertsPresented)
        host::Record::setAlertPresenter(std::move(m_savedAlertPresenter));
    removeFromViewTree();
    m_tabBar.reset();
    m_catalogPage.reset();
    m_reviewPage.reset();
    for (auto& page : m_pages)
        page.reset();
    m_glView.reset();
    VurGame::FreePackIndex();
    // The games are owned as raw pointers; each slot is nulled after its delete.
    for (VurGame*& game : m_games)
    {
        delete game;
        game = nullptr;
    }
    s_pictures.Release();
    VurcStr::Free();
    VurTexture::SetCatalogueClosing(false);
    // A newer instance that has already registered itself stays registered.
    if (s_vurInstance == this)
        s_vurInstance = nullptr;
}

// Every change restarts the state's clock and sets m_subStep to 0, which the startup and
// read-config steps count from. Entering browsing also turns the tabs on and gives cover pages 1
// and 2 their back buttons.
void Vur::setState(int state)
{
    if (state == VUR_STATE_BROWSING)
    {
        enableTabs(true);
        for (int cover : {1, 2})
            if (WhatsNewViewController* page = GetCoverPage(cover))
                page->enableBackButton();
    }
    m_stateStartTime = secondsNow();
    m_state = state;
    m_subStep = 0;
}

// The counter is cleared and the wheel shown; the next update runs the recheck state, which
// rebuilds the lists from the games already read.
void Vur::RebuildNow()
{
    m_rebuildCounter = 0;
    setIndicatorAlpha(1.0f);
    setState(VUR_STATE_RECHECK);
}

// May be called from any thread; the work runs on the next update, in the order it was posted.
void Vur::PostToMainThread(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_mainThreadQueue.push_back(std::move(work));
}

WhatsNewViewController* Vur::GetCoverPage(int coverIndex) const
{
    // Tab order: cover page 1, cover page 2, cover page 0.
    static const int tabOfCover[3] = {2, 0, 1};
    // For example, cover 0 maps to tab 2, which is m_pages[2], the page InitTabs built with cover
    // index 0. Indices outside 0..2 give null.
    return coverIndex >= 0 && coverIndex < 3 ? m_pages[tabOfCover[coverIndex]].get() : nullptr;
}

bool Vur::IsFullGameListShown() const
{
    // With no catalogue page yet, the full list counts as shown.
    return !GetCataloguePage() || GetCataloguePage()->listPage()->leftSelected();
}

// Tabs 0 to 2 are the cover pages, 3 the review page and 4 the catalogue; any other index gives
// null.
host::ViewController* Vur::tabPage(int tab) const
{
    if (tab == 4)
        return m_catalogPage.get();
    if (tab == 3)
        return m_reviewPage.get();
    return tab >= 0 && tab < 3 ? m_pages[tab].get() : nullptr;
}

bool Vur::IsTabItemEnabled(int tab) const
{
    host::ViewController* page = tabPage(tab);
    return page && page->tabBarItem().enabled;
}

// Changes all five items together, then asks the bar to redraw so the change shows.
void Vur::enableTabs(bool enabled)
{
    for (int tab = 0; tab < 5; ++tab)
        if (host::ViewController* page = tabPage(tab))
            page->tabBarItem().enabled = enabled;
    if (m_tabBar)
        m_tabBar->setNeedsDisplay();
}

// Unknown tabs are ignored. The page leaving is taken out of the window with its disappear calls
// before the new one is added. Only cover tabs and the review tab change m_currentPageId; the
// catalogue tab leaves the last value in place.
void Vur::SelectTab(int tab)
{
    host::ViewController* page = tabPage(tab);
    if (!page)
        return;
    host::ViewController* old = tabPage(m_selectedTab);
    if (old && old != page)
    {
        old->viewWillDisappear(false);
        old->view()->removeFromSuperview();
        old->viewDidDisappear(false);
    }
    m_selectedTab = tab;
    if (tab < 3)
        m_currentPageId = m_pages[tab]->GetPageId();
    else if (tab == 3)
        m_currentPageId = VUR_PAGE_REVIEW;
    if (m_tabBar)
        m_tabBar->setSelectedIndex(tab);
    // Reselecting the page already on screen changes only the selection.
    if (old == page && page->view()->superview())
        return;
    // The page's view goes under the tab bar.
    page->viewWillAppear(false);
    const auto& window = host::ViewRoot::window();
    window->addSubview(page->view());
    // The bar is added again only when it is already in a window, so a bar that was taken down is
    // not shown again.
    if (m_tabBar && m_tabBar->superview())
        window->addSubview(m_tabBar);
    page->viewDidAppear(false);
}

// Only views whose parent is the window are removed, so a page view held elsewhere keeps its
// place.
void Vur::removeFromViewTree()
{
    for (int tab = 0; tab < 5; ++tab)
        if (host::ViewController* page = tabPage(tab))
            if (page->view()->superview() == host::ViewRoot::window().get())
                page->view()->removeFromSuperview();
    if (m_tabBar)
        m_tabBar->removeFromSuperview();
    if (m_glView && m_glView->superview() == host::ViewRoot::window().get())
        m_glView->removeFromSuperview();
    // Alerts still up go with the catalogue; their answers are dropped.
    const auto subviews = host::ViewRoot::window()->subviews();
    for (const std::shared_ptr<host::View>& view : subviews)
        if (dynamic_cast<host::AlertView*>(view.get()))
            view->removeFromSuperview();
}

// Stores the count of new items and pushes it to the catalogue tab's badge.
void Vur::SavePricesStates()
{
    m_newItemsBadge = savePricesStates(m_games, m_gameCount, s_vurData.s_vurDataLang, s_vurData.s_vurDataLocale);
    UpdateNewItemsBadge();
}

void Vur::UpdateNewItemsBadge()
{
    if (m_catalogPage)
        m_catalogPage->tabBarItem().badge = m_newItemsBadge;
    if (m_tabBar)
        m_tabBar->setNeedsDisplay();
}

// Ignored while a link is being resolved. The tab bar is emptied and the tabs turned off here; the
// teardown itself runs over the next frames in PaintVur.
void Vur::CloseFromList()
{
    if (m_state == VUR_STATE_LINK)
        return;
    SelectTab(0);
    if (m_tabBar)
        m_tabBar->setViewControllers({});
    enableTabs(false);
    setState(VUR_STATE_CLOSING);
}

bool Vur::mustRenderPage() const
{
    // Review and catalogue ids give -1, so only a cover page can ask for a GL frame.
    const int cover = CoverPageOfPageId(m_currentPageId);
    return cover >= 0 && GetCoverPage(cover)->shouldRender();
}

int Vur::MustRender()
{
    // The framework asks every frame but paints only when told to: the pages' timers (the web
    // view's loading, the time-outs) run here, so that they run on pages that draw nothing.
    VurTimer::FireDue();
    // While linking, while closing and before the pages exist, a frame is always asked for.
    if (m_state == VUR_STATE_LINK || m_state == VUR_STATE_CLOSING || !m_pages[0])
        return 1;
    // The pages' views are drawn into the GL view too: a change of theirs needs a frame.
    return mustRenderPage() || host::View::treeNeedsDisplay() ? 1 : 0;
}

// Returns 1 once the catalogue has finished, i.e. when there was no install date or the closing
// frames are done, and 0 otherwise.
int Vur::PaintVur()
{
    if (m_noInstallDate)
        return 1;
    // The pages' timers run on the frame, whichever page is shown.
    VurTimer::FireDue();
    // Ends early with 0 when the shown page needs no GL frame.
    if (m_state != VUR_STATE_LINK && m_state != VUR_STATE_CLOSING && m_pages[0] && !mustRenderPage())
    {
        // A page without covers: only its views changed.
        if (host::View::treeNeedsDisplay())
            host::ViewRoot::draw();
        return 0;
    }
    // Once startup is over, the page painted follows the selected tab; the review and catalogue
    // tabs give null, so no covers are painted.
    if (m_state != VUR_STATE_STARTUP && m_pages[0])
        m_currentPage = m_selectedTab < 3 ? m_pages[m_selectedTab].get() : nullptr;

    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    setOrientation();
    update();
    setOrientationOrtho();

    switch (m_state)
    {
    case VUR_STATE_READ_CONFIG:
    case VUR_STATE_RECHECK:
    case VUR_STATE_START_DOWNLOAD:
    case VUR_STATE_WAIT_DOWNLOAD:
        paintBackground();
        break;
    case VUR_STATE_BROWSING:
    case VUR_STATE_MOVING:
    case VUR_STATE_LINK:
        if (m_currentPage)
        {
            paintBackground();
            setOrientation();
            const int count = GetGameListCount();
            const int* selected = selectedCoverOfCurrentPage();
            // With no selection the first cover counts as selected.
            const int s = selected ? *selected : 0;
            if (count > 0)
            {
                // The selected cover last, so that it stands in front.
                for (int i = 0; i < s && i < count; ++i)
                    paintCover(i);
                // For example, with count 5 and s 2 the order is 0, 1, then 4, 3, then 2.
                for (int i = count - 1; i > s; --i)
                    paintCover(i);
                if (s < count)
                    paintCover(s);
            }
        }
        break;
    case VUR_STATE_CLOSING:
        // The first closing frame tears down and sets m_subStep to 1. The second raises it to 2
        // and still draws. The third raises it to 3 and returns 1 without drawing.
        if (!m_closingView)
        {
            beginClosing();
            m_subStep = 1;
        }
        else if (++m_subStep >= 3)
            return 1;
        break;
    default:
        break;
    }

    setOrientationOrtho();
    // The viewport is fixed at 320 by 480 pixels before the views are drawn over the GL content.
    glViewport(0, 0, 320, 480);
    host::ViewRoot::draw();
    return 0;
}

// Runs once, because m_closingView is set first. It stops the network, the cover timers and the
// wheel, and it hides the tab bar, so nothing restarts during the last frames.
void Vur::beginClosing()
{
    m_closingView = true;
    VurTexture::SetCatalogueClosing(true);
    removeIndicator();
    if (m_updater)
        m_updater->CancelConnection();
    for (int cover = 0; cover < 3; ++cover)
        if (WhatsNewViewController* page = GetCoverPage(cover))
            page->killTimer();
    if (GetCataloguePage())
        GetCataloguePage()->removeViews();
    if (GetReviewPage())
        GetReviewPage()->removeViews();
    if (m_tabBar)
        m_tabBar->setAlpha(0.0f);
    enableTabs(false);
}

void Vur::paintBackground()
{
    if (VurTexture* background = s_pictures.m_coverFlowBackground)
    {
        setOrientationOrtho();
        // Scaled to fill the whole screen (the flat projection spans 320 by 455 units about
        // (0, 12.5)), so that no black shows beside or below the picture.
        const float scale = background->width > 0 && background->height > 0
                                ? std::max(320.0f / float(background->width), 480.0f / float(background->height))
                                : 1.0f;
        background->paint(0.0f, 25.0f, 1.0f, scale, 0.0f, 1.0f, 1.0f, false);
    }
}

void Vur::update()
{
    // The queue is swapped out under the lock and run outside it, so work can post more work; that
    // new work runs on the following frame.
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        work.swap(m_mainThreadQueue);
    }
    for (auto& item : work)
        item();
    if (m_updater)
        m_updater->update();
    if (m_linkGrabber)
        m_linkGrabber->update();

    switch (m_state)
    {
    case VUR_STATE_STARTUP:
        updateStartup();
        break;
    case VUR_STATE_START_DOWNLOAD:
        // Waits until the connectivity check started at the end of startup is no longer poking.
        if (m_linkGrabber->currentStatus() != VurLinkGrabber::STATUS_POKING)
        {
            m_updater->initAndDownloadConfig();
            setState(VUR_STATE_WAIT_DOWNLOAD);
        }
        break;
    case VUR_STATE_WAIT_DOWNLOAD:
    {
        // Ready and failed both go on to read whatever config is on hand. The starting and config
        // states give up after kConfigWaitSeconds. Any other state keeps waiting.
        const int state = m_updater->getState();
        if (state == VurUpdater::STATE_READY || state == VurUpdater::STATE_FAILED)
            setState(VUR_STATE_READ_CONFIG);
        else if ((state == VurUpdater::STATE_STARTING || state == VurUpdater::STATE_CONFIG) &&
                 secondsNow() - m_stateStartTime > kConfigWaitSeconds)
            setState(VUR_STATE_READ_CONFIG);
        break;
    }
    case VUR_STATE_READ_CONFIG:
        // The heavy reading is held back by one frame so that the background and the wheel are on
        // screen first.
        if (m_subStep == 0)
        {
            m_subStep = 1; // one frame is drawn first
            break;
        }
        // The lists must exist before the pages take them, and browsing starts only once they have
        // them.
        ReadCatalogue();
        GetCataloguePage()->setGameList();
        GetReviewPage()->setGameList(m_lists[VUR_LIST_D], m_listCounts[VUR_LIST_D]);
        loadData();
        setState(VUR_STATE_BROWSING);
        host::Record::setUserInteractionEnabled(true);
        GetCoverPage(1)->show();
        GetCoverPage(2)->show();
        setIndicatorAlpha(0.0f);
        break;
    case VUR_STATE_RECHECK:
        // Rebuilds from the games already in memory without reading the config again. Setting
        // m_screenshotsShown to -1 makes the next browsing frame reload screenshots.
        CheckGames();
        MakeLists();
        InitCoverStartPositions();
        m_newItemsBadge = savePricesStates(m_games, m_gameCount, s_vurData.s_vurDataLang, s_vurData.s_vurDataLocale);
        GetCataloguePage()->setGameList();
        GetReviewPage()->setGameList(m_lists[VUR_LIST_D], m_listCounts[VUR_LIST_D]);
        setState(VUR_STATE_BROWSING);
        m_screenshotsShown = -1;
        setIndicatorAlpha(0.0f);
        break;
    case VUR_STATE_BROWSING:
    case VUR_STATE_MOVING:
        updateBrowsing();
        break;
    case VUR_STATE_LINK:
        updateLink();
        break;
    default:
        break;
    }
}

// One step per frame: the GL view and wheel, then the status bar and network objects, then the
// language data, then the window, games and tabs. The last step returns before the increment
// because setState has already reset m_subStep.
void Vur::updateStartup()
{
    switch (m_subStep)
    {
    case 0:
        makeGameView();
        break;
    case 1:
        host::Record::setStatusBarHidden(true, false);
        // The destructor puts this orientation back.
        m_savedStatusBarOrientation = host::Record::statusBarOrientation();
        m_dragVelocity = 0;
        m_dragging = false;
        m_updater = std::make_unique<VurUpdater>();
        m_linkGrabber = std::make_unique<VurLinkGrabber>();
        break;
    case 2:
        InitVurData();
        break;
    default:
        loadWindow();
        MakeGames();
        InitTabs();
        paintBackground();
        host::Record::setUserInteractionEnabled(false);
        m_linkGrabber->pokeConnectivity();
        setState(VUR_STATE_START_DOWNLOAD);
        return;
    }
    ++m_subStep;
}

void Vur::makeGameView()
{
    // The view the cover flow is drawn in and its touches go to: the pages take it in when they are
    // made (the cover page shown holds it, under its overlay); until then it lies where the game
    // view does, beneath the window's other views.
    m_glView = std::make_shared<host::GLViewPlace>(host::Rect{0.0f, 0.0f, 320.0f, 480.0f});
    // Index 0 places it beneath the window's other views.
    host::ViewRoot::window()->insertSubview(m_glView, 0);
    // The player waits for the catalogue under a spinning wheel.
    m_activity = std::make_shared<host::ActivityIndicator>(0);
    m_activity->setFrame(kIndicatorFrame);
    m_glView->addSubview(m_activity);
    host::Record::addActivityIndicator();
    host::Record::setActivityIndicatorFrame(kIndicatorFrame.x, kIndicatorFrame.y, kIndicatorFrame.width,
                                            kIndicatorFrame.height);
    setIndicatorAlpha(1.0f);
}

// Changes the visibility and, only on a change, the animation and the platform's record.
void Vur::setIndicatorAlpha(float alpha)
{
    if (!m_activity)
        return;
    m_activity->setAlpha(alpha);
    // A wheel out of sight stands still (it would keep every frame drawing), and the platform's
    // record follows it; a wheel already in the asked state is left as it is.
    const bool shown = alpha > 0.0f;
    if (shown == m_activity->isAnimating())
        return;
    if (shown)
        m_activity->startAnimating();
    else
        m_activity->stopAnimating();
    host::Record::setActivityIndicatorAnimating(shown);
}

// Does nothing when there is no wheel, so beginClosing and the destructor can both call it.
void Vur::removeIndicator()
{
    if (!m_activity)
        return;
    m_activity->removeFromSuperview();
    m_activity.reset();
    host::Record::removeActivityIndicator();
}

float Vur::GetIndicatorAlpha() const
{
    return m_activity ? m_activity->alpha() : 0.0f;
}

// Makes the GL view first if startup has not. The page order cover 1, cover 2, cover 0 is the one
// GetCoverPage's table assumes.
void Vur::InitTabs()
{
    if (!m_glView)
        makeGameView();
    m_pages[0] = std::make_shared<WhatsNewViewController>(m_glView, 1, VUR_PAGE_COVER1);
    m_pages[1] = std::make_shared<WhatsNewViewController>(m_glView, 2, VUR_PAGE_COVER2);
    m_pages[2] = std::make_shared<WhatsNewViewController>(m_glView, 0, VUR_PAGE_COVER0);
    const host::PicturePtr background = vurpage::ToPicture(s_pictures.m_bgImage, "background");
    m_reviewPage = std::make_shared<ReviewWriteViewController>(background);
    m_catalogPage = std::make_shared<CatalogViewController>(background);
    m_tabBar = std::make_shared<host::TabBar>();
    m_tabBar->setViewControllers(
        {m_pages[0].get(), m_pages[1].get(), m_pages[2].get(), m_reviewPage.get(), m_catalogPage.get()});
    m_tabBar->setOnSelect(
        [this](int tab)
        {
            SelectTab(tab);
            // Cover page 0 hears the player's choices.
            if (m_pages[2])
                m_pages[2]->tabBarControllerDidSelect();
        });
    host::ViewRoot::window()->addSubview(m_tabBar);
    // The catalogue's alerts are drawn over its pages and wait for the player; whoever presented
    // alerts before (the game's window) does again once the catalogue has gone.
    m_savedAlertPresenter = host::Record::setAlertPresenter(host::AlertView::present);
    m_alertsPresented = true;
    // The tabs stay off until the catalogue has been read and browsing begins.
    enableTabs(false);
    UpdateNewItemsBadge();
    SelectTab(0);
}

// m_packagePass goes from 0 to 4 (counter below 1) or to 1 once nothing is missing, and from 3 to
// 4. For example, pass 0 with counter 2 becomes 1, so the next frame rebuilds and sets the pass to
// -1.
void Vur::updateBrowsing()
{
    // A rebuild the last downloads left waiting.
    if (m_packagePass == 4 || m_packagePass == 1)
    {
        if (m_rebuildCounter > 0)
            RebuildNow();
        m_packagePass = -1;
        return;
    }

    // Missing packages, then missing demo files, one at a time.
    if (m_updater->getState() == VurUpdater::STATE_READY &&
        (m_updater->iswifiAvailable() || m_updater->isEDGEAvailable()))
    {
        for (int i = 0; i < m_gameCount; ++i)
            if (!m_games[i]->HasPackage())
            {
                m_updater->UpdateGame(m_games[i]);
                return;
            }
        // No new demo download starts while one is marked as running.
        if (!m_demoDownloadRunning)
            for (int i = 0; i < m_gameCount; ++i)
                if (m_games[i]->hasDemo() && m_games[i]->GetDemoStatus() == VurGame::DEMO_FILES_MISSING)
                {
                    m_games[i]->SetDemoStatus(VurGame::DEMO_DOWNLOADING);
                    m_demoDownloadRunning = true;
                    m_updater->DownloadDemoFiles(m_games[i]);
                    return;
                }
        if (m_packagePass == 0)
            m_packagePass = m_rebuildCounter < 1 ? 4 : 1;
        else if (m_packagePass == 3)
            m_packagePass = 4;
    }

    // Screenshots of the selected game.
    if (m_currentPage != m_laidOutPage && !m_screenshotsLoading)
    {
        m_laidOutPage = m_currentPage;
        InitCoverStartPositions();
        beginScreenshots();
    }
    else if (!m_screenshotsLoading && GetGameIndex() != m_screenshotsShown)
        beginScreenshots();

    // A wanted index outside the current list hands null to all three pages.
    if (m_screenshotsReady)
    {
        VurGame** list = GetGameList();
        VurGame* game =
            m_screenshotsWanted >= 0 && m_screenshotsWanted < GetGameListCount() ? list[m_screenshotsWanted] : nullptr;
        for (int cover = 0; cover < 3; ++cover)
            GetCoverPage(cover)->setGame(game);
        m_screenshotsReady = false;
    }

    moveCovers();
}

// Records which game is wanted, so a selection change during the load is caught on a later frame
// by comparing it with m_screenshotsShown.
void Vur::beginScreenshots()
{
    m_screenshotsLoading = true;
    m_screenshotsWanted = GetGameIndex();
    for (int cover = 0; cover < 3; ++cover)
        GetCoverPage(cover)->grayScreen();
    GetCoverPage(0)->loadScreenshots();
}

// Only one request at a time. In link-check mode the address is shown in an alert and nothing is
// opened. Otherwise the current state is saved, interaction is turned off and the redirect is
// resolved.
void Vur::openUrl(const char* link, bool /*showOnly*/, int errorTextId)
{
    if (!m_linkRequestAllowed || !link)
        return;
    m_linkRequestAllowed = false;
    if (!m_linkCheckMode)
    {
        m_savedState = m_state;
        setState(VUR_STATE_LINK);
        m_errorText = errorTextId;
        host::Record::setUserInteractionEnabled(false);
        m_linkGrabber->getRedirectLink(link);
    }
    else
    {
        host::Record::showAlert(s_vurData.s_vurDataVersion, link, text(kVurOkText), {}, nullptr);
        m_linkRequestAllowed = true;
    }
}

// Runs each frame in the link state. Failure or idle ends with the error alert; a received address
// is opened just once.
void Vur::updateLink()
{
    if (!m_linkCheckMode)
        setIndicatorAlpha(1.0f);
    const int status = m_linkGrabber->currentStatus();
    if (status == VurLinkGrabber::STATUS_FAILED || status == VurLinkGrabber::STATUS_IDLE)
        endLink(false);
    else if (status == VurLinkGrabber::STATUS_RECEIVED && !m_finalLinkOpened)
    {
        // The final address goes to the user's browser (http and https only, never through a
        // shell); the game stays open, so the catalogue goes back to its page either way.
        m_finalLinkOpened = true;
        endLink(host::Record::openURL(m_linkGrabber->getFinalLink()));
    }
}

// Puts back the state saved by openUrl and turns everything on again, whether or not the address
// opened.
void Vur::endLink(bool opened)
{
    setState(m_savedState);
    if (!opened)
        host::Record::showAlert("", text(m_errorText), text(kVurOkText), {}, nullptr);
    GetCataloguePage()->stopLoadingAnimation();
    m_linkRequestAllowed = true;
    m_finalLinkOpened = false;
    setIndicatorAlpha(0.0f);
    host::Record::setUserInteractionEnabled(true);
}

int Vur::CoverPageOfPageId(int pageId)
{
    switch (pageId)
    {
    case VUR_PAGE_COVER0:
        return 0;
    case VUR_PAGE_COVER1:
        return 1;
    case VUR_PAGE_COVER2:
        return 2;
    default:
        return -1;
    }
}

// The review page and any other id fall to list E.
int Vur::ListOfPage(int pageId) const
{
    switch (pageId)
    {
    case VUR_PAGE_COVER0:
        return VUR_LIST_A;
    case VUR_PAGE_COVER1:
        return VUR_LIST_B;
    case VUR_PAGE_COVER2:
        return VUR_LIST_C;
    case VUR_PAGE_CATALOGUE:
        return VUR_LIST_D;
    default:
        return VUR_LIST_E;
    }
}

// Points into m_selectedCover, so PaintVur reads the live selection; null for pages without
// covers.
int* Vur::selectedCoverOfCurrentPage()
{
    const int coverPage = CoverPageOfPageId(m_currentPageId);
    return coverPage < 0 ? nullptr : &m_selectedCover[coverPage];
}

// Pages without covers count as having game 0 selected.
int Vur::GetGameIndex() const
{
    const int coverPage = CoverPageOfPageId(m_currentPageId);
    return coverPage < 0 ? 0 : m_selectedCover[coverPage];
}

VurGame** Vur::GetGameList()
{
    return m_lists[ListOfPage(m_currentPageId)];
}

int Vur::GetGameListCount() const
{
    return m_listCounts[ListOfPage(m_currentPageId)];
}

void Vur::InitVurData()
{
    ::InitVurData(m_languageIndex, s_vurData);
}

bool Vur::loadWindow()
{
    return ::loadWindow(s_pictures, s_vurData.s_vurDataLangs);
}

// Only empty slots get a new game, so calling this again keeps the games already made.
void Vur::MakeGames()
{
    for (VurGame*& game : m_games)
        if (!game)
            game = new VurGame();
    m_gamesMade = true;
    VurcStr::AllocStringBuffers();
    VurcStr::LoadTexts(m_languageIndex);
}

// The games are sorted by name before the lists are built, so every list follows that sorted
// order.
void Vur::ReadCatalogue()
{
    if (!m_gamesMade)
        MakeGames();
    const char* language = s_vurData.s_vurDataLang;
    const char* country = s_vurData.s_vurDataLocale;
    ReadConfig(m_games, m_gameCount, language, country);
    setPriceUpdatedValues(m_games, m_gameCount, language, country);
    m_newItemsBadge = savePricesStates(m_games, m_gameCount, language, country);
    VurGame::ReadPackIndex();
    UnpackDemoFiles(s_vurData.s_vurDataLangs);
    CheckGames();
    s_mainGameShortTitle = "topdeals";
    SortGamesByName(m_games, m_gameCount);
    MakeLists();
}

void Vur::RecheckPackages()
{
    CheckGames();
    MakeLists();
    m_newItemsBadge = savePricesStates(m_games, m_gameCount, s_vurData.s_vurDataLang, s_vurData.s_vurDataLocale);
    m_screenshotsShown = -1;
}

void Vur::CheckGames()
{
    for (int i = 0; i < m_gameCount; ++i)
    {
        m_games[i]->CheckForStatus(s_vurData.s_vurDataLang, s_vurData.s_vurDataLocale);
        m_games[i]->LoadRes(s_vurData.s_vurDataLang);
    }
}

// Lists C, B and A are built with priorities 3, 2 and 1 and cover indices 2, 1 and 0. D and E both
// use priority 0 with no cover, and only E is sorted by name afterwards.
void Vur::MakeLists()
{
    MakeListOfGamesAccordingToPrio(m_games, m_gameCount, m_lists[VUR_LIST_C], m_listCounts[VUR_LIST_C], 3, true, 2,
                                   m_selectedCover);
    MakeListOfGamesAccordingToPrio(m_games, m_gameCount, m_lists[VUR_LIST_B], m_listCounts[VUR_LIST_B], 2, false, 1,
                                   m_selectedCover);
    MakeListOfGamesAccordingToPrio(m_games, m_gameCount, m_lists[VUR_LIST_A], m_listCounts[VUR_LIST_A], 1, true, 0,
                                   m_selectedCover);
    MakeListOfGamesAccordingToPrio(m_games, m_gameCount, m_lists[VUR_LIST_D], m_listCounts[VUR_LIST_D], 0, false, -1,
                                   m_selectedCover);
    MakeListOfGamesAccordingToPrio(m_games, m_gameCount, m_lists[VUR_LIST_E], m_listCounts[VUR_LIST_E], 0, false, -1,
                                   m_selectedCover);
    SortGamesByName(m_lists[VUR_LIST_E], m_listCounts[VUR_LIST_E]);
}

// The ready flag is set even for an invalid index, so updateBrowsing still updates the pages, with
// null.
void Vur::LoadScreenshots()
{
    m_screenshotsReady = true;
    VurGame** list = GetGameList();
    const int count = GetGameListCount();
    if (m_screenshotsWanted >= 0 && m_screenshotsWanted < count && list[m_screenshotsWanted])
    {
        list[m_screenshotsWanted]->LoadScreenshots();
        m_screenshotsShown = m_screenshotsWanted;
        FreeScreenshots();
    }
    m_screenshotsLoading = false;
}

// For example, if cover page 1 has index 3 of list B selected, that game keeps its screenshots and
// every other game not selected on a cover page releases its own.
void Vur::FreeScreenshots()
{
    // The games selected on the three cover pages keep theirs.
    const VurGame* kept[3] = {};
    const int lists[3] = {VUR_LIST_A, VUR_LIST_B, VUR_LIST_C};
    for (int page = 0; page < 3; ++page)
    {
        const int selected = m_selectedCover[page];
        if (selected >= 0 && selected < m_listCounts[lists[page]])
            kept[page] = m_lists[lists[page]][selected];
    }
    for (int i = 0; i < m_gameCount; ++i)
        if (m_games[i] != kept[0] && m_games[i] != kept[1] && m_games[i] != kept[2])
            m_games[i]->ReleaseScreenshots();
}
