// Segment hits on a 10,000-triangle plain selector: the collision manager's query against a plain
// loop that gathers the same triangles and runs the textbook segment test on each; the ratio of
// the two times is the cost of the manager's early rejections and bookkeeping. And one ellipsoid
// move with gravity over the same ground.
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "scene/CSceneCollisionManager.h"
#include "scene/CTriangleSelector.h"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace
{
using namespace irr;

// 100 × 50 quads give 10,000 triangles over 101 × 51 = 5,151 vertices. The largest index, 5,150,
// fits in u16.
const u32 COLUMNS = 100;
const u32 ROWS = 50;

//! A gently waving ground of 100 × 50 quads, two triangles each.
scene::SMesh* ground()
{
    scene::SMeshBuffer* b = new (MemHint(0)) scene::SMeshBuffer;
    for (u32 z = 0; z <= ROWS; ++z)
        for (u32 x = 0; x <= COLUMNS; ++x)
            b->Vertices.push_back(video::S3DVertex(static_cast<f32>(x), std::sin(x * 0.3f) * std::cos(z * 0.2f),
                                                   static_cast<f32>(z), 0, 1, 0, video::SColor(0xFFFFFFFF), 0, 0));
    for (u32 z = 0; z < ROWS; ++z)
    {
        for (u32 x = 0; x < COLUMNS; ++x)
        {
            // i is the quad's corner vertex in rows of 101. For example, z = 1 and x = 2 give i =
            // 103 and the triangles (103, 204, 104) and (104, 204, 205).
            const u16 i = static_cast<u16>(z * (COLUMNS + 1) + x);
            const u16 quad[6] = {i,
                                 static_cast<u16>(i + COLUMNS + 1),
                                 static_cast<u16>(i + 1),
                                 static_cast<u16>(i + 1),
                                 static_cast<u16>(i + COLUMNS + 1),
                                 static_cast<u16>(i + COLUMNS + 2)};
            for (u16 k : quad)
                b->Indices.push_back(k);
        }
    }
    scene::SMesh* m = new (MemHint(0)) scene::SMesh;
    m->addMeshBuffer(b);
    b->drop();
    return m;
}

struct Ground
{
    // mesh is declared before selector, so it is built first, as the selector needs it.
    Ground() : mesh(ground()), selector(new (MemHint(0)) scene::CTriangleSelector(mesh, nullptr))
    {
        collision = new (MemHint(0)) scene::CSceneCollisionManager(nullptr, nullptr);
    }
    ~Ground()
    {
        // Released in reverse order of creation.
        collision->drop();
        selector->drop();
        mesh->drop();
    }

    //! Vertical segments spread over the ground.
    core::line3df ray(u32 i) const
    {
        // Segments sit at quad centres and step across the grid with i. For example, i = 3 gives x
        // = 11.5 and z = 33.5, with y running from 10 down to -10, which always crosses the
        // ground.
        const f32 x = 0.5f + static_cast<f32>((i * 37) % COLUMNS);
        const f32 z = 0.5f + static_cast<f32>((i * 11) % ROWS);
        return core::line3df(x, 10, z, x, -10, z);
    }

    scene::SMesh* mesh;
    scene::CTriangleSelector* selector;
    scene::CSceneCollisionManager* collision;
};

void BM_SegmentHit_CollisionManager(benchmark::State& state)
{
    Ground g;
    u32 i = 0;
    for (auto _ : state)
    {
        core::vector3df point;
        core::triangle3df triangle;
        // Incrementing i changes the segment on each iteration.
        benchmark::DoNotOptimize(g.collision->getCollisionPoint(g.ray(i++), g.selector, point, triangle));
        benchmark::DoNotOptimize(point);
    }
}
BENCHMARK(BM_SegmentHit_CollisionManager);

void BM_SegmentHit_PlainLoop(benchmark::State& state)
{
    Ground g;
    // Sized for every triangle, so no call can return more than fits.
    std::vector<core::triangle3df> triangles(g.selector->getTriangleCount());
    u32 i = 0;
    for (auto _ : state)
    {
        s32 count = 0;
        const core::line3df ray = g.ray(i++);
        // Fills the buffer with the selector's triangles for this segment and sets count.
        g.selector->getTriangles(triangles.data(), static_cast<s32>(triangles.size()), count, ray);
        f32 nearest = FLT_MAX;
        core::vector3df best;
        for (s32 t = 0; t < count; ++t)
        {
            core::vector3df hit;
            if (triangles[t].getIntersectionWithLimitedLine(ray, hit))
            {
                // Squared distance from the segment's top ranks hits without a square root.
                const f32 d = hit.getDistanceFromSQ(ray.start);
                if (d < nearest)
                {
                    nearest = d;
                    best = hit;
                }
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_SegmentHit_PlainLoop);

void BM_EllipsoidMove(benchmark::State& state)
{
    Ground g;
    u32 i = 0;
    for (auto _ : state)
    {
        const core::line3df ray = g.ray(i++);
        core::triangle3df triangle;
        bool falling = false;
        // The ellipsoid starts 8 below the segment's top, at y = 2, with radii (1, 1, 1). It moves
        // by (0.5, 0, 0.3) under a pull of (0, -2, 0).
        const core::vector3df end = g.collision->getCollisionResultPosition(
            g.selector, ray.start - core::vector3df(0, 8, 0), core::vector3df(1, 1, 1), core::vector3df(0.5f, 0, 0.3f),
            triangle, falling, 0.0005f, core::vector3df(0, -2, 0));
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_EllipsoidMove);
} // namespace
