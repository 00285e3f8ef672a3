// The water height query: WaterPatch::GetYPosition, which prepares the mesh and builds and drops a
// triangle selector on every call, against one getCollisionPoint on a selector of the same mesh
// built beforehand; the ratio of the two times is the cost of the per-query selector.
#include "CVavorivo.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ITriangleSelector.h"
#include "SIrrCreationParameters.h"
#include "Levels/WaterPatch.h"
#include "collada/CColladaMeshSceneNode.h"
#include "game/levels/WaterScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

const float kPlace[3] = {0.f, 0.f, 0.f};

//! The engine over the null driver and a water patch over the test water model.
struct WaterFixture
{
    WaterFixture()
    {
        irr::SVavorivoCreationParameters parameters;
        parameters.DriverType = 0;
        CVavorivo::Init(parameters);
        path = (std::filesystem::temp_directory_path() / "anglecrest_bench_water.bdae").string();
        std::ofstream(path, std::ios::binary) << world_test::WaterSceneFile(kPlace);
        water.reset(new WaterPatch());
        water->Init(path.c_str());
        if (CVavorivo::s_scene)
            CVavorivo::s_scene->getRootSceneNode()->OnAnimate(0);
    }
    ~WaterFixture()
    {
        water.reset();
        CVavorivo::Release();
        std::remove(path.c_str());
    }

    std::string path;
    std::unique_ptr<WaterPatch> water;
};

WaterFixture& Fixture()
{
    static WaterFixture fixture;
    return fixture;
}

void BM_GetYPosition(benchmark::State& state)
{
    WaterPatch& water = *Fixture().water;
    if (!water.GetWaterMesh())
    {
        state.SkipWithError("the water model did not load");
        return;
    }
    for (auto _ : state)
    {
        irr::core::vector3d<float> point(12.5f, 40.f, -33.f);
        benchmark::DoNotOptimize(water.GetYPosition(point));
        benchmark::DoNotOptimize(point);
    }
}
BENCHMARK(BM_GetYPosition);

void BM_PrebuiltSelector(benchmark::State& state)
{
    irr::scene::CColladaMeshSceneNode* mesh = Fixture().water->GetWaterMesh();
    if (!mesh)
    {
        state.SkipWithError("the water model did not load");
        return;
    }
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    irr::scene::ITriangleSelector* selector = scene->createTriangleSelector(mesh->getMesh(), mesh);
    irr::scene::ISceneCollisionManager* collision = scene->getSceneCollisionManager();
    for (auto _ : state)
    {
        const irr::core::line3df ray(12.5f, 10040.f, -33.f, 12.5f, -9960.f, -33.f);
        irr::core::vector3d<float> hit;
        irr::core::triangle3df triangle;
        benchmark::DoNotOptimize(collision->getCollisionPoint(ray, selector, hit, triangle));
        benchmark::DoNotOptimize(hit);
    }
    selector->drop();
}
BENCHMARK(BM_PrebuiltSelector);

} // namespace
