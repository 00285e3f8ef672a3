#include "AnglecrestGame.h"

#include "CLoadingIndicator.h"
#include "Camera/CCameraControl.h" // the camera's singleton, released with the game
#include "CMediaPlayer.h"
#include "Packs/CSoundPackDef.h"
#include "Packs/CSpriteDef.h"
#include "Packs/CStringPackDef.h"
#include "CVavorivo.h"
#include "Device.h"
#include "FishingFeatureSupport.h"
#include "Packs/GameFonts.h"
#include "GameStates/GSLoadMenu.h" // the loading state that opens the diary for the leaderboards
#include "GameStates/GSPreInit.h" // the first state it pushes
#include "GlobalServices.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "OsServices.h"
#include "Progress/ProgressData.h"
#include "HUD/HUD.h"
#include "Progress/AchievementsManager.h"
#include "Progress/Livewell.h"
#include "Progress/Statistics.h"
#include "GameStates/GSGame.h" // the play state's singleton: only play pauses and resumes
#include "GameStates/GSIGM.h" // the pause menu it opens when play resumes
#include "Actors/CPlayer.h" // the angler's singleton: its state decides the pause and the resume
#include "Menus/GSFishingDiary.h" // the diary's singleton, opened on its leaderboard page
#include "Menus/MenuServices.h" // the menu services it releases at the end
#include "Menus/DamagedProgressAlert.h" // tells of a failed save
#include "SafeSave.h" // tries a failed save again
#include "Online/QuorvoManager.h"
#include "TouchScreen/CControlManager.h"
#include "VavorivoDevice.h"
#include "video/gles/LibEffects.h"
#include "Corelet/CProfiler.h"

#include <cctype>
#include <cstring>

const char* const AnglecrestGame::kName = "Anglecrest";
const char* const AnglecrestGame::kCode = "VELT";

int AnglecrestGame::m_customMaterialType_SphereMap = 0;
int AnglecrestGame::m_customMaterialType_WaterMod = 25;
int AnglecrestGame::m_customMaterialType_WaterAdd = 25;

bool AnglecrestGame::s_scrollStarted = false;
int AnglecrestGame::lastX = 0;
int AnglecrestGame::impulse = 0;

namespace
{
// Screens that take an interruption without a pause menu.
const char* const kSelfPausingStates[] = {"GSPDA",          "GSLoad",           "GSLoadMenu",       "GSIGM",
                                          "GSOptionsMenu",  "GSHelp",           "GSMusicSelection", "GSTackle",
                                          "GSFishingGuide", "GSMissionFinished"};
// Screens that are resumed themselves.
const char* const kResumedStates[] = {"GSMissionFinished", "GSShowAchievement", "GSReplayTutorial"};
// Angler states during which an interruption suspends nothing.
const char* const kAnglerPausingStates[] = {"PSLivewell", "PSDeck"};
// Angler states after which a resume pushes no pause menu.
const char* const kAnglerResumeStates[] = {"PSLivewell", "PSDeck", "PSScene", "PSTakeFish"};

template <size_t N> bool NameIn(const char* name, const char* const (&names)[N])
{
    for (const char* candidate : names)
        if (std::strcmp(name, candidate) == 0)
            return true;
    return false;
}

const char* AnglerStateName()
{
    CPlayer* angler = CSingletonFast<CPlayer>::s_instance;
    return angler ? angler->GetCurrentState()->m_name : "";
}

template <class T> void DeleteSingleton()
{
    delete CSingleton<T>::s_instance;
    CSingleton<T>::s_instance = nullptr;
}

template <class T> void DeleteFastSingleton()
{
    delete CSingletonFast<T>::s_instance;
    CSingletonFast<T>::s_instance = nullptr;
}

bool MusicLibrarySupported()
{
    return Device::s_instance && Device::s_instance->IsFeatureSupported(FishingFeatureSupport::kMusicLibrary);
}
} // namespace

