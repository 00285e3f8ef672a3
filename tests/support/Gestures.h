// The gestures of fishing for test scripts: the device's tilt gestures (host::TiltGestures) as
// script lines, touches and taps at points of the landscape screen, and circling the reel by touch.
#pragma once

#include "host/TiltGestures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test_support
{

using AccelSample = host::TiltSample;
using Gesture = host::TiltGesture;
using host::TiltBackThenFlick;
using host::UpwardJerk;

//! The samples as input script lines ("<ms> accel <x> <y> <z>").
std::string AccelLines(const Gesture& gesture);

//! An input script line for finger 0 at ms in the phase ("began", "moved", "ended") at the point
//! (x, y) of the landscape screen, written in the view's default (portrait) points.
std::string TouchLine(uint64_t ms, const char* phase, int x, int y);
//! A tap of finger 0 at the landscape point: its press at ms and its release heldMs later (0: both
//! arrive before the same frame).
std::string TapLines(uint64_t ms, int x, int y, uint64_t heldMs = 0);

//! "Circle the reel": finger 0 goes down on the circle of that radius around the reel's centre
//! (landscape points) at the grab angle 45 degrees (up and right of the centre, angles counted
//! anticlockwise on screen), moves on by degreesPerStep every stepMillis for that many steps and
//! lifts. Input script touch lines, in the view's default (portrait) coordinates.
std::string CircleTheReel(uint64_t startMillis, float centreX, float centreY, float radius, float degreesPerStep,
                          uint64_t stepMillis, int steps);

} // namespace test_support
