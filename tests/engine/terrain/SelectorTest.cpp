// The terrain selector: per-patch snapshots at a level, whole patches within the caller's room, and
// box and segment queries that keep every triangle an exact test finds.
#include "TerrainTestSupport.h"

#include "ISceneManager.h"
#include "ITriangleSelector.h"
#include "scene/terrain/CTerrainSceneNode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>

namespace terrain_test
{
namespace
{
using namespace irr;
using namespace irr::scene;
using core::triangle3df;
using core::vector3df;

// Each selector is held in a unique_ptr that drops its reference on scope exit, so a failed ASSERT
// does not leak it.
class SelectorTest : public TerrainTest
{
protected:
    CTerrainSceneNode* terrain(const std::string& name, const std::string& magick)
    {
        return static_cast<CTerrainSceneNode*>(addTerrain(makeImage(name, magick)));
    }

    // At least one element is allocated so data() is usable even for room 0. The count starts at
    // -1 so a call that never sets it shows up, and the vector is cut to the count written.
    static std::vector<triangle3df> query(const ITriangleSelector* selector, s32 room)
    {
        std::vector<triangle3df> out(static_cast<size_t>(std::max(room, 1)));
        s32 count = -1;
        selector->getTriangles(out.data(), room, count);
        out.resize(static_cast<size_t>(count));
        return out;
    }

    struct Dropper
    {
        void operator()(ITriangleSelector* s) const { s->drop(); }
    };
    using Selector = std::unique_ptr<ITriangleSelector, Dropper>;

