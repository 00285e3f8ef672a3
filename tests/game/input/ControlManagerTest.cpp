// The input layer: finger ids, the end-of-frame removal of released and cancelled touches, the
// inactive state and the tilt values made from accelerometer samples.
#include "TouchScreen/CControlManager.h"

#include "ApplicationShell.h"
#include "Device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Each test gets a fresh Device and the manager from CControlManager::GetInstance; TearDown
// deletes both and clears Device::s_instance, so no later code holds the freed device.
class ControlManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Device::s_instance = new Device();
        m_input = CControlManager::GetInstance();
    }

    void TearDown() override
    {
        delete m_input;
        delete Device::s_instance;
        Device::s_instance = nullptr;
    }

    // Distinct handles standing for the platform's touch objects.
    void* finger(int n) { return &m_fingers[n]; }

    // Lists the ids in the order GetTouches holds them, so the checks cover both the numbering and
    // where a new touch is placed in the list.
    std::vector<int> ids() const
    {
        std::vector<int> out;
        for (const CTouch* touch : m_input->GetTouches())
            out.push_back(touch->m_id);
        return out;
    }

    CControlManager* m_input = nullptr;
    // Eight handles: finger(n) is valid for n from 0 to 7. Only their distinct addresses matter;
    // their contents are never read.
    char m_fingers[8] = {};
};

// Trace: the fingers get ids 0, 1 and 2. Finger 0 lifts and OnUpdate removes it, so finger 3 takes
// the freed id 0 at the end of the list. Finger 4 then takes 3, the smallest id not in use.
TEST_F(ControlManagerTest, NewFingerTakesTheSmallestFreeId)
{
    m_input->OnTouchDown(10, 10, finger(0));
    m_input->OnTouchDown(20, 20, finger(1));
    m_input->OnTouchDown(30, 30, finger(2));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), ids());

    m_input->OnTouchUp(10, 10, finger(0));
    m_input->OnUpdate(33);
    m_input->OnTouchDown(40, 40, finger(3));
    EXPECT_EQ((std::vector<int>{1, 2, 0}), ids()) << "appended, with the freed id 0";

    m_input->OnTouchDown(50, 50, finger(4));
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), ids());
}

// Both the down and the up arrive before any OnUpdate, so the touch must still be listed, marked
// released, for one frame. Otherwise the tap would never be seen.
TEST_F(ControlManagerTest, TapBetweenFramesIsSeenOnceReleasedAtItsPlace)
{
    m_input->OnTouchDown(100, 200, finger(0));
    m_input->OnTouchUp(130, 210, finger(0));

    CTouch* tap = m_input->GetTouchWithId(0);
    ASSERT_NE(nullptr, tap);
    EXPECT_TRUE(tap->m_released);
    EXPECT_EQ(irr::core::position2di(100, 200), tap->m_pos) << "the up event does not move the touch";
    EXPECT_EQ(irr::core::position2di(0, 0), tap->GetDelta());

    // A second down with the handle of the released touch is ignored until the frame ends.
    m_input->OnTouchDown(300, 100, finger(0));
    EXPECT_EQ(1u, m_input->GetTouches().size());

    m_input->OnUpdate(33);
    // OnUpdate drops every released touch, so the same id is free again.
    EXPECT_EQ(nullptr, m_input->GetTouchWithId(0));
}

TEST_F(ControlManagerTest, MovesKeepTheStartAndUnknownHandlesAreIgnored)
{
    m_input->OnTouchDown(100, 200, finger(0));
    m_input->OnTouchMoved(160, 180, finger(0));
    // Finger 5 never went down, so its move and its up find no touch and change nothing.
    m_input->OnTouchMoved(1, 1, finger(5));
    m_input->OnTouchUp(1, 1, finger(5));

    ASSERT_EQ(1u, m_input->GetTouches().size());
    const CTouch* touch = m_input->GetTouches()[0];
    EXPECT_EQ(irr::core::position2di(160, 180), touch->m_pos);
    EXPECT_EQ(irr::core::position2di(100, 200), touch->m_startPos);
    // The delta is m_pos minus m_startPos: (160 - 100, 180 - 200) = (60, -20).
    EXPECT_EQ(irr::core::position2di(60, -20), touch->GetDelta());
    EXPECT_FALSE(touch->m_released);
}

TEST_F(ControlManagerTest, CancelledTouchGoesAtTheEndOfItsFrameWithoutARelease)
{
    m_input->OnTouchDown(100, 200, finger(0));
    m_input->OnTouchDown(300, 100, finger(1));
    // Only finger 0 is cancelled; finger 1 must survive the coming OnUpdate.
    m_input->OnTouchCancelled(100, 200, finger(0));

    CTouch* cancelled = m_input->GetTouchWithId(0);
    ASSERT_NE(nullptr, cancelled);
    EXPECT_FALSE(cancelled->m_released) << "a cancelled finger never clicks";

    m_input->OnUpdate(33);
    EXPECT_EQ((std::vector<int>{1}), ids()) << "and never stays held";
}

