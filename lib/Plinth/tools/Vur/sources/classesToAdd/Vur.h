// The promotion catalogue's root. The game base creates one when the player opens the catalogue,
// paints it once per frame instead of the game, hands it every touch and deletes it when PaintVur
// reports that it closed. Exactly one exists while the catalogue is open (s_vurInstance); the
// game records, the downloads and the pages reach it there.
//
// The root owns the 100 game records, the five lists the pages show, the catalogue's identity,
// the page pictures and texts, and runs the catalogue's state machine.
#pragma once

#include "VurConfigFile.h"
#include "VurIdentity.h"
#include "VurUtils.h"
#include "VurWindow.h"

#include "host/Record.h"
#include "host/TabBar.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

//! One touch as the framework hands it over, in the view's portrait points.
struct Touch
{
    //! 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled.
    int phase;
    float previousX;
    float previousY;
    float x;
    float y;
    int tapCount;
};

//! The catalogue's states; 0 and 1 do nothing.
enum VurState
{
    VUR_STATE_STARTUP = -1,
    VUR_STATE_IDLE = 0,
    VUR_STATE_READ_CONFIG = 2,
    VUR_STATE_RECHECK = 3,
    VUR_STATE_START_DOWNLOAD = 4,
    VUR_STATE_WAIT_DOWNLOAD = 5,
    VUR_STATE_BROWSING = 6,
    VUR_STATE_MOVING = 7,
    VUR_STATE_LINK = 8,
    VUR_STATE_CLOSING = 9,
};

//! The lists, in the root's order, with the priority each is built from.
enum VurList
{
    VUR_LIST_C = 0, //!< priority 3, cover page 2
    VUR_LIST_B = 1, //!< priority 2, cover page 1
    VUR_LIST_A = 2, //!< priority 1, cover page 0
    VUR_LIST_D = 3, //!< priority 0, catalogue and review pages
    VUR_LIST_E = 4, //!< priority 0 by name, any other page
    VUR_LIST_COUNT = 5,
};

//! The ids the pages write to the root when they are shown.
enum VurPageId
{
    VUR_PAGE_COVER1 = 0,
    VUR_PAGE_COVER0 = 1,
    VUR_PAGE_CATALOGUE = 2,
    VUR_PAGE_REVIEW = 3,
    VUR_PAGE_COVER2 = 4,
};

namespace host
{
class ActivityIndicator;
}

class CatalogViewController;
class VurGame;
class VurLinkGrabber;
class ReviewWriteViewController;
class WhatsNewViewController;
class VurUpdater;

//! Covers a list can hold.
const int VUR_MAX_COVERS = VUR_MAX_GAMES;

class Vur
{
public:
    //! application, window and gameView are the platform's objects (opaque here). Enters the
    //! start-up state when the install date "dateI" exists; otherwise logs why, stays idle and
    //! reports at its first frame that it closed.
    Vur(void* application, void* window, void* gameView, int languageIndex);
    ~Vur();
    Vur(const Vur&) = delete;
    Vur& operator=(const Vur&) = delete;

    //! One frame; non-zero once the catalogue has closed.
    int PaintVur();
    //! Whether this frame must be drawn; asked every frame, it also runs the pages' due timers.
    int MustRender();
    void handleTouch(Touch touch);

    //! Stamps the state's start time, sets the state and clears the sub-step.
    void setState(int state);
    //! Counts one more arrived package.
    void Reinit() { ++m_rebuildCounter; }
    bool getCheatState() const { return m_linkCheckMode; }

    //! The selected cover of the current page (0 for a page without covers) and the current list.
    int GetGameIndex() const;
    VurGame** GetGameList();
    int GetGameListCount() const;

    //! Follows a buy or video link through the redirect service (state 8), or, in link-check mode,
    //! shows it in an alert. errorTextId is the catalogue text shown when the request fails.
    void openUrl(const char* link, bool showOnly, int errorTextId);
    //! Runs the work on the main thread at the start of the next frame (any thread may post).
    void PostToMainThread(std::function<void()> work);
    //! Whether the catalogue page's game table shows the full games.
    bool IsFullGameListShown() const;

    //! The perspective projection of the cover flow and the flat one of the backgrounds.
    void setOrientation();
    void setOrientationOrtho();
    //! Places the covers of the current list at their layout targets.
    void InitCoverStartPositions();
    //! Draws cover i of the current list.
    void paintCover(int index);

    //! Loads the screenshots of the wanted game (asked for by cover page 0, run on the frame's
    //! thread) and keeps only those of the games selected on the three cover pages.
    void LoadScreenshots();
    void FreeScreenshots();

    // The steps of reading the catalogue, in the order start-up and the reading state run them.