AnglecrestGame::AnglecrestGame()
    : m_mediaPlayerStarted(false), m_beforeSplash(true), m_paused(false), m_interrupted(false)
{
}

AnglecrestGame::~AnglecrestGame()
{
    ProgressData* progress = ProgressData::GetInstance();
    progress->m_unreadMail = 0;
    progress->SaveGameProgress(true);

    // Exits and deletes every state from the top; none below is resumed.
    while (!m_stateStack.empty())
    {
        IState<IGame>* state = m_stateStack.back();
        state->OnExit(this);
        m_stateStack.pop_back();
        delete state;
    }

    if (MenuServices::m_init)
        MenuServices::DeInit();

    DeleteSingleton<AchievementsManager>();
    DeleteSingleton<Livewell>();
    DeleteSingleton<CProfiler>();
    DeleteSingleton<Statistics>();
    DeleteSingleton<CCameraControl>();
    DeleteSingleton<CControlManager>();
    DeleteFastSingleton<HUD>();
    DeleteSingleton<ProgressData>();
    DeleteSingleton<QuorvoManager>();

    UnloadAllSprites();
    RefreshSprites();
    GameFonts::DeleteFonts(*this);

    // The start-up made a damaged file read for the game end the program; with the bundle put away,
    // one read later is no fault of the game's bundle.
    irr::os::DamagedFile::OnDamage = nullptr;
    if (CVavorivo::s_device)
    {
        irr::io::IFileSystem* files = CVavorivo::s_device->getFileSystem();
        files->removeFileArchive("data");
        files->removeFileArchive("waypoints");
    }
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->clear();
    if (CVavorivo::s_driver)
    {
        CVavorivo::s_driver->removeAllTextures();
        CVavorivo::s_driver->removeAllHardwareBuffers();
    }

    if (MusicLibrarySupported())
        CMediaPlayer::ShutDown();
}

void AnglecrestGame::OnRun()
{
    CSpriteHandler::Init(new CSpriteDef());
    // The sound manager keeps the definition without owning it: it lives as long as the program.
    static CSoundPackDef s_soundPackDef;
    CSoundManager::Init(&s_soundPackDef);
    CStringManager::Init(new CStringPackDef());
    GameFonts::AddFonts(*this);
    GameFonts::AddCharMaps(*this, true);
    CControlManager::GetInstance();
    PushState(new GSPreInit());
}

void AnglecrestGame::Update(unsigned long elapsedMs)
{
    GetCurrentState()->Update(this, static_cast<unsigned int>(elapsedMs));
    // A save that failed is tried again every few seconds, and the player is told once.
    SafeSave::Tick(static_cast<unsigned int>(elapsedMs));
    DamagedProgressAlert::ShowSaveFailedOnce(this);
}

void AnglecrestGame::OnGameInterrupt()
{
    if (m_mediaPlayerStarted && Device::s_instance)
        Device::s_instance->GetMediaPlayer()->Pause();
    m_paused = true;
    m_interrupted = true;
    CControlManager::GetInstance()->ReleaseAllTouchs();

    if (!CSingletonFast<GSGame>::s_instance)
        return;
    ProgressData::GetInstance()->SetMissionPause(true);
    IState<IGame>* current = GetCurrentState();
    if (NameIn(current->m_name, kSelfPausingStates) || NameIn(AnglerStateName(), kAnglerPausingStates))
        return;
    current->OnSuspend(this, 0);
}

