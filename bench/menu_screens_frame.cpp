// Whole frames (update and drawing) of two front-end screens in the game launched headless on the
// generated bundle: the angler choice with its reflection pass on and off, and the tackle shop's
// line screen with its turning 3D preview and without it. The ratio of each pair is what the
// reflection, or the preview, adds to the screen's frame.
#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameStates/GSLoadMenu.h"
#include "ISceneNode.h"
#include "Menus/GSCharacterMenu.h"
#include "Menus/GSTackle.h"
#include "Menus/MenuServices.h"
#include "iphone/AppController.h"

#include "support/GameRun.h"
#include "support/MenuBackgroundBundle.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
const unsigned int kFrameMs = 33;

//! The game on the main menu over a bundle with the menu background, the shop's sprites and the
//! tackle models.
struct Menus
{
    Menus()
    {
        const std::string command = std::string(ANGLECREST_CONTENT_GENERATOR) + " --out " + bundle.root() +
                                    test_support::MenuBackgroundContent("109,145", true) +
                                    " --only textures:splash1.png,white.png --only strings > /dev/null";
        if (test_support::runCommand(command) != 0)
            return;
        run.reset(new test_support::GameRun());
        run->useBundle(bundle.root());
        Device::s_instance = new Device();
        game = new AnglecrestGame();
        CSingletonFast<AnglecrestGame>::s_instance = game;
        AppController::applicationDidFinishLaunching();
        run->run(40);
        game->SetState(new GSLoadMenu(GS_MAIN_MENU));
        run->run(20);
        ok = MenuServices::m_init;
    }

    test_support::TempFolder bundle;
    std::unique_ptr<test_support::GameRun> run;
    AnglecrestGame* game = nullptr;
    bool ok = false;
};

//! The launched game, made at the first call; null (the benchmark skipped) when it failed.
Menus* Launched(benchmark::State& state)
{
    static Menus menus;
    if (menus.ok)
        return &menus;
    state.SkipWithError("the game did not reach its menus");
    return nullptr;
}

void BM_CharacterMenuFrame(benchmark::State& state)
{
    Menus* launched = Launched(state);
    if (!launched)
        return;
    Menus& menus = *launched;
    GSCharacterMenu* menu = new GSCharacterMenu();
    menus.game->PushState(menu);
    MenuServices::m_renderReflection = state.range(0) != 0;
    for (auto _ : state)
    {
        menu->Update(menus.game, kFrameMs);
        menu->Render(menus.game);
    }
    menus.game->PopState();
    state.SetLabel(state.range(0) ? "reflection" : "no reflection");
}
BENCHMARK(BM_CharacterMenuFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TackleFrame(benchmark::State& state)
{
    Menus* launched = Launched(state);
    if (!launched)
        return;
    Menus& menus = *launched;
    GSTackle* shop = new GSTackle();
    menus.game->PushState(shop);
    shop->EnterMenuOption(GSTackle::CATEGORY_LINE);
    if (state.range(0) == 0 && shop->m_previewNode)
    {
        shop->m_previewNode->remove();
        shop->m_previewNode->drop();
        shop->m_previewNode = nullptr;
        shop->m_nodesToDraw.clear();
    }
    for (auto _ : state)
    {
        shop->Update(menus.game, kFrameMs);
        shop->Render(menus.game);
    }
    menus.game->PopState();
    state.SetLabel(state.range(0) ? "preview" : "no preview");
}
BENCHMARK(BM_TackleFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
} // namespace
