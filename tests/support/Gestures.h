// The device gestures of fishing as accelerometer samples every 100 ms, taken from the window's
// simulated device (host::KeyTilt) so that the keys make the same gestures: "tilt back then flick"
// casts, "upward jerk" strikes. Times are milliseconds of an input script.
#pragma once

#include "host/PlatformEvents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test_support
{

struct AccelSample
{
    uint64_t timeMillis;
    host::Acceleration acceleration;
};

struct Gesture
{
    std::vector<AccelSample> samples;
    //! The last sample tilted back (tilt below -0.3) or the last at rest, and the flick or jerk
    //! sample.
    uint64_t backMillis = 0;
    uint64_t flickMillis = 0;
};

//! From rest at startMillis: "back" held for 500 ms (down to tilt -0.5), released, and a forward
//! flick flickAfterMillis (a multiple of 100, at least 600) after the last sample that read a tilt
//! below -0.3; then three more samples while the jolt eases.
Gesture TiltBackThenFlick(uint64_t startMillis, uint64_t flickAfterMillis);

//! From rest at startMillis: two samples at rest (backMillis is the second), the jerk 100 ms
//! later, three more samples.
Gesture UpwardJerk(uint64_t startMillis);

//! The samples as input script lines ("<ms> accel <x> <y> <z>").
std::string AccelLines(const Gesture& gesture);

//! "Circle the reel": finger 0 goes down on the circle of that radius around the reel's centre
//! (landscape points) at the grab angle 45 degrees (up and right of the centre, angles counted
//! anticlockwise on screen), moves on by degreesPerStep every stepMillis for that many steps and
//! lifts. Input script touch lines, in the view's default (portrait) coordinates.
std::string CircleTheReel(uint64_t startMillis, float centreX, float centreY, float radius, float degreesPerStep,
                          uint64_t stepMillis, int steps);

} // namespace test_support
