// The gestures of fishing for test scripts: the device's tilt gestures (host::TiltGestures) as
// script lines, and circling the reel by touch.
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

//! "Circle the reel": finger 0 goes down on the circle of that radius around the reel's centre
//! (landscape points) at the grab angle 45 degrees (up and right of the centre, angles counted
//! anticlockwise on screen), moves on by degreesPerStep every stepMillis for that many steps and
//! lifts. Input script touch lines, in the view's default (portrait) coordinates.
std::string CircleTheReel(uint64_t startMillis, float centreX, float centreY, float radius, float degreesPerStep,
                          uint64_t stepMillis, int steps);

} // namespace test_support
