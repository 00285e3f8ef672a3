/*
 * Runs the fishing play state through its life. The constructor registers the object as the
 * world's play state, and OnEnter builds the session: tutorial, pause button, camera, angler,
 * arrows and music, then one update with zero time. OnSuspend and OnResume hide or show the
 * buttons and pass the pause on to the angler's and tutorial's state machines. OnExit tears it all
 * down before the scene is cleared, and the destructor frees only what an object that was never
 * entered can still hold.
 */
#include "GameStates/GSGame.h"

#include "Actors/CPlayer.h" // the angler the play state makes, drives and deletes
#include "Actors/EntityManager.h" // the fish's entity manager it owns
#include "Actors/Fish.h" // the fish it owns
#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CLoadingIndicator.h"
#include "Camera/CCameraControl.h"
#include "Corelet/CProfiler.h"
#include "Rendering/CustomMaterialRenderer_HUD.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameStates/GSLoadMenu.h"
#include "Levels/CLevel.h"
#include "Levels/LevelServices.h"
#include "Packs/GameFonts.h"
#include "Progress/AchievementsManager.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"
#include "SpecialFX/ParticleManager.h"
#include "Tutorial/Tutorial.h"

#include "ICameraSceneNode.h"
#include "IGUIEnvironment.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "S3DVertex.h"
#include "SMaterial.h"
#include "video/gles/CCommonGLDriver.h"

#include <cmath>
#include <cstring>

// These are shared by every play state object and keep their values between sessions.
bool GSGame::m_underWater = false;
bool GSGame::m_cheatEnable = false;
int GSGame::m_cheatUnlockStep = 0;

namespace
{
const int kHudSprite = 108;
const int kPauseFrame = 0;
const int kPausePressedFrame = 1;
// The pause button sits 7 from the top, on the same side as the reel.
const int kPauseRightX = 438;
const int kPauseLeftX = 7;
const int kPauseY = 7;
// "sound/interface_tension.msadpcm", stopped when a screen covers play.
const unsigned int kTensionSound = 26;
// Loaded in this order. A file that fails to load is skipped, so fewer than three arrows may be
// kept.
const char* const kArrowFiles[] = {"fish_direction_top.bdae", "fish_direction_botton.bdae",
                                   "fish_direction_arrow.bdae"};

// Sprites, then fonts, then sprites again, in the order the play screen marks them.
const int kSpritesFirst[] = {109, 84, 141, 108, 107, 144, 110};
// Font 11 draws the mission card's "Open your PDA" label outside German.
const int kFonts[] = {0, 3, 5, 9, 4, 8, 10, GameFonts::kLightBodyFont};
const int kSpritesLast[] = {106, 140, 139, 105};

AnglecrestGame* Game(IGame* game)
{
    // The game handed to the state callbacks is taken to be the AnglecrestGame, without a check.
    return static_cast<AnglecrestGame*>(game);
}

CProfiler* Profiler()
{
    return CProfiler::GetInstance();
}

void SetIdleTimer(bool enabled)
{
    // Play turns the idle timer off, and OnExit turns it back on.
    if (Device::s_instance)
        Device::s_instance->SetIdleTimer(enabled);
}

void ShowButton(HUD::Button* button, bool shown)
{
    if (!button)
        return;
    // Visibility and input are switched together, so a hidden button is never pressable.
    button->m_visible = shown;
    button->m_enabled = shown;
}

bool ReelOnRight()
{
    const AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    // The same rule as the camera's: a nonzero reel side means right, and no game means left.
    return game && game->m_settings.m_reelSide;
}

const char* AnglerStateName(CPlayer* player)
{
    // An empty name without an angler lets the comparisons in OnResume still run.
    return player ? player->GetCurrentState()->m_name : "";
}

// Every 'daem' mesh node below root.
irr::core::array<irr::scene::ISceneNode*> MeshNodes(irr::scene::ISceneNode* root)
{
    irr::core::array<irr::scene::ISceneNode*> nodes;
    CVavorivo::s_scene->getSceneNodesFromType(level::kMeshNode, nodes, root);
    return nodes;
}
} // namespace

