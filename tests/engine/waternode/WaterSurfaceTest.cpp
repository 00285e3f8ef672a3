// The water surface node: the wave on a private copy, the untouched source mesh and the attributes
// that name it.
#include "ISceneManager.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "io/CAttributes.h"
#include "scene/nodes/CWaterSurfaceSceneNode.h"
#include "support/CachedMesh.h"
#include "support/NullDriverScene.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;

// Fixture shared by the water tests: cachedMesh builds a one-buffer mesh and caches it under a
// name, heightOf reads a vertex height from the mesh a node draws, and frame animates the scene at
// the virtual clock's time and then draws it.
class WaterSurfaceTest : public ::testing::Test
{
protected:
    //! A cached mesh of one buffer with the given vertex positions (one triangle per three).
    SMesh* cachedMesh(const char* name, const std::vector<vector3df>& positions)
    {
        // Each vertex's index is the vertex count before the push, so the buffer is drawn in the
        // order of the positions; the u16 cast limits a buffer to 65536 vertices.
        auto* buffer = new CMeshBuffer<video::S3DVertex>();
        for (const vector3df& p : positions)
        {
            video::S3DVertex v;
            v.Pos = p;
            buffer->Indices.push_back(static_cast<u16>(buffer->Vertices.size()));
            buffer->Vertices.push_back(v);
        }
        buffer->recalculateBoundingBox();
        auto* mesh = new SMesh();
        mesh->addMeshBuffer(buffer);
        // The creation reference is dropped here, so the mesh is left as the buffer's holder.
        buffer->drop();
        mesh->recalculateBoundingBox();
        // The cache name given here is what a node later writes as its "Mesh" attribute.
        return test_support::cacheMesh(smgr, name, mesh);
    }

    // Casts to IMeshSceneNode and reads buffer 0 of the mesh the node draws, which is the node's
    // copy, not the source.
    f32 heightOf(ISceneNode* node, u32 vertex)
    {
        return static_cast<IMeshSceneNode*>(node)->getMesh()->getMeshBuffer(0)->getPosition(vertex).Y;
    }

    // Heights are checked only after both steps, at the time clock.now() gives, so the tests use
    // clock.now() in their formulas.
    void frame()
    {
        smgr->getRootSceneNode()->OnAnimate(clock.now());
        smgr->drawAll();
    }

    test_support::VirtualClock clock;
    test_support::NullDriverScene scene;
    ISceneManager* smgr = scene.smgr;
    // The first three points lie in the plane y = 3; the fourth differs in X, Y and Z, so its
    // height shows the difference between two nodes' waves.
    const std::vector<vector3df> points{{0, 3, 0}, {10, 3, 0}, {0, 3, 20}, {7, -1, 5}};
};

TEST_F(WaterSurfaceTest, NullMeshGivesNoNodeAndAStillNode)
{
    // A null mesh gives no node through the scene manager, while a node built directly on a null
    // mesh can still register and report its type.
    EXPECT_EQ(smgr->addWaterSurfaceSceneNode(nullptr), nullptr);
    CWaterSurfaceSceneNode bare(2.f, 300.f, 10.f, nullptr, nullptr, smgr, -1);
    bare.OnRegisterSceneNode();
    EXPECT_EQ(bare.getMesh(), nullptr);
    EXPECT_EQ(bare.getType(), ESNT_WATER_SURFACE);
}

