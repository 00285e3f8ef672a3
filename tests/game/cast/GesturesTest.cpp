// The test gestures read through the game's input layer as the cast and the strike expect them.
#include "TouchScreen/CControlManager.h"

#include "Device.h"

#include "support/Gestures.h"

#include <gtest/gtest.h>

namespace
{

// Drives the control manager directly with accelerometer samples, without a game or a frame clock.
class GesturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Device::s_instance = new Device();
        // TearDown deletes this same instance along with the device.
        m_input = CControlManager::GetInstance();
    }

    void TearDown() override
    {
        delete m_input;
        delete Device::s_instance;
        Device::s_instance = nullptr;
    }

    //! Feeds the gesture's samples up to and including the one at ms.
    void FeedUntil(const test_support::Gesture& gesture, uint64_t ms)
    {
        // Only samples after the last fed time and up to ms pass, so repeated calls with growing
        // times feed each sample once; the samples must be in time order.
        for (const test_support::AccelSample& s : gesture.samples)
            if (s.timeMillis <= ms && s.timeMillis > m_fed)
            {
                m_input->OnAccelerate(irr::core::vector3df(s.acceleration.x, s.acceleration.y, s.acceleration.z));
                m_fed = s.timeMillis;
            }
    }

    CControlManager* m_input = nullptr;
    uint64_t m_fed = 0;
};

TEST_F(GesturesTest, TiltBackThenFlick)
{
    // Three gaps between the tilt back and the flick, each checked on a fresh gesture.
    for (uint64_t after : {600u, 700u, 1000u})
    {
        // The new gesture starts again at 200 ms, so the fed mark goes back to 0; the control
        // manager itself keeps its earlier readings.
        m_fed = 0;
        const test_support::Gesture g = test_support::TiltBackThenFlick(200, after);
        // The gesture starts at the given time, and every sample is 100 ms after the one before.
        EXPECT_EQ(g.samples.front().timeMillis, 200u);
        EXPECT_EQ(g.flickMillis - g.backMillis, after);
        for (size_t i = 1; i < g.samples.size(); ++i)
            EXPECT_EQ(g.samples[i].timeMillis - g.samples[i - 1].timeMillis, 100u);
        // The last tilted-back sample, then nothing tilted back nor flicked until the flick.
        FeedUntil(g, g.backMillis);
        // Below -0.3 counts as tilted back.
        EXPECT_LT(m_input->GetAccelRotFwdBack(), -0.3f) << after;
        for (uint64_t t = g.backMillis + 100; t < g.flickMillis; t += 100)
        {
            FeedUntil(g, t);
            EXPECT_GE(m_input->GetAccelRotFwdBack(), -0.3f) << after << " at " << t;
            // A speed of at most 5 counts as no flick.
            EXPECT_LE(m_input->GetAccelRotSpeedFwdBack(), 5.f) << after << " at " << t;
        }
        FeedUntil(g, g.flickMillis);
        EXPECT_GT(m_input->GetAccelRotSpeedFwdBack(), 5.f) << after;
        EXPECT_GT(m_input->GetAccelRotFwdBack(), 0.f) << after;
        // The jolt eases off without another flick.
        for (uint64_t t = g.flickMillis + 100; t <= g.samples.back().timeMillis; t += 100)
        {
            FeedUntil(g, t);
            EXPECT_LE(m_input->GetAccelRotSpeedFwdBack(), 5.f) << after << " at " << t;
        }
    }
}

// The jerk shows as a speed below -10 only at the flick's sample, not before or after it.
TEST_F(GesturesTest, UpwardJerk)
{
    const test_support::Gesture g = test_support::UpwardJerk(3000);
    FeedUntil(g, g.backMillis);
    EXPECT_GT(m_input->GetAccelRotSpeedFwdBack(), -10.f);
    FeedUntil(g, g.flickMillis);
    EXPECT_LT(m_input->GetAccelRotSpeedFwdBack(), -10.f);
    for (uint64_t t = g.flickMillis + 100; t <= g.samples.back().timeMillis; t += 100)
    {
        FeedUntil(g, t);
        EXPECT_GT(m_input->GetAccelRotSpeedFwdBack(), -10.f) << t;
    }
}

} // namespace
