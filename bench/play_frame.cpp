// One full play frame at a generated spot: the play state's update (HUD, fish, level, angler,
// scene animation, ambience, music, mission checks, notice) and its drawing (reflection, scene,
// transparent objects, angler, arrows, HUD), headless on the null driver. The content is the
// generator's, written into a temporary bundle first; the spot's areas spawn until 50 fish swim
// (the "fish" counter). Goal: under 2 ms of CPU a frame.
#include "AnglecrestGame.h"
#include "CSoundPackDef.h"
#include "CSpriteDef.h"
#include "CStringPackDef.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameFonts.h"
#include "GameStates/GSGame.h"
#include "GameStates/GSLoad.h"
#include "HUD/HUD.h"
#include "Levels/CLevel.h"
#include "ProgressData.h"
#include "host/Folders.h"

#include "IFileSystem.h"
#include "VavorivoDevice.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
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
        char folder[] = "/tmp/play_frame_XXXXXX";
        if (!mkdtemp(folder))
            return;
        m_folder = folder;
        char cwd[4096];
        if (getcwd(cwd, sizeof(cwd)))
            m_cwd = cwd;
        const std::string command = std::string(ANGLECREST_CONTENT_GENERATOR) + " --out " + m_folder + " > /dev/null";
        if (std::system(command.c_str()) != 0 || chdir(m_folder.c_str()) != 0)
            return;
        host::Folders::setDocuments(m_folder + "/Documents");
        irr::SVavorivoCreationParameters parameters;
        parameters.DriverType = 0;
        parameters.WindowSize = irr::core::dimension2d<irr::s32>(480, 320);
        if (!CVavorivo::Init(parameters))
            return;
        // The start-up's folders of models and waypoints.
        irr::io::IFileSystem* files = CVavorivo::s_device->getFileSystem();
        files->addZipFileArchive("data", true, true);
        files->addZipFileArchive("waypoints", true, true);
        Device::s_instance = new Device();
        game = new AnglecrestGame();
        CSingletonFast<AnglecrestGame>::s_instance = game;
        game->CSpriteHandler::Init(new CSpriteDef());
        game->CStringManager::Init(new CStringPackDef());
        // The sound manager keeps its definition without owning it.
        static CSoundPackDef s_sounds;
        game->CSoundManager::Init(&s_sounds);
        GameFonts::AddFonts(*game);
        GameFonts::AddCharMaps(*game, true);
        CSingletonFast<HUD>::s_instance = new HUD();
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

    ~AtSpot()
    {
        delete game;
        delete CSingletonFast<HUD>::s_instance;
        delete Device::s_instance;
        Device::s_instance = nullptr;
        CVavorivo::Release();
        host::Folders::setDocuments("");
        if (!m_cwd.empty() && chdir(m_cwd.c_str()) != 0)
            return;
        if (!m_folder.empty())
            std::system(("rm -rf '" + m_folder + "'").c_str());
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

    AnglecrestGame* game = nullptr;
    GSGame* play = nullptr;
    bool ready = false;
    std::string m_folder;
    std::string m_cwd;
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