GSGame::GSGame()
    : GameState("GSGame"), m_player(nullptr), m_playTime(0), m_underwaterTime(0), m_fishCount(0),
      m_entityManager(nullptr), m_fovAbove(0), m_fovUnder(0), m_debugFont(nullptr), m_showHudWidgets(true),
      m_lureIconMode(0), m_spot(0), m_location(0), m_freeCatchCount(0), m_freeCatchWeight(0), m_freeFishingTime(0),
      m_instantWin(false), m_cheatAttract(false), m_safeLine(false), m_cheatTapFishing(false), m_cheatTapsAttract(0),
      m_cheatTapsSafeLine(0), m_cheatTapsTapFishing(0), m_cheatTapsWin(0), m_cheatMessageTime(0), m_cheatMessage(-1),
      m_pauseButton(nullptr), m_paintMissionDeck(false), m_missionDeckStart(0), m_restartCastLoop(false),
      m_quitToMainMenu(false), m_achievementShown(false), m_locationInfo(nullptr), m_spotInfo(nullptr), m_messageX(0),
      m_messageTime(0), m_restartAmbient(false), m_ambientUpId(-1), m_ambientUnderId(-1), m_lastSpotSound(-1),
      m_ambientFadeTime(0), m_spotSoundDelay(0), m_spotSoundTimer(0), m_bgmTrack(0), m_bgmEnabled(true),
      m_bgmWatchEnd(false), m_bgmAction(false), m_lastVfx(0), m_tutorial(nullptr), m_skipNextRender(false),
      m_missionDeckRect(0, 0, 0, 0)
{
    // Sound is switched on as soon as the state exists.
    if (AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance)
        game->SetSoundEnabled(true);
    // The world reads the play state through its slot for as long as the object lives.
    IWorldPlayState::Register(this);
}

GSGame::~GSGame()
{
    // A play state dropped before it was entered still holds the fish it spawned.
    for (Fish* fish : m_fishes)
        delete fish;
    m_fishes.clear();
    delete m_entityManager;
    m_entityManager = nullptr;
    m_fishStats.clear();
    m_arrowNodes.clear();
    m_arrowRenderers.clear();
    // Only slots that still point at this object are cleared, so a newer play state's registration
    // survives.
    if (IWorldPlayState::Get() == this)
        IWorldPlayState::Register(nullptr);
    if (CSingletonFast<GSGame>::s_instance == this)
        CSingletonFast<GSGame>::s_instance = nullptr;
}

