// The window's simulated accelerometer: samples every 0.1 s, the tilt the keys give, and the
// motions one key press plays, as the game's controls see them (their tilt is atan2(-z, x) * 2 / pi,
// their speeds 30 * dz and 30 * dy, the side tilt -y in the landscape the game starts in) and judged
// by the game's own gesture rules, at the frame rates a window runs and across a stalled frame.
#include "host/KeyTilt.h"
#include "host/ViewPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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

// The keys as the window hands them to the device.
enum Press
{
    SpaceDown,
    ShiftSpaceDown,
    UpDown,
    UpUp,
    DownDown,
    DownUp,
    LeftDown,
    LeftUp
};

struct KeyAt
{
    uint64_t millis;
    Press press;
};

void press(KeyTilt& tilt, Press p)
{
    switch (p)
    {
    case SpaceDown:
        return tilt.cast();
    case ShiftSpaceDown:
        return tilt.jerkUpward();
    case UpDown:
        tilt.jerkUpward();
        return tilt.setKey(KeyTilt::Forward, true);
    case UpUp:
        return tilt.setKey(KeyTilt::Forward, false);
    case DownDown:
    case DownUp:
        return tilt.setKey(KeyTilt::Back, p == DownDown);
    case LeftDown:
    case LeftUp:
        return tilt.setKey(KeyTilt::Left, p == LeftDown);
    }
}

// What the game's gesture rules made of the frames.
struct Seen
{
    bool cast = false;     // aiming: tilted back below -0.3, then within 750 ms a speed above 5
                           // while tilted forward
    bool jerk = false;     // strike, landing, the lure's dart: a speed below -10
    bool sideJerk = false; // the fight's penalty: a sideways speed beyond 10
    float side = 0.0f;     // the side tilt at the last frame
    uint64_t castMillis = 0;
};

