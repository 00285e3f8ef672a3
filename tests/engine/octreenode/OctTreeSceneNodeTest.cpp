// The octree scene node on a recording null driver: what it registers and draws, the buffers it
// leaves out, its debug boxes and its attributes.
#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneNodeFactory.h"
#include "io/CFileSystem.h"
#include "MemHint.h"
#include "io/CAttributes.h"
#include "scene/CSceneManager.h"
#include "scene/nodes/COctTreeSceneNode.h"
#include "support/CachedMesh.h"
#include "support/LogCapture.h"
#include "support/NullDriverScene.h"

#include "CDynamicMeshBuffer.h"
#include "OctTreeSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;
using octree_test::meshOf;
using octree_test::triangleBuffer;

// A null driver that records each 3D box only by its colour, so tests can count debug boxes per
// frame.
class BoxCountingDriver : public test_support::RecordingNullDriver
{
public:
    using RecordingNullDriver::RecordingNullDriver;
    void draw3DBox(const core::aabbox3df&, video::SColor color) override { boxColors.push_back(color); }
    std::vector<video::SColor> boxColors;
};

class OctTreeSceneNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fileSystem = io::createFileSystem();
        driver = new (MemHint(0)) BoxCountingDriver(fileSystem);
        smgr = new (MemHint(0)) CSceneManager(driver, fileSystem, nullptr);
        // The camera looks from z -30 at (5,5,5), the middle of the [0,10]^3 cube that
        // spreadTriangles fills.
        camera = smgr->addCameraSceneNode(nullptr, vector3df(5, 5, -30), vector3df(5, 5, 5));
    }
    void TearDown() override
    {
        // The scene manager is dropped first, before the driver and file system it was built on.
        smgr->drop();
        driver->drop();
        fileSystem->drop();
    }
    void frame()
    {
        // Records are cleared so each frame's counts stand alone; OnAnimate(0) updates transforms
        // before drawAll.
        driver->clearRecord();
        driver->boxColors.clear();
        smgr->getRootSceneNode()->OnAnimate(0);
        smgr->drawAll();
    }
    //! The triangles drawn as vertex lists and as mesh buffers, as sorted lists of corners.
    std::vector<std::string> drawnTriangles() const
    {
        std::vector<std::string> out;
        // Each triangle becomes one string of its three corners in index order. A triangle drawn
        // with its corners in another order therefore does not match.
        auto add = [&out](const video::S3DVertex* vertices, const u16* indices, u32 triangles)
        {
            for (u32 t = 0; t < triangles; ++t)
            {
                std::string s;
                for (u32 c = 0; c < 3; ++c)
                {
                    const vector3df& p = vertices[indices[t * 3 + c]].Pos;
                    s += std::to_string(p.X) + "," + std::to_string(p.Y) + "," + std::to_string(p.Z) + ";";
                }
                out.push_back(s);
            }
        };
        // Both vertex-list draws and whole-buffer draws are read, so two nodes compare equal
        // whichever way each one draws.
        for (const auto& d : driver->vertexDraws)
            add(d.vertices.data(), d.indices.data(), d.primitiveCount);
        for (const IMeshBuffer* b : driver->bufferDraws)
            add(static_cast<const video::S3DVertex*>(b->getVertices()), static_cast<const u16*>(b->getIndices()),
                b->getIndexCount() / 3);
        // Sorting removes draw order and the split into calls, leaving only the set of triangles.
        std::sort(out.begin(), out.end());
        return out;
    }
    io::IFileSystem* fileSystem = nullptr;
    BoxCountingDriver* driver = nullptr;
    ISceneManager* smgr = nullptr;
    ICameraSceneNode* camera = nullptr;
};

TEST_F(OctTreeSceneNodeTest, DrawsWhatAPlainMeshNodeDrawsWithOneCallPerMaterial)
{
    // The wireframe flag gives the second buffer a material of its own.
    auto* second = triangleBuffer(octree_test::spreadTriangles(20));
    second->Material.setFlag(video::EMF_WIREFRAME, true);
    SMesh* mesh = meshOf({triangleBuffer(octree_test::spreadTriangles(300)), second});

    IMeshSceneNode* plain = smgr->addMeshSceneNode(mesh);
    frame();
    const std::vector<std::string> expected = drawnTriangles();
    // 300 + 20 triangles from the two buffers.
    ASSERT_EQ(expected.size(), 320u);
    // The plain node is hidden rather than removed, so it stays in the scene but adds no draws.
    plain->setVisible(false);

    ISceneNode* node = smgr->addOctTreeSceneNode(mesh, nullptr, -1, 16);
    // Dropping the test's reference here shows the node keeps what it needs from the mesh.
    mesh->drop();
    EXPECT_EQ(node->getType(), ESNT_OCT_TREE);
    EXPECT_EQ(node->getMaterialCount(), 2u);
    frame();
    // Two vertex-list draws are expected, one per material, however many cells a minimal count of
    // 16 makes.
    EXPECT_EQ(driver->vertexDraws.size(), 2u);
    EXPECT_EQ(drawnTriangles(), expected);

    // Looking away, nothing is drawn.
    camera->setTarget(vector3df(5, 5, -100));
    frame();
    EXPECT_TRUE(driver->vertexDraws.empty());
}

