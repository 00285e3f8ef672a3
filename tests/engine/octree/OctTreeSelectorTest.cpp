// The octree triangle selector: how it splits, which cells a query reaches, and that it returns
// every triangle a box or segment really touches.
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "MemHint.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "scene/COctTreeTriangleSelector.h"
#include "scene/CTriangleSelector.h"
#include "support/LogCapture.h"
#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::aabbox3df;
using core::triangle3df;
using core::vector3df;

//! A one-buffer mesh of the triangles (each given in the mesh's own point order).
SMesh* makeMesh(const std::vector<triangle3df>& triangles)
{
    // Each triangle gets three fresh vertices and consecutive indices, so corners shared by two
    // triangles are never merged. The indices are u16, which caps one mesh at 65536 vertices,
    // about 21845 triangles.
    SMeshBuffer* mb = new (MemHint(0)) SMeshBuffer();
    for (const triangle3df& t : triangles)
        for (const vector3df& p : {t.pointA, t.pointB, t.pointC})
        {
            mb->Indices.push_back(static_cast<u16>(mb->Vertices.size()));
            mb->Vertices.push_back(video::S3DVertex(p, vector3df(0, 1, 0), video::SColor(0xFFFFFFFF), {0, 0}));
        }
    SMesh* mesh = new (MemHint(0)) SMesh();
    mesh->addMeshBuffer(mb);
    // Gives up this function's own reference; the mesh is left holding the buffer, and the caller
    // owns the returned mesh and must drop it.
    mb->drop();
    return mesh;
}

//! A small triangle with its first point at p.
triangle3df small(const vector3df& p, f32 size = 0.5f)
{
    // The points are p, p+(size,0,0) and p+(0,size,size), so the triangle's box has size on every
    // axis and is never flat. With p=(5,5,5) the box ends at (5.5,5.5,5.5).
    return triangle3df(p, p + vector3df(size, 0, 0), p + vector3df(0, size, size));
}

//! The cell count the selector reports when it is built; -1 when it logs nothing.
int cellCount(const std::vector<triangle3df>& triangles, s32 minimal)
{
    // The capture must exist before construction, because the selector writes its timing line
    // while it is being built.
    test_support::LogCapture log;
    SMesh* mesh = makeMesh(triangles);
    COctTreeTriangleSelector* selector = new (MemHint(0)) COctTreeTriangleSelector(mesh, nullptr, minimal);
    // The selector is dropped at once, since only its log line is wanted.
    selector->drop();
    mesh->drop();
    for (const auto& line : log.lines)
    {
        // For "...OctTreeTriangleSelector.(1 nodes, 100 polys)" the text after ".(" starts with "1
        // nodes", and stoi reads the leading 1.
        const auto open = line.text.find(".(");
        // Only an information line that starts with "Needed " and holds ".(" counts; any other
        // line is skipped, and with no match the result is -1.
        if (line.text.rfind("Needed ", 0) == 0 && open != std::string::npos && line.level == ELL_INFORMATION)
            return std::stoi(line.text.substr(open + 2));
    }
    return -1;
}

// Returns the triangles a box query hands out, at most capacity of them.
std::vector<triangle3df> query(const ITriangleSelector* selector, const aabbox3df& box, s32 capacity = 10000)
{
    // The buffer keeps at least one element, so data() points to storage even when capacity is 0.
    std::vector<triangle3df> out(static_cast<size_t>(std::max(capacity, 1)));
    s32 count = -1;
    selector->getTriangles(out.data(), capacity, count, box);
    // The vector is cut to the count the selector reports, so the caller sees only filled entries.
    out.resize(static_cast<size_t>(count));
    return out;
}

//! The triangle as selectors hand it out: its points in reverse order.
triangle3df stored(const triangle3df& t)
{
    return triangle3df(t.pointC, t.pointB, t.pointA);
}