// Plays the keys frame by frame, each frame period apart but the one at stallFrame, which lasts
// stallMillis; each frame polls the device after its keys, hands every sample to the controls and
// then checks the gestures on the last readings, as the game's update does.
Seen play(const std::vector<KeyAt>& keys, double period, int stallFrame, uint64_t stallMillis, uint64_t endMillis)
{
    KeyTilt tilt;
    Seen seen;
    Acceleration last = tilt.reading();
    float tilted = gameTilt(last), speed = 0.0f, sideSpeed = 0.0f;
    bool wasBack = false;
    uint64_t backMillis = 0;
    size_t next = 0;
    double t = 0.0;
    for (int frame = 0; t <= static_cast<double>(endMillis); ++frame)
    {
        const uint64_t now = static_cast<uint64_t>(t);
        for (; next < keys.size() && keys[next].millis <= now; ++next)
            press(tilt, keys[next].press);
        for (const PlatformEvent& e : samples(tilt, now))
        {
            speed = 30.0f * (e.acceleration.z - last.z);
            sideSpeed = 30.0f * (e.acceleration.y - last.y);
            tilted = gameTilt(e.acceleration);
            last = e.acceleration;
        }
        if (tilted < -0.3f)
            wasBack = true, backMillis = now;
        if (!seen.cast && wasBack && now - backMillis < 750 && speed > 5.0f && tilted > 0.0f)
            seen.cast = true, seen.castMillis = now;
        seen.jerk = seen.jerk || speed < -10.0f;
        seen.sideJerk = seen.sideJerk || std::fabs(sideSpeed) > 10.0f;
        seen.side = -last.y;
        t += frame == stallFrame ? static_cast<double>(stallMillis) : period;
    }
    return seen;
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
        std::vector<PlatformEvent> after;
        for (uint64_t now = 100; now <= 600; now += 100)
            for (const PlatformEvent& e : samples(tilt, now))
                after.push_back(e);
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

// A sample the game must see ends the poll: a stalled frame hands it over alone, and the samples
// that were due after it come with the next poll.
TEST(KeyTilt, ASampleTheGameMustSeeEndsThePoll)
{
    KeyTilt tilt;
    samples(tilt, 0);
    tilt.cast();
    const std::vector<PlatformEvent> first = samples(tilt, 450);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_LT(gameTilt(first[0].acceleration), -0.3f);
    const std::vector<PlatformEvent> second = samples(tilt, 460);
    ASSERT_EQ(second.size(), 2u); // forward, then the flick
    EXPECT_GT(30.0f * (second[1].acceleration.z - second[0].acceleration.z), 5.0f);
    EXPECT_EQ(samples(tilt, 470).size(), 1u); // the one still due, at 400 ms
}

// Each motion as a person presses its key, at 30 and 60 frames a second and with one frame of
// 400 ms anywhere in the first second, read by the game's own checks.
TEST(KeyTilt, OneKeyPressMakesTheMotionTheGameReads)
{
    enum Motion
    {
        Cast,
        Jerk,
        Counter
    };
    const struct
    {
        const char* name;
        std::vector<KeyAt> keys;
        Motion motion;
    } cases[] = {
        {"Space alone", {{300, SpaceDown}}, Cast},
        {"Space 0.05 s after letting Down go", {{300, DownDown}, {700, DownUp}, {750, SpaceDown}}, Cast},
        {"Space while Down is held", {{300, DownDown}, {500, SpaceDown}, {1200, DownUp}}, Cast},
        {"Space as Down goes down", {{300, DownDown}, {300, SpaceDown}, {2000, DownUp}}, Cast},
        {"Down held, let go, Space 0.5 s later", {{300, DownDown}, {900, DownUp}, {1400, SpaceDown}}, Cast},
        {"Up tapped", {{300, UpDown}, {380, UpUp}}, Jerk},
        {"Up held half a second", {{300, UpDown}, {800, UpUp}}, Jerk},
        {"Shift+Space", {{300, ShiftSpaceDown}}, Jerk},
        {"Left held 1 s", {{300, LeftDown}, {1300, LeftUp}}, Counter},
    };
    for (const auto& c : cases)
        for (double period : {1000.0 / 30.0, 1000.0 / 60.0})
            for (int stallFrame = -1; stallFrame < static_cast<int>(1000.0 / period); ++stallFrame)
            {
                SCOPED_TRACE(std::string(c.name) + ", frames of " + std::to_string(period) + " ms, stalled frame " +
                             std::to_string(stallFrame));
                // Counter: the side tilt is read at the end of the hold.
                const uint64_t end = c.motion == Counter ? 1250 : 2500;
                const Seen seen = play(c.keys, period, stallFrame, 400, end);
                EXPECT_EQ(seen.cast, c.motion == Cast);
                if (c.motion == Jerk)
                {
                    EXPECT_TRUE(seen.jerk);
                }
                if (c.motion == Counter)
                {
                    // Far enough over to turn the fight's gauge to the other side, and smoothly.
                    EXPECT_GT(seen.side, 0.5f);
                    EXPECT_FALSE(seen.jerk || seen.sideJerk);
                }
            }
}

// The side arrow keys roll the device as the player sees the screen, in both landscapes the window
// shows: the game reads the sideways tilt as -y in the one it starts in (3) and +y in the other (4),
// and its fight gauge counts the pull as countered when the arrow for the pull's side lies 230 … 290
// degrees round from the radar the tilt turns. A fish pulling to the left of the screen (pull < 0,
// arrow at 377 degrees) is countered by the Right key, one pulling right (pull > 0, 197 degrees) by
// the Left key, as the window's help and tips tell the player.
TEST(KeyTilt, TheOppositeArrowKeyCountersTheSidePull)
{
    const auto countered = [](float side, float arrow)
    {
        const float radar = std::min(std::max(side * -300.0f + 30.0f, -60.0f), 120.0f);
        return radar + 230.0f < arrow && arrow < radar + 290.0f;
    };
    constexpr float kPullLeft = 377.0f, kPullRight = 197.0f;
    const struct
    {
        int orientation;
        KeyTilt::Key key;
        float countersArrow;
        float losesTo;
    } cases[] = {
        {kOrientationLandscapeRight, KeyTilt::Right, kPullLeft, kPullRight},
        {kOrientationLandscapeRight, KeyTilt::Left, kPullRight, kPullLeft},
        {kOrientationLandscapeLeft, KeyTilt::Right, kPullLeft, kPullRight},
        {kOrientationLandscapeLeft, KeyTilt::Left, kPullRight, kPullLeft},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("landscape " + std::to_string(c.orientation) + ", " +
                     (c.key == KeyTilt::Right ? "Right" : "Left") + " held");
        KeyTilt tilt;
        tilt.setOrientation(c.orientation);
        tilt.setKey(c.key, true);
        Acceleration last{};
        for (uint64_t now = 0; now <= 1000; now += 50)
            for (const PlatformEvent& e : samples(tilt, now))
                last = e.acceleration;
        const float side = c.orientation == kOrientationLandscapeLeft ? last.y : -last.y;
        EXPECT_TRUE(countered(side, c.countersArrow));
        EXPECT_FALSE(countered(side, c.losesTo));
    }
}

} // namespace
