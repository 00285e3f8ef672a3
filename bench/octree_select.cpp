// Segment hits on a field of 10,000 scattered triangles: the collision manager over the octree
// selector against the same query over a plain selector, and against a bounding-volume tree ray
// test from the Bullet physics library. BM_Ratios times all three on the same segments and reports
// plain / octree and octree / Bullet.
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "scene/COctTreeTriangleSelector.h"
#include "scene/CSceneCollisionManager.h"
#include "scene/CTriangleSelector.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <chrono>
#include <random>
#include <vector>

namespace
{
using namespace irr;

// Each triangle gets three vertices of its own with u16 indices, so 10,000 triangles need 30,000
// vertices, which stays below the 65,536 that u16 can address.
const u32 TRIANGLES = 10000;
// Must equal the number of segments the constructor builds, because runSegments picks a segment
// with i % SEGMENTS.
const u32 SEGMENTS = 1024;

//! Nearest hit fraction of a ray through the Bullet shape.
struct ClosestHit : btTriangleRaycastCallback
{
    ClosestHit(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    // Bullet calls this for each triangle the ray crosses. Keeping the smallest fraction gives the
    // nearest hit whatever order the triangles come in, and the returned value becomes the
    // callback's hit fraction for the triangles tested after it.
    btScalar reportHit(const btVector3&, btScalar fraction, int, int) override
    {
        if (fraction < nearest)
            nearest = fraction;
        return nearest;
    }
    // 1.0 is the segment's end, so a value still at 1 after the raycast means nothing was hit.
    btScalar nearest = 1.0f;
};

//! The triangle field, the three structures over it and a fixed set of short segments.
struct Field
{
    Field()
    {
        // A fixed seed builds the same triangles and segments on every run, so timings and hit
        // counts can be compared between runs.
        std::mt19937 random(7);
        std::uniform_real_distribution<f32> space(0.0f, 200.0f);
        std::uniform_real_distribution<f32> offset(-2.0f, 2.0f);
        scene::SMeshBuffer* b = new (MemHint(0)) scene::SMeshBuffer;
        for (u32 i = 0; i < TRIANGLES; ++i)
        {
            // The height is scaled by 0.25, so the field is a 200 × 50 × 200 slab.
            const core::vector3df p(space(random), space(random) * 0.25f, space(random));
            btVector3 corners[3];
            for (u32 k = 0; k < 3; ++k)
            {
                // The first corner is p itself and the other two move up to ±2 on each axis, which
                // keeps every triangle within a 4-unit cube around p.
                const core::vector3df v = k ? p + core::vector3df(offset(random), offset(random), offset(random)) : p;
                // The index is taken before the push, so it equals the new vertex's position;
                // indices run 0, 1, 2, … up to 29,999.
                b->Indices.push_back(static_cast<u16>(b->Vertices.size()));
                b->Vertices.push_back(video::S3DVertex(v, core::vector3df(0, 1, 0), video::SColor(0xFFFFFFFF), {0, 0}));
                corners[k] = btVector3(v.X, v.Y, v.Z);
            }
            bulletMesh.addTriangle(corners[0], corners[1], corners[2]);
        }
        mesh = new (MemHint(0)) scene::SMesh;
        mesh->addMeshBuffer(b);
        b->drop();
        octree = new (MemHint(0)) scene::COctTreeTriangleSelector(mesh, nullptr, 32);
        // Both selectors read the same mesh, so only their search structures differ.
        plain = new (MemHint(0)) scene::CTriangleSelector(mesh, nullptr);
        collision = new (MemHint(0)) scene::CSceneCollisionManager(nullptr, nullptr);
        // The shape keeps a pointer to bulletMesh, so bulletMesh must outlive it.
        bvh = new btBvhTriangleMeshShape(&bulletMesh, true);

        // Each axis moves at most 5, so a segment is at most 5√3 ≈ 8.7 long. The starts continue
        // the same random sequence after the triangles.
        std::uniform_real_distribution<f32> step(-5.0f, 5.0f);
        for (u32 i = 0; i < SEGMENTS; ++i)
        {
            const core::vector3df start(space(random), space(random) * 0.25f, space(random));
            segments.push_back(core::line3df(start, start + core::vector3df(step(random), step(random), step(random))));
        }
    }
    ~Field()
    {
        // bvh is deleted in the body, which runs before the member bulletMesh it points into is
        // destroyed.
        delete bvh;
        collision->drop();
        plain->drop();
        octree->drop();
        mesh->drop();
    }
    // A copy would release the same pointers twice, and its bvh would point into the source's
    // bulletMesh.
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    bool hit(scene::ITriangleSelector* selector, const core::line3df& segment) const
    {
        core::vector3df point;
        core::triangle3df triangle;
        // Only the hit or miss is used; the point and triangle are discarded.
        return collision->getCollisionPoint(segment, selector, point, triangle);
    }

