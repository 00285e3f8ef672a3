// The fish's frame on a generated spot: 10, 50 and 200 fish of the generator's models wandering in one
// area on the null driver, in view and under water, with every fish's attraction due in every frame
// (an attraction burst, the worst frame) and all of them in the middle band, so that each one looks
// for the nearest attracted fish: the search makes the frame quadratic in the fish, which the printed
// ratio 200 / 50 shows (16 for a purely quadratic frame, 4 for a linear one). Goal: 0.2 ms a frame at
// 50 fish.
#include "Actors/CPlayer.h"
#include "Actors/EntityManager.h"
#include "Actors/FSRandom.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "Actors/Gear.h"
#include "GameStates/GSGame.h"
#include "Levels/CLevel.h"
#include "Levels/FishesArea.h"
#include "Progress/ProgressData.h"

#include "CVavorivo.h"
#include "ICameraSceneNode.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "VavorivoDevice.h"
#include "IMeshSceneNode.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
using irr::core::vector3df;

const int kSpecies[] = {0, 1, 2};
const unsigned int kFrameMs = 16;
const double kBudgetMs = 0.2;

//! The species' models, written once by the content generator.
const std::string& Models()
{
    static std::string data;
    if (!data.empty())
        return data;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "anglecrest_bench_fish";
    std::filesystem::remove_all(folder);
    std::string models;
    for (int species : kSpecies)
        models += std::string(models.empty() ? "" : ",") + Fish::FishSpecies[species].model;
    const std::string command = std::string(ANGLECREST_CONTENT_GENERATOR) + " --out " + folder.string() +
                                " --only fish:" + models + " > /dev/null";
    if (std::system(command.c_str()) == 0)
        data = (folder / "data").string();
    return data;
}

//! A spot with a flat bottom at -600, a camera 1000 units from the area's centre, an angler whose
//! lure lies at the centre, and the fish spread over the area by their own placement.
struct Spot
{
    explicit Spot(int count)
    {
        // The engine over the null driver, as the game makes it.
        irr::SVavorivoCreationParameters parameters;
        parameters.DriverType = 0;
        parameters.WindowSize = irr::core::dimension2d<irr::s32>(480, 320);
        if (Models().empty() || !CVavorivo::Init(parameters))
            return;
        engine = true;
        if (!CVavorivo::s_device->getFileSystem()->addZipFileArchive(Models().c_str(), true, true))
            return;
        irr::scene::ISceneManager* manager = CVavorivo::s_scene;
        CLevel* level = CLevel::GetInstance();
        irr::scene::IMeshSceneNode* bottom = manager->addCubeSceneNode(20000.f);
        bottom->setPosition(vector3df(0, -600.f - 10000.f, 0));
        bottom->updateAbsolutePosition(true);
        level->m_bottomSelectors.push_back(manager->createTriangleSelector(bottom->getMesh(), bottom));
        level->m_bottomBoxes.push_back(bottom->getTransformedBoundingBox());
        bottom->setVisible(false);

        irr::scene::ICameraSceneNode* camera =
            manager->addCameraSceneNode(nullptr, vector3df(0, -200, -1000), vector3df(0, -200, 0));
        manager->setActiveCamera(camera);
        camera->updateAbsolutePosition(true);
        camera->OnRegisterSceneNode();

        // Every fish in the middle band: the species' value 50 plus the distance term.
        for (auto& row : Fish::AttractionValues)
            for (int32_t& value : row)
                value = 50;
        for (auto& row : Fish::MotionValues)
            for (int32_t& value : row)
                value = 0;
        for (int32_t& value : Fish::ImproveValues)
            value = 0;
        Fish::MaxDistanceValue = 10;
        Fish::CloseDistanceValue = 5;
        for (auto& speeds : Fish::AttractedSpeedsFromHQ)
            speeds = {0.08f, 0.15f};
        ProgressData::GetInstance()->InitTackles();
        CSingleton<Gear>::GetInstance()->SetFamilyLureIndex(2);

        play = new GSGame();
        CSingletonFast<GSGame>::s_instance = play;
        play->m_underwaterTime = 10000;
        GSGame::m_underWater = true;
        line = new FishingLine();
        line->m_points[FishingLine::kLure] = vector3df(0, -200, 0);
        angler = new CPlayer();
        CSingletonFast<CPlayer>::s_instance = angler;
        angler->m_fishingLine = line;

        area = new FishesArea(0, vector3df(0, 0, 0), 700.f, "missing.wp");
        setRand(1234);
        for (int i = 0; i < count; ++i)
        {
            Fish* fish = new Fish(&Fish::FishSpecies[kSpecies[i % 3]]);
            fish->Init(area);
            play->m_fishes.push_back(fish);
            list.AddEntity(fish);
            // Past the first moments in the state, when nothing is decided.
            fish->GetCurrentState()->m_timeInState = 4000;
        }
        // The models' boxes where the fish stand, as the scene's animation leaves them.
        manager->getRootSceneNode()->OnAnimate(0);
        ready = true;
    }

    ~Spot()
    {
        if (angler)
            angler->m_fishingLine = nullptr;
        delete angler;
        delete play; // and its fish
        if (line)
            line->drop();
        delete area;
        delete CLevel::s_instance;
        delete ProgressData::s_instance;
        GSGame::m_underWater = false;
        if (engine)
            CVavorivo::Release();
    }

    //! One frame in which every fish's attraction is due.
    void Frame()
    {
        for (Fish* fish : play->m_fishes)
        {
            fish->m_attractionTimer = 1501;
            fish->m_attractionTicks = 3;
        }
        list.Update(kFrameMs);
    }

    bool engine = false;
    bool ready = false;
    GSGame* play = nullptr;
    CPlayer* angler = nullptr;
    FishingLine* line = nullptr;
    FishesArea* area = nullptr;
    EntityManager list;
};

void BM_FishUpdate(benchmark::State& state)
{
    Spot spot(static_cast<int>(state.range(0)));
    if (!spot.ready)
    {
        state.SkipWithError("the fish models could not be generated");
        return;
    }
    for (auto _ : state)
    {
        spot.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["active"] = spot.list.m_activeCount;
}
BENCHMARK(BM_FishUpdate)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

//! Prints the runs as usual, then the ratio of 200 to 50 fish and the budget at 50.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_msPerFrame[run.run_name.args] = run.GetAdjustedRealTime() / 1000.0;
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto at50 = m_msPerFrame.find("50");
        const auto at200 = m_msPerFrame.find("200");
        if (at50 == m_msPerFrame.end() || at200 == m_msPerFrame.end() || at50->second <= 0.0)
            return;
        std::printf("ratio 200/50 fish: %.2f\n", at200->second / at50->second);
        std::printf("50 fish: %.4f ms a frame, budget %.1f ms: %s\n", at50->second, kBudgetMs,
                    at50->second <= kBudgetMs ? "within" : "OVER");
    }

private:
    std::map<std::string, double> m_msPerFrame;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