    //! Reads "vurdata" and the device's country into s_vurData.
    void InitVurData();
    //! Reads the page pictures of "window" into s_pictures.
    bool loadWindow();
    //! Makes the 100 game records and loads the texts of the language.
    void MakeGames();
    //! Reads the configuration and the packages, builds the lists (the reading state).
    void ReadCatalogue();
    //! Checks every configured game's package again and rebuilds the lists (a rebuild).
    void RecheckPackages();
    //! Builds the five lists from the games' priorities.
    void MakeLists();

    // What the downloads tell the root (main thread).
    void SetConfigDownloaded() { m_configDownloaded = true; }
    bool IsConfigDownloaded() const { return m_configDownloaded; }
    void SetPackagePass(int pass) { m_packagePass = pass; }
    int GetPackagePass() const { return m_packagePass; }
    void SetDemoDownloadRunning(bool running) { m_demoDownloadRunning = running; }
    //! Rebuilds the catalogue now: clears the rebuild counter, shows the activity indicator and
    //! enters the re-check state.
    void RebuildNow();

    //! Counts the new items again (savePricesStates) and shows them on the catalogue tab.
    void SavePricesStates();
    //! Shows the new-items count on the catalogue tab's badge (none below one).
    void UpdateNewItemsBadge();
    //! The list page's back button: closes the catalogue, unless a link is being resolved.
    void CloseFromList();

    //! Sets the id of the page being shown (the pages call this when they appear).
    void SetCurrentPageId(int id) { m_currentPageId = id; }
    int GetCurrentPageId() const { return m_currentPageId; }

    int GetState() const { return m_state; }
    int GetSubStep() const { return m_subStep; }
    int GetLanguageIndex() const { return m_languageIndex; }
    int GetGameCount() const { return m_gameCount; }
    VurGame* GetGame(int i) const { return i >= 0 && i < VUR_MAX_GAMES ? m_games[i] : nullptr; }
    VurGame** GetList(int list) { return m_lists[list]; }
    int GetListCount(int list) const { return m_listCounts[list]; }
    int GetSelectedCover(int coverPage) const { return m_selectedCover[coverPage]; }
    //! The badge of the catalogue tab: empty below one new item, else their count.
    const std::string& GetNewItemsBadge() const { return m_newItemsBadge; }
    int GetRebuildCounter() const { return m_rebuildCounter; }
    //! The activity indicator's alpha (0 hidden, 1 shown; 0 before start-up makes it).
    float GetIndicatorAlpha() const;
    //! The activity indicator over the game view (null before start-up makes it).
    const host::ActivityIndicator* GetActivityIndicator() const { return m_activity.get(); }
    //! The catalogue's 512 KB read buffer.
    char* GetScratchBuffer() { return m_buffer; }

    // The pages (tab order: cover page 1, cover page 2, cover page 0, review page, catalogue page)
    // and the tab bar; null before start-up makes them.
    WhatsNewViewController* GetCoverPage(int coverIndex) const;
    CatalogViewController* GetCataloguePage() const { return m_catalogPage.get(); }
    ReviewWriteViewController* GetReviewPage() const { return m_reviewPage.get(); }
    //! The cover page whose covers were laid out last; null before the first lay-out.
    WhatsNewViewController* GetLaidOutPage() const { return m_laidOutPage; }
    //! The game view's place in the view tree, where the cover flow is drawn and its touches go:
    //! the cover page shown holds it.
    const std::shared_ptr<host::View>& GetGlView() const { return m_glView; }
    //! Selects a tab, as the player's tap on the tab bar does; the page then appears.
    void SelectTab(int tab);
    bool IsTabItemEnabled(int tab) const;
    int GetSelectedTab() const { return m_selectedTab; }
    //! Enables or disables every tab's item.
    void SetTabsEnabled(bool enabled) { enableTabs(enabled); }
    host::TabBar* GetTabBar() const { return m_tabBar.get(); }
    VurUpdater* GetUpdater() const { return m_updater.get(); }
    VurLinkGrabber* GetLinkGrabber() const { return m_linkGrabber.get(); }

    float GetCoverX(int i) const { return m_coverX[i]; }
    float GetCoverAngle(int i) const { return m_coverAngle[i]; }
    float GetCoverScale(int i) const { return m_coverScale[i]; }
    float GetCoverShade(int i) const { return m_coverShade[i]; }
    int GetDragVelocity() const { return m_dragVelocity; }
    bool IsDragging() const { return m_dragging; }
    int GetTapCodePosition() const { return m_tapCodePosition; }
    bool IsLinkRequestAllowed() const { return m_linkRequestAllowed; }

