// Welding a buffer of 10,000 vertices: each vertex is compared with every earlier one, so the
// cost grows with the square of the vertex count. Two layouts: a grid of separate quads whose
// shared corners come four times (the usual case), and 10,000 distinct vertices (the worst case).
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "scene/CMeshManipulator.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace irr;

// 50 x 50 quads of four vertices each.
scene::SMesh* quadGrid()
{
    scene::SMeshBuffer* b = new (MemHint(0)) scene::SMeshBuffer;
    for (u32 y = 0; y < 50; ++y)
    {
        for (u32 x = 0; x < 50; ++x)
        {
            const u16 first = static_cast<u16>(b->Vertices.size());
            const f32 corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            for (const auto& c : corners)
                b->Vertices.push_back(video::S3DVertex(x + c[0], 0, y + c[1], 0, 1, 0,
                                                       video::SColor(255, 255, 255, 255), (x + c[0]) / 50.f,
                                                       (y + c[1]) / 50.f));
            for (u16 i : {0, 2, 1, 1, 2, 3})
                b->Indices.push_back(static_cast<u16>(first + i));
        }
    }
    scene::SMesh* m = new (MemHint(0)) scene::SMesh;
    m->addMeshBuffer(b);
    b->drop();
    m->recalculateBoundingBox();
    return m;
}

scene::SMesh* distinctVertices()
{
    scene::SMeshBuffer* b = new (MemHint(0)) scene::SMeshBuffer;
    for (u32 i = 0; i < 10000; ++i)
    {
        b->Vertices.push_back(video::S3DVertex(static_cast<f32>(i % 100), 0, static_cast<f32>(i / 100), 0, 1, 0,
                                               video::SColor(255, 255, 255, 255), 0, 0));
        b->Indices.push_back(static_cast<u16>(i));
    }
    scene::SMesh* m = new (MemHint(0)) scene::SMesh;
    m->addMeshBuffer(b);
    b->drop();
    return m;
}

template <scene::SMesh* (*Make)()> void BM_Weld(benchmark::State& state)
{
    scene::SMesh* mesh = Make();
    scene::CMeshManipulator manip;
    for (auto _ : state)
    {
        scene::IMesh* welded = manip.createMeshWelded(mesh, 0.0001f);
        benchmark::DoNotOptimize(welded->getMeshBuffer(0)->getVertexCount());
        welded->drop();
    }
    state.SetItemsProcessed(state.iterations() * mesh->getMeshBuffer(0)->getVertexCount());
    mesh->drop();
}

BENCHMARK_TEMPLATE(BM_Weld, quadGrid)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Weld, distinctVertices)->Unit(benchmark::kMillisecond);

} // namespace
