// The camera under water: where reeling starts, the ceiling and the bottom, the drag in the middle
// of the screen, the fight's view and escape, the tilt toward a side pull, and the fading scenery.
#include "CameraFixture.h"

#include "IMeshSceneNode.h"
#include "ITriangleSelector.h"
#include "SMesh.h"
#include "SMeshBuffer.h"

#include <cmath>

namespace
{

using world_test::CameraControlTest;
using world_test::ExpectNear;
using world_test::ScriptedFish;

class UnderwaterCameraTest : public CameraControlTest
{
protected:
    void SetUp() override
    {
        CameraControlTest::SetUp();
        input = CControlManager::GetInstance();
    }

    //! A flat bottom at the height, under the whole play area.
    void addBottom(float height)
    {
        CLevel* level = CLevel::GetInstance();
        irr::scene::IMeshSceneNode* block = scene.smgr->addCubeSceneNode(2000.f);
        block->setPosition(irr::core::vector3df(0, height - 1000.f, 0));
        block->updateAbsolutePosition(true);
        level->m_bottomSelectors.push_back(scene.smgr->createTriangleSelector(block->getMesh(), block));
        level->m_bottomBoxes.push_back(block->getTransformedBoundingBox());
    }

    //! Sets the left-right tilt the input layer reports.
    void tilt(float value)
    {
        input->OnAccelerate(irr::core::vector3df(0, -value, 0));
        if (input->GetAccelRotLeftRight() != value)
            input->OnAccelerate(irr::core::vector3df(0, value, 0));
    }

