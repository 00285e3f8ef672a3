// Cube and sphere nodes: geometry, drawing, attributes, copies and the factory rows.
#include "IAttributes.h"
#include "ICameraSceneNode.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNodeFactory.h"
#include "io/CAttributes.h"
#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;

// Fixture that gives each test its own null-driver scene and an empty attribute container; the
// container is created in the constructor and dropped in the destructor, so it lives exactly as
// long as one test.
class BasicNodesTest : public ::testing::Test
{
protected:
    BasicNodesTest() : attributes(new io::CAttributes()) {}
    ~BasicNodesTest() override { attributes->drop(); }

    test_support::NullDriverScene scene;
    // Initialised from scene, which is declared first and so is fully constructed before this copy
    // of its scene manager is taken; reordering these two fields would read an unset pointer.
    ISceneManager* smgr = scene.smgr;
    io::CAttributes* attributes;
};

TEST_F(BasicNodesTest, CubeOfSizeTen)
{
    IMeshSceneNode* cube = smgr->addCubeSceneNode(10.0f);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->getType(), ESNT_CUBE);
    // An edge of 10 gives a box centred on the origin with half-size 5 on every axis.
    EXPECT_EQ(cube->getBoundingBox().MinEdge, vector3df(-5, -5, -5));
    EXPECT_EQ(cube->getBoundingBox().MaxEdge, vector3df(5, 5, 5));

    const IMeshBuffer* buffer = cube->getMesh()->getMeshBuffer(0);
    // 12 vertices and 36 indices, that is 12 triangles or two per face of the six faces; the loop
    // below depends on these counts, hence ASSERT rather than EXPECT.
    ASSERT_EQ(buffer->getVertexCount(), 12u);
    ASSERT_EQ(buffer->getIndexCount(), 36u);
    EXPECT_EQ(buffer->getPosition(0), vector3df(-5, -5, -5));
    EXPECT_EQ(buffer->getPosition(5), vector3df(5, 5, 5));
    // Every triangle spans a face of the cube: its three corners share one coordinate at ±5.
    const u16* indices = static_cast<const u16*>(buffer->getIndices());
    // Indices are read as 16-bit words; each triangle t uses entries 3t, 3t+1 and 3t+2.
    for (u32 t = 0; t < 12; ++t)
    {
        const vector3df& a = buffer->getPosition(indices[3 * t]);
        const vector3df& b = buffer->getPosition(indices[3 * t + 1]);
        const vector3df& c = buffer->getPosition(indices[3 * t + 2]);
        EXPECT_TRUE((a.X == b.X && b.X == c.X) || (a.Y == b.Y && b.Y == c.Y) || (a.Z == b.Z && b.Z == c.Z)) << t;
    }

    EXPECT_EQ(cube->getMaterialCount(), 1u);
    // The node has one material, and an out-of-range index such as 7 is expected to hand back the
    // same material object as index 0.
    EXPECT_EQ(&cube->getMaterial(7), &cube->getMaterial(0));
}

TEST_F(BasicNodesTest, CubeSizeFromAttributes)
{
    IMeshSceneNode* cube = smgr->addCubeSceneNode(10.0f);
    // Each case pairs a stored Size with the expected half-size: 4 gives 2, while zero and
    // negative sizes both give half 0.00005, so the size reads back as 0.0001.
    const struct
    {
        f32 size;
        f32 half;
    } cases[] = {{4.0f, 2.0f}, {0.0f, 0.00005f}, {-3.0f, 0.00005f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        // Cleared before each write so deserialization sees only this case's Size, and cleared
        // again before serializing so the read-back value is the one just written.
        attributes->clear();
        attributes->addFloat("Size", c.size);
        cube->deserializeAttributes(attributes);
        EXPECT_FLOAT_EQ(cube->getBoundingBox().MaxEdge.X, c.half);
        attributes->clear();
        cube->serializeAttributes(attributes);
        EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("Size"), 2 * c.half);
    }
}

TEST_F(BasicNodesTest, CubeCloneCopiesSizeAndMaterial)
{
    // Edge 3, no parent, ID 7, placed at (1, 2, 3); the clone must carry all of these plus the
    // name and material set below.
    IMeshSceneNode* cube = smgr->addCubeSceneNode(3.0f, nullptr, 7, vector3df(1, 2, 3));
    cube->setName("box");
    cube->setMaterialFlag(video::EMF_LIGHTING, false);
    cube->getMaterial(0).MaterialType = video::EMT_TRANSPARENT_ADD_COLOR;

    ISceneNode* copy = cube->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getType(), ESNT_CUBE);
    // The clone is detached and has a reference count of 1, so this test owns it and must drop it
    // at the end.
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_EQ(copy->getID(), 7);
    EXPECT_STREQ(copy->getName(), "box");
    EXPECT_EQ(copy->getPosition(), vector3df(1, 2, 3));
    // An edge of 3 gives a half-size of 1.5, which shows the size was copied and not reset.
    EXPECT_EQ(copy->getBoundingBox().MaxEdge, vector3df(1.5f, 1.5f, 1.5f));
    EXPECT_TRUE(copy->getMaterial(0) == cube->getMaterial(0));
    // Equal material values but a different address, so the clone has its own material and does
    // not share the original's.
    EXPECT_NE(&copy->getMaterial(0), &cube->getMaterial(0));
    copy->drop();
}

