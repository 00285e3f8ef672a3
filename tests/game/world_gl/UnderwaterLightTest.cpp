// The light effects under water drawn on the OpenGL ES driver under the dim ambient light every
// spot sets: the light rays and the bubbles come out in their own light colour, not darkened as lit
// surfaces would be.
#include "CVavorivo.h"
#include "Levels/CLevel.h"
#include "SpecialFX/ParticleManager.h"
#include "SpecialFX/Sunray.h"

#include "GlobalServices.h"
#include "IBillboardSceneNode.h"
#include "ICameraSceneNode.h"

#include "game/levels/WorldTestSupport.h"
#include "support/LevelGLContext.h"

#include <algorithm>

namespace
{

using irr::core::vector3df;

class UnderwaterLightTest : public test_support::LevelGLContext
{
protected:
    void SetUp() override
    {
        LevelGLContext::SetUp();
        // As a spot sets it when it loads, and fog too far off to tint anything.
        smgr->setAmbientLight(irr::video::SColorf(60.f / 255.f, 60.f / 255.f, 60.f / 255.f, 1.f));
        driver->setFog(irr::video::SColor(255, 0, 0, 0), true, 100000.f, 200000.f);
        m_play.underWater = true;
        IWorldPlayState::Register(&m_play);
    }

    void TearDown() override
    {
        delete ParticleManager::s_instance;
        IWorldPlayState::Register(nullptr);
        LevelGLContext::TearDown();
    }

    //! The brightest pixel of a frame on black, by its smallest channel (white counts, colour does
    //! not): the scene animated, then drawn, as the game makes a frame.
    irr::u32 BrightestWhite()
    {
        smgr->getRootSceneNode()->OnAnimate(0);
        const test_support::ViewPixels view = drawFrame();
        irr::u32 best = 0;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                best = std::max<irr::u32>(
                    best, std::min({view.channel(x, y, 0), view.channel(x, y, 1), view.channel(x, y, 2)}));
        return best;
    }

    world_test::ScriptedPlayState m_play;
};

TEST_F(UnderwaterLightTest, TheRaysAreShaftsOfLightNotDarkBands)
{
    // The sun far along +z: the nearest ray stands 800 units out from the boat's end (the origin),
    // its top at y 20; the camera looks at its upper part from 300 units.
    CLevel::GetInstance()->m_sunPosition = vector3df(0, 900, 3000);
    Sunray* rays = new Sunray();
    smgr->getRootSceneNode()->addChild(rays);
    rays->drop();
    smgr->addCameraSceneNode(nullptr, vector3df(0, -100, 500), vector3df(0, -100, 800));
    // The first animation builds the rays and fades them by their distance; they take a white
    // picture in place of the bundle's light-coloured one.
    smgr->getRootSceneNode()->OnAnimate(0);
    irr::video::ITexture* white = solidTexture("white", 16);
    ASSERT_NE(white, nullptr);
    for (int k = 0; k < Sunray::kRayCount; ++k)
        rays->GetRay(k)->setMaterialTexture(0, white);
    EXPECT_GE(BrightestWhite(), 200u) << "a ray's top is near white where it stands close to the camera";
}

TEST_F(UnderwaterLightTest, BubblesAreWhiteNotDarkSpecks)
{
    // Bubbles of one unit (their size is drawn at random: some come out of no size) a few units in
    // front of the camera.
    setRand(1);
    smgr->addCameraSceneNode(nullptr, vector3df(0, -50, -4), vector3df(0, -50, 0));
    ParticleManager* particles = ParticleManager::GetInstance();
    for (int i = 0; i < 20; ++i)
        particles->AddParticle(vector3df(0.3f * static_cast<float>(i % 5 - 2), -50.f, 0.f), true, PARTICLE_BUBBLE);
    // A white picture in place of the bundle's bubble.
    irr::video::ITexture* white = solidTexture("white", 16);
    ASSERT_NE(white, nullptr);
    for (irr::scene::IBillboardSceneNode* bubble : particles->m_billboards)
        bubble->setMaterialTexture(0, white);
    EXPECT_GE(BrightestWhite(), 200u);
}

} // namespace
