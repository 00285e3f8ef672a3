// The light rays: built on the first animation between the boat's end and the sun, shown only
// below the water, and faded by their distance from the camera.
#include "LevelSpot.h"

#include "Levels/CLevel.h"
#include "SpecialFX/Sunray.h"
#include "data/WorldTables.h"

#include "IBillboardSceneNode.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"

#include "support/LogCapture.h"

#include <cmath>

namespace world_test
{
namespace
{

using irr::core::vector3df;

// Helpers shared by the tests: they put a Sunray under the scene root, place the boat's end, and
// run one animation pass over the whole tree.
class SunrayTest : public LevelTest
{
protected:
    Sunray* addRays()
    {
        Sunray* rays = new Sunray();
        // The root takes its own reference through addChild, so drop releases only the creator's
        // and the returned pointer stays usable while the node is in the scene.
        scene.smgr->getRootSceneNode()->addChild(rays);
        rays->drop();
        return rays;
    }

    void boatEndAt(const vector3df& position)
    {
        angler.boatEnd = scene.smgr->addEmptySceneNode();
        angler.boatEnd->setPosition(position);
        // Updated at once so the node's absolute position is already current when the rays' first
        // animation pass reads it.
        angler.boatEnd->updateAbsolutePosition();
    }

    // Animating the root at time 0 animates every node below it; the rays build themselves and
    // refresh their state during this pass.
    void animate() { scene.smgr->getRootSceneNode()->OnAnimate(0); }

