// The window's simulated accelerometer: samples every 0.1 s, the tilt the keys give, and flicks
// as the game's controls see them (their tilt is atan2(-z, x) * 2 / pi, their speed 30 * dz).
#include "host/KeyTilt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using namespace host;

std::vector<PlatformEvent> samples(KeyTilt& tilt, uint64_t now)
{
    PlatformEvents queue;
    tilt.poll(now, queue);
    std::vector<PlatformEvent> found;
    PlatformEvent event;
    while (queue.popDue(UINT64_MAX, event))
        found.push_back(event);
    return found;
}

float gameTilt(const Acceleration& a)
{
    return static_cast<float>(std::atan2(-a.z, a.x) * 2.0 / M_PI);
}

TEST(KeyTilt, SamplesEveryTenthOfASecond)
{
    KeyTilt tilt;
    std::vector<uint64_t> times;
    for (uint64_t now : {40, 60, 140, 139, 400})
        for (const PlatformEvent& e : samples(tilt, now))
        {
            EXPECT_EQ(e.kind, EventKind::Acceleration);
            times.push_back(e.timeMillis);
        }
    EXPECT_EQ(times, (std::vector<uint64_t>{40, 140, 240, 340}));
    // After a long stall sampling starts afresh rather than catching up.
    EXPECT_EQ(samples(tilt, 100000).size(), 1u);
}

TEST(KeyTilt, KeysTiltAndReleaseReturnsToRest)
{
    KeyTilt tilt;
    const Acceleration rest = tilt.reading();
    EXPECT_NEAR(gameTilt(rest), 0.5f, 1e-5f);
    EXPECT_NEAR(rest.x * rest.x + rest.y * rest.y + rest.z * rest.z, 1.0f, 1e-5f);

    samples(tilt, 0);
    tilt.setKey(KeyTilt::Back, true);
    std::vector<PlatformEvent> held = samples(tilt, 500);
    ASSERT_EQ(held.size(), 5u);
    EXPECT_LT(gameTilt(held.back().acceleration), -0.3f); // tilted back far enough to aim a cast
    tilt.setKey(KeyTilt::Back, false);
    tilt.setKey(KeyTilt::Right, true);
    samples(tilt, 1400);
    EXPECT_NEAR(gameTilt(tilt.reading()), 0.5f, 1e-5f);
    EXPECT_NEAR(tilt.reading().y, 0.9f, 1e-5f);
    tilt.setKey(KeyTilt::Right, false);
    tilt.setKey(KeyTilt::KeyCount, true); // ignored
    samples(tilt, 2400);
    EXPECT_NEAR(tilt.reading().y, 0.0f, 1e-5f);
}

TEST(KeyTilt, FlickIsOneSharpSample)
{
    for (bool forward : {true, false})
    {
        KeyTilt tilt;
        samples(tilt, 0);
        forward ? tilt.flickForward() : tilt.jerkUpward();
        std::vector<PlatformEvent> after = samples(tilt, 600);
        ASSERT_EQ(after.size(), 6u);
        std::vector<float> speeds;
        float previous = tilt.reading().z;
        for (const PlatformEvent& e : after)
        {
            speeds.push_back(30.0f * (e.acceleration.z - previous));
            previous = e.acceleration.z;
        }
        // The first sample jumps by 18; the easing back stays below the game's flick thresholds.
        EXPECT_NEAR(speeds[0], forward ? 18.0f : -18.0f, 1e-3f);
        for (size_t i = 1; i < speeds.size(); ++i)
            EXPECT_LE(std::fabs(speeds[i]), 4.5f + 1e-3f) << i;
        EXPECT_GT(gameTilt(after[0].acceleration), 0.0f);
        EXPECT_FLOAT_EQ(after.back().acceleration.z, tilt.reading().z);
    }
}

} // namespace
