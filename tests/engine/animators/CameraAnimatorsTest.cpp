// The first-person and orbit camera animators, driven by scripted events and a fake cursor.
#include "AnimatorTestSupport.h"

#include "ICameraSceneNode.h"
#include "ICursorControl.h"
#include "IEventReceiver.h"
#include "ISceneNodeAnimatorCameraFPS.h"
#include "MemHint.h"
#include "SKeyMap.h"
#include "scene/animators/CSceneNodeAnimatorCameraFPS.h"
#include "scene/animators/CSceneNodeAnimatorCameraMaya.h"

#include <cmath>

namespace animator_test
{
namespace
{
//! A cursor whose relative position the test sets; remembers where the animator moved it.
class FakeCursor : public gui::ICursorControl
{
public:
    void setVisible(bool) override {}
    bool isVisible() const override { return true; }
    // Only the float relative position is stored. The integer setters are ignored and getPosition
    // always reports the origin.
    void setPosition(const core::position2d<f32>& pos) override { relative = pos; }
    void setPosition(f32 x, f32 y) override { relative = core::position2d<f32>(x, y); }
    void setPosition(const core::position2d<s32>&) override {}
    void setPosition(s32, s32) override {}
    core::position2d<s32> getPosition() override { return {0, 0}; }
    core::position2d<f32> getRelativePosition() override { return relative; }
    void setReferenceRect(core::rect<s32>*) override {}

    // Starts at the screen centre, where the camera animators see no turn.
    core::position2d<f32> relative{0.5f, 0.5f};
};

SEvent mouse(EMOUSE_INPUT_EVENT kind, s32 x = 0, s32 y = 0)
{
    // Zero-initialised, so any event fields not set below read as zero.
    SEvent e{};
    e.EventType = EET_MOUSE_INPUT_EVENT;
    e.MouseInput.Kind = kind;
    e.MouseInput.X = x;
    e.MouseInput.Y = y;
    return e;
}

SEvent key(s32 code, bool pressed)
{
    SEvent e{};
    e.EventType = EET_KEY_INPUT_EVENT;
    e.KeyInput.Key = code;
    e.KeyInput.PressedDown = pressed ? 1 : 0;
    return e;
}

class CameraAnimatorTest : public AnimatorTest
{
protected:
    // The fixture owns the cursor's one reference. Each test drops the animators it made itself.
    ~CameraAnimatorTest() override { cursor->drop(); }

    ICameraSceneNode* camera(const vector3df& target)
    {
        return smgr->addCameraSceneNode(nullptr, vector3df(0, 0, 0), target);
    }

    //! Moves the fake cursor and reports the motion.
    void moveCursor(ISceneNodeAnimator* animator, f32 x, f32 y)
    {
        cursor->relative = core::position2d<f32>(x, y);
        EXPECT_TRUE(animator->OnEvent(mouse(EMIE_MOUSE_MOVED)));
    }