TEST_F(WaterSurfaceTest, HeightsFollowTheWaveAndTheSourceStaysUntouched)
{
    smgr->addCameraSceneNode(nullptr, vector3df(0, 50, -50), vector3df(0, 0, 0));
    SMesh* source = cachedMesh("sea.mesh", points);
    const f32 height = 2.f, speed = 300.f, length = 10.f;
    ISceneNode* a = smgr->addWaterSurfaceSceneNode(source, height, speed, length);
    // A second node on the same source with another wave; its heights must not leak into the first
    // node's copy.
    ISceneNode* b = smgr->addWaterSurfaceSceneNode(source, 0.5f, 100.f, 4.f);
    // The node draws its own mesh, which lets the loop check that the source positions never move.
    ASSERT_NE(static_cast<IMeshSceneNode*>(a)->getMesh(), source);

    // Time 0 comes first: the origin vertex then sits at y0 + height × (sin 0 + cos 0).
    for (u32 ms : {0u, 450u, 1000u})
    {
        SCOPED_TRACE(ms);
        // The time comes from clock.now(), not from the step. At a clock time of 450 ms, t = 450 /
        // 300 = 1.5, and the origin vertex sits at 3 + 2·sin 1.5 + 2·cos 1.5 ≈ 5.14.
        clock.advance(ms);
        frame();
        const f32 t = static_cast<f32>(clock.now()) / speed;
        for (u32 i = 0; i < points.size(); ++i)
        {
            const vector3df& p = points[i];
            EXPECT_FLOAT_EQ(heightOf(a, i),
                            p.Y + height * std::sin(t + p.X / length) + height * std::cos(t + p.Z / length));
            EXPECT_EQ(source->getMeshBuffer(0)->getPosition(i), p);
        }
        // Vertex 3 lies off the y = 3 plane; its height differs because node b has another height,
        // speed and length.
        EXPECT_NE(heightOf(a, 3), heightOf(b, 3));
    }
}

TEST_F(WaterSurfaceTest, ZeroSpeedOrLengthKeepsTheSourceHeights)
{
    smgr->addCameraSceneNode(nullptr, vector3df(0, 50, -50), vector3df(0, 0, 0));
    SMesh* source = cachedMesh("flat.mesh", points);
    // Each pair is a speed and a length, with at least one of them zero. Both are divisors in the
    // wave formula, and in each case the node must keep the source heights.
    const f32 cases[][2] = {{0.f, 10.f}, {300.f, 0.f}, {0.f, 0.f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c[0] << ", " << c[1]);
        // Each case adds another node on the same source; nodes from earlier cases stay in the
        // scene.
        ISceneNode* node = smgr->addWaterSurfaceSceneNode(source, 2.f, c[0], c[1]);
        // Moves the clock 250 ms for each case, so a height that follows the wave would differ
        // from the source height.
        clock.advance(250);
        frame();
        for (u32 i = 0; i < points.size(); ++i)
            EXPECT_EQ(heightOf(node, i), points[i].Y);
    }
}

TEST_F(WaterSurfaceTest, AttributesKeepTheWaveAndNameTheSourceMesh)
{
    SMesh* source = cachedMesh("lake.mesh", points);
    SMesh* other = cachedMesh("pond.mesh", points);
    ISceneNode* saved = smgr->addWaterSurfaceSceneNode(source, 1.5f, 250.f, 8.f);
    // Heap-allocated and dropped at the end of the test, like again.
    io::CAttributes* attributes = new io::CAttributes();
    saved->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsString("Mesh"), core::stringc("lake.mesh"));

    // A node built on another mesh takes over the saved one, as a copy, with the saved wave.
    ISceneNode* loaded = smgr->addWaterSurfaceSceneNode(other, 9.f, 9.f, 9.f);
    // Switches the node from the "pond.mesh" source to "lake.mesh" and from the wave of 9s to the
    // saved wave.
    loaded->deserializeAttributes(attributes);
    io::CAttributes* again = new io::CAttributes();
    loaded->serializeAttributes(again);
    EXPECT_EQ(again->getAttributeAsString("Mesh"), core::stringc("lake.mesh"));
    EXPECT_EQ(again->getAttributeAsFloat("WaveHeight"), 1.5f);
    EXPECT_EQ(again->getAttributeAsFloat("WaveSpeed"), 250.f);
    EXPECT_EQ(again->getAttributeAsFloat("WaveLength"), 8.f);
    // The drawn mesh is neither cached mesh but a copy with the same four vertices.
    IMesh* drawn = static_cast<IMeshSceneNode*>(loaded)->getMesh();
    EXPECT_NE(drawn, source);
    EXPECT_NE(drawn, other);
    EXPECT_EQ(drawn->getMeshBuffer(0)->getVertexCount(), points.size());
    attributes->drop();
    again->drop();
}

} // namespace