void GSGame::OnEnter(IGame* game, unsigned int now)
{
    AnglecrestGame* anglecrest = Game(game);
    SetIdleTimer(false);
    m_achievementShown = false;
    GameState::OnEnter(game, now);

    ProgressData* progress = ProgressData::GetInstance();
    if (!progress->IsTutorialComplete())
        m_tutorial = new Tutorial(Tutorial::TSCast1);

    if (HUD* hud = HUD::s_instance)
        m_pauseButton = hud->AddButton(irr::core::rect<int>(0, 0, 0, 0), anglecrest->GetLoadedSprite(kHudSprite),
                                       kPauseFrame, kPausePressedFrame, -1, -1, nullptr, 0, 0, 255, 0, 0);
    PlacePauseButton();

    anglecrest->m_paused = false;
    SetIdleTimer(false);
    if (Device::s_instance)
        Device::s_instance->SetAutoDetectLandscapeOrientation(false);
    m_messageX = 0;
    m_messageTime = 0;

    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    irr::scene::ICameraSceneNode* camera = scene->getActiveCamera();
    if (!camera)
        camera = scene->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, 100));
    CCameraControl* control = CCameraControl::GetInstance();
    control->m_aimYaw = 0.f;
    control->SetControl(CAM_SCENE);

    m_fovAbove = 45;
    m_fovUnder = 35;
    // PI / 4 is 45 degrees, the field of view above water.
    if (camera)
        camera->setFOV(irr::core::PI / 4.f);

    if (!CSingletonFast<CPlayer>::s_instance)
        CSingletonFast<CPlayer>::s_instance = new CPlayer();
    m_player = CSingletonFast<CPlayer>::s_instance;
    m_player->Init();

    CLevel* level = CLevel::GetInstance();
    if (level->m_underWaterNode)
        level->m_underWaterNode->setVisible(false);

    irr::gui::IGUIEnvironment* gui = scene->getGUIEnvironment();
    m_debugFont = gui ? gui->getBuiltInFont() : nullptr;
    ResetCheats();

    // The clear colour and the fader take the location's fog colour, or opaque black when no
    // location is set.
    const irr::video::SColor fog = m_locationInfo ? m_locationInfo->fogColour : irr::video::SColor(255, 0, 0, 0);
    CVavorivo::s_driver->setClearColor(fog);
    if (HUD* hud = HUD::s_instance)
        hud->InitFader(fog, irr::core::rect<int>(0, 0, 480, 320));
    if (Device::s_instance)
        if (CLoadingIndicator* indicator = Device::s_instance->GetLoadingIndicator())
            indicator->SetVisible(false);

    LoadArrows();

    // Play always starts with the bloom effect off; the options can switch it on again.
    anglecrest->m_settings.m_postEffect = 0;
    anglecrest->m_settings.Save();

    // SetUnderwater does nothing when the view is already on the asked side. Forcing true first
    // makes the switch above water run in full.
    m_underWater = true;
    SetUnderwater(false);
    StartMusic();

    m_lastVfx = -1;
    m_freeCatchCount = 0;
    m_freeCatchWeight = 0;
    m_restartCastLoop = false;
    m_restartAmbient = false;

    CProfiler* profiler = Profiler();
    profiler->EnableSlot(kSlotRender, "Total Scene Render");
    profiler->EnableSlot(kSlotScene, "Scene Update");
    profiler->EnableSlot(kSlotLevel, "Level Update");
    profiler->EnableSlot(kSlotPlayer, "CPlayer::Update");
    profiler->EnableSlot(kSlotEntities, "EntityManager::Update");

    m_missionDeckRect = irr::core::rect<int>(132, 273, 332, 308);
    progress->m_inPlay = 1;
    m_skipNextRender = true;
    // One update with zero time runs before the first frame. m_skipNextRender covers that frame.
    Update(game, 0);
    Livewell::GetInstance()->Reset(true);
}

void GSGame::OnExit(IGame* /*game*/)
{
    SetIdleTimer(true);
    ProgressData::GetInstance()->m_inPlay = 0;
    if (CVavorivo::s_driver)
        CVavorivo::s_driver->setOption(irr::video::EDO_BATCHING, false);
    // Fish and their entity list go before the level and the scene that they point into.
    for (Fish* fish : m_fishes)
        delete fish;
    m_fishes.clear();
    m_fishStats.clear();
    m_fishCount = 0;
    if (Device::s_instance)
        Device::s_instance->SetAutoDetectLandscapeOrientation(true);
    delete m_player;
    CSingletonFast<CPlayer>::s_instance = nullptr;
    m_player = nullptr;
    delete m_entityManager;
    m_entityManager = nullptr;
    delete CSingleton<ParticleManager>::s_instance;
    CSingleton<ParticleManager>::s_instance = nullptr;
    // The arrows are released before the scene is cleared, while their nodes are still attached.
    ReleaseArrows();
    if (m_pauseButton && HUD::s_instance)
        HUD::s_instance->RemoveButton(m_pauseButton);
    m_pauseButton = nullptr;
    SetSpritesNeeded(false);
    SetSoundsNeeded(false);
    delete m_tutorial;
    m_tutorial = nullptr;
    // The level is deleted, then the scene is cleared last. Entering again needs a fresh level and
    // scene.
    delete CSingleton<CLevel>::s_instance;
    CSingleton<CLevel>::s_instance = nullptr;
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->clear();
}

void GSGame::OnSuspend(IGame* game, unsigned int now)
{
    ShowButton(m_pauseButton, false);
    if (m_player)
    {
        ShowButton(m_player->m_resetButton, false);
        m_player->GetCurrentState()->OnSuspend(m_player, now);
    }
    if (m_tutorial)
        m_tutorial->GetCurrentState()->OnSuspend(m_tutorial, now);
    // The loop of the current side stops, along with the tension sound. m_restartAmbient asks for
    // the loop to start again later.
    if (AmbientId() >= 0)
        game->StopSound(static_cast<unsigned int>(AmbientId()));
    game->StopSound(kTensionSound);
    m_restartAmbient = true;
}

