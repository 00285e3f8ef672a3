// The octree: when cells split, where a triangle goes, and which cells a frustum keeps.
#include "scene/nodes/OctTree.h"

#include "OctTreeSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace irr;
using core::vector3df;
using octree_test::Triangle;
using Tree = OctTree<video::S3DVertex>;

core::array<Tree::SMeshChunk> chunksOf(const std::vector<Triangle>& triangles)
{
    // The buffer only supplies vertices and indices; they are copied into one chunk of material 0,
    // and then the buffer is dropped.
    scene::CMeshBuffer<video::S3DVertex>* buffer = octree_test::triangleBuffer(triangles);
    core::array<Tree::SMeshChunk> chunks;
    Tree::SMeshChunk chunk;
    chunk.Vertices = buffer->Vertices;
    chunk.Indices = buffer->Indices;
    chunk.MaterialId = 0;
    chunks.push_back(chunk);
    buffer->drop();
    return chunks;
}

std::vector<core::aabbox3df> cellBoxes(const Tree& tree)
{
    core::array<const core::aabbox3df*> boxes;
    // The query box of ±1e6 holds every cell, so every cell's box is returned.
    tree.getBoundingBoxes(core::aabbox3df(-1e6f, -1e6f, -1e6f, 1e6f, 1e6f, 1e6f), boxes);
    std::vector<core::aabbox3df> out;
    for (u32 i = 0; i < boxes.size(); ++i)
        out.push_back(*boxes[i]);
    return out;
}

//! A frustum whose only active plane is given; the other five keep everything.
scene::SViewFrustum oneSidedFrustum(const vector3df& normal, f32 d)
{
    scene::SViewFrustum f;
    for (core::plane3df& p : f.Planes)
    {
        p.Normal.set(0, 0, 0);
        // A zero normal with D = -1 gives every point the value -1, which is on the side the
        // frustum keeps.
        p.D = -1.f;
    }
    f.Planes[scene::SViewFrustum::VF_LEFT_PLANE].Normal = normal;
    f.Planes[scene::SViewFrustum::VF_LEFT_PLANE].D = d;
    return f;
}

TEST(OctTree, SplitsOnlyAboveTheMinimalIndexCount)
{
    const struct
    {
        int triangles;
        s32 minimal;
        bool splits;
    } cases[] = {{42, 128, false}, {43, 128, true}, {1, 2, false}, {9, 26, true}, {8, 24, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.triangles << " at " << c.minimal);
        Tree tree(chunksOf(octree_test::spreadTriangles(c.triangles)), c.minimal);
        EXPECT_EQ(tree.getNodeCount() > 1, c.splits);
        // Every plane keeps everything here.
        tree.calculatePolys(oneSidedFrustum(vector3df(0, 0, 0), -1.f));
        // Each triangle is collected exactly once, so the index count is three per triangle
        // whether or not the tree split.
        EXPECT_EQ(tree.getIndexData()[0].CurrentSize, static_cast<u32>(c.triangles * 3));
    }
}

TEST(OctTree, TriangleOnTheMiddlePlaneGoesToTheLowerChild)
{
    const std::vector<Triangle> triangles = {
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {{10, 10, 10}, {9, 10, 10}, {10, 10, 9}},
        // All three corners on x = 5: inside both child 0 and child 4.
        {{5, 1, 1}, {5, 2, 1}, {5, 1, 2}},
    };
    // Nine indices over a minimal count of 6 make the root split around the middle (5,5,5).
    Tree tree(chunksOf(triangles), 6);
    const std::vector<core::aabbox3df> boxes = cellBoxes(tree);
    ASSERT_EQ(boxes.size(), 3u);
    // Child boxes fit their triangles. The lower child spans the first triangle and the x = 5 one,
    // (0,0,0)-(5,2,2), which shows the middle-plane triangle went there.
    EXPECT_EQ(boxes[1], core::aabbox3df(0, 0, 0, 5, 2, 2));
    EXPECT_EQ(boxes[2], core::aabbox3df(9, 10, 9, 10, 10, 10));
}

TEST(OctTree, StraddlingTrianglesStayAndPointsDoNotSplit)
{
    std::vector<Triangle> straddling = octree_test::spreadTriangles(16);
    // This triangle spans 1 to 9 on each axis, across the middle, so it stays in the root. Its
    // indices are 48 to 50, after the 0 to 47 of the 16 spread triangles.
    straddling.push_back({{1, 1, 1}, {9, 9, 9}, {1, 9, 1}});
    Tree split(chunksOf(straddling), 3);
    split.calculatePolys(oneSidedFrustum(vector3df(0, 0, 0), -1.f));
    // Depth-first order: the root's own triangle comes first.
    EXPECT_EQ(split.getIndexData()[0].Indices[0], 48);

    // 150 indices over a minimal count of 3, yet a single point cannot be split.
    std::vector<Triangle> points(50, Triangle{{3, 3, 3}, {3, 3, 3}, {3, 3, 3}});
    Tree single(chunksOf(points), 3);
    EXPECT_EQ(single.getNodeCount(), 1u);
}

TEST(OctTree, CellTouchingAFrustumPlaneIsKept)
{
    // One cell spanning x in [1, 2]; the plane x = 1 with everything below x = 1 inside.
    const std::vector<Triangle> cell = {{{1, 0, 0}, {2, 0, 0}, {1, 1, 1}}};
    const struct
    {
        f32 d;
        bool kept;
    } cases[] = {{-1.f, true}, {-1.f + 5e-7f, true}, {-0.999f, false}, {-2.f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.d);
        // A minimal count of 128 keeps the single triangle in one cell.
        Tree tree(chunksOf(cell), 128);
        tree.calculatePolys(oneSidedFrustum(vector3df(1, 0, 0), c.d));
        EXPECT_EQ(tree.getIndexData()[0].CurrentSize, c.kept ? 3u : 0u);
    }
}

} // namespace
