// Segments along the edges that sloped triangles share: a segment through a shared edge hits one of
// the triangles, where Bullet's ray test hits the mesh.
#include "FixedSelector.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "support/BulletMesh.h"
#include "support/NullDriverScene.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>


namespace collision_test
{
namespace
{
using core::line3df;
using core::triangle3df;
using core::vector3df;

//! A bowl y = depth + (x² + z²) / curve over [-half, half]², cells × cells squares of two triangles
//! each, split along the diagonal from (x0, z0) to (x1, z1).
std::vector<triangle3df> bowl(f32 half, s32 cells, f32 depth, f32 curve)
{
    std::vector<triangle3df> out;
    const auto corner = [&](f32 x, f32 z) { return vector3df(x, depth + (x * x + z * z) / curve, z); };
    const f32 step = 2 * half / f32(cells);
    for (s32 r = 0; r < cells; ++r)
        for (s32 c = 0; c < cells; ++c)
        {
            const f32 x0 = -half + step * f32(c), x1 = x0 + step;
            const f32 z0 = -half + step * f32(r), z1 = z0 + step;
            out.emplace_back(corner(x0, z0), corner(x1, z0), corner(x1, z1));
            out.emplace_back(corner(x0, z0), corner(x1, z1), corner(x0, z1));
        }
    return out;
}

//! The triangles as nine floats each, as Bullet's mesh takes them.
std::vector<float> corners(const std::vector<triangle3df>& triangles)
{
    std::vector<float> out;
    for (const triangle3df& t : triangles)
        for (const vector3df& p : {t.pointA, t.pointB, t.pointC})
            out.insert(out.end(), {p.X, p.Y, p.Z});
    return out;
}

TEST(SharedEdges, VerticalSegmentsOnTheGridLinesOfABowlHitAsBulletDoes)
{
    // Cells of 25 over [-500, 500]²; the bottom is at -300 in the middle and -50 at the corners.
    const std::vector<triangle3df> triangles = bowl(500, 40, -300, 2000);
    FixedSelector selector(triangles);
    test_support::BulletMesh peer(corners(triangles));
    test_support::NullDriverScene scene;
    scene::ISceneCollisionManager* collision = scene.smgr->getSceneCollisionManager();

    // Points on the lines x = const and z = const between the cells, and on the diagonals inside
    // them, away from the bowl's rim.
    std::vector<std::pair<f32, f32>> points;
    for (s32 line = 1; line < 40; ++line)
        for (s32 i = 0; i < 50; ++i)
        {
            const f32 onLine = -500.f + 25.f * f32(line);
            const f32 along = -490.f + 19.7f * f32(i);
            points.emplace_back(onLine, along);
            points.emplace_back(along, onLine);
        }
    for (s32 i = 0; i < 100; ++i)
    {
        const f32 x = -480.f + 9.6f * f32(i);
        points.emplace_back(x, x);
    }

    int misses = 0;
    for (const auto& p : points)
    {
        const line3df segment(p.first, 0, p.second, p.first, -1000, p.second);
        vector3df expected;
        ASSERT_TRUE(peer.rayTest(segment.start, segment.end, expected)) << p.first << " " << p.second;
        vector3df point;
        triangle3df hit;
        if (!collision->getCollisionPoint(segment, &selector, point, hit))
        {
            ++misses;
            continue;
        }
        EXPECT_NEAR(point.X, expected.X, 1e-3) << p.first << " " << p.second;
        EXPECT_NEAR(point.Y, expected.Y, 1e-3) << p.first << " " << p.second;
        EXPECT_NEAR(point.Z, expected.Z, 1e-3) << p.first << " " << p.second;
    }
    EXPECT_EQ(points.size(), 4000u);
    EXPECT_EQ(misses, 0);
}

// The smallest case: two sloped triangles sharing an edge whose points are not exact in single
// precision; a segment through the edge's points hits.
TEST(SharedEdges, SegmentsThroughASlopedSharedEdgeHit)
{
    const vector3df a(0.1f, 0.3f, 0.7f), b(10.3f, 5.9f, 3.1f);
    FixedSelector selector({triangle3df(a, b, vector3df(0.2f, 2.7f, 9.9f)),
                            triangle3df(b, a, vector3df(9.7f, 1.1f, -6.3f))});
    test_support::NullDriverScene scene;
    scene::ISceneCollisionManager* collision = scene.smgr->getSceneCollisionManager();
    for (s32 i = 1; i < 200; ++i)
    {
        const vector3df onEdge = a + (b - a) * (f32(i) / 200.f);
        const line3df segment(onEdge + vector3df(0, 20, 0), onEdge - vector3df(0, 20, 0));
        vector3df point;
        triangle3df hit;
        ASSERT_TRUE(collision->getCollisionPoint(segment, &selector, point, hit)) << i;
        EXPECT_NEAR(point.Y, onEdge.Y, 1e-4) << i;
    }
}
} // namespace
} // namespace collision_test
