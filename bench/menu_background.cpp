// The menu background: each build step of MenuServices::Init on the sample bundle, timed against the
// 33.3 ms frame the loading screen has to keep (the "frames" counter is the step's share of one
// frame); and the map layer's texture scroll SetUV against a plain pass over the same vertices (the
// ratio of the two times is what the layer's node walk costs).
#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameStates/LoadingScreen.h"
#include "Levels/CLevel.h"
#include "Menus/LocationMenu.h"
#include "Menus/MenuServices.h"
#include "NullEngine.h"
#include "tests/support/TestMeshNode.h"

#include "host/Clock.h"
#include "host/Folders.h"
#include "host/FrameTimer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using namespace irr;

const irr::scene::ESCENE_NODE_TYPE kMesh = irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 'm'));
const irr::scene::ESCENE_NODE_TYPE kDummy = irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 'n'));
const double kFrameSeconds = 1.0 / 30.0;

//! A map layer holding a water surface of one mesh of that many vertices, over the null driver.
struct Water : NullEngine
{
    explicit Water(int vertices)
    {
        auto* root = new test_support::TestMeshNode(kDummy, "");
        mesh = root->Add(kMesh, "", vertices);
        layer.SetWaterMapNode(root);
    }
    ~Water() { layer.RemoveWaterMapNode(); }

    LocationMenu layer;
    test_support::TestMeshNode* mesh;
};

void BM_SetUV(benchmark::State& state)
{
    Water water(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        water.layer.SetUV(0, 0.005f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetUV)->Arg(91)->Arg(4096);

void BM_PlainPass(benchmark::State& state)
{
    Water water(static_cast<int>(state.range(0)));
    irr::scene::SMeshBuffer* buffer = water.mesh->Buffer();
    for (auto _ : state)
    {
        for (u32 i = 0; i < buffer->Vertices.size(); ++i)
            buffer->Vertices[i].TCoords.Y += 0.005f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainPass)->Arg(91)->Arg(4096);

//! The game launched headless on the sample bundle (written once by the content generator) and run
//! until its title screen stands on a built menu background.
struct LaunchedGame
{
    LaunchedGame()
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "anglecrest_bench_menu";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Documents");
        const std::string bundle = (folder / "bundle").string();
        const std::string command = std::string(ANGLECREST_CONTENT_GENERATOR) + " --out " + bundle + " > /dev/null";
        ok = std::system(command.c_str()) == 0;
        if (!ok)
            return;
        host::Clock::useVirtual(7000000);
        host::Folders::setBundle(bundle);
        host::Folders::setDocuments((folder / "Documents").string());
        Device::s_instance = new Device();
        game = new AnglecrestGame();
        CSingletonFast<AnglecrestGame>::s_instance = game;
        Device::s_instance->RunGame(game);
        for (int frame = 0; frame < 60 && !MenuServices::m_init; ++frame)
            host::FrameTimer::main().run(1);
        ok = MenuServices::m_init;
    }
    ~LaunchedGame()
    {
        delete Device::s_instance;
        Device::s_instance = nullptr;
        host::Clock::useMonotonic();
    }

    //! Releases a background built wholly or in part, and everything the menus loaded.
    void Release()
    {
        MenuServices::DeInit();
        LoadingScreen::ReleaseEverything(game);
    }

    bool ok = false;
    AnglecrestGame* game = nullptr;
};

LaunchedGame& Game()
{
    static LaunchedGame launched;
    return launched;
}

void BM_InitStep(benchmark::State& state)
{
    LaunchedGame& launched = Game();
    if (!launched.ok)
    {
        state.SkipWithError("the game did not reach its menu background");
        return;
    }
    const int measured = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state)
    {
        // Everything released as the menu loading does, then the steps before the measured one.
        state.PauseTiming();
        launched.Release();
        int step = 1;
        while (step < measured)
            MenuServices::Init(step);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        MenuServices::Init(step);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    launched.Release();
    state.counters["frames"] = benchmark::Counter(seconds / kFrameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InitStep)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
} // namespace
