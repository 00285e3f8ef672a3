// What the fishing line draws: the whole strip, the taut segment, the segment from the screen's edge
// to the lure with a fish hooked under water, and its texture, which other users share.
#include "LineRun.h"

#include "ApplicationShell.h"
#include "Device.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "SViewFrustum.h"

namespace fish_test
{
namespace
{

using Draw = test_support::RecordingNullDriver::VertexDraw;
using F = irr::scene::SViewFrustum;

class LineDrawTest : public LineTest
{
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        // lastOrientation is shared by every test, and TearDown restores the value saved here.
        savedOrientation = lastOrientation;
        Device::s_instance = new Device();
        run("init 0 300 0 10");
        run("bottom 400 -200 300");
        frames(1, 33);
        cam = camera({-300, 100, -300}, {400, -200, 300});
    }
    void TearDown() override
    {
        delete Device::s_instance;
        // Reset to null after deletion, so nothing later sees a deleted instance.
        Device::s_instance = nullptr;
        lastOrientation = savedOrientation;
        LineTest::TearDown();
    }

    //! The one draw of a render2 call.
    Draw draw()
    {
        // Cleared first so only this render2 call's draws are counted; on a failed count an empty
        // Draw is returned rather than reading an empty vector.
        scene.driver->clearRecord();
        line->render2();
        EXPECT_EQ(scene.driver->vertexDraws.size(), 1u);
        return scene.driver->vertexDraws.empty() ? Draw() : scene.driver->vertexDraws.back();
    }

    //! Hangs a fish on the line and puts the view under water.
    void hookUnderWater(float pullSpeed)
    {
        run("hooked 1");
        hookedFish->m_pullSpeed = pullSpeed;
        // m_underWater is static, so it stays set until a later test changes it.
        GSGame::m_underWater = true;
    }