// Membership is exact equality of all three points in order, so the same triangle with its points
// in another order does not match.
bool holds(const std::vector<triangle3df>& set, const triangle3df& t)
{
    return std::find(set.begin(), set.end(), t) != set.end();
}

// At a minimal count of 100, the test expects 100 triangles to stay in one cell and 101 triangles
// to split. It also expects 500 copies of one point never to split, even at a minimal count of 0.
TEST(OctTreeSelector, SplitsOnlyPastTheMinimalCountAndNeverAPoint)
{
    std::vector<triangle3df> spread;
    // The x, y and z positions cycle through 7, 5 and 3 values, 10 apart. This spreads the
    // triangles over a grid, so a split can separate them.
    for (int i = 0; i < 101; ++i)
        spread.push_back(
            small(vector3df(static_cast<f32>(i % 7) * 10, static_cast<f32>(i % 5) * 10, static_cast<f32>(i % 3) * 10)));
    const std::vector<triangle3df> hundred(spread.begin(), spread.begin() + 100);
    // Every corner is (1,2,3), so the triangles' box has no size and no split can separate them.
    const std::vector<triangle3df> point(500, triangle3df(vector3df(1, 2, 3), vector3df(1, 2, 3), vector3df(1, 2, 3)));

    EXPECT_EQ(cellCount(hundred, 100), 1);
    EXPECT_GT(cellCount(spread, 100), 1);
    EXPECT_EQ(cellCount(point, 0), 1);
    EXPECT_EQ(cellCount({}, 0), -1) << "no tree and no message for an empty mesh";

    // The log line as the engine writes it.
    test_support::LogCapture log;
    SMesh* mesh = makeMesh(hundred);
    ITriangleSelector* selector = new (MemHint(0)) COctTreeTriangleSelector(mesh, nullptr, 100);
    // Building the selector logs exactly one line.
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& text = log.lines[0].text;
    EXPECT_EQ(text.rfind("Needed ", 0), 0u);
    EXPECT_NE(text.find("ms to create OctTreeTriangleSelector.(1 nodes, 100 polys)"), std::string::npos) << text;
    selector->drop();
    mesh->drop();
}

