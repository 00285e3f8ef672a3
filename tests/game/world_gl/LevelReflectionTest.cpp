// The mirrored scenery pass on the OpenGL ES driver: a marker above the water drawn by the pass
// matches, pixel for pixel, the marker drawn at its mirror place; with the render-target reflection
// the pass draws into the level's target and comes back to the view's own framebuffer (name 1).
#include "CVavorivo.h"
#include "Device.h"
#include "Levels/CLevel.h"

#include "ApplicationShell.h"

#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "host/DeviceFacts.h"
#include "host/FramebufferOES.h"

#include "game/levels/LevelSpot.h"
#include "support/LevelGLContext.h"
#include "support/PictureCompare.h"

namespace
{

class LevelReflectionTest : public test_support::LevelGLContext
{
protected:
    void SetUp() override
    {
        LevelGLContext::SetUp();
        features->features = {0, 1};
    }

    //! A 10-unit cube seen by a camera at z = -100 looking at the origin, unlit and drawn on both
    //! sides (mirroring turns the faces round, so that the outline is what counts), listed for the
    //! reflection.
    irr::scene::IMeshSceneNode* AddMarker(CLevel* level)
    {
        smgr->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, -100), irr::core::vector3df(0, 0, 0));
        irr::scene::IMeshSceneNode* marker = smgr->addCubeSceneNode(10.f);
        marker->setMaterialFlag(irr::video::EMF_LIGHTING, false);
        marker->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, false);
        level->m_nodesToReflect.push_back(marker);
        return marker;
    }

    //! One frame on black with the marker at height y: drawn by the reflection pass, or drawn
    //! directly where it stands.
    test_support::ViewPixels MarkerFrame(CLevel* level, irr::scene::IMeshSceneNode* marker, float y, bool reflection)
    {
        marker->setPosition(irr::core::vector3df(3, y, 0));
        marker->updateAbsolutePosition(true);
        marker->setVisible(true);
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(irr::video::ECBF_COLOR | irr::video::ECBF_DEPTH);
        if (reflection)
        {
            level->RenderReflection();
        }
        else
        {
            smgr->getActiveCamera()->OnRegisterSceneNode();
            smgr->getActiveCamera()->render(nullptr);
            marker->render(reinterpret_cast<void*>(1));
            driver->flush();
        }
        driver->endScene();
        return readView();
    }
};

TEST_F(LevelReflectionTest, ThePassDrawsIntoItsTargetAndReturnsToTheViewFramebuffer)
{
    const host::FramebufferOES* oes = host::FramebufferOES::shared();
    ASSERT_NE(oes, nullptr);
    CLevel* level = CLevel::GetInstance();
    level->Init("no-such-spot.irr");
    ASSERT_NE(level->m_reflectionTexture, nullptr);
    smgr->addCameraSceneNode(nullptr, irr::core::vector3df(0, 30, -100), irr::core::vector3df(0, -10, 0));
    irr::scene::IMeshSceneNode* marker = smgr->addCubeSceneNode(10.f);
    marker->setPosition(irr::core::vector3df(0, 5, 0));
    marker->updateAbsolutePosition(true);
    level->m_nodesToReflect.push_back(marker);

    driver->beginScene();
    level->RenderReflection();
    GLint name = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &name);
    EXPECT_EQ(name, 1);
    driver->endScene();
}

TEST_F(LevelReflectionTest, TheMarkerIsDrawnWhereItsMirrorImageLies)
{
    features->features = {0};
    CLevel* level = CLevel::GetInstance();
    irr::scene::IMeshSceneNode* marker = AddMarker(level);

    struct Frame
    {
        float y;
        bool reflection;
        const char* file;
    };
    const Frame frames[] = {{15.f, true, "reflected.png"}, {-15.f, false, "mirror.png"}};
    for (const Frame& f : frames)
    {
        const test_support::ViewPixels view = MarkerFrame(level, marker, f.y, f.reflection);
        ASSERT_TRUE(view.writePng(folder.path(f.file)));
        // The marker shows in both frames, and only below the horizon.
        int below = 0, above = 0;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                if (view.at(x, y).getRed() > 0)
                    ++(y > view.height / 2 ? below : above);
        EXPECT_GT(below, 0) << f.file;
        EXPECT_EQ(above, 0) << f.file;
    }
    EXPECT_EQ(test_support::differingPixels(folder.path("reflected.png"), folder.path("mirror.png")), 0);
}

// With the render-target reflection the mirrored marker goes through the level's target and comes
// back as the frame's backdrop, laid through the reflection grid: it lies where the marker drawn at
// its mirror place lies, only its outline differing (the target is sampled at another size).
TEST_F(LevelReflectionTest, ThroughTheTargetTheMirrorLiesWhereTheDirectPassPutsIt)
{
    // Landscape, as the game turns the view; the grid's texture coordinates follow that orientation.
    const int savedOrientation = lastOrientation;
    lastOrientation = host::kOrientationLandscapeRight;
    driver->setOrthoOrientation(irr::video::EOO_270);
    driver->setOrientation3D(irr::video::EOO_270);
    CLevel* level = CLevel::GetInstance();
    level->Init("no-such-spot.irr");
    lastOrientation = savedOrientation;
    ASSERT_NE(level->m_reflectionTexture, nullptr);
    ASSERT_NE(level->m_reflectionPatch, nullptr);
    irr::scene::IMeshSceneNode* marker = AddMarker(level);

    const test_support::ViewPixels direct = MarkerFrame(level, marker, -15.f, false);
    const test_support::ViewPixels target = MarkerFrame(level, marker, 15.f, true);
    ASSERT_TRUE(target.writePng(folder.path("through-target.png")));
    const test_support::ViewPixels::MarkerDifference d = direct.compareMarker(target);
    ASSERT_GT(d.marker, 200);
    EXPECT_LT(d.differing, d.marker / 10) << "of " << d.marker << " marker pixels";
}

} // namespace