    Selector select(ITerrainSceneNode* node, s32 lod)
    {
        return Selector(scene.smgr->createTerrainTriangleSelector(node, lod));
    }
};

// A 17×17 map is one patch. Level 0 has 16² × 2 = 512 triangles and level 2 has 4² × 2 = 32. Level
// -1 takes the patch's current level, so level 1 gives 8² × 2 = 128 and a switched-off patch gives
// 0. Levels 4 and -2 are out of range and give 0.
TEST_F(SelectorTest, LevelsGiveTheirTriangleCounts)
{
    CTerrainSceneNode* node = terrain("flat", "-size 17x17 xc:black");
    ASSERT_NE(node, nullptr);
    const struct
    {
        s32 lod, patchLOD, triangles;
    } cases[] = {{0, 0, 512}, {2, 0, 32}, {-1, 1, 128}, {-1, -1, 0}, {4, 0, 0}, {-2, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.lod << ", patch at " << c.patchLOD);
        node->setLODOfPatch(0, 0, c.patchLOD);
        Selector selector = select(node, c.lod);
        EXPECT_EQ(selector->getTriangleCount(), c.triangles);
        EXPECT_EQ(query(selector.get(), 1000).size(), size_t(c.triangles));
    }
    // A null terrain yields no selector.
    EXPECT_EQ(scene.smgr->createTerrainTriangleSelector(nullptr, 0), nullptr);
}

// The patches hold 512, 8 and 8 triangles, plus one switched off. Writing goes patch by patch, and
// a patch that does not fit the remaining room is skipped while later ones may still fit. So room
// 511 skips the 512 patch but writes both 8-triangle patches (16), and 527 writes 512 + 8.
TEST_F(SelectorTest, OnlyWholePatchesThatFitAreWritten)
{
    CTerrainSceneNode* node = terrain("flat", "-size 33x33 xc:black");
    ASSERT_NE(node, nullptr);
    node->setLODOfPatch(0, 0, 0);
    node->setLODOfPatch(0, 1, 3);
    node->setLODOfPatch(1, 0, 3);
    node->setLODOfPatch(1, 1, -1);
    Selector selector = select(node, -1);
    ASSERT_EQ(selector->getTriangleCount(), 512 + 8 + 8);
    const struct
    {
        s32 room;
        size_t written;
    } cases[] = {{528, 528}, {527, 520}, {511, 16}, {20, 16}, {16, 16}, {15, 8}, {7, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(query(selector.get(), c.room).size(), c.written) << "room " << c.room;

    node->setLODOfPatch(1, 0, 0);
    node->setLODOfPatch(1, 1, 0);
    // A single 512-triangle patch cannot be split, so room 511 writes nothing.
    Selector single = select(terrain("small", "-size 17x17 xc:black"), 0);
    EXPECT_EQ(query(single.get(), 511).size(), 0u);
}

// The flat terrain at (10, 2, 0) lies at world Y 2, X 10..26 and Z 0..16. A box that only touches
// the patch box on a face still counts, and nudging it 0.01 away drops the whole patch. The
// transform then lifts every returned corner by 100 in Y.
TEST_F(SelectorTest, BoxesTouchingAPatchOnAFaceIncludeIt)
{
    CTerrainSceneNode* node = terrain("flat", "-size 17x17 xc:black");
    ASSERT_NE(node, nullptr);
    node->setPosition(vector3df(10, 2, 0));
    Selector selector = select(node, 0);
    const struct
    {
        core::aabbox3df box;
        size_t triangles;
    } cases[] = {{{26, 1, 0, 30, 3, 5}, 512},
                 {{26.01f, 1, 0, 30, 3, 5}, 0},
                 {{0, 2, 0, 10, 3, 16}, 512},
                 {{0, 2.01f, 0, 10, 3, 16}, 0},
                 {{12, 0, 3, 13, 5, 4}, 512}};
    for (const auto& c : cases)
    {
        std::vector<triangle3df> out(600);
        s32 count = -1;
        core::matrix4 lift;
        lift.setTranslation(vector3df(0, 100, 0));
        selector->getTriangles(out.data(), 600, count, c.box, &lift);
        ASSERT_EQ(size_t(count), c.triangles) << c.box.MinEdge.X << " " << c.box.MinEdge.Y;
        if (count)
        {
            EXPECT_FLOAT_EQ(out[0].pointA.Y, 102.0f);
        }
    }
}

// The selector keeps the triangles from when it was made. Later level or position changes leave
// its answers unchanged.
TEST_F(SelectorTest, ASnapshotKeepsItsTrianglesWhenTheTerrainChanges)
{
    CTerrainSceneNode* node = terrain("slope", "-size 33x33 gradient:white-black");
    ASSERT_NE(node, nullptr);
    Selector selector = select(node, 1);
    const std::vector<triangle3df> before = query(selector.get(), 10000);
    ASSERT_EQ(before.size(), 4u * 128);
    node->setLODOfPatch(0, 0, 3);
    node->setPosition(vector3df(0, 50, 0));
    const std::vector<triangle3df> after = query(selector.get(), 10000);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(after[i], before[i]) << i;
}

// ---- The brute-force reference ----------------------------------------------------------------

//! Exact overlap of a triangle and a box by the thirteen separating axes.
bool triangleMeetsBox(const triangle3df& t, const core::aabbox3df& box)
{
    const vector3df c = box.getCenter(), h = box.getExtent() * 0.5f;
    const std::array<vector3df, 3> v{t.pointA - c, t.pointB - c, t.pointC - c};
    const std::array<vector3df, 3> e{v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    const std::array<vector3df, 3> axes{vector3df(1, 0, 0), vector3df(0, 1, 0), vector3df(0, 0, 1)};
    auto separates = [&](const vector3df& a)
    {
        const f64 p0 = a.dotProduct(v[0]), p1 = a.dotProduct(v[1]), p2 = a.dotProduct(v[2]);
        const f64 r = h.X * std::fabs(a.X) + h.Y * std::fabs(a.Y) + h.Z * std::fabs(a.Z);
        // A zero axis from a parallel edge gives r = 0 and projections of 0, so it never
        // separates.
        return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
    };
    for (const auto& a : axes)
        if (separates(a))
            return false;
    if (separates(e[0].crossProduct(e[1])))
        return false;
    for (const auto& a : axes)
        for (const auto& edge : e)
            if (separates(a.crossProduct(edge)))
                return false;
    return true;
}

//! Exact crossing of a segment and a triangle (both sides).
bool segmentMeetsTriangle(const core::line3df& line, const triangle3df& t)
{
    const vector3df d = line.end - line.start;
    const vector3df e1 = t.pointB - t.pointA, e2 = t.pointC - t.pointA;
    const vector3df p = d.crossProduct(e2);
    const f64 det = e1.dotProduct(p);
    // A near-zero det means the segment runs parallel to the triangle's plane, which is taken as
    // no crossing.
    if (std::fabs(det) < 1e-12)
        return false;
    const vector3df s = line.start - t.pointA;
    const f64 u = s.dotProduct(p) / det;
    const vector3df q = s.crossProduct(e1);
    const f64 w = d.dotProduct(q) / det;
    const f64 along = e2.dotProduct(q) / det;
    return u >= 0 && w >= 0 && u + w <= 1 && along >= 0 && along <= 1;
}

using Key = std::array<f32, 9>;
// Sorting the three corners makes the key independent of corner order. The same triangle therefore
// matches however the selector orders its points.
Key keyOf(const triangle3df& t)
{
    std::array<std::array<f32, 3>, 3> p{{{t.pointA.X, t.pointA.Y, t.pointA.Z},
                                         {t.pointB.X, t.pointB.Y, t.pointB.Z},
                                         {t.pointC.X, t.pointC.Y, t.pointC.Z}}};
    std::sort(p.begin(), p.end());
    return {p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1], p[2][2]};
}

// The selector may return extra triangles, but every triangle that an exact test finds in a random
// box or on a random segment must be among those it returns. This is checked over 1000 random
// queries on a scaled, moved hill.
TEST_F(SelectorTest, QueriesHoldEveryTriangleAnExactTestFinds)
{
    CTerrainSceneNode* node = terrain("hills", "-size 49x49 xc:black -fx '(sin(i*0.4)*cos(j*0.3)+1)/2'");
    ASSERT_NE(node, nullptr);
    node->setScale(vector3df(2, 0.2f, 1.5f));
    node->setPosition(vector3df(-30, 4, 10));
    Selector selector = select(node, 0);

    // Every triangle of the placed grid at full resolution, corners from the world-space vertices.
    IDynamicMeshBuffer* world = node->getRenderBuffer();
    std::vector<triangle3df> all;
    for (u32 r = 0; r < 48; ++r)
        for (u32 c = 0; c < 48; ++c)
        {
            auto at = [&](u32 rr, u32 cc) { return world->getPosition(rr * 49 + cc); };
            // Each cell is split into two triangles, giving 48 × 48 × 2 = 4608. That must equal
            // the selector's count at level 0.
            all.emplace_back(at(r + 1, c), at(r, c), at(r + 1, c + 1));
            all.emplace_back(at(r + 1, c + 1), at(r, c), at(r, c + 1));
        }
    ASSERT_EQ(all.size(), size_t(selector->getTriangleCount()));

    const core::aabbox3df extent = node->getBoundingBox();
    std::mt19937 random(11);
    auto within = [&](f32 lo, f32 hi) { return std::uniform_real_distribution<f32>(lo, hi)(random); };
    auto anywhere = [&]
    {
        // The random points range up to 5 units beyond the terrain's box on each axis, so some
        // queries miss it entirely.
        return vector3df(within(extent.MinEdge.X - 5, extent.MaxEdge.X + 5),
                         within(extent.MinEdge.Y - 5, extent.MaxEdge.Y + 5),
                         within(extent.MinEdge.Z - 5, extent.MaxEdge.Z + 5));
    };
    std::vector<triangle3df> out(all.size());
    for (int i = 0; i < 1000; ++i)
    {
        const vector3df centre = anywhere(), half(within(0.1f, 6), within(0.1f, 3), within(0.1f, 6));
        const core::aabbox3df box(centre - half, centre + half);
        const core::line3df segment(anywhere(), anywhere());
        s32 boxCount = 0, lineCount = 0;
        selector->getTriangles(out.data(), static_cast<s32>(out.size()), boxCount, box);
        std::set<Key> byBox;
        for (s32 k = 0; k < boxCount; ++k)
            byBox.insert(keyOf(out[static_cast<size_t>(k)]));
        selector->getTriangles(out.data(), static_cast<s32>(out.size()), lineCount, segment);
        std::set<Key> byLine;
        for (s32 k = 0; k < lineCount; ++k)
            byLine.insert(keyOf(out[static_cast<size_t>(k)]));

        for (const triangle3df& t : all)
        {
            core::aabbox3df bounds(t.pointA);
            bounds.addInternalPoint(t.pointB);
            bounds.addInternalPoint(t.pointC);
            // The cheap bounds overlap is checked before the exact separating-axis test.
            if (bounds.intersectsWithBox(box) && triangleMeetsBox(t, box))
            {
                ASSERT_EQ(byBox.count(keyOf(t)), 1u) << "box " << i;
            }
            if (segmentMeetsTriangle(segment, t))
            {
                ASSERT_EQ(byLine.count(keyOf(t)), 1u) << "segment " << i;
            }
        }
    }
}
} // namespace
} // namespace terrain_test