    // Y is ignored, so this measures only how far along the ground a point stands from the origin.
    static float horizontalDistance(const vector3df& p) { return std::sqrt(p.X * p.X + p.Z * p.Z); }
};

TEST_F(SunrayTest, RaysStandInALineTowardTheSunWithTheirTopsAtTwenty)
{
    CLevel::GetInstance()->m_sunPosition = vector3df(3000, 900, 0);
    boatEndAt(vector3df(0, -7, 0));
    Sunray* rays = addRays();
    // Before any animation pass the rays do not exist yet.
    EXPECT_EQ(rays->GetRay(0), nullptr) << "built by the first animation";
    animate();
    // Ray k is expected at a horizontal distance of (9 − k) · 250 + 800 from the boat's end, so
    // ray 0 stands at 3050 and ray 9 at 800.
    for (int k = 0; k < Sunray::kRayCount; ++k)
    {
        irr::scene::IBillboardSceneNode* ray = rays->GetRay(k);
        ASSERT_NE(ray, nullptr);
        const irr::core::dimension2df size = ray->getSize();
        EXPECT_GE(size.Width, 400.f);
        EXPECT_LE(size.Width, 600.f);
        EXPECT_GE(size.Height, 400.f);
        EXPECT_LE(size.Height, 600.f);
        // A billboard's position is its centre, so centre Y plus half the height is its top edge;
        // a ray 500 high is expected centred at Y = -230.
        EXPECT_NEAR(ray->getPosition().Y + 0.5f * size.Height, 20.f, 1e-3) << "top edge, ray " << k;
        // The turn about the vertical axis keeps each ray's distance from the boat's end (here the
        // origin): the first is the farthest.
        EXPECT_NEAR(horizontalDistance(ray->getPosition()), float(9 - k) * 250.f + 800.f, 1e-2) << k;
        EXPECT_EQ(ray->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        EXPECT_TRUE(ray->getMaterial(0).getFlag(irr::video::EMF_FOG_ENABLE));
    }
}

TEST_F(SunrayTest, ASunStraightAboveOrNoBoatEndPutsEveryRayAtTheStart)
{
    struct Case
    {
        bool boatEnd;
        float distance;
    };
    // A boat end at (300, 0, 400) lies 500 from the origin horizontally (a 3-4-5 triangle), so
    // with the sun straight above every ray stands there; with no boat end every ray stands at the
    // origin, distance 0.
    for (const Case& c : {Case{true, 500.f}, Case{false, 0.f}})
    {
        CLevel::GetInstance()->m_sunPosition = vector3df(0, 1000, 0);
        // Reset on every pass because the previous pass's clear removes the earlier boat-end node.
        angler.boatEnd = nullptr;
        if (c.boatEnd)
            boatEndAt(vector3df(300, 0, 400));
        // Created before the rays so it collects whatever they log while being built and animated.
        test_support::LogCapture log;
        Sunray* rays = addRays();
        animate();
        for (int k = 0; k < Sunray::kRayCount; ++k)
            EXPECT_NEAR(horizontalDistance(rays->GetRay(k)->getPosition()), c.distance, 1e-2) << k;
        int boatEndLines = 0;
        for (const test_support::LogCapture::Line& line : log.lines)
            boatEndLines += line.text.find("boat end") != std::string::npos;
        EXPECT_EQ(boatEndLines, c.boatEnd ? 0 : 1) << "a missing boat end is logged once";
        // Empties the scene so the second case starts with no rays and no boat end left over.
        scene.smgr->clear();
    }
}

TEST_F(SunrayTest, RaysShowOnlyBelowTheWaterAndFadeWithTheCamerasDistance)
{
    CLevel::GetInstance()->m_sunPosition = vector3df(0, 500, 3000);
    boatEndAt(vector3df(0, 0, 0));
    Sunray* rays = addRays();
    irr::scene::ICameraSceneNode* camera = scene.smgr->addCameraSceneNode();
    scene.smgr->setActiveCamera(camera);

    // Going false, true, false checks that the rays both appear and hide again as the flag
    // changes.
    for (bool below : {false, true, false})
    {
        play.underWater = below;
        animate();
        EXPECT_EQ(rays->isVisible(), below);
        for (int k = 0; k < Sunray::kRayCount; ++k)
            EXPECT_EQ(rays->GetRay(k)->isVisible(), below) << k;
    }

    play.underWater = true;
    const float fogEnd = LevelDefinition[play.location].fogEnd;
    // The fade divides by fogEnd squared, so the location must define a positive fog end.
    ASSERT_GT(fogEnd, 0.f);
    // The camera sits on ray 0, then on ray 9; each ray's top alpha should be 255 · (1 − t) with t
    // = min(1, d² / fogEnd²), e.g. a ray half the fog's end away has t = 0.25 and alpha about 191.
    for (int near : {0, 9})
    {
        camera->setPosition(rays->GetRay(near)->getAbsolutePosition());
        camera->updateAbsolutePosition();
        animate();
        for (int k = 0; k < Sunray::kRayCount; ++k)
        {
            irr::video::SColor top, bottom;
            rays->GetRay(k)->getColor(top, bottom);
            const float t =
                std::min(1.f, (camera->getAbsolutePosition() - rays->GetRay(k)->getAbsolutePosition()).getLengthSQ() /
                                  (fogEnd * fogEnd));
            EXPECT_NEAR(float(top.getAlpha()), (1.f - t) * 255.f, 1.f) << k;
            // Only the top colour fades with distance; the bottom colour is fully transparent in
            // every case.
            EXPECT_EQ(bottom.getAlpha(), 0u);
        }
        irr::video::SColor top, bottom;
        rays->GetRay(near)->getColor(top, bottom);
        EXPECT_EQ(top.getAlpha(), 255u) << "a ray at the camera";
    }
    // At the fog's end and beyond, nothing is left.
    camera->setPosition(rays->GetRay(0)->getAbsolutePosition() + vector3df(fogEnd, 0, 0));
    // At exactly fogEnd the ratio is 1, so t = 1 and the alpha is 0.
    camera->updateAbsolutePosition();
    animate();
    irr::video::SColor top, bottom;
    rays->GetRay(0)->getColor(top, bottom);
    EXPECT_EQ(top.getAlpha(), 0u);
}

// No camera is added here, so there is no distance to fade by; under water the rays stay visible
// at full alpha.
TEST_F(SunrayTest, WithoutACameraTheRaysKeepTheirColours)
{
    play.underWater = true;
    Sunray* rays = addRays();
    animate();
    for (int k = 0; k < Sunray::kRayCount; ++k)
    {
        irr::video::SColor top, bottom;
        rays->GetRay(k)->getColor(top, bottom);
        EXPECT_EQ(top.getAlpha(), 255u);
        EXPECT_TRUE(rays->GetRay(k)->isVisible());
    }
}

} // namespace
} // namespace world_test
