// The sky box and the sky dome on the recording null driver: geometry, registration and what each
// camera kind makes them draw.
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "scene/nodes/CSkyBoxSceneNode.h"
#include "scene/nodes/CSkyDomeSceneNode.h"
#include "support/LogCapture.h"
#include "support/MemoryTexture.h"
#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;
using test_support::MemoryTexture;

// Each test gets a scene on the recording null driver; textures made through texture() are owned
// by the fixture.
class SkyNodesTest : public ::testing::Test
{
protected:
    MemoryTexture* texture(s32 w = 4, s32 h = 4)
    {
        // The fixture keeps the creation reference and drops it in TearDown.
        textures.emplace_back(new MemoryTexture(video::ECF_A8R8G8B8, w, h));
        return textures.back();
    }
    void frame()
    {
        // The record is cleared first so each frame's checks see only that frame's draws.
        scene.driver->clearRecord();
        smgr->getRootSceneNode()->OnAnimate(0);
        smgr->drawAll();
    }
    void TearDown() override
    {
        // The nodes are removed before the textures are dropped, so each node lets go of its
        // textures before the fixture does.
        smgr->getRootSceneNode()->removeAll();
        for (MemoryTexture* t : textures)
            t->drop();
    }

    test_support::NullDriverScene scene;
    ISceneManager* smgr = scene.smgr;
    std::vector<MemoryTexture*> textures;
};

TEST(SkyDome, GeometryFollowsTheResolutions)
{
    const struct
    {
        u32 hori, vert;
        u32 vertices, indices;
    } cases[] = {{16, 8, 153, 720}, {16, 1, 34, 48}, {1, 1, 4, 3}, {255, 255, 65536, 255 * (6 * 255 - 3)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hori << " x " << c.vert);
        CSkyDomeSceneNode dome(nullptr, c.hori, c.vert, 0.9, 2.0, -1);
        const auto& b = dome.getMeshBuffer();
        EXPECT_EQ(b.getVertexCount(), c.vertices);
        EXPECT_EQ(b.getIndexCount(), c.indices);
        u32 highest = 0;
        for (u32 i = 0; i < b.getIndexCount(); ++i)
            highest = std::max<u32>(highest, b.Indices[i]);
        // The highest index is the last vertex, so every case indexes up to its last vertex,
        // including the 255 x 255 case, which fills 65536 vertices.
        EXPECT_EQ(highest, c.vertices - 1);
    }
}

TEST(SkyDome, VerticalResolutionOneGivesZenithTrianglesOnly)
{
    CSkyDomeSceneNode dome(nullptr, 4, 1, 1.0, 1.0, -1);
    const auto& b = dome.getMeshBuffer();
    ASSERT_EQ(b.getIndexCount(), 12u);
    for (u32 k = 0; k < 4; ++k)
    {
        // Column k's zenith is vertex 2k; every triangle has two zenith corners.
        EXPECT_EQ(b.Indices[k * 3 + 2], 2 * k);
        EXPECT_EQ(b.Indices[k * 3], 2 * k + 3);
        EXPECT_EQ(b.Vertices[b.Indices[k * 3 + 1]].Pos.Y, 50.f);
    }
    EXPECT_FLOAT_EQ(b.Vertices[0].Pos.Y, 1050.f);
    EXPECT_NEAR(b.Vertices[1].Pos.Y, 50.f, 1e-3f);
}

TEST(SkyDome, SpherePercentageIsClampedByMagnitude)
{
    const struct
    {
        f64 given, same;
    } cases[] = {{-1.0, 1.0}, {3.0, 2.0}, {-7.5, 2.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.given);
        CSkyDomeSceneNode a(nullptr, 8, 4, 1.0, c.given, -1), b(nullptr, 8, 4, 1.0, c.same, -1);
        ASSERT_EQ(a.getMeshBuffer().getVertexCount(), b.getMeshBuffer().getVertexCount());
        for (u32 i = 0; i < a.getMeshBuffer().getVertexCount(); ++i)
            EXPECT_EQ(a.getMeshBuffer().Vertices[i].Pos, b.getMeshBuffer().Vertices[i].Pos) << i;
    }
    CSkyDomeSceneNode whole(nullptr, 8, 4, 0.5, 2.0, -1);
    // With sphere percentage 2, vertex 4, the last of column 0, reaches Y -950. Its V equals the
    // texture percentage 0.5.
    EXPECT_NEAR(whole.getMeshBuffer().Vertices[4].Pos.Y, -950.f, 1e-2f);
    EXPECT_FLOAT_EQ(whole.getMeshBuffer().Vertices[4].TCoords.Y, 0.5f);
}