TEST_F(OctTreeSceneNodeTest, MeshWithoutIndicesRegistersNothing)
{
    auto* buffer = triangleBuffer(octree_test::spreadTriangles(4));
    // The vertices stay, but with no indices there are no triangles.
    buffer->Indices.clear();
    SMesh* mesh = meshOf({buffer});
    test_support::LogCapture log;
    auto* node = static_cast<COctTreeSceneNode*>(smgr->addOctTreeSceneNode(mesh));
    mesh->drop();
    EXPECT_EQ(node->getMaterialCount(), 0u);
    // With nothing to place, the tree is one empty cell and no material is registered.
    EXPECT_EQ(node->getNodeCount(), 1u);
    EXPECT_TRUE(log.lines.size() == 1 && log.lines[0].text.find("(1 nodes, 0 polys)") != std::string::npos);
    node->setDebugDataVisible(EDS_BBOX | EDS_BBOX_BUFFERS);
    frame();
    EXPECT_TRUE(driver->vertexDraws.empty());
    // Even with both kinds of debug box on, an empty node draws no boxes.
    EXPECT_TRUE(driver->boxColors.empty());
}

TEST_F(OctTreeSceneNodeTest, BuffersOfAnotherKindOrBadIndicesAreLeftOutWithOneLogLine)
{
    // A dynamic buffer with 32-bit indices, a kind the node does not take.
    auto* wide = new CDynamicMeshBuffer(video::EVT_STANDARD, video::EIT_32BIT);
    video::S3DVertex v;
    for (u32 i = 0; i < 3; ++i)
    {
        wide->getVertexBuffer().push_back(v);
        wide->getIndexBuffer().push_back(i);
    }
    // A vertex type with two texture coordinates, another kind the node does not take.
    auto* twoCoords = new CMeshBuffer<video::S3DVertex2TCoords>();
    twoCoords->Vertices.push_back(video::S3DVertex2TCoords());
    twoCoords->Indices.push_back(0);
    auto* pastTheEnd = triangleBuffer(octree_test::spreadTriangles(1));
    // Index 3 points past the three vertices 0 to 2.
    pastTheEnd->Indices[2] = 3;
    SMesh* mesh = meshOf({triangleBuffer(octree_test::spreadTriangles(5)), wide, twoCoords, pastTheEnd});

    test_support::LogCapture log;
    auto* node = static_cast<COctTreeSceneNode*>(smgr->addOctTreeSceneNode(mesh));
    mesh->drop();
    // Only the five-triangle buffer is kept.
    EXPECT_EQ(node->getMaterialCount(), 1u);
    // Two log lines are expected, exactly one of them a warning, though three buffers are left
    // out.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(), [](const auto& l) { return l.level == ELL_WARNING; }),
              1);
    frame();
    ASSERT_EQ(driver->vertexDraws.size(), 1u);
    EXPECT_EQ(driver->vertexDraws[0].primitiveCount, 5u);
}

TEST_F(OctTreeSceneNodeTest, DebugBoxesAreDrawnOncePerFrameAcrossBothPasses)
{
    auto* glass = triangleBuffer(octree_test::spreadTriangles(8));
    // The additive transparent material puts this buffer in the transparent pass, so the node
    // draws in both passes.
    glass->Material.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    SMesh* mesh = meshOf({triangleBuffer(octree_test::spreadTriangles(40)), glass});
    auto* node = static_cast<COctTreeSceneNode*>(smgr->addOctTreeSceneNode(mesh, nullptr, -1, 32));
    mesh->drop();
    // 48 triangles over a minimal count of 32 make the tree split, so the per-cell boxes below
    // outnumber the single node box.
    ASSERT_GT(node->getNodeCount(), 1u);

    node->setDebugDataVisible(EDS_BBOX);
    frame();
    EXPECT_EQ(driver->vertexDraws.size(), 2u);
    // EDS_BBOX gives one box per frame, not one per pass.
    ASSERT_EQ(driver->boxColors.size(), 1u);
    EXPECT_EQ(driver->boxColors[0], video::SColor(0, 255, 0, 0));

    node->setDebugDataVisible(EDS_BBOX_BUFFERS);
    frame();
    // EDS_BBOX_BUFFERS draws one box per cell.
    EXPECT_EQ(driver->boxColors.size(), node->getNodeCount());
}

TEST_F(OctTreeSceneNodeTest, AttributesNameTheMeshAndRebuildOnlyOnChange)
{
    SMesh* mesh =
        test_support::cacheMesh(smgr, "rocks.mesh", meshOf({triangleBuffer(octree_test::spreadTriangles(60))}));
    ISceneNode* node = smgr->addOctTreeSceneNode(mesh, nullptr, -1, 64);
    io::CAttributes* attributes = new io::CAttributes();
    node->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsString("Mesh"), core::stringc("rocks.mesh"));
    EXPECT_EQ(attributes->getAttributeAsInt("MinimalPolysPerNode"), 64);

    const struct
    {
        const char* mesh;
        s32 minimal;
        bool rebuilds;
    } cases[] = {{"rocks.mesh", 64, false}, {"", 64, false}, {"rocks.mesh", 32, true}, {"missing.mesh", 8, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mesh << " " << c.minimal);
        attributes->setAttribute("Mesh", c.mesh);
        attributes->setAttribute("MinimalPolysPerNode", c.minimal);
        test_support::LogCapture log;
        node->deserializeAttributes(attributes);
        const auto builds = std::count_if(log.lines.begin(), log.lines.end(),
                                          [](const auto& l) { return l.text.rfind("Needed ", 0) == 0; });
        EXPECT_EQ(builds, c.rebuilds ? 1 : 0);
    }

    // A node made by the factory gets its mesh from the attributes.
    ISceneNode* loaded = smgr->getDefaultSceneNodeFactory()->addSceneNode("octTree");
    ASSERT_NE(loaded, nullptr);
    attributes->setAttribute("Mesh", "rocks.mesh");
    // MinimalPolysPerNode is still 8 from the last case, and the name now finds the cached mesh.
    loaded->deserializeAttributes(attributes);
    EXPECT_EQ(loaded->getMaterialCount(), 1u);
    attributes->drop();
}

} // namespace