TEST_F(BasicNodesTest, SphereReadsItsCountsAndKeepsAnUnchangedMesh)
{
    IMeshSceneNode* sphere = smgr->addSphereSceneNode(5.0f, 16);
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->getType(), ESNT_SPHERE);
    EXPECT_EQ(sphere->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(sphere->getReferenceCount(), 1);
    // Spheres give no clone, unlike cubes.
    EXPECT_EQ(sphere->clone(), nullptr);

    // Files that store one count.
    attributes->addFloat("Radius", 5.0f);
    // Only the single PolyCount is stored; serializing afterwards reports it as both PolyCountX
    // and PolyCountY, 8 each.
    attributes->addInt("PolyCount", 8);
    sphere->deserializeAttributes(attributes);
    attributes->clear();
    sphere->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsInt("PolyCountX"), 8);
    EXPECT_EQ(attributes->getAttributeAsInt("PolyCountY"), 8);
    EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("Radius"), 5.0f);

    // The same values again keep the mesh; a new radius makes a new one. The first mesh is held
    // here, so that a new mesh cannot take its freed place and pass for it.
    IMesh* mesh = sphere->getMesh();
    mesh->grab();
    const auto firstVertex = [](IMesh* m) { return m->getMeshBuffer(0)->getPosition(0); };
    const vector3df top = firstVertex(mesh);
    // Deserializing the attributes just written, which hold the same radius and counts, must leave
    // the current mesh in place.
    sphere->deserializeAttributes(attributes);
    EXPECT_EQ(sphere->getMesh(), mesh);
    attributes->setAttribute("Radius", 2.0f);
    sphere->deserializeAttributes(attributes);
    EXPECT_NE(sphere->getMesh(), mesh);
    // Once replaced, the node has let go of the first mesh, so the grab taken above is the only
    // reference left.
    EXPECT_EQ(mesh->getReferenceCount(), 1);
    // The radius goes from 5 to 2, so the first vertex scales by 2 / 5 = 0.4, compared with a
    // small tolerance.
    EXPECT_TRUE(firstVertex(sphere->getMesh()).equals(top * 0.4f, 1e-5f));
    EXPECT_FLOAT_EQ(sphere->getBoundingBox().MaxEdge.Y, 2.0f);
    mesh->drop();
}

TEST_F(BasicNodesTest, CubeAndSphereDrawInTheAutomaticPass)
{
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -50), vector3df(0, 0, 0));
    IMeshSceneNode* cube = smgr->addCubeSceneNode(2.0f);
    IMeshSceneNode* sphere = smgr->addSphereSceneNode(1.0f, 8, nullptr, -1, vector3df(4, 0, 0));
    // Animates the tree from the root at time 0 before drawing, so both nodes are prepared when
    // drawAll registers and renders them.
    smgr->getRootSceneNode()->OnAnimate(0);
    smgr->drawAll();
    std::vector<const IMeshBuffer*> drawn = scene.driver->bufferDraws;
    std::vector<const IMeshBuffer*> expected = {cube->getMesh()->getMeshBuffer(0), sphere->getMesh()->getMeshBuffer(0)};
    // Both lists are sorted because the test checks which buffers were drawn, not in what order.
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);

    // The sphere draws only for the entry it registered.
    scene.driver->bufferDraws.clear();
    // A direct render call outside drawAll draws nothing for the sphere, which draws only in the
    // pass it registered for.
    sphere->render(nullptr);
    EXPECT_TRUE(scene.driver->bufferDraws.empty());
}

TEST_F(BasicNodesTest, FactoryRowsMakeTheNodes)
{
    ISceneNodeFactory* factory = smgr->getDefaultSceneNodeFactory();
    ASSERT_NE(factory, nullptr);
    ISceneNode* parent = smgr->addEmptySceneNode(nullptr, -1);
    const struct
    {
        const char* name;
        ESCENE_NODE_TYPE type;
    } rows[] = {{"cube", ESNT_CUBE}, {"sphere", ESNT_SPHERE}, {"billBoard", ESNT_BILLBOARD}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ISceneNode* node = factory->addSceneNode(row.name, parent);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getType(), row.type);
        EXPECT_EQ(node->getParent(), parent);
        // A count of 1 means the only reference is the parent's; the factory hands back no extra
        // one.
        EXPECT_EQ(node->getReferenceCount(), 1);
    }
}
} // namespace