    FakeCursor* cursor = new (MemHint(0)) FakeCursor();
};

TEST_F(CameraAnimatorTest, KeyMapSkipsUnknownActionsAndTheFirstBindingOfAKeyWins)
{
    // The first entry uses an action number the animator does not keep. Key 87 is bound twice, and
    // only the first binding, forward, takes effect.
    SKeyMap map[] = {{5, 65}, {EKA_MOVE_FORWARD, 87}, {EKA_MOVE_BACKWARD, 87}};
    // 1000 units per second: 1 per millisecond.
    auto* fps = new (MemHint(0)) CSceneNodeAnimatorCameraFPS(cursor, 100.0f, 1000.0f, 0.0f, map, 3, false);
    ICameraSceneNode* cam = camera(vector3df(0, 0, 100));
    // The first call at time 0 only sets the frame time, so the next call has an elapsed time to
    // move by.
    fps->animateNode(cam, 0);

    EXPECT_FALSE(fps->OnEvent(key(65, true))) << "the action-5 entry is not kept";
    EXPECT_TRUE(fps->OnEvent(key(87, true)));
    // 100 ms at 1 unit per millisecond moves the camera 100 units along its view (0, 0, 1), from
    // the origin to (0, 0, 100).
    fps->animateNode(cam, 100);
    EXPECT_TRUE(near(cam->getPosition(), vector3df(0, 0, 100), 1e-3f)) << "forward, not backward";

    // After the key is released, the next frame leaves the position unchanged.
    EXPECT_TRUE(fps->OnEvent(key(87, false)));
    fps->animateNode(cam, 200);
    EXPECT_TRUE(near(cam->getPosition(), vector3df(0, 0, 100), 1e-3f));
    fps->drop();
}

TEST_F(CameraAnimatorTest, PitchIsClampedOnTheSideItCameFrom)
{
    struct Case
    {
        f32 cursorY;
        f64 pitch;
    } cases[] = {{1.5f, 88.0}, {2.5f, 272.0}, {3.5f, 300.0}}; // turns of 100, 200 and 300 degrees
    for (const Case& c : cases)
    {
        cursor->relative = core::position2d<f32>(0.5f, 0.5f);
        auto* fps = new (MemHint(0)) CSceneNodeAnimatorCameraFPS(cursor, 100.0f, 0.0f, 0.0f, nullptr, 0, false);
        ICameraSceneNode* cam = camera(vector3df(0, 0, 100));
        fps->animateNode(cam, 0);
        moveCursor(fps, 0.5f, c.cursorY);
        fps->animateNode(cam, 16);

        // Degrees are converted to radians. The expected view is (0, -sin p, cos p) times the
        // target distance of 100. For example, p = 88 gives y ≈ -99.94 and z ≈ 3.49.
        const f64 p = c.pitch * 0.017453292519943295;
        EXPECT_TRUE(near(cam->getTarget() - cam->getPosition(),
                         vector3df(0, static_cast<f32>(-std::sin(p) * 100), static_cast<f32>(std::cos(p) * 100)),
                         1e-3f))
            << c.pitch;
        // After each turn, the animator sets the cursor back to the centre.
        EXPECT_EQ(cursor->relative, core::position2d<f32>(0.5f, 0.5f)) << "the cursor goes back to the centre";
        fps->drop();
    }
}

TEST_F(CameraAnimatorTest, WithoutACursorControlTheViewTurnsEveryFrame)
{
    auto* fps = new (MemHint(0)) CSceneNodeAnimatorCameraFPS(nullptr, 20.0f, 0.0f, 0.0f, nullptr, 0, false);
    ICameraSceneNode* cam = camera(vector3df(0, 0, 100));
    // Before any mouse event the cursor counts as (0, 0): 0.5 × 20 degrees per frame.
    fps->animateNode(cam, 0);
    // Two frames of 10 degrees give 20 degrees of both yaw and pitch. The expected vector builds
    // this as (cos·sin, sin, cos·cos) times 100.
    fps->animateNode(cam, 16);
    const f64 rad = 20.0 * 0.017453292519943295;
    EXPECT_TRUE(
        near(cam->getTarget() - cam->getPosition(),
             vector3df(static_cast<f32>(std::cos(rad) * std::sin(rad) * 100), static_cast<f32>(std::sin(rad) * 100),
                       static_cast<f32>(std::cos(rad) * std::cos(rad) * 100)),
             1e-2f));

    // The screen centre of the assumed 640 × 480 screen stops the turning.
    EXPECT_TRUE(fps->OnEvent(mouse(EMIE_MOUSE_MOVED, 320, 240)));
    const vector3df look = cam->getTarget() - cam->getPosition();
    fps->animateNode(cam, 32);
    // After the move to the centre, a further frame keeps the view direction recorded just before
    // it.
    EXPECT_TRUE(near(cam->getTarget() - cam->getPosition(), look, 1e-2f));
    fps->drop();
}

TEST_F(CameraAnimatorTest, SceneManagerCamerasCarryTheirAnimators)
{
    ICameraSceneNode* fps = smgr->addCameraSceneNodeFPS();
    ICameraSceneNode* maya = smgr->addCameraSceneNodeMaya();
    ASSERT_EQ(fps->getAnimators().size(), 1u);
    ASSERT_EQ(maya->getAnimators().size(), 1u);
    EXPECT_EQ((*fps->getAnimators().begin())->getType(), ESNAT_CAMERA_FPS);
    EXPECT_EQ((*maya->getAnimators().begin())->getType(), ESNAT_CAMERA_MAYA);
    // Each camera comes with one animator of its own kind, and the camera added last becomes the
    // active one.
    EXPECT_EQ(smgr->getActiveCamera(), maya);
}

TEST_F(CameraAnimatorTest, OrbitZoomShowsAtLeastATenthAndANegativeCommitKeepsTheOldZoom)
{
    auto* maya = new (MemHint(0)) CSceneNodeAnimatorCameraMaya(cursor, 100.0f, 100.0f, 100.0f);
    ICameraSceneNode* cam = camera(vector3df(0, 0, 0));
    const auto distance = [&]() { return cam->getPosition().getDistanceFrom(cam->getTarget()); };
    maya->animateNode(cam, 0);
    // A new orbit camera starts 70 units from its target.
    EXPECT_FLOAT_EQ(distance(), 70.0f);

    struct Case
    {
        f32 dragTo;
        f32 shown;
        f32 kept;
    } cases[] = {{1.5f, 0.1f, 70.0f}, {0.4f, 80.0f, 80.0f}};
    for (const Case& c : cases)
    {
        // The cursor goes back to the centre before the press, so each drag starts at 0.5.
        moveCursor(maya, 0.5f, 0.5f);
        EXPECT_TRUE(maya->OnEvent(mouse(EMIE_MMOUSE_PRESSED_DOWN)));
        maya->animateNode(cam, 0);
        moveCursor(maya, c.dragTo, 0.5f);
        maya->animateNode(cam, 0);
        EXPECT_NEAR(distance(), c.shown, 1e-4f);
        EXPECT_TRUE(maya->OnEvent(mouse(EMIE_MMOUSE_LEFT_UP)));
        maya->animateNode(cam, 0);
        EXPECT_NEAR(distance(), c.kept, 1e-4f);
    }
    // The wheel is not handled, so the event is reported as not taken.
    EXPECT_FALSE(maya->OnEvent(mouse(EMIE_MOUSE_WHEEL)));
    maya->drop();
}

TEST_F(CameraAnimatorTest, OrbitTakesANewCamerasTargetAsItsPanningOrigin)
{
    auto* maya = new (MemHint(0)) CSceneNodeAnimatorCameraMaya(cursor, 100.0f, 100.0f, 100.0f);
    ICameraSceneNode* first = camera(vector3df(0, 0, 0));
    ICameraSceneNode* second = camera(vector3df(5, 6, 7));
    maya->animateNode(first, 0);
    // The second camera's own target (5, 6, 7) becomes the origin instead of the first camera's.
    // The position lies 70 units from it along +x.
    maya->animateNode(second, 0);
    EXPECT_TRUE(near(second->getTarget(), vector3df(5, 6, 7)));
    EXPECT_TRUE(near(second->getPosition(), vector3df(75, 6, 7)));
    maya->drop();
}
} // namespace
} // namespace animator_test
