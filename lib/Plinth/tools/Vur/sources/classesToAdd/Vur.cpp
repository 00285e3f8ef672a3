#include "Vur.h"

#include "VurDataFiles.h"
#include "VurGame.h"
#include "VurLists.h"
#include "VurcStr.h"

#include "host/Clock.h"

#include <cstdio>

Vur* Vur::s_vurInstance = nullptr;
VurIdentity Vur::s_vurData;
std::string Vur::s_mainGameShortTitle;
VurPagePictures Vur::s_pictures;

namespace
{

// Seconds on the process clock, as the state start time keeps them.
double secondsNow()
{
    return double(host::Clock::nowMicros()) / 1e6;
}

// The install date is written by the install notification on the game's first start.
bool installDateExists()
{
    FILE* file = std::fopen(documentsPath("dateI").c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

} // namespace

Vur::Vur(void* application, void* window, void* gameView, int languageIndex)
    : m_application(application), m_window(window), m_gameView(gameView), m_languageIndex(languageIndex)
{
    s_vurInstance = this;
    if (installDateExists())
        setState(VUR_STATE_STARTUP);
    else
        std::printf("ERROR: Make sure you have called 'VurSendGameInfo' from a VurSendInfo object\n");
}

Vur::~Vur()
{
    std::printf("Vur Destructor!\n");
    VurGame::FreePackIndex();
    for (VurGame*& game : m_games)
    {
        delete game;
        game = nullptr;
    }
    s_pictures.Release();
    VurcStr::Free();
    if (s_vurInstance == this)
        s_vurInstance = nullptr;
}

void Vur::setState(int state)
{
    m_stateStartTime = secondsNow();
    m_state = state;
    m_subStep = 0;
}

void Vur::RebuildNow()
{
    m_rebuildCounter = 0;
    m_indicatorAlpha = 1.0f;
    setState(VUR_STATE_RECHECK);
}

int Vur::PaintVur()
{
    // Stand-in frame until the state machine and the cover flow are built: nothing is drawn and
    // the catalogue closes after one tap.
    return m_tapped ? 1 : 0;
}

int Vur::MustRender()
{
    // Stand-in until the pages exist: every frame is drawn.
    return 1;
}

void Vur::handleTouch(Touch touch)
{
    // Stand-in until the cover flow takes the touches: a touch that began and then ended closes.
    m_lastTouch = touch;
    if (touch.phase == 0)
        m_tapBegan = true;
    else if (touch.phase == 3 && m_tapBegan)
        m_tapped = true;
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

void Vur::MakeGames()
{
    for (VurGame*& game : m_games)
        if (!game)
            game = new VurGame();
    m_gamesMade = true;
    VurcStr::AllocStringBuffers();
    VurcStr::LoadTexts(m_languageIndex);
}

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
    s_mainGameShortTitle = "topdeals";
    CheckGamesAndMakeLists();
    SortGamesByName(m_games, m_gameCount);
    MakeLists();
}

void Vur::RecheckPackages()
{
    CheckGamesAndMakeLists();
    m_newItemsBadge =
        savePricesStates(m_games, m_gameCount, s_vurData.s_vurDataLang, s_vurData.s_vurDataLocale);
    m_screenshotsShown = -1;
}

void Vur::CheckGamesAndMakeLists()
{
    for (int i = 0; i < m_gameCount; ++i)
    {
        m_games[i]->CheckForStatus(s_vurData.s_vurDataLang, s_vurData.s_vurDataLocale);
        m_games[i]->LoadRes(s_vurData.s_vurDataLang);
    }
    MakeLists();
}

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