    CControlManager* input = nullptr;
};

TEST_F(UnderwaterCameraTest, ReelingStartsBehindTheLureAndNeverAboveMinusTwo)
{
    struct Case
    {
        float lureY;
        float cameraY; //!< the previous mode's camera
        float expected;
    };
    // No bottom: v = |trunc(camera y)| · 0.05, at most 10.
    const Case cases[] = {{0.f, -100.f, -2.f}, {0.f, -20.f, -5.f}, {0.f, -19.f, -5.05f}, {-50.f, -400.f, -46.f}};
    for (const Case& c : cases)
    {
        angler.lure.set(30, c.lureY, 40);
        control->m_position.set(0, c.cameraY, 0);
        control->m_dragging = true;
        control->m_swingAngle = 90.f;
        control->SetControl(CAM_REEL);
        EXPECT_FLOAT_EQ(control->m_position.Y, c.expected) << c.lureY << " " << c.cameraY;
        EXPECT_FLOAT_EQ(control->m_position.X, 30 - 50.f);
        ExpectNear(control->m_target, {30, c.lureY - 6.f, 40});
        EXPECT_FALSE(control->m_dragging);
        EXPECT_EQ(control->m_swingAngle, 0.f);
    }
    // Surface lures and worms look 6 lower.
    angler.lureKind = 0;
    control->SetControl(CAM_REEL);
    EXPECT_FLOAT_EQ(control->m_target.Y, -50.f - 12.f);
}

TEST_F(UnderwaterCameraTest, TheCeilingAtMinusSixtyEightLosesToTheBottom)
{
    struct Case
    {
        float bottom;
        float expected;
    };
    const Case cases[] = {{-1000.f, -68.f}, {-76.f, -68.f}, {-64.f, -56.f}};
    for (const Case& c : cases)
    {
        delete CLevel::s_instance;
        addBottom(c.bottom);
        angler.lure.set(0, -20, 0);
        control->SetControl(CAM_REEL);
        control->Update(33);
        EXPECT_NEAR(control->m_position.Y, c.expected, 1e-3) << c.bottom;
    }
}

TEST_F(UnderwaterCameraTest, ADragStartsOnlyInTheCentreSquareWithTheReelStill)
{
    struct Case
    {
        int x, y;
        bool cranking;
        bool drags;
    };
    const Case cases[] = {{191, 111, false, true},  {289, 209, false, true},  {190, 150, false, false},
                          {240, 110, false, false}, {290, 150, false, false}, {240, 210, false, false},
                          {240, 160, true, false}};
    int handle = 0;
    for (const Case& c : cases)
    {
        angler.lure.set(0, -100, 0);
        control->SetControl(CAM_REEL);
        angler.cranking = c.cranking;
        input->OnTouchDown(c.x, c.y, &handle);
        control->Update(33);
        EXPECT_EQ(control->m_dragging, c.drags) << c.x << "," << c.y;
        input->ReleaseAllTouchs();
        control->Update(33);
        EXPECT_FALSE(control->m_dragging);
    }
}

TEST_F(UnderwaterCameraTest, ADragHoldsTheTurnedViewUntilTheReelTurns)
{
    addBottom(-1000.f);
    angler.lure.set(0, -100, 0);
    angler.lineDistance = 1000;
    control->SetControl(CAM_REEL);
    run(330); // settle behind the lure
    int handle = 0;
    input->OnTouchDown(240, 160, &handle);
    control->Update(33);
    // A drag that leaves the square keeps turning the view.
    input->OnTouchMoved(400, 160, &handle);
    control->Update(33);
    control->Update(33);
    EXPECT_TRUE(control->m_dragging);
    EXPECT_FLOAT_EQ(control->m_dragYaw, 160 * 0.12f);
    input->ReleaseAllTouchs();
    control->Update(33);
    const irr::core::vector3df held = control->m_position - control->m_target;
    run(330);
    ExpectNear(control->m_position - control->m_target, held);

    // The reel turns: the offsets drop and the view blends back behind the lure at rate 16.
    angler.reelSpeed = 1.f;
    control->Update(33);
    EXPECT_EQ(control->m_dragYaw, 0.f);
    control->Update(33);
    const irr::core::vector3df desired(-50.f, control->m_depthBias, -31.f);
    const irr::core::vector3df stepped = control->m_position - control->m_target;
    EXPECT_LT(stepped.getDistanceFrom(desired), held.getDistanceFrom(desired));
}

TEST_F(UnderwaterCameraTest, AnEscapingFishLeavesTheCameraWhereItIs)
{
    addBottom(-1000.f);
    ScriptedFish fish;
    fish.model = dummy(nullptr, "fish", {0, -100, 200});
    fish.bite = dummy(fish.model, "d_bite", {0, 0, 10});
    angler.hooked = &fish;
    angler.rodTip.set(0, 10, 0);
    control->m_position.set(0, -90, 100);
    control->m_target.set(0, -100, 150);
    control->SetControl(CAM_FIGHT);
    angler.fightState = 4;
    control->Update(33);
    ExpectNear(control->m_position, {0, -90, 100});
    EXPECT_GT(control->m_target.Z, 150.f);
    // A fish without its bite point: the camera holds.
    angler.fightState = 0;
    fish.bite = nullptr;
    control->Update(33);
    ExpectNear(control->m_position, {0, -90, 100});
}

// Fighting a fish out in the water, the camera follows it from the boat's side: the fish's bite
// point stays near the middle of the view, a few fish lengths away, and the boat is behind the
// camera, so that its hull never fills the picture.
TEST_F(UnderwaterCameraTest, TheFightViewKeepsTheSwimmingFishInViewWithTheBoatBehind)
{
    addBottom(-1000.f);
    ScriptedFish fish;
    fish.length = 20.f;
    fish.model = dummy(nullptr, "fish", {0, -100, 600});
    fish.bite = dummy(fish.model, "d_bite", {0, 0, 10});
    angler.hooked = &fish;
    angler.rodTip.set(0, 10, 0);
    angler.fightState = 0;
    // The reeling view's last place: behind the lure, looking out.
    control->m_position.set(0, -70, 450);
    control->m_target.set(0, -90, 550);
    control->SetControl(CAM_FIGHT);
    const irr::core::vector3df boat = angler.boat->getAbsolutePosition();
    for (int frame = 0; frame < 180; ++frame)
    {
        // The fish swims across, 60 units a second, then turns off to the right.
        const float t = static_cast<float>(frame) * 2.f;
        fish.model->setPosition(frame < 90 ? irr::core::vector3df(t, -100, 600)
                                           : irr::core::vector3df(180, -100, 600 - (t - 180)));
        control->Update(33);
        if (frame < 30)
            continue; // the camera comes round from the reeling view
        SCOPED_TRACE(frame);
        const irr::core::vector3df eye = control->m_position;
        const irr::core::vector3df look = (control->m_target - eye).normalize();
        const irr::core::vector3df toFish = fish.bite->getAbsolutePosition() - eye;
        const float fishDistance = toFish.getLength();
        EXPECT_GT(look.dotProduct(irr::core::vector3df(toFish).normalize()), std::cos(15.f * irr::core::DEGTORAD))
            << "the fish near the middle of the view";
        EXPECT_GT(fishDistance, fish.length);
        EXPECT_LT(fishDistance, 8.f * fish.length);
        const irr::core::vector3df toBoat = boat - eye;
        EXPECT_LT(look.X * toBoat.X + look.Z * toBoat.Z, 0.f) << "the boat behind the camera";
    }
}

TEST_F(UnderwaterCameraTest, TiltingTowardASidePullIsRecognisedFromThreeTenths)
{
    ScriptedFish fish;
    angler.hooked = &fish;
    struct Case
    {
        float pull;
        float tilt;
        int state;
        bool looping;
        bool expected;
    };
    const Case cases[] = {{1.f, 0.3f, 0, true, true},   {1.f, 0.29f, 0, true, false}, {-1.f, -0.3f, 0, true, true},
                          {-1.f, 0.3f, 0, true, false}, {0.f, 0.5f, 0, true, false},  {1.f, 0.5f, 5, true, false},
                          {1.f, 0.5f, 0, false, false}};
    for (const Case& c : cases)
    {
        fish.sidePull = c.pull;
        fish.state = c.state;
        fish.looping = c.looping;
        tilt(c.tilt);
        EXPECT_EQ(control->IsRotLeftRight(), c.expected) << c.pull << " " << c.tilt << " " << c.state;
    }
    angler.hooked = nullptr;
    EXPECT_FALSE(control->IsRotLeftRight());
}

TEST_F(UnderwaterCameraTest, FadingSceneryTurnsTransparentNearTheCamera)
{
    irr::scene::SMeshBuffer* buffer = new irr::scene::SMeshBuffer();
    for (int i = 0; i < 3; ++i)
        buffer->Vertices.push_back(
            irr::video::S3DVertex(float(i), 0, 0, 0, 1, 0, irr::video::SColor(255, 9, 9, 9), 0, 0));
    for (irr::u16 i = 0; i < 3; ++i)
        buffer->Indices.push_back(i);
    buffer->recalculateBoundingBox();
    irr::scene::SMesh* mesh = new irr::scene::SMesh();
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    irr::scene::IMeshSceneNode* weed = scene.smgr->addMeshSceneNode(mesh);
    mesh->drop();
    weed->setAutomaticCulling(irr::scene::EAC_OFF);
    // At the height the camera keeps over a level without a bottom.
    weed->setPosition(irr::core::vector3df(0, 8, 0));
    weed->updateAbsolutePosition(true);
    CLevel::GetInstance()->m_fadingNodes.push_back(weed);
    const irr::core::vector3df centre = weed->getTransformedBoundingBox().getCenter();

    struct Case
    {
        float distance;
        irr::u32 alpha;
    };
    const Case cases[] = {{0.f, 0}, {175.f, 85}, {350.f, 255}, {349.f, 253}, {500.f, 255}};
    ScriptedFish fish;
    fish.model = dummy(nullptr, "fish", {0, 0, 0});
    fish.bite = fish.model;
    angler.hooked = &fish;
    angler.fightState = 4; // the camera holds where the test puts it
    control->SetControl(CAM_FIGHT);
    for (const Case& c : cases)
    {
        control->m_position = centre + irr::core::vector3df(c.distance, 0, 0);
        control->Update(33);
        for (irr::u32 i = 0; i < 3; ++i)
            EXPECT_EQ(buffer->Vertices[i].Color.getAlpha(), c.alpha) << c.distance;
    }
}

} // namespace