TEST(SkyDome, ResolutionsOutOfRangeAreRefusedWithALogLine)
{
    // A zero count, a count above 255, or either count past that range is refused.
    const u32 cases[][2] = {{0, 8}, {8, 0}, {256, 255}, {65535, 65535}, {0xFFFFFFFFu, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c[0] << " x " << c[1]);
        test_support::LogCapture log;
        CSkyDomeSceneNode dome(nullptr, c[0], c[1], 1.0, 1.0, -1);
        EXPECT_EQ(dome.getMeshBuffer().getVertexCount(), 0u);
        EXPECT_EQ(dome.getMeshBuffer().getIndexCount(), 0u);
        // Each refusal leaves both arrays empty and writes exactly one log line.
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(SkyNodesTest, DomeDrawsAroundAPerspectiveCameraOnly)
{
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(5, 6, 7), vector3df(0, 0, 100));
    ISceneNode* dome = smgr->addSkyDomeSceneNode(texture(), 8, 4, 1.0, 1.0);
    dome->setPosition(vector3df(100, 0, 0));
    frame();
    ASSERT_EQ(scene.driver->bufferDraws.size(), 1u);

    // An orthogonal projection stops the dome from drawing at all.
    camera->setProjectionMatrix(core::matrix4(), true);
    frame();
    EXPECT_TRUE(scene.driver->bufferDraws.empty());
}

TEST_F(SkyNodesTest, BoxDrawsTexturedFacesAsFansCentredOnTheCamera)
{
    smgr->addCameraSceneNode(nullptr, vector3df(5, 6, 7), vector3df(0, 0, 100));
    // In constructor order (top, bottom, left, right, front, back), this box has top, left and
    // front. Faces without a texture are not drawn.
    ISceneNode* box = smgr->addSkyBoxSceneNode(texture(), nullptr, texture(), nullptr, texture(), nullptr);
    box->setPosition(vector3df(-40, 3, 9));
    box->setScale(vector3df(2, 2, 2));
    frame();
    const auto& draws = scene.driver->vertexDraws;
    ASSERT_EQ(draws.size(), 3u);
    // Front, left and top, in face order: their first corners.
    const vector3df firstCorners[] = {{-10, -10, -10}, {10, -10, -10}, {10, 10, -10}};
    for (size_t i = 0; i < draws.size(); ++i)
    {
        EXPECT_EQ(draws[i].primitiveType, EPT_TRIANGLE_FAN);
        EXPECT_EQ(draws[i].primitiveCount, 2u);
        EXPECT_EQ(draws[i].vertices[0].Pos, firstCorners[i]);
        // Each face is drawn at the camera's position (5,6,7), not the box's own (-40,3,9), though
        // the box's scale of 2 is kept.
        EXPECT_EQ(draws[i].world.getTranslation(), vector3df(5, 6, 7));
        EXPECT_EQ(draws[i].world.getScale(), vector3df(2, 2, 2));
    }

    ISceneNode* empty = smgr->addSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    box->setVisible(false);
    frame();
    EXPECT_TRUE(scene.driver->vertexDraws.empty());
    // An untextured box draws nothing yet still has its six materials.
    EXPECT_EQ(empty->getMaterialCount(), 6u);
}

TEST_F(SkyNodesTest, BoxFaceTexturesAreClampedAndMaterialsLeaveDepthAlone)
{
    MemoryTexture* t = texture();
    CSkyBoxSceneNode box(nullptr, nullptr, nullptr, nullptr, t, nullptr, 3);
    EXPECT_EQ(t->getWrapS(), 1);
    EXPECT_EQ(t->getWrapT(), 1);
    // Material 0 is the front face, the fifth constructor argument here.
    EXPECT_EQ(box.getMaterial(0).getTexture(0), t);
    for (u32 i = 0; i < 6; ++i)
    {
        const video::SMaterial& m = box.getMaterial(i);
        EXPECT_FALSE(m.getFlag(video::EMF_LIGHTING) || m.getFlag(video::EMF_ZBUFFER) ||
                     m.getFlag(video::EMF_ZWRITE_ENABLE));
        EXPECT_TRUE(m.getFlag(video::EMF_BACK_FACE_CULLING));
    }
}

TEST_F(SkyNodesTest, OrthogonalCameraDrawsTheFaceItLooksAtOncePerRegisteredFace)
{
    const struct
    {
        vector3df target;
        u32 face;
    } cases[] = {{{1, 0, 0}, 0}, {{-1, 0, 0}, 2}, {{0, 1, 0}, 4}, {{0, -1, 0}, 5},
                 {{0, 0, 1}, 1}, {{0, 0, -1}, 3}, {{1, 1, 1}, 0}, {{0, -1, 1}, 5}};
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, 0), vector3df(1, 0, 0));
    camera->setProjectionMatrix(core::matrix4(), true);
    MemoryTexture* faces[6];
    for (MemoryTexture*& f : faces)
        f = texture(8, 4);
    // Face order front, left, back, right, top, bottom; the constructor takes top, bottom, left,
    // right, front, back.
    smgr->addSkyBoxSceneNode(faces[4], faces[5], faces[1], faces[3], faces[0], faces[2]);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.face);
        camera->setTarget(c.target);
        frame();
        const auto& images = scene.driver->imageDraws;
        // Each registered face draws the looked-at face's whole texture as an image, so six images
        // appear, all of that one face.
        ASSERT_EQ(images.size(), 6u);
        for (const auto& image : images)
        {
            EXPECT_EQ(image.texture, faces[c.face]);
            EXPECT_EQ(image.dest, core::rect<s32>(-1, 0, 479, 320));
            EXPECT_EQ(image.source, core::rect<s32>(0, 0, 8, 4));
        }
    }
}

TEST_F(SkyNodesTest, BoxCloneCopiesTheFacesUnderTheGivenParent)
{
    MemoryTexture* t = texture();
    auto* box = static_cast<CSkyBoxSceneNode*>(
        smgr->addSkyBoxSceneNode(t, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 7));
    // The clone gets a null parent and a null manager.
    ISceneNode* copy = box->clone(nullptr, nullptr);
    EXPECT_EQ(copy->getID(), 7);
    EXPECT_EQ(copy->getType(), ESNT_SKY_BOX);
    EXPECT_EQ(copy->getMaterial(4).getTexture(0), t);
    // The test expects two children under the root: the box and its copy.
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 2u);
}

} // namespace
