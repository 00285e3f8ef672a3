// A headless frame with a stencil buffer: a cube over a floor, lit from the side, darkens the floor
// where its shadow falls by the scene manager's shadow colour.
#include "EffectNodesTestSupport.h"

#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "IMeshSceneNode.h"
#include "MemHint.h"
#include "SAnimatedMesh.h"
#include "SLight.h"
#include "scene/nodes/CAnimatedMeshSceneNode.h"
#include "scene/nodes/CShadowVolumeSceneNode.h"
#include "support/GLSceneContext.h"
#include "support/StencilFramebuffer.h"

namespace effectnodes_test
{
using namespace irr;
using namespace irr::scene;

class ShadowPicture : public test_support::GLSceneContext
{
protected:
    ShadowPicture() { stencilBuffer = true; }
};

TEST_F(ShadowPicture, TheShadowedFloorIsDarkerByTheShadowColour)
{
    test_support::StencilFramebuffer target(display->framebufferOES(), Width, Height);
    ASSERT_TRUE(target.complete);

    // A white floor at y = 0 and a 2-unit cube standing 1 unit above it, both unlit.
    IMeshSceneNode* floor = smgr->addCubeSceneNode(1.f, nullptr, -1, core::vector3df(0.f, -0.5f, 0.f),
                                                   core::vector3df(0.f, 0.f, 0.f), core::vector3df(40.f, 1.f, 40.f));
    floor->setMaterialFlag(video::EMF_LIGHTING, false);
    SAnimatedMesh* mesh = animatedCube();
    CAnimatedMeshSceneNode* caster = new (MemHint(0)) CAnimatedMeshSceneNode(mesh, -1, core::vector3df(0.f, 2.f, 0.f));
    mesh->drop();
    smgr->getRootSceneNode()->addChild(caster);
    caster->drop();
    caster->setMaterialFlag(video::EMF_LIGHTING, false);
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, core::vector3df(0.f, 20.f, 0.f));
    camera->setUpVector(core::vector3df(0.f, 0.f, 1.f));
    camera->setTarget(core::vector3df(0.f, 0.f, 0.f));
    // The driver's shadow quad lies 0.9 in front of the eye: the near plane must be nearer.
    camera->setNearValue(0.5f);
    smgr->getRootSceneNode()->OnAnimate(0);

    const u32 alpha = smgr->getShadowColor().getAlpha();
    const s32 expected = 255 - static_cast<s32>(255 * alpha / 255);

    for (const bool zfail : {false, true})
    {
        SCOPED_TRACE(zfail ? "depth fail" : "depth pass");
        // The driver offers no stencil feature, so the shadow is made by hand. A light far off along
        // (+x, +y, a little +z), lighting no side of the cube edge-on; the volume reaches well below
        // the floor and stays inside the far plane.
        CShadowVolumeSceneNode* shadow =
            new (MemHint(0)) CShadowVolumeSceneNode(caster->getMesh()->getMesh(0), caster, smgr, -1, zfail, 0.5f);
        shadow->drop();
        video::SLight light;
        light.Position.set(50.f, 50.f, 10.f);
        light.Radius = 100.f;
        driver->addDynamicLight(light);
        shadow->updateShadowVolumes();
        ASSERT_EQ(shadow->getVolumeCount(), 1u);

        driver->beginScene();
        driver->setClearColor(video::SColor(255, 0, 0, 255));
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        smgr->drawAll();
        driver->endScene();
        const test_support::ViewPixels p = readView();

        // Floor points on either side of the cube (the camera's matrices are those of the frame):
        // the shadow falls towards -x.
        ISceneCollisionManager* collision = smgr->getSceneCollisionManager();
        const core::position2d<s32> shadowed =
            collision->getScreenCoordinatesFrom3DPosition(core::vector3df(-3.f, 0.f, 0.f), camera);
        const core::position2d<s32> lit =
            collision->getScreenCoordinatesFrom3DPosition(core::vector3df(3.5f, 0.f, 0.f), camera);

        const video::SColor dark = p.at(shadowed.X, shadowed.Y);
        const video::SColor bright = p.at(lit.X, lit.Y);
        EXPECT_EQ(bright, video::SColor(255, 255, 255, 255)) << test_support::describe(bright);
        EXPECT_NEAR(dark.getRed(), expected, 2) << test_support::describe(dark);
        EXPECT_NEAR(dark.getGreen(), expected, 2);
        EXPECT_NEAR(dark.getBlue(), expected, 2);
        caster->removeChild(shadow);
    }
}
} // namespace effectnodes_test
