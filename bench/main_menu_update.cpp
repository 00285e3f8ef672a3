// One update of the main menu over the menu background, on the null driver: the buttons' appearance,
// the background's fish, camera and water, the HUD and the scene. The goal is well under 1 ms.
#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "Device.h"
#include "HUD/HUD.h"
#include "Levels/CLevel.h"
#include "Menus/GSMainMenu.h"
#include "Menus/MenuServices.h"

#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "video/CNullDriver.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace irr;

//! The game without sound: the menu asks for its music every update.
class QuietGame : public AnglecrestGame
{
public:
    void PlayMusic(unsigned int, bool) override {}
    void StopMusic() override {}
};

struct Menu
{
    Menu()
    {
        fileSystem = io::createFileSystem();
        driver = video::createNullDriver(fileSystem, core::dimension2d<s32>(480, 320));
        manager = new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr);
        CVavorivo::s_driver = driver;
        CVavorivo::s_scene = manager;
        Device::s_instance = new Device();
        game = new QuietGame();
        CSingletonFast<AnglecrestGame>::s_instance = game;
        CSingletonFast<HUD>::s_instance = new HUD();
        MenuServices::m_init = true;
        state = new GSMainMenu();
        game->PushState(state);
    }
    // The game, its singletons and the engine stay until the program ends: deleting the game
    // would save a progress file.

    io::IFileSystem* fileSystem;
    video::IVideoDriver* driver;
    scene::ISceneManager* manager;
    QuietGame* game;
    GSMainMenu* state;
};

void BM_MainMenuUpdate(benchmark::State& s)
{
    Menu menu;
    for (auto _ : s)
        menu.state->Update(menu.game, 33);
}
BENCHMARK(BM_MainMenuUpdate)->Unit(benchmark::kMicrosecond);
} // namespace
