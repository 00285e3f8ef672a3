// The fishing camera above water: mode selection, the aiming view trailing the angler's heading,
// the first swing, the cast view, the boat deck's blend and return, and missing dummies, with a
// scripted angler whose boat and model carry named dummy nodes.
#include "CameraFixture.h"
#include "Levels/CLevel.h"
#include "Progress/ProgressData.h"

#include "IMeshSceneNode.h"
#include "ITriangleSelector.h"

namespace
{

using world_test::CameraControlTest;
using world_test::ExpectNear;

TEST_F(CameraControlTest, StartsWhereTheActiveCameraStandsAndPlacesItEveryFrame)
{
    ExpectNear(control->m_position, {1, 2, 3});
    ExpectNear(control->m_target, {4, 5, 6});
    control->m_position.set(7, 8, 9);
    control->m_target.set(0, 0, 50);
    control->SetControl(CAM_CATCH);
    control->Update(33);
    ExpectNear(camera->getPosition(), {7, 8, 9});
    ExpectNear(camera->getTarget(), {0, 0, 50});
}

TEST_F(CameraControlTest, WithoutACameraNothingIsReadOrPlaced)
{
    delete CCameraControl::s_instance;
    scene.smgr->setActiveCamera(nullptr);
    control = CCameraControl::GetInstance();
    ExpectNear(control->m_position, {0, 0, 0});
    control->SetControl(CAM_DECK);
    run(500);
    EXPECT_FALSE(control->m_returning);
}

TEST_F(CameraControlTest, AimingTakesTheHeadingOnlyFromAZeroYaw)
{
    struct Case
    {
        float yaw;
        float expected;
    };
    const Case cases[] = {{0.f, 90.f}, {30.f, 30.f}, {-0.5f, -0.5f}};
    for (const Case& c : cases)
    {
        angler.heading = 90.f;
        control->m_aimYaw = c.yaw;
        control->SetControl(CAM_AIM);
        EXPECT_EQ(control->m_aimYaw, c.expected) << c.yaw;
        ExpectNear(control->m_basePosition, {10, 0, 20});
    }
    EXPECT_EQ(angler.boatMoves, 3);
}

TEST_F(CameraControlTest, TheAimingYawTrailsTheHeadingByAtMostFifteenDegrees)
{
    struct Case
    {
        float heading;
        float yaw;
    };
    const Case cases[] = {{15.f, 0.f}, {15.9f, 0.f}, {16.f, 1.f}, {-16.f, -1.f}, {-15.f, 0.f}, {100.f, 85.f}};
    for (const Case& c : cases)
    {
        control->m_aimYaw = 1000.f; // not zero: kept by the mode's entry
        control->SetControl(CAM_AIM);
        control->m_aimYaw = 0.f;
        angler.heading = c.heading;
        control->Update(33);
        EXPECT_FLOAT_EQ(control->m_aimYaw, c.yaw) << c.heading;
        // The view of this frame still uses the yaw before the change: yaw 0 puts the target at
        // the model plus the unturned offset.
        ExpectNear(control->m_target, irr::core::vector3df(10, 0, 20) + IWorldAngler::k_camRelTarget);
    }
    // A turned view: 90 degrees takes (x, z) to (-z, x); the camera stays behind and above the
    // angler, looking out past it.
    control->m_aimYaw = 90.f;
    angler.heading = 90.f;
    control->Update(33);
    ExpectNear(control->m_position, {10 + 20.f, 200, 20 - 200.f});
    ExpectNear(control->m_target, {10 + 24.f, 80, 20 + 500.f});
}

TEST_F(CameraControlTest, TheFirstSwingTakesFourSecondsAndStartsTheMissionClock)
{
    ProgressData* progress = ProgressData::GetInstance();
    progress->m_missionActive = 1;
    progress->m_atMissionSpot = 0;
    angler.firstAim = true;
    angler.heading = 0.f;
    control->m_aimYaw = 0.f;
    control->m_position.set(0, 0, 0);
    control->SetControl(CAM_AIM);
    const irr::core::vector3df goal = irr::core::vector3df(10, 0, 20) + IWorldAngler::k_camRelPos;
    control->m_modeTime = 2000 - 33;
    control->Update(33);
    ExpectNear(control->m_position, goal * 0.5f);
    control->m_modeTime = 3999 - 33;
    control->Update(33);
    EXPECT_TRUE(angler.firstAim);
    EXPECT_EQ(progress->m_atMissionSpot, 0);
    control->Update(1);
    EXPECT_FALSE(angler.firstAim);
    EXPECT_EQ(progress->m_atMissionSpot, 1);
    ExpectNear(control->m_position, goal);
}

TEST_F(CameraControlTest, EarlyCastFramesKeepTheCameraAndResetItsClocks)
{
    control->m_position.set(1, 2, 3);
    control->m_target.set(4, 5, 6);
    control->SetControl(CAM_THROW);
    angler.lure.set(0, 300, 0);
    angler.frame = 900;
    run(330);
    EXPECT_EQ(control->m_modeTime, 0);
    EXPECT_EQ(control->m_flightClock, 80);
    ExpectNear(control->m_position, {1, 2, 3});
    ExpectNear(control->m_target, {4, 5, 6});
    angler.frame = 901;
    control->Update(33);
    EXPECT_EQ(control->m_modeTime, 33);
    ExpectNear(control->m_target, {4, 150, 6});
}

TEST_F(CameraControlTest, AShortCastKeepsTheCameraTwentyAboveWaterAndScenery)
{
    CLevel* level = CLevel::GetInstance();
    // A block whose top is at height 100 under the camera's place, then one at 300 that is not
    // tested since the first hit wins.
    for (float top : {100.f, 300.f})
    {
        irr::scene::IMeshSceneNode* block = scene.smgr->addCubeSceneNode(20.f);
        block->setPosition(irr::core::vector3df(-50, top - 10.f, 0));
        block->updateAbsolutePosition(true);
        level->m_upWaterSelectors.push_back(scene.smgr->createTriangleSelector(block->getMesh(), block));
    }
    // Origin (0, 10, 0) aiming at (100, 0, 0): the camera goes to (-50, 40, 0).
    angler.origin.set(0, 10, 0);
    angler.aim.set(100, 0, 0);
    angler.lure.set(100, 0, 5);
    angler.frame = 1201;
    control->SetControl(CAM_THROW);
    EXPECT_EQ(control->m_longCast, 0);
    control->Update(33);
    ExpectNear(control->m_position, {-50, 120, 0});
    ExpectNear(control->m_target, {100, 50, 5});

    // Without scenery the water surface (height 0) is the floor.
    for (irr::u32 i = 0; i < level->m_upWaterSelectors.size(); ++i)
        level->m_upWaterSelectors[i]->drop();
    level->m_upWaterSelectors.clear();
    control->Update(33);
    ExpectNear(control->m_position, {-50, 40, 0});
    angler.origin.set(0, -30, 0);
    control->Update(33);
    ExpectNear(control->m_position, {-50, 20, 0});
}

TEST_F(CameraControlTest, ALongCastDescendsOnceTheLureIsLow)
{
    angler.origin.set(0, 0, 0);
    angler.aim.set(1201, 0, 0);
    control->SetControl(CAM_THROW);
    EXPECT_EQ(control->m_longCast, 1);
    angler.frame = 1500;
    angler.lure.set(500, 200, 0);
    control->m_position.set(0, 5, 0);
    control->Update(50);
    EXPECT_FLOAT_EQ(control->m_position.Y, 2.f);
    ExpectNear(control->m_target, {500, 200, 0});
    control->Update(33);
    EXPECT_FLOAT_EQ(control->m_position.Y, 0.1f);
    control->Update(33);
    EXPECT_FLOAT_EQ(control->m_position.Y, 0.1f);
}

TEST_F(CameraControlTest, ALongCastFollowsTheLureHigh)
{
    angler.aim.set(0, 0, 2000);
    control->m_position.set(0, 100, 0);
    control->SetControl(CAM_THROW);
    angler.frame = 1500;
    angler.lure.set(0, 400, 1000);
    angler.flight = 2000; // a zero span: the camera is at the lure's offset at once
    control->Update(100);
    // Heading 0: offset (-20, -10, -11), plus the climb of 100 ms.
    ExpectNear(control->m_position, {-20, 400 - 10 + 0.8f, 1000 - 11});
    ExpectNear(control->m_target, {0, 400, 1000});
}

TEST_F(CameraControlTest, TheDeckViewBlendsOverOneSecondAndBackToAimingOnce)
{
    control->m_position.set(0, 0, 0);
    control->m_target.set(0, 0, 0);
    control->SetControl(CAM_DECK);
    // Whichever pair was drawn, camera and target carry the same number.
    const int r = int(control->m_goalPosition.X / 100.f);
    ASSERT_TRUE(r >= 1 && r <= 4);
    ExpectNear(control->m_goalPosition, {float(100 * r), 50, 0});
    ExpectNear(control->m_goalTarget, {float(100 * r), 0, 10});
    control->Update(500);
    ExpectNear(control->m_position, control->m_goalPosition * 0.5f);
    control->Update(500);
    ExpectNear(control->m_position, control->m_goalPosition);
    control->Update(500);
    ExpectNear(control->m_position, control->m_goalPosition);

    control->m_returning = true;
    control->m_modeTime = 0;
    control->Update(500);
    ExpectNear(control->m_position, control->m_goalPosition * 0.5f);
    EXPECT_EQ(angler.returns, 0);
    control->Update(500);
    EXPECT_EQ(angler.returns, 1);
    EXPECT_EQ(control->m_mode, CAM_AIM);
    run(1000);
    EXPECT_EQ(angler.returns, 1);
}

// The deck view is reached when the flight's time is up, with the camera standing exactly on its
// goal: from this start, start + (goal - start) comes out at 600.0, a float step past a goal just
// under 600, and a wait for the two to agree would never end. Flying back it is not reached.
TEST_F(CameraControlTest, TheDeckFlightEndsExactlyOnItsGoalWhenItsTimeIsUp)
{
    const irr::core::vector3df goal(599.999939f, 50.f, -0.000001f);
    irr::scene::ISceneNode* cam = angler.boat->getSceneNodeFromName("D_cam3");
    cam->setPosition(goal);
    cam->updateAbsolutePosition(true);
    control->m_position.set(-1072.22998f, 10.f, 0.f);
    control->FlyToDeck(3);
    ASSERT_EQ(control->m_goalPosition.X, goal.X);
    EXPECT_EQ(control->m_mode, CAM_DECK);
    control->Update(CCameraControl::kDeckFlightMs - 1);
    EXPECT_FALSE(control->IsDeckReached());
    control->Update(1);
    EXPECT_TRUE(control->IsDeckReached());
    EXPECT_EQ(control->m_position.X, goal.X);
    EXPECT_EQ(control->m_position.Y, goal.Y);
    EXPECT_EQ(control->m_position.Z, goal.Z);
    run(5000);
    EXPECT_TRUE(control->IsDeckReached());

    control->m_returning = true;
    control->m_modeTime = 0;
    control->Update(CCameraControl::kDeckFlightMs - 1);
    EXPECT_FALSE(control->IsDeckReached()) << "flying back";
    control->Update(1);
    EXPECT_EQ(control->m_position.X, -1072.22998f) << "back exactly where it started";
    EXPECT_EQ(control->m_mode, CAM_AIM);
    EXPECT_FALSE(control->IsDeckReached());
}

TEST_F(CameraControlTest, MissingDummiesKeepTheLastPlace)
{
    angler.boat = dummy(nullptr, "bare boat", {0, 0, 0});
    control->m_position.set(1, 2, 3);
    control->m_target.set(4, 5, 6);
    control->SetControl(CAM_DECK);
    ExpectNear(control->m_goalPosition, {0, 0, 0});
    angler.model = dummy(nullptr, "bare angler", {0, 0, 0});
    control->SetControl(CAM_CATCH_END);
    control->Update(33);
    control->SetControl(CAM_SCENE);
    control->Update(33);
    ExpectNear(control->m_position, {1, 2, 3});
    ExpectNear(control->m_target, {4, 5, 6});

    // With them, the end of the catch rides the angler model's pair unless its own scene plays.
    dummy(angler.model, "D_cam1", {7, 7, 7});
    dummy(angler.model, "D_target1", {8, 8, 8});
    angler.catchScene = true;
    control->SetControl(CAM_CATCH_END);
    control->Update(33);
    ExpectNear(control->m_position, {1, 2, 3});
    angler.catchScene = false;
    control->Update(33);
    ExpectNear(control->m_position, {7, 7, 7});
    ExpectNear(control->m_target, {8, 8, 8});
}

} // namespace
