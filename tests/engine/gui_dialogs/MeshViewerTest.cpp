/*
 * Checks the mesh viewer element against a recording driver: which animation frame it asks its
 * mesh for at a given engine time, what it draws, and how it sets and restores the driver's
 * viewport. FramesMesh supplies frames whose first vertex X equals the frame number and records
 * the arguments of its last getMesh, so each test can tell which frame was requested. drawAt
 * clears the driver's record and advances the player's clock, which draws, so each check sees only
 * the calls of the latest draw.
 */
#include "DialogFixture.h"

#include "IGUIMeshViewer.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "SMeshBuffer.h"

namespace dialogs_test
{
namespace
{
//! Frames whose single buffer holds 7 indices and a first vertex at x = the frame's number; it
//! remembers the arguments of the last getMesh. A mesh of no frames answers with frame 0's mesh.
class FramesMesh : public scene::SAnimatedMesh
{
public:
    FramesMesh(u32 frames, bool announced = true) : m_announced(announced)
    {
        for (u32 f = 0; f < frames; ++f)
        {
            auto* buffer = new scene::SMeshBuffer();
            // Three vertices at (f, 0), (f, 1) and (f, 2), so vertices[0].Pos.X identifies the
            // frame.
            for (u32 v = 0; v < 3; ++v)
                buffer->Vertices.push_back(video::S3DVertex(static_cast<f32>(f), static_cast<f32>(v), 0.f, 0.f, 0.f,
                                                            1.f, video::SColor(255, 255, 255, 255), 0.f, 0.f));
            // Seven indices make two whole triangles plus one spare index.
            for (u16 i : {0, 1, 2, 2, 1, 0, 0})
                buffer->Indices.push_back(i);
            auto* mesh = new scene::SMesh();
            mesh->addMeshBuffer(buffer);
            buffer->drop();
            addMesh(mesh);
            mesh->drop();
        }
    }
    // When not announced, the mesh reports no frames even though it holds them.
    u32 getFrameCount() const override { return m_announced ? scene::SAnimatedMesh::getFrameCount() : 0; }
    scene::IMesh* getMesh(s32 frame, s32 detail, s32 start, s32 end) override
    {
        asked = {frame, detail, start, end};
        // With no frames stored, null is returned instead of indexing an empty list.
        return Meshes.empty() ? nullptr : scene::SAnimatedMesh::getMesh(frame, detail, start, end);
    }

    std::vector<s32> asked;

private:
    bool m_announced;
};

class MeshViewerTest : public DialogTest
{
protected:
    //! Lets the engine clock reach ms and draws; the driver's record starts afresh.
    void drawAt(u32 ms)
    {
        driver->clearRecord();
        // ms must not be below the current clock value, since the difference is the step to
        // advance.
        player.advance(ms - player.now());
    }
};

TEST_F(MeshViewerTest, DrawsTheFrameOfTheEngineClockAsATriangleList)
{
    IGUIMeshViewer* viewer = env->addMeshViewer({10, 10, 110, 90}, screen, 3, L"view");
    EXPECT_STREQ(viewer->getText(), L"view");
    auto* mesh = new FramesMesh(10);
    viewer->setMesh(mesh);
    mesh->drop();

    drawAt(1260);
    // Frame 3 is asked for, with detail 255 and no start or end frame.
    EXPECT_EQ(mesh->asked, (std::vector<s32>{3, 255, -1, -1}));
    ASSERT_EQ(driver->vertexDraws.size(), 1u);
    const auto& draw = driver->vertexDraws[0];
    EXPECT_EQ(draw.vertices[0].Pos.X, 3.f);
    EXPECT_EQ(draw.primitiveCount, 2u) << "7 indices make 2 triangles";
    EXPECT_EQ(draw.primitiveType, scene::EPT_TRIANGLES);
    EXPECT_TRUE(draw.world.isIdentity());

    // At 1279 ms frame 3 is still asked for; 1280 ms is the first time to ask for frame 4.
    drawAt(1279);
    EXPECT_EQ(mesh->asked[0], 3);
    drawAt(1280);
    EXPECT_EQ(mesh->asked[0], 4);
}

TEST_F(MeshViewerTest, AMeshWithoutFramesShowsFrameZero)
{
    IGUIMeshViewer* viewer = env->addMeshViewer({10, 10, 110, 90}, screen);
    auto* mesh = new FramesMesh(2, false);
    viewer->setMesh(mesh);
    mesh->drop();
    drawAt(1260);
    EXPECT_EQ(mesh->asked[0], 0);
    EXPECT_EQ(driver->vertexDraws.size(), 1u);
}

TEST_F(MeshViewerTest, TheViewPortIsTheClippedInnerRectangleAndIsRestored)
{
    // The viewer reaches 50 pixels beyond the right and bottom of its 300 × 300 parent.
    IGUIMeshViewer* viewer = env->addMeshViewer({250, 250, 350, 350}, parent);
    auto* mesh = new FramesMesh(1);
    viewer->setMesh(mesh);
    mesh->drop();
    const rect<s32> before = driver->getViewPort();
    drawAt(20);
    // The viewport is the viewer's rectangle inset by one pixel at the top and left and cut at the
    // parent's 300 edge. Afterwards the earlier viewport is set back.
    EXPECT_EQ(driver->viewPorts, (std::vector<rect<s32>>{{251, 251, 300, 300}, before}));
    EXPECT_EQ(driver->getViewPort(), before);
}

TEST_F(MeshViewerTest, WithoutAMeshOnlyTheFrameIsDrawn)
{
    IGUIMeshViewer* viewer = env->addMeshViewer({10, 10, 110, 90}, screen);
    drawAt(40);
    EXPECT_TRUE(driver->viewPorts.empty());
    EXPECT_TRUE(driver->vertexDraws.empty());
    size_t frameLines = 0;
    for (const auto& r : driver->rectangleDraws)
        frameLines += r.rect == rect<s32>(10, 10, 110, 11) || r.rect == rect<s32>(10, 89, 110, 90);
    EXPECT_EQ(frameLines, 2u);

    // A mesh that gives no mesh for its frame draws nothing either.
    auto* empty = new FramesMesh(0);
    viewer->setMesh(empty);
    empty->drop();
    drawAt(80);
    EXPECT_TRUE(driver->vertexDraws.empty());
    // The viewport is still set and restored, which gives two entries, though getMesh returns null
    // and no vertices are drawn.
    EXPECT_EQ(driver->viewPorts.size(), 2u);

    viewer->setMesh(nullptr);
    EXPECT_EQ(viewer->getMesh(), nullptr);
}

TEST_F(MeshViewerTest, KeepsItsMeshAndMaterial)
{
    IGUIMeshViewer* viewer = env->addMeshViewer({10, 10, 110, 90}, screen);
    auto* mesh = new FramesMesh(1);
    viewer->setMesh(mesh);
    // Setting the same mesh twice and then dropping the test's reference must still leave the
    // viewer holding it.
    viewer->setMesh(mesh);
    mesh->drop();
    EXPECT_EQ(viewer->getMesh(), mesh) << "setting the shown mesh again keeps it";

    video::SMaterial material;
    material.setFlag(video::EMF_WIREFRAME, true);
    viewer->setMaterial(material);
    EXPECT_TRUE(viewer->getMaterial().getFlag(video::EMF_WIREFRAME));

    // Input is not taken.
    EXPECT_FALSE(viewer->OnEvent(press(20, 20)));
    // The unhandled press goes on to the screen exactly once.
    EXPECT_EQ(screen->inputCount(), 1u);
}
} // namespace
} // namespace dialogs_test