    static Vur* s_vurInstance;
    //! The catalogue's identity from "vurdata" and the device's country.
    static VurIdentity s_vurData;
    //! "topdeals" once the configuration has been read.
    static std::string s_mainGameShortTitle;
    //! The pictures of the "window" file, shared by the pages.
    static VurPagePictures s_pictures;

private:
    //! The state machine, once per frame.
    void update();
    void updateStartup();
    void updateBrowsing();
    void updateLink();
    //! Ends a link request: back to the state it began in, the error alert unless the final
    //! address was opened, the next request allowed.
    void endLink(bool opened);
    //! Starts closing (first frame of the closing state).
    void beginClosing();
    //! Draws the background picture with the flat projection.
    void paintBackground();
    void InitTabs();
    //! The page of a tab (null before start-up).
    host::ViewController* tabPage(int tab) const;
    void enableTabs(bool enabled);
    //! Takes the pages' views and the tab bar out of the view tree.
    void removeFromViewTree();
    //! Makes the game view's place, beneath the window's views, with the activity indicator in it.
    void makeGameView();
    //! Shows (alpha above 0) or hides the activity indicator; it spins only while shown.
    void setIndicatorAlpha(float alpha);
    //! Takes the activity indicator out of the game view and of the platform's record.
    void removeIndicator();
    //! Lays out the covers for the current page and notes it as the laid-out page.
    void loadData();
    void beginScreenshots();
    //! One step of the covers towards their targets.
    void moveCovers();
    //! Cover layout targets of cover i with the selected cover s.
    static void coverTarget(int i, int s, float& x, float& angle, float& scale);
    //! The index of the selected cover of the current page (null for a page without covers).
    int* selectedCoverOfCurrentPage();
    void tapCode(const Touch& touch);
    //! A tap at the point: a side cover becomes the selected one, the selected one opens.
    void tapCovers(const Touch& touch);
    bool mustRenderPage() const;
    //! Checks and loads every configured game.
    void CheckGames();
    //! The list shown by the page id.
    int ListOfPage(int pageId) const;
    //! The cover page (0 ... 2) of a page id, -1 for a page without covers.
    static int CoverPageOfPageId(int pageId);

    double m_stateStartTime = 0.0;
    char m_buffer[VUR_SCRATCH_SIZE];
    bool m_configDownloaded = false;
    int m_savedStatusBarOrientation = 0;
    void* m_application;
    void* m_window;
    void* m_gameView;
    int m_savedState = 0;
    int m_state = VUR_STATE_IDLE;
    int m_subStep = 0;
    std::string m_newItemsBadge;
    VurGame* m_games[VUR_MAX_GAMES] = {};
    VurGame* m_lists[VUR_LIST_COUNT][VUR_MAX_GAMES] = {};
    int m_listCounts[VUR_LIST_COUNT] = {};
    int m_screenshotsShown = -1;
    int m_screenshotsWanted = -1;
    bool m_screenshotsLoading = false;
    bool m_screenshotsReady = false;
    int m_rebuildCounter = 0;
    int m_packagePass = 0;
    bool m_linkCheckMode = false;
    bool m_linkRequestAllowed = true;
    bool m_finalLinkOpened = false;
    int m_tapCodePosition = 0;
    int m_languageIndex;
    int m_dragVelocity = 0;
    bool m_dragging = false;
    int m_errorText = 0;
    int m_gameCount = 0;
    int m_selectedCover[3] = {};
    int m_currentPageId = -1;
    bool m_demoDownloadRunning = false;
    bool m_gamesMade = false;

    bool m_noInstallDate = false;
    bool m_closingView = false;
    bool m_alertsPresented = false;
    host::Record::AlertPresenter m_savedAlertPresenter; // put back when the catalogue goes

    std::unique_ptr<VurUpdater> m_updater;
    std::unique_ptr<VurLinkGrabber> m_linkGrabber;
    //! The cover pages of tabs 0 ... 2; tab 3 is the review page, tab 4 the catalogue page.
    std::shared_ptr<host::View> m_glView;
    std::shared_ptr<host::ActivityIndicator> m_activity;
    std::shared_ptr<WhatsNewViewController> m_pages[3];
    std::shared_ptr<ReviewWriteViewController> m_reviewPage;
    std::shared_ptr<CatalogViewController> m_catalogPage;
    std::shared_ptr<host::TabBar> m_tabBar;
    int m_selectedTab = 0;
    //! The cover page shown; null on the other pages.
    WhatsNewViewController* m_currentPage = nullptr;
    WhatsNewViewController* m_laidOutPage = nullptr;

    float m_coverX[VUR_MAX_COVERS] = {};
    float m_coverY[VUR_MAX_COVERS] = {};
    float m_coverAngle[VUR_MAX_COVERS] = {};
    float m_coverScale[VUR_MAX_COVERS] = {};
    float m_coverShade[VUR_MAX_COVERS] = {};

    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_mainThreadQueue;
};
