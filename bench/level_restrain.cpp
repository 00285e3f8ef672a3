// One frame of fish keeping inside the water: ten RestrainPosition calls, as ten swimming fish make
// them, on a generated bowl of four bottom pieces (3,200 triangles). The frame's budget for them is
// 2 ms (the counter "budget_ms"); the measured time per frame is the benchmark's time.
#include "CVavorivo.h"
#include "Levels/CLevel.h"
#include "NullEngine.h"

#include "IMeshSceneNode.h"
#include "ITriangleSelector.h"
#include "MemHint.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "video/CNullDriver.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace irr;

const int CELLS = 20;   // per quadrant and side
const f32 HALF = 500.f; // the bowl spans [-HALF, HALF] in x and z
const f32 BOWL_DEPTH = -300.f;
const f32 CURVE = 2000.f;

f32 bowlHeight(f32 x, f32 z)
{
    return BOWL_DEPTH + (x * x + z * z) / CURVE;
}

//! One quadrant of the bowl, its corner at (x0, z0).
scene::SMesh* quadrant(f32 x0, f32 z0)
{
    scene::SMeshBuffer* b = new (MemHint(0)) scene::SMeshBuffer;
    const f32 step = HALF / CELLS;
    for (int r = 0; r <= CELLS; ++r)
        for (int c = 0; c <= CELLS; ++c)
        {
            const f32 x = x0 + step * static_cast<f32>(c), z = z0 + step * static_cast<f32>(r);
            b->Vertices.push_back(video::S3DVertex(x, bowlHeight(x, z), z, 0, 1, 0, video::SColor(0xFFFFFFFF), 0, 0));
        }
    for (int r = 0; r < CELLS; ++r)
        for (int c = 0; c < CELLS; ++c)
        {
            const u16 i = static_cast<u16>(r * (CELLS + 1) + c);
            for (u16 k : {i, static_cast<u16>(i + CELLS + 1), static_cast<u16>(i + 1), static_cast<u16>(i + 1),
                          static_cast<u16>(i + CELLS + 1), static_cast<u16>(i + CELLS + 2)})
                b->Indices.push_back(k);
        }
    b->recalculateBoundingBox();
    scene::SMesh* m = new (MemHint(0)) scene::SMesh;
    m->addMeshBuffer(b);
    m->recalculateBoundingBox();
    b->drop();
    return m;
}

struct Spot : NullEngine
{
    Spot()
    {
        level = CLevel::GetInstance();
        for (f32 x0 : {-HALF, 0.f})
            for (f32 z0 : {-HALF, 0.f})
            {
                scene::SMesh* mesh = quadrant(x0, z0);
                scene::IMeshSceneNode* node = manager->addMeshSceneNode(mesh);
                node->updateAbsolutePosition();
                level->m_bottomSelectors.push_back(manager->createTriangleSelector(mesh, node));
                level->m_bottomBoxes.push_back(node->getTransformedBoundingBox());
                mesh->drop();
            }
    }
    ~Spot() { delete level; }

    CLevel* level;
};

void BM_TenFishRestrainedPerFrame(benchmark::State& state)
{
    Spot spot;
    // Fish of half height 10 keep 10 below the surface and 30 above the bottom.
    const f32 halfHeight = 10.f;
    core::vector3df fish[10];
    u32 seed = 2024;
    for (core::vector3df& f : fish)
    {
        seed = seed * 1103515245u + 12345u;
        f.X = static_cast<f32>(seed % 800) - 400.f;
        seed = seed * 1103515245u + 12345u;
        f.Z = static_cast<f32>(seed % 800) - 400.f;
        f.Y = -150.f;
    }
    u32 frame = 0;
    for (auto _ : state)
    {
        // Each fish swims a little every frame, now and then against a limit.
        ++frame;
        for (core::vector3df& f : fish)
        {
            f.Y += (frame & 1) ? 40.f : -40.f;
            spot.level->RestrainPosition(f, -(20.f + halfHeight), halfHeight);
        }
        benchmark::DoNotOptimize(fish);
    }
    state.counters["budget_ms"] = 2.0;
}
BENCHMARK(BM_TenFishRestrainedPerFrame)->Unit(benchmark::kMillisecond);

} // namespace