void AnglecrestGame::OnGameResume()
{
    m_paused = false;
    m_interrupted = false;
    ResumeAllPausedSounds();
    if (m_mediaPlayerStarted && Device::s_instance)
    {
        CLoadingIndicator* indicator = Device::s_instance->GetLoadingIndicator();
        indicator->SetVisible(true);
        Device::s_instance->GetMediaPlayer()->Play();
        indicator->SetVisible(false);
    }
    CControlManager::GetInstance()->ReleaseAllTouchs();

    if (!CSingletonFast<GSGame>::s_instance)
        return;
    const char* current = GetCurrentState()->m_name;
    if (!NameIn(current, kSelfPausingStates) && !NameIn(current, kResumedStates) &&
        !NameIn(AnglerStateName(), kAnglerResumeStates))
    {
        PushState(new GSIGM());
        GetCurrentState()->OnResume(this, 0);
    }
    if (NameIn(GetCurrentState()->m_name, kResumedStates))
        GetCurrentState()->OnResume(this, 0);
    CPlayer* angler = CSingletonFast<CPlayer>::s_instance;
    if (angler && std::strcmp(AnglerStateName(), "PSTakeFish") == 0)
        angler->GetCurrentState()->OnResume(angler, 0);
}

void AnglecrestGame::OnEnterLeaderBoard()
{
    CSingleton<QuorvoManager>::GetInstance();
    SetState(new GSLoadMenu(GS_FISHING_DIARY));
    // The diary opens on its online leaderboard page.
    CSingleton<GSFishingDiary>::GetInstance()->m_startPage = 3;
}

int AnglecrestGame::GetLanguageIndexKivra()
{
    static const char* const kKivraLanguages[] = {"EN", "JA", "DE", "FR", "IT", "ES"};
    const char* language = GetLanguage();
    std::string upper = language ? language : "";
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    for (int i = 0; i < 6; ++i)
        if (upper == kKivraLanguages[i])
            return i;
    return 0;
}

void AnglecrestGame::ChangeGoldFontMap(bool normal)
{
    GameFonts::AddCharMaps(*this, normal);
    RefreshFonts();
}

CFont* AnglecrestGame::BeginGoldMessage(const irr::core::stringw& text)
{
    const int font = GameFonts::GoldMessageFont(GetLanguageIndex(), text);
    if (GameFonts::ReadsCharMaps(GetLanguageIndex()))
        ChangeGoldFontMap(font != GameFonts::kGoldFont);
    return GetFont(font);
}

void AnglecrestGame::EndGoldMessage()
{
    if (GameFonts::ReadsCharMaps(GetLanguageIndex()))
        ChangeGoldFontMap(true);
}

bool AnglecrestGame::SupportsPostProcess() const
{
    return GGetOpenGLESVersion() == 2;
}

void AnglecrestGame::InitPostProcess()
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    driver->createPostProcess();
    irr::video::ITexture* white = CVavorivo::GetTexture("white.png");
    if (LibEffects::Manager* effect = driver->getPostProcess())
    {
        effect->TextureA = white;
        effect->TextureB = white;
        effect->TextureC = white;
    }
}

int AnglecrestGame::UpdateScrolling(int& pos, int /*unused*/)
{
    if (!s_scrollStarted)
    {
        s_scrollStarted = true;
        lastX = pos;
    }
    impulse = static_cast<int>(static_cast<float>(impulse) + static_cast<float>(pos - lastX - impulse) * 0.1f);
    lastX = pos;

    CTouch* touch = CControlManager::GetInstance()->GetTouchWithId(0);
    if (touch)
    {
        const int d = touch->GetDelta().X;
        if (!touch->m_released || d == 0)
        {
            lastX = pos;
            pos = d + 240;
            return 0;
        }
        if (d > 120 || impulse > 5)
        {
            pos -= 480;
            return -1;
        }
        if (impulse < -5 || d < -120)
        {
            pos += 480;
            return 1;
        }
        return 0;
    }

    if (pos < 240)
        pos += 1 + ((240 - pos) >> 3);
    else if (pos > 240)
        pos -= 1 + ((pos - 240) >> 3);
    return 0;
}

ASprite* AnglecrestGame::GetLoadedSprite(int id)
{
    if (id < 0 || static_cast<size_t>(id) >= m_sprites.size())
        return nullptr;
    return m_sprites[static_cast<size_t>(id)];
}
