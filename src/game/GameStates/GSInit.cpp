#include "GameStates/GSInit.h"

#include "Actors/Fish.h" // the fish class's attraction statics it fills at start-up
#include "AnglecrestGame.h"
#include "BundleFault.h"
#include "CMediaPlayer.h"
#include "Packs/CSpriteDef.h"
#include "CVavorivo.h"
#include "Rendering/CustomMaterialRenderer_SphereMap.h"
#include "Rendering/CustomMaterialRenderer_WaterAdd.h"
#include "Rendering/CustomMaterialRenderer_WaterMod.h"
#include "Device.h"
#include "FishingFeatureSupport.h"
#include "GameStates/GSLoadMenu.h"
#include "GameStates/LoadingScreen.h"
#include "GlobalServices.h"
#include "IFileSystem.h"
#include "IVideoDriver.h"
#include "OsServices.h"
#include "Progress/ProgressData.h"
#include "HUD/HUD.h"
#include "Progress/Livewell.h"
#include "VavorivoDevice.h"
#include "video/gles/CCommonGLDriver.h"
#include "host/Folders.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace
{
// The menu sounds the start-up loads: back, confirm, browse, denied.
const unsigned int kMenuSounds[] = {35, 37, 36, 38};

AnglecrestGame* Game(IGame* game)
{
    return static_cast<AnglecrestGame*>(game);
}

// Registers a level material renderer and gives the driver the only reference.
template <class Renderer> int AddMaterialRenderer(irr::video::CCommonGLDriver* driver)
{
    Renderer* renderer = new Renderer(driver);
    const int id = driver->addMaterialRenderer(renderer, nullptr);
    renderer->drop();
    return id;
}

// The name of a file of the bundle as the player finds it: relative to the bundle, and one that is
// not a file of the folder named inside the archive "data", which holds every picture and scene.
std::string BundleName(const std::string& file)
{
    std::string name = file;
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    for (const std::string& folder : {host::Folders::bundle(), here})
        if (!folder.empty() && name.compare(0, folder.size() + 1, folder + "/") == 0)
        {
            name.erase(0, folder.size() + 1);
            break;
        }
    name = std::filesystem::path(name).lexically_normal().string();
    const std::string first = name.substr(0, name.find('/'));
    if (!std::filesystem::exists(name, error) && !std::filesystem::is_regular_file(first, error))
        name = "data/" + name;
    return name;
}

// Every file the engine and the framework read for the game comes from the bundle: one that is there
// but does not read ends the program as a damaged bundle does.
void EndOnDamagedFile(const char* file, const char* problem)
{
    BundleFault(BundleName(file), problem);
}

// Fills the fish simulation's attraction statics from the game data tables.
void FillFishTables()
{
    std::memcpy(Fish::AttractionValues, KFishAttraction, sizeof(Fish::AttractionValues));
    for (int i = 0; i < FISH_SPECIES_COUNT; ++i)
    {
        const float speed = static_cast<float>(Fish::FishSpecies[i].speed);
        Fish::AttractedSpeedsFromHQ[i] = {speed * 0.08f, speed * 0.15f};
    }
    static const int32_t kImprove[4] = {0, 3, 6, 10};
    std::memcpy(Fish::ImproveValues, kImprove, sizeof(Fish::ImproveValues));
    std::memcpy(Fish::MotionValues, KMOTION_VALUES, sizeof(Fish::MotionValues));
    Fish::MaxDistanceValue = 10;
    Fish::CloseDistanceValue = 5;
}
} // namespace

void GSInit::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    setRand(static_cast<int>(GetCurrentTimeMiliseconds()));
}

void GSInit::Update(IGame* game, unsigned int /*elapsedMs*/)
{
    switch (m_step)
    {
    case 0:
        MountArchivesAndLoadPicture(game);
        break;
    case 1:
        if (!CSingletonFast<HUD>::s_instance)
            CSingletonFast<HUD>::s_instance = new HUD();
        break;
    case 2:
        for (unsigned int id : kMenuSounds)
            game->SetSoundNeeded(id, true);
        game->RefreshSounds();
        break;
    case 3:
        game->SendVurInfo();
        break;
    case 4:
        PrepareSettingsAndSound(game);
        break;
    case kLastStep:
        game->PushState(new GSLoadMenu(GS_SPLASH));
        break;
    default:
        break;
    }
    ++m_step;
}

void GSInit::MountArchive(irr::io::IFileSystem* files, const char* name, const char* without)
{
    struct stat info;
    std::string problem;
    if (stat(name, &info) != 0)
        problem = "is missing";
    // A cut archive would mount with what could be read of it and junk with nothing: only a whole
    // archive is mounted.
    else if (!files->addWholeZipFileArchive(name, true, true))
        problem = "is damaged (not a whole archive)";
    if (problem.empty())
        return;
    if (!without)
        BundleFault(name, problem);
    BundleWarning(name, problem + ": " + without);
}

void GSInit::MountArchivesAndLoadPicture(IGame* game)
{
    irr::os::DamagedFile::OnDamage = EndOnDamagedFile;
    if (CVavorivo::s_device)
    {
        irr::io::IFileSystem* files = CVavorivo::s_device->getFileSystem();
        MountArchive(files, "data", nullptr);
        MountArchive(files, "waypoints", "the fish have no paths and will not bite");
    }
    ProgressData::GetInstance()->LoadProgress();
    game->SetSpriteNeeded(CSpriteDef::kLoadingPicture, true);
    game->SetFontNeeded(GameData::kLoadingHintFont, true);
    game->RefreshSprites();
    game->RefreshFonts();
}

void GSInit::PrepareSettingsAndSound(IGame* game)
{
    AnglecrestGame* anglecrest = Game(game);
    // The game's renderers set OpenGL ES state: they go to the GL drivers only.
    irr::video::CCommonGLDriver* driver = dynamic_cast<irr::video::CCommonGLDriver*>(CVavorivo::s_driver);
    if (driver)
    {
        AnglecrestGame::m_customMaterialType_SphereMap = AddMaterialRenderer<CustomMaterialRenderer_SphereMap>(driver);
        AnglecrestGame::m_customMaterialType_WaterMod = AddMaterialRenderer<CustomMaterialRenderer_WaterMod>(driver);
        AnglecrestGame::m_customMaterialType_WaterAdd = AddMaterialRenderer<CustomMaterialRenderer_WaterAdd>(driver);
    }

    anglecrest->m_settings.Load();

    FillFishTables();

    CSingleton<Livewell>::GetInstance()->Init();

    if (anglecrest->SupportsPostProcess())
    {
        anglecrest->InitPostProcess();
    }
    else
    {
        anglecrest->m_settings.m_postEffect = 0;
        anglecrest->m_settings.Save();
    }

    Device* device = Device::s_instance;
    if (device && device->IsFeatureSupported(FishingFeatureSupport::kMusicLibrary))
    {
        CMediaPlayer* player = device->GetMediaPlayer();
        if (player && player->IsPlaying())
            game->SetMasterMusicVolume(0.0f);
    }
    if (game->GetSoundGroupVolume(0) + game->GetSoundGroupVolume(1) == 0.0f)
        game->SetSoundEnabled(false);
    if (game->GetMasterMusicVolume() == 0.0f)
        game->SetMusicEnabled(false);
}

void GSInit::Render(IGame* game)
{
    if (m_step == 0)
        Update(game, 0);
    DrawLoadingScreen(game);
}

void GSInit::DrawLoadingScreen(IGame* game)
{
    LoadingScreen::Draw(game, CSpriteDef::kLoadingPicture, LoadingScreen::kNoBar, true);
}
