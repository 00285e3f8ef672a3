// The camera tests' fixture: a scripted angler (and hooked fish) whose boat and model carry named
// dummy nodes, the camera controller over the null-driver scene, and the input layer.
#pragma once

#include "Camera/CCameraControl.h"
#include "CVavorivo.h"
#include "Device.h"
#include "Levels/CLevel.h"
#include "Levels/IWorldPlayState.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"

#include "ICameraSceneNode.h"

#include "game/levels/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace world_test
{

//! A hooked fish whose answers the test sets.
class ScriptedFish : public IWorldFish
{
public:
    // Each getter returns the matching public field below unchanged, so a test scripts the fish by
    // assigning fields between controller updates.
    irr::scene::ISceneNode* GetModelNode() const override { return model; }
    irr::scene::ISceneNode* GetBiteNode() const override { return bite; }
    float GetLength() const override { return length; }
    float GetSidePull() const override { return sidePull; }
    int GetCurrentFightState() const override { return state; }
    bool IsClipLooping() const override { return looping; }

    irr::scene::ISceneNode* model = nullptr;
    irr::scene::ISceneNode* bite = nullptr;
    float length = 10.f;
    float sidePull = 0.f;
    int state = 0;
    bool looping = true;
};

//! An angler whose answers the test sets; going back to aiming selects the aiming view, as the
//! aiming state does on entry.
class ScriptedAngler : public IWorldAngler
{
public:
    // The only getter not backed by a field: it always answers nullptr.
    irr::scene::ISceneNode* GetBoatEnd() const override { return nullptr; }
    float GetHeading() const override { return heading; }
    bool IsFirstAim() const override { return firstAim; }
    void ClearFirstAim() override { firstAim = false; }
    irr::scene::ISceneNode* GetModelNode() const override { return model; }
    irr::scene::ISceneNode* GetBoatModel() const override { return boat; }
    bool IsInCatchScene() const override { return catchScene; }
    int GetCurrentAnimFrame() const override { return frame; }
    irr::core::vector3df GetCastOrigin() const override { return origin; }
    irr::core::vector3df GetAimPoint() const override { return aim; }
    irr::core::vector3df GetLure() const override { return lure; }
    int GetFlightDuration() const override { return flight; }
    irr::core::vector3df GetRodTip() const override { return rodTip; }
    int GetLineDistance() const override { return lineDistance; }
    IWorldFish* GetHookedFish() const override { return hooked; }
    int GetFightState() const override { return fightState; }
    float GetReelSpeed() const override { return reelSpeed; }
    bool IsCranking() const override { return cranking; }
    int GetLureKind() const override { return lureKind; }
    // Only counts calls; the aiming test expects one per entry into CAM_AIM, three entries giving
    // three.
    void UpdateBoatMovement() override { ++boatMoves; }
    // Counts the call and then selects CAM_AIM through the controller singleton, so it needs
    // `s_instance` set; the deck test checks that the return lands in CAM_AIM and that later
    // frames leave the count at 1.
    void ReturnToAiming() override
    {
        ++returns;
        CCameraControl::s_instance->SetControl(CAM_AIM);
    }

    float heading = 0.f;
    bool firstAim = false;
    irr::scene::ISceneNode* model = nullptr;
    irr::scene::ISceneNode* boat = nullptr;
    bool catchScene = false;
    int frame = 0;
    irr::core::vector3df origin{0, 0, 0};
    irr::core::vector3df aim{0, 0, 0};
    irr::core::vector3df lure{0, 0, 0};
    int flight = 0;
    irr::core::vector3df rodTip{0, 0, 0};
    // Starts at 1000 rather than zero, unlike the other numeric fields.
    int lineDistance = 1000;
    IWorldFish* hooked = nullptr;
    int fightState = 0;
    float reelSpeed = 0.f;
    bool cranking = false;
    int lureKind = 1;
    int boatMoves = 0;
    int returns = 0;
};

class CameraControlTest : public world_test::WorldTest
{
protected:
    void SetUp() override
    {
        // Order matters: the angler is registered and the camera made active before `GetInstance`
        // at the end, since the controller's starting position and target are checked against the
        // camera's (1, 2, 3) and (4, 5, 6).
        WorldTest::SetUp();
        Device::s_instance = new Device();
        camera = scene.smgr->addCameraSceneNode(nullptr, irr::core::vector3df(1, 2, 3), irr::core::vector3df(4, 5, 6));
        IWorldAngler::Register(&angler);
        // The model's place (10, 0, 20) is the base position and look-at point the aiming tests
        // expect.
        angler.model = dummy(nullptr, "angler", {10, 0, 20});
        angler.boat = dummy(nullptr, "boat", {0, 0, 0});
        // Pair i sits at x = 100 * i, so the deck test recovers the drawn pair's number as goal X
        // / 100, from 1 to 4.
        for (int i = 1; i <= 4; ++i)
        {
            dummy(angler.boat, "D_cam" + std::to_string(i), {float(100 * i), 50, 0});
            dummy(angler.boat, "D_target" + std::to_string(i), {float(100 * i), 0, 10});
        }
        control = CCameraControl::GetInstance();
    }

    void TearDown() override
    {
        // The controller and the other singletons are deleted before the scene is cleared, and the
        // angler is unregistered so no pointer to this fixture's angler outlives the test.
        delete CCameraControl::s_instance;
        delete CControlManager::s_instance;
        delete Device::s_instance;
        Device::s_instance = nullptr;
        delete CLevel::s_instance;
        delete ProgressData::s_instance;
        IWorldAngler::Register(nullptr);
        scene.smgr->clear();
        WorldTest::TearDown();
    }

    // With a null parent the node goes under the scene root; the absolute position is updated at
    // once so the controller reads the world place in the same frame, before any scene animation
    // pass.
    irr::scene::ISceneNode* dummy(irr::scene::ISceneNode* parent, const std::string& name, irr::core::vector3df at)
    {
        irr::scene::ISceneNode* node = scene.smgr->addEmptySceneNode(parent);
        node->setName(name.c_str());
        node->setPosition(at);
        node->updateAbsolutePosition(true);
        return node;
    }

    //! Runs the frames of 33 ms (the last one shorter) making up the time.
    void run(int ms)
    {
        // For example, 100 ms runs frames of 33, 33, 33 and 1; 330 ms runs ten frames of 33; zero
        // or less runs none.
        for (; ms > 0; ms -= 33)
            control->Update(irr::u32(ms < 33 ? ms : 33));
    }

    ScriptedAngler angler;
    irr::scene::ICameraSceneNode* camera = nullptr;
    CCameraControl* control = nullptr;
};

// Compares each axis within the tolerance; the tests that need bit-exact floats use EXPECT_EQ
// instead.
inline void ExpectNear(const irr::core::vector3df& a, const irr::core::vector3df& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.X, b.X, tolerance);
    EXPECT_NEAR(a.Y, b.Y, tolerance);
    EXPECT_NEAR(a.Z, b.Z, tolerance);
}

} // namespace world_test