void GSGame::OnResume(IGame* game, unsigned int now)
{
    PlacePauseButton();
    const char* state = AnglerStateName(m_player);
    // The pause button stays hidden in the deck and scene states and while a result is pending.
    if (std::strcmp(state, "PSDeck") != 0 && std::strcmp(state, "PSScene") != 0 &&
        !ProgressData::GetInstance()->m_resultPending)
        ShowButton(m_pauseButton, true);
    // The reset button returns only under water.
    if (m_underWater && m_player)
        ShowButton(m_player->m_resetButton, true);
    game->ResumeAllPausedSounds();
    game->ResumeMusic();
    if (m_player)
        m_player->GetCurrentState()->OnResume(m_player, now);
    if (m_tutorial)
        m_tutorial->GetCurrentState()->OnResume(m_tutorial, now);
}

void GSGame::PlacePauseButton()
{
    if (!m_pauseButton)
        return;
    const ASprite* sprite = m_pauseButton->m_sprite;
    int size = m_pauseButton->m_rect.getWidth();
    // The size comes from the sprite's first module width, else the current rectangle width, and
    // the button is square. Example: the right side with size 35 spans 438 to 473.
    if (sprite && !sprite->m_modules.empty())
        size = sprite->m_modules[0].width;
    const int x = ReelOnRight() ? kPauseRightX : kPauseLeftX;
    m_pauseButton->m_rect = irr::core::rect<int>(x, kPauseY, x + size, kPauseY + size);
    m_pauseButton->m_position = irr::core::position2di(x, kPauseY);
}

void GSGame::LoadArrows()
{
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    // Without this driver type the arrows load but keep their own materials.
    irr::video::CCommonGLDriver* driver = dynamic_cast<irr::video::CCommonGLDriver*>(CVavorivo::s_driver);
    for (const char* file : kArrowFiles)
    {
        irr::scene::ISceneNode* arrow = scene->loadColladaScene(file);
        if (!arrow)
        {
            CVavorivo::Log("GSGame: the arrow \"%s\" is missing", file);
            continue;
        }
        m_arrowNodes.push_back(arrow);
        arrow->setVisible(false);
        scene->getRootSceneNode()->addChild(arrow);
        if (!driver)
            continue;
        CustomMaterialRenderer_HUD* renderer = new CustomMaterialRenderer_HUD(driver);
        m_arrowRenderers.push_back(renderer);
        const int type = driver->addMaterialRenderer(renderer, nullptr);
        // Each renderer's type is recorded in the level, so a level must exist before this runs.
        CLevel::GetInstance()->m_materialTypes.push_back(type);
        irr::core::array<irr::scene::ISceneNode*> meshes = MeshNodes(arrow);
        for (irr::u32 i = 0; i < meshes.size(); ++i)
        {
            // Arrows are drawn unlit but fogged, with their own HUD renderer.
            meshes[i]->setMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(type));
            meshes[i]->setMaterialFlag(irr::video::EMF_FOG_ENABLE, true);
            meshes[i]->setMaterialFlag(irr::video::EMF_LIGHTING, false);
        }
    }
}

void GSGame::ReleaseArrows()
{
    for (CustomMaterialRenderer_HUD* renderer : m_arrowRenderers)
        renderer->drop();
    m_arrowRenderers.clear();
    for (irr::scene::ISceneNode* arrow : m_arrowNodes)
    {
        // Each node is detached from the scene before the reference in the list is dropped.
        arrow->remove();
        arrow->drop();
    }
    m_arrowNodes.clear();
}

void GSGame::SetSpritesNeeded(bool needed)
{
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    if (!game)
        return;
    for (int id : kSpritesFirst)
        game->SetSpriteNeeded(id, needed);
    for (int id : kFonts)
        game->SetFontNeeded(id, needed);
    for (int id : kSpritesLast)
        game->SetSpriteNeeded(id, needed);
    // Fonts and sprites are refreshed once, after every mark is set.
    game->RefreshFonts();
    game->RefreshSprites();
}

float GSGame::GetCurrentDepth() const
{
    if (!m_player)
        return 0.f;
    // The depth is truncated towards zero. Example: a lure at -37.8 gives 37.
    return static_cast<float>(static_cast<int>(std::fabs(m_player->GetLure().Y)));
}
