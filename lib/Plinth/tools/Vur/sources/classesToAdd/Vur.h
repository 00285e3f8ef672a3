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

#include <string>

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

class VurGame;

class Vur
{
public:
    //! application, window and gameView are the platform's objects (opaque here). Enters the
    //! start-up state when the install date "dateI" exists; otherwise logs why and stays idle.
    Vur(void* application, void* window, void* gameView, int languageIndex);
    ~Vur();
    Vur(const Vur&) = delete;
    Vur& operator=(const Vur&) = delete;

    //! One frame; non-zero once the catalogue has closed.
    int PaintVur();
    //! Whether this frame must be drawn.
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

    //! Loads the screenshots of the wanted game (the pages' worker thread) and keeps only those of
    //! the games selected on the three cover pages.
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

    // What the downloads tell the root (main thread).
    void SetConfigDownloaded() { m_configDownloaded = true; }
    bool IsConfigDownloaded() const { return m_configDownloaded; }
    void SetPackagePass(int pass) { m_packagePass = pass; }
    int GetPackagePass() const { return m_packagePass; }
    void SetDemoDownloadRunning(bool running) { m_demoDownloadRunning = running; }
    //! Rebuilds the catalogue now: clears the rebuild counter, shows the activity indicator and
    //! enters the re-check state.
    void RebuildNow();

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
    float GetIndicatorAlpha() const { return m_indicatorAlpha; }
    //! The catalogue's 512 KB read buffer.
    char* GetScratchBuffer() { return m_buffer; }

    //! The catalogue's last touch (the frame stand-in below keeps it).
    const Touch& GetLastTouch() const { return m_lastTouch; }

    static Vur* s_vurInstance;
    //! The catalogue's identity from "vurdata" and the device's country.
    static VurIdentity s_vurData;
    //! "topdeals" once the configuration has been read.
    static std::string s_mainGameShortTitle;
    //! The pictures of the "window" file, shared by the pages.
    static VurPagePictures s_pictures;

private:
    //! Checks and loads every configured game, then builds the five lists.
    void CheckGamesAndMakeLists();
    void MakeLists();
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
    //! The activity indicator's alpha (0 hidden, 1 shown).
    float m_indicatorAlpha = 0.0f;
    bool m_gamesMade = false;

    // Frame stand-in until the state machine drives the frame: the catalogue draws nothing and
    // closes after one tap (a touch that began and then ended). The work that builds the frame
    // and the cover flow replaces these and the stand-in parts of PaintVur and handleTouch.
    Touch m_lastTouch = {};
    bool m_tapBegan = false;
    bool m_tapped = false;
};