    irr::scene::ICameraSceneNode* cam = nullptr;
    int savedOrientation = 0;
};

// The full strip has 50 vertices; while reeling only the 2-vertex taut segment from tip to lure is
// drawn. Colour and thickness follow whether the view is under water. A strip of n vertices makes
// n - 1 primitives, so 50 gives 49.
TEST_F(LineDrawTest, DrawsTheStripOrTheTautSegmentInTheColourOfTheSide)
{
    const struct
    {
        bool underWater;
        bool reeling;
        size_t vertices;
        irr::u32 colour;
        float thickness;
    } cases[] = {{false, false, 50, 0x90FFFFFF, 1.f},
                 {true, false, 50, 0x50FFFFFF, 2.f},
                 {false, true, 2, 0x90FFFFFF, 1.f},
                 {true, true, 2, 0x50FFFFFF, 2.f}};
    for (const auto& c : cases)
    {
        GSGame::m_underWater = c.underWater;
        line->m_reeling = c.reeling;
        const Draw d = draw();
        ASSERT_EQ(d.vertices.size(), c.vertices);
        EXPECT_EQ(d.primitiveType, irr::scene::EPT_LINE_STRIP);
        EXPECT_EQ(d.primitiveCount, c.vertices - 1);
        EXPECT_EQ(d.vertices.front().Pos, line->m_points[FishingLine::kTip]);
        EXPECT_EQ(d.vertices.back().Pos, line->m_points[FishingLine::kLure]);
        for (const irr::video::S3DVertex& v : d.vertices)
            EXPECT_EQ(v.Color.toARGB(), c.colour);
        EXPECT_EQ(line->getMaterial(0).Thickness, c.thickness);
        EXPECT_EQ(d.world, line->getAbsoluteTransformation());
    }

    // Called directly rather than through draw(), which expects exactly one draw.
    line->setVisible(false);
    scene.driver->clearRecord();
    line->render2();
    EXPECT_TRUE(scene.driver->vertexDraws.empty());
}

// Orientations 3 and 4 put the start on the right and left planes, 1 and 0 on the top plane.
TEST_F(LineDrawTest, AHookedFishUnderWaterIsReachedFromTheMiddleOfTheScreenEdgeOfTheOrientation)
{
    const F& frustum = *cam->getViewFrustum();
    const struct
    {
        int orientation;
        int side; //!< the plane the edge lies on
    } cases[] = {{3, F::VF_RIGHT_PLANE}, {4, F::VF_LEFT_PLANE}, {1, F::VF_TOP_PLANE}, {0, F::VF_TOP_PLANE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        lastOrientation = c.orientation;
        for (float pull : {0.f, 0.2f, -0.2f})
        {
            hookUnderWater(pull);
            Draw d;
            for (int frame = 0; frame < 600; ++frame)
                d = draw();
            ASSERT_EQ(d.vertices.size(), 2u);
            EXPECT_EQ(d.vertices[1].Pos, line->m_points[FishingLine::kLure]);
            EXPECT_EQ(d.vertices[0].Color.toARGB(), 0x50FFFFFFu);
            const irr::core::vector3df start = d.vertices[0].Pos;
            // Lying on both the near plane and a side plane puts the start on the screen's edge.
            EXPECT_NEAR(frustum.Planes[F::VF_NEAR_PLANE].getDistanceTo(start), 0.f, 1e-3f);
            EXPECT_NEAR(frustum.Planes[c.side].getDistanceTo(start), 0.f, 1e-3f);

            // The edge's ends, from the two corners, and how far along it the start lies.
            irr::core::vector3df a, b;
            // A side edge runs from its top corner to its bottom corner; the top edge runs from
            // its left corner to its right corner.
            const int other = c.orientation == 3 || c.orientation == 4 ? F::VF_TOP_PLANE : F::VF_LEFT_PLANE;
            const int end = c.orientation == 3 || c.orientation == 4 ? F::VF_BOTTOM_PLANE : F::VF_RIGHT_PLANE;
            ASSERT_TRUE(frustum.Planes[F::VF_NEAR_PLANE].getIntersectionWithPlanes(frustum.Planes[c.side],
                                                                                   frustum.Planes[other], a));
            ASSERT_TRUE(frustum.Planes[F::VF_NEAR_PLANE].getIntersectionWithPlanes(frustum.Planes[c.side],
                                                                                   frustum.Planes[end], b));
            const irr::core::vector3df middle = (a + b) * 0.5f;
            const float eighth = a.getDistanceFrom(b) / 8.f;
            // A pull to the positive side shifts the start by an eighth of the edge against it.
            const float along = (start - middle).dotProduct((b - a).normalize()) * (c.orientation == 4 ? -1.f : 1.f);
            EXPECT_NEAR(along, pull > 0 ? -eighth : pull < 0 ? eighth : 0.f, eighth * 0.01f) << pull;
        }
    }
}

TEST_F(LineDrawTest, WithoutFrustumCornersTheHookedLineRunsFromTheTip)
{
    hookUnderWater(0.2f);
    cam->setProjectionMatrix(irr::core::matrix4(irr::core::matrix4::EM4CONST_NOTHING));
    // Re-registering rebuilds the frustum from this projection, which leaves no corners to start
    // from, so the segment starts at the tip.
    cam->OnRegisterSceneNode();
    const Draw d = draw();
    ASSERT_EQ(d.vertices.size(), 2u);
    EXPECT_EQ(d.vertices[0].Pos, line->m_points[FishingLine::kTip]);
    EXPECT_EQ(d.vertices[1].Pos, line->m_points[FishingLine::kLure]);
}

TEST_F(LineDrawTest, TheTextureStaysWithItsOtherUsersWhenTheLineGoes)
{
    irr::video::ITexture* white = scene.driver->findTexture("white.png");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(line->getMaterial(0).getTexture(0), white);
    const irr::s32 references = white->getReferenceCount();
    const irr::u32 textures = scene.driver->getTextureCount();

    // The line holds two references: its own and its material's.
    line->remove();
    line->drop();
    // A new line joins the scene, and the texture count and the cached white.png stay as they
    // were.
    line = new FishingLine();
    scene.smgr->getRootSceneNode()->addChild(line);
    EXPECT_EQ(white->getReferenceCount(), references - 2);
    EXPECT_EQ(scene.driver->getTextureCount(), textures);
    EXPECT_EQ(scene.driver->getTexture("white.png"), white);

    // Another user still draws with it.
    scene.driver->clearRecord();
    // After the old line is gone, the texture can still be drawn by another user.
    scene.driver->draw2DImage(white, irr::core::position2d<irr::s32>(0, 0), irr::core::rect<irr::s32>(0, 0, 2, 2));
    ASSERT_EQ(scene.driver->imageDraws.size(), 1u);
    EXPECT_EQ(scene.driver->imageDraws[0].texture, white);
}

} // namespace
} // namespace fish_test