    bool bulletHit(const core::line3df& segment) const
    {
        const btVector3 from(segment.start.X, segment.start.Y, segment.start.Z);
        const btVector3 to(segment.end.X, segment.end.Y, segment.end.Z);
        ClosestHit callback(from, to);
        bvh->performRaycast(&callback, from, to);
        // Any fraction below 1 is a hit between the segment's two ends.
        return callback.nearest < 1.0f;
    }

    scene::SMesh* mesh;
    scene::ITriangleSelector* octree;
    scene::ITriangleSelector* plain;
    scene::CSceneCollisionManager* collision;
    btTriangleMesh bulletMesh;
    btBvhTriangleMeshShape* bvh;
    std::vector<core::line3df> segments;
};

const Field& field()
{
    // Built once, on the first benchmark's setup outside its timed loop, and shared by all four
    // benchmarks until exit.
    static const Field f;
    return f;
}

template <class Query> void runSegments(benchmark::State& state, Query query)
{
    const Field& f = field();
    u32 i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(query(f, f.segments[i++ % SEGMENTS]));
    state.SetItemsProcessed(state.iterations());
}

void BM_Segment_Octree(benchmark::State& state)
{
    runSegments(state, [](const Field& f, const core::line3df& s) { return f.hit(f.octree, s); });
}
BENCHMARK(BM_Segment_Octree);

void BM_Segment_Plain(benchmark::State& state)
{
    runSegments(state, [](const Field& f, const core::line3df& s) { return f.hit(f.plain, s); });
}
BENCHMARK(BM_Segment_Plain);

void BM_Segment_BulletBvh(benchmark::State& state)
{
    runSegments(state, [](const Field& f, const core::line3df& s) { return f.bulletHit(s); });
}
BENCHMARK(BM_Segment_BulletBvh);

//! Seconds for one pass of the query over every segment; hits counted into hits.
template <class Query> double pass(const Field& f, Query query, u32& hits)
{
    const auto start = std::chrono::steady_clock::now();
    for (const core::line3df& s : f.segments)
        hits += query(f, s) ? 1 : 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Ratios(benchmark::State& state)
{
    const Field& f = field();
    double octree = 0, plain = 0, bullet = 0;
    u32 octreeHits = 0, plainHits = 0, bulletHits = 0;
    for (auto _ : state)
    {
        // All three passes run over the same 1,024 segments in each iteration, so the ratios
        // compare equal work.
        octree += pass(
            f, [](const Field& g, const core::line3df& s) { return g.hit(g.octree, s); }, octreeHits);
        plain += pass(
            f, [](const Field& g, const core::line3df& s) { return g.hit(g.plain, s); }, plainHits);
        bullet += pass(
            f, [](const Field& g, const core::line3df& s) { return g.bulletHit(s); }, bulletHits);
    }
    // Above 1, the octree is faster than the plain selector; for octree/bullet, above 1 means
    // Bullet is faster.
    state.counters["plain/octree"] = plain / octree;
    state.counters["octree/bullet"] = octree / bullet;
    // Hits per pass, out of 1,024; comparing the three shows whether the queries hit on the same
    // segments.
    state.counters["hits_octree"] = static_cast<double>(octreeHits) / static_cast<double>(state.iterations());
    state.counters["hits_plain"] = static_cast<double>(plainHits) / static_cast<double>(state.iterations());
    state.counters["hits_bullet"] = static_cast<double>(bulletHits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Ratios)->Unit(benchmark::kMillisecond);
} // namespace