TEST(OctTreeSelector, BoxQueriesReachCellsInclusivelyAndKeepCentreTrianglesInTheRoot)
{
    // The root's box is (-10, -10, -10)-(8.5, 10, 10), its centre x is -0.75.
    const triangle3df acrossCentre(vector3df(-1, 9, 9), vector3df(1, 9, 9), vector3df(0, 10, 10));
    const triangle3df corner = small(vector3df(5, 5, 5));
    // acrossCentre spans x from -1 to 1, across the centre at -0.75, so no child holds it whole.
    // It stays in the root, and a minimal count of 1 makes the root split.
    std::vector<triangle3df> triangles = {acrossCentre, corner, small(vector3df(8, 8, 8))};
    for (int i = 0; i < 4; ++i)
        triangles.push_back(small(vector3df(-10, -10, -10 + static_cast<f32>(i) * 0.1f)));
    SMesh* mesh = makeMesh(triangles);
    COctTreeTriangleSelector* selector = new (MemHint(0)) COctTreeTriangleSelector(mesh, nullptr, 1);

    // A box in the low corner gets that corner's triangles and the root's, nothing of the far cells.
    const std::vector<triangle3df> low = query(selector, aabbox3df(-11, -11, -11, -9, -9, -9));
    EXPECT_TRUE(holds(low, stored(acrossCentre))) << "held by the root";
    EXPECT_FALSE(holds(low, stored(corner)));
    // The five are the four low-corner triangles plus acrossCentre. acrossCentre lies near
    // (0,9,9), far outside the query box, so a reached cell hands out all its triangles without
    // testing each one against the box.
    EXPECT_EQ(low.size(), 5u);

    struct Case
    {
        f32 maxEdge;
        bool reached;
    } cases[] = {{5.0f, true}, {4.999f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(holds(query(selector, aabbox3df(4, 4, 4, c.maxEdge, c.maxEdge, c.maxEdge)), stored(corner)),
                  c.reached)
            << c.maxEdge;

    // A capacity of 0 hands out nothing, even for a box around everything.
    EXPECT_TRUE(query(selector, aabbox3df(-100, -100, -100, 100, 100, 100), 0).empty());
    std::vector<triangle3df> none(1);
    s32 count = -1;
    // One element keeps data() valid; a segment query at capacity 0 must still set count to 0.
    selector->getTriangles(none.data(), 0, count, core::line3df(vector3df(-20, 0, 0), vector3df(20, 0, 0)));
    EXPECT_EQ(count, 0);
    selector->drop();
    mesh->drop();
}

//! Exact overlap of a triangle and a box by separating axes.
bool triangleTouchesBox(const triangle3df& t, const aabbox3df& box)
{
    // The triangle is moved so the box centre becomes the origin. h is half the box size, because
    // getExtent gives the full size.
    const vector3df c = box.getCenter();
    const vector3df h = box.getExtent() * 0.5f;
    const vector3df p[3] = {t.pointA - c, t.pointB - c, t.pointC - c};
    // The edges run A to B, B to C and C to A.
    const vector3df e[3] = {p[1] - p[0], p[2] - p[1], p[0] - p[2]};
    // There are thirteen candidate axes: the three box axes, the triangle's normal, and the nine
    // cross products of a box axis with an edge added below. If the projections are apart on any
    // one axis, the triangle and the box do not meet.
    std::vector<vector3df> axes = {vector3df(1, 0, 0), vector3df(0, 1, 0), vector3df(0, 0, 1), e[0].crossProduct(e[1])};
    for (const vector3df& edge : e)
        for (const vector3df& a : {vector3df(1, 0, 0), vector3df(0, 1, 0), vector3df(0, 0, 1)})
            axes.push_back(a.crossProduct(edge));
    for (const vector3df& a : axes)
    {
        // A zero axis comes from an edge parallel to a box axis or from a degenerate triangle. It
        // separates nothing and is skipped.
        if (a.getLengthSQ() == 0.0f)
            continue;
        const f64 d0 = a.dotProduct(p[0]), d1 = a.dotProduct(p[1]), d2 = a.dotProduct(p[2]);
        // r is the box's half width projected on a: each half size weighted by the absolute axis
        // component.
        const f64 r = h.X * std::fabs(a.X) + h.Y * std::fabs(a.Y) + h.Z * std::fabs(a.Z);
        // The shapes are separate only when the whole triangle lies strictly beyond r on one side;
        // touching at exactly r counts as overlap.
        if (std::min({d0, d1, d2}) > r || std::max({d0, d1, d2}) < -r)
            return false;
    }
    return true;
}

TEST(OctTreeSelector, RandomQueriesMissNothingAnExactTestFinds)
{
    // A fixed seed gives the same triangles and queries on every run, so a failing box or segment
    // index can be reproduced.
    std::mt19937 random(20261212);
    std::uniform_real_distribution<f32> space(-50.0f, 50.0f);
    std::uniform_real_distribution<f32> offset(-3.0f, 3.0f);
    std::vector<triangle3df> triangles;
    for (int i = 0; i < 1000; ++i)
    {
        const vector3df p(space(random), space(random), space(random));
        triangles.push_back(triangle3df(p, p + vector3df(offset(random), offset(random), offset(random)),
                                        p + vector3df(offset(random), offset(random), offset(random))));
    }
    test_support::NullDriverScene scene;
    ISceneNode* node = scene.smgr->addEmptySceneNode();
    node->setPosition(vector3df(10, -5, 3));
    node->setRotation(core::quaternion(vector3df(0.3f, 0.7f, 0.1f)));
    // The scale differs per axis (2, 1, 0.5), so a triangle's world box is not a scaled copy of
    // its mesh box.
    node->setScale(vector3df(2, 1, 0.5f));
    node->updateAbsolutePosition();

    SMesh* mesh = makeMesh(triangles);
    // A minimal count of 8 over 1000 triangles makes the tree split deeply.
    ITriangleSelector* octree = scene.smgr->createOctTreeTriangleSelector(mesh, node, 8);
    ITriangleSelector* plain = scene.smgr->createTriangleSelector(mesh, node);
    ASSERT_NE(octree, nullptr);
    std::vector<triangle3df> world(triangles.size());
    s32 count = 0;
    // With no box or segment, the plain selector hands out every triangle in world space. This
    // reference set is already in the order selectors use, so holds compares it with octree
    // results without stored(). Because equality is exact, both selectors must transform
    // identically.
    plain->getTriangles(world.data(), static_cast<s32>(world.size()), count);

    ISceneCollisionManager* collision = scene.smgr->getSceneCollisionManager();
    std::uniform_real_distribution<f32> extent(0.5f, 20.0f);
    for (int i = 0; i < 1000; ++i)
    {
        const vector3df lo(space(random), space(random), space(random));
        const aabbox3df box(lo, lo + vector3df(extent(random), extent(random), extent(random)));
        // A box may reach up to 20 past the triangles' space on each axis, and it may hold no
        // triangle at all.
        const std::vector<triangle3df> found = query(octree, box);
        // The exact test runs on a box a hair smaller, so that rounding cannot decide a case.
        const aabbox3df inner(box.MinEdge + vector3df(1e-3f, 1e-3f, 1e-3f),
                              box.MaxEdge - vector3df(1e-3f, 1e-3f, 1e-3f));
        for (const triangle3df& t : world)
        {
            if (!triangleTouchesBox(t, inner))
                continue;
            // The octree may return extra triangles from the cells it reaches; only a missing
            // triangle fails.
            ASSERT_TRUE(holds(found, t)) << "box " << i;
        }

        const core::line3df segment(vector3df(space(random), space(random), space(random)),
                                    vector3df(space(random), space(random), space(random)));
        std::vector<triangle3df> crossed(world.size());
        s32 crossedCount = 0;
        octree->getTriangles(crossed.data(), static_cast<s32>(crossed.size()), crossedCount, segment);
        crossed.resize(static_cast<size_t>(crossedCount));
        vector3df hit;
        for (const triangle3df& t : world)
        {
            if (!t.getIntersectionWithLimitedLine(segment, hit))
                continue;
            // Every triangle the segment really crosses must be among those the octree hands out
            // for that segment.
            ASSERT_TRUE(holds(crossed, t)) << "segment " << i;
        }

        vector3df octreePoint, plainPoint;
        triangle3df octreeTriangle, plainTriangle;
        const bool octreeHit = collision->getCollisionPoint(segment, octree, octreePoint, octreeTriangle);
        const bool plainHit = collision->getCollisionPoint(segment, plain, plainPoint, plainTriangle);
        // Both selectors must agree on whether the segment hits anything at all. On a hit, the
        // octree must name the same nearest triangle and a point within 1e-4 of the plain one.
        ASSERT_EQ(octreeHit, plainHit) << "segment " << i;
        if (plainHit)
        {
            EXPECT_EQ(octreeTriangle, plainTriangle) << "segment " << i;
            EXPECT_TRUE(octreePoint.equals(plainPoint, 1e-4f)) << "segment " << i;
        }
    }
    // The scene manager's factory returns null for a null mesh and for a null node, although
    // direct construction above accepts a null node.
    EXPECT_EQ(scene.smgr->createOctTreeTriangleSelector(nullptr, node, 8), nullptr);
    EXPECT_EQ(scene.smgr->createOctTreeTriangleSelector(mesh, nullptr, 8), nullptr);
    octree->drop();
    plain->drop();
    mesh->drop();
}
} // namespace