TEST_F(ControlManagerTest, InactiveTakesNoInputButStillClearsReleasedTouches)
{
    // This sample is taken while the manager is active. It sets the tilt that must stay frozen
    // below (z = -1 gives 1, the screen-up case).
    m_input->OnAccelerate(irr::core::vector3df(0.0f, 0.5f, -1.0f));
    m_input->OnTouchDown(100, 200, finger(0));
    m_input->OnTouchUp(100, 200, finger(0));
    m_input->Deactivate();

    m_input->OnTouchDown(50, 50, finger(1));
    m_input->OnAccelerate(irr::core::vector3df(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(1u, m_input->GetTouches().size());
    EXPECT_FLOAT_EQ(1.0f, m_input->GetAccelRotFwdBack()) << "tilt frozen";

    m_input->OnUpdate(33);
    // Removal at the end of the frame still runs while the manager is inactive, so the tap from
    // before Deactivate goes.
    EXPECT_TRUE(m_input->GetTouches().empty());

    // The first sample after activation is differenced against the last one taken.
    m_input->Activate();
    m_input->OnAccelerate(irr::core::vector3df(0.0f, 0.5f, -0.5f));
    // The sample at 119 was ignored, so this one is compared with the one at 113. Fwd/back speed =
    // 30 × (-0.5 - (-1.0)) = 15. y stays at 0.5, so the left/right speed is 0.
    EXPECT_FLOAT_EQ(15.0f, m_input->GetAccelRotSpeedFwdBack());
    EXPECT_FLOAT_EQ(0.0f, m_input->GetAccelRotSpeedLeftRight());
}

TEST_F(ControlManagerTest, RemoveAndReleaseAllDeleteOnlyWhatTheyShould)
{
    m_input->OnTouchDown(1, 1, finger(0));
    m_input->OnTouchDown(2, 2, finger(1));
    // A touch that is not in the manager's list. RemoveTouch must leave the two listed touches
    // alone.
    CTouch stranger(0, 0, finger(7), 0);
    m_input->RemoveTouch(&stranger);
    EXPECT_EQ(2u, m_input->GetTouches().size());

    m_input->RemoveTouch(m_input->GetTouchWithId(0));
    EXPECT_EQ((std::vector<int>{1}), ids());
    m_input->ReleaseAllTouchs();
    EXPECT_TRUE(m_input->GetTouches().empty());
}

TEST_F(ControlManagerTest, TiltAnglesFollowTheSample)
{
    struct Case
    {
        float x, y, z;
        float low, high; // m_rotFwdBack lies in [low, high]
    };
    // Each case brackets m_rotFwdBack. Near the x axis, the sign of x and of the small z decides
    // which end of the range the value nears: 0, 2 or -2.
    const Case cases[] = {
        {0.0f, 0.0f, -1.0f, 1.0f, 1.0f},        // screen up
        {0.0f, 0.0f, 1.0f, -1.0f, -1.0f},       // screen down
        {1.0f, 0.0f, -0.01f, 0.0001f, 0.01f},   // upright: just above 0
        {-1.0f, 0.0f, -0.01f, 1.99f, 1.9999f},  // just below 2
        {-1.0f, 0.0f, 0.01f, -1.9999f, -1.99f}, // just above -2
    };
    for (const Case& c : cases)
    {
        m_input->OnAccelerate(irr::core::vector3df(c.x, c.y, c.z));
        EXPECT_GE(m_input->GetAccelRotFwdBack(), c.low) << c.x << " " << c.z;
        EXPECT_LE(m_input->GetAccelRotFwdBack(), c.high) << c.x << " " << c.z;
    }
}

TEST_F(ControlManagerTest, FirstSampleIsDifferencedAgainstZeroAndLeftRightFollowsOrientation)
{
    // There is no earlier sample, so the speeds difference against zero: 30 × -0.9 = -27 and 30 ×
    // 0.3 = 9.
    m_input->OnAccelerate(irr::core::vector3df(0.2f, 0.3f, -0.9f));
    EXPECT_FLOAT_EQ(30.0f * -0.9f, m_input->GetAccelRotSpeedFwdBack());
    EXPECT_FLOAT_EQ(30.0f * 0.3f, m_input->GetAccelRotSpeedLeftRight());
    // In the landscape orientation 3 (and before the view applies one) the raw y is negated.
    EXPECT_FLOAT_EQ(-0.3f, m_input->GetAccelRotLeftRight());

    // Orientation 4 keeps the raw y, so the value is 0.1 and the left/right speed is 30 × (0.1 -
    // 0.3) = -6. z is unchanged, so the fwd/back speed is 0. The orientation is reset at once to
    // 0.
    lastOrientation = 4;
    m_input->OnAccelerate(irr::core::vector3df(0.2f, 0.1f, -0.9f));
    lastOrientation = 0;
    EXPECT_FLOAT_EQ(0.1f, m_input->GetAccelRotLeftRight());
    EXPECT_FLOAT_EQ(30.0f * (0.1f - 0.3f), m_input->GetAccelRotSpeedLeftRight());
    EXPECT_FLOAT_EQ(0.0f, m_input->GetAccelRotSpeedFwdBack());
}
} // namespace
