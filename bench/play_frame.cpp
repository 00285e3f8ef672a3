// One full play frame at a generated spot: the play state's update (HUD, fish, level, angler,
// scene animation, ambience, music, mission checks, notice) and its drawing (reflection, scene,
// transparent objects, angler, arrows, HUD), headless on the null driver. The content is the
// generator's, written into a temporary bundle first; the spot's areas spawn until 50 fish swim
// (the "fish" counter). Goal: under 2 ms of CPU a frame.
#include "GameStates/GSGame.h"
#include "GameStates/GSLoad.h"
#include "GeneratedGame.h"
#include "Levels/CLevel.h"
#include "Progress/ProgressData.h"

#include "IFileSystem.h"
#include "VavorivoDevice.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <unistd.h>

namespace
{
const unsigned int kFrameMs = 33;
const int kFish = 50;

//! The game over a generated bundle, in play at the first spot of the first location.
struct AtSpot
{
    AtSpot()
    {
        game = m_bundle.game;
        if (!game)
            return;
        // The start-up's folders of models and waypoints.
        irr::io::IFileSystem* files = CVavorivo::s_device->getFileSystem();
        files->addZipFileArchive("data", true, true);
        files->addZipFileArchive("waypoints", true, true);
        ProgressData* progress = ProgressData::GetInstance();
        progress->LoadProgress();
        progress->SetTutorialComplete(true);
        game->SetState(new GSLoad(0, 0));
        // Loading runs one stage a frame and holds its last picture for a second of the clock; the
        // play state then takes over the stack.
        for (int frame = 0; frame < 100000 && !InPlay(); ++frame)
        {
            Frame();
            usleep(1000);
        }
        play = CSingletonFast<GSGame>::s_instance;
        ready = InPlay() && play;
        // The spot's areas spawn again, entry by entry, until 50 fish swim.
        int area = 0;
        int slot = 0;
        int before = -1;
        while (ready && play->m_fishCount < kFish && before != play->m_fishCount)
        {
            before = play->m_fishCount;
            for (int entry = 0; entry < 1000 && play->m_fishCount < kFish; ++entry)
                if (play->SpawnFish(area, slot))
                {
                    area = slot = 0;
                    break;
                }
        }
    }

    bool InPlay() const
    {
        const IState<IGame>* top = game->GetCurrentState();
        return top && std::strcmp(top->m_name, "GSGame") == 0;
    }

    void Frame()
    {
        game->Update(kFrameMs);
        game->Render();
    }

    GeneratedGame m_bundle{""};
    AnglecrestGame* game = nullptr;
    GSGame* play = nullptr;
    bool ready = false;
};

//! Argument 0: the view from the boat; 1: under water.
void BM_PlayFrame(benchmark::State& state)
{
    AtSpot spot;
    if (!spot.ready)
    {
        state.SkipWithError("play could not be set up");
        return;
    }
    spot.play->SetUnderwater(state.range(0) != 0);
    for (auto _ : state)
    {
        spot.Frame();
        benchmark::DoNotOptimize(spot.play->m_playTime);
    }
    state.counters["fish"] = spot.play->m_fishCount;
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace
