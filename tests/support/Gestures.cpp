/*
 * Turns gestures into input script lines. Each touch point is mapped from landscape screen points
 * to the portrait view through a picture turn, and a tap is a press and a release at one point.
 * Tilt samples become accel lines, and the reel circle walks around a centre one step at a time.
 */
#include "support/Gestures.h"

#include "host/ViewPicture.h"

#include <cmath>
#include <cstdio>

namespace test_support
{
std::string TouchLine(uint64_t ms, const char* phase, int x, int y)
{
    // The game's landscape screen is the portrait view turned with the home button on the right.
    const host::PictureTurn turn{host::kOrientationLandscapeRight, 320.0f, 480.0f};
    float vx = 0, vy = 0;
    turn.pictureToView(static_cast<float>(x), static_cast<float>(y), vx, vy);
    // The view coordinates are truncated toward zero, not rounded.
    return std::to_string(ms) + " touch 0 " + phase + " " + std::to_string(static_cast<int>(vx)) + " " +
           std::to_string(static_cast<int>(vy)) + "\n";
}

std::string TapLines(uint64_t ms, int x, int y, uint64_t heldMs)
{
    return TouchLine(ms, "began", x, y) + TouchLine(ms + heldMs, "ended", x, y);
}

std::string AccelLines(const Gesture& gesture)
{
    std::string lines;
    char line[128];
    for (const AccelSample& s : gesture.samples)
    {
        // Each sample is printed as its time in milliseconds and the three axes with six decimals.
        std::snprintf(line, sizeof(line), "%llu accel %.6f %.6f %.6f\n", static_cast<unsigned long long>(s.timeMillis),
                      static_cast<double>(s.acceleration.x), static_cast<double>(s.acceleration.y),
                      static_cast<double>(s.acceleration.z));
        lines += line;
    }
    return lines;
}

std::string CircleTheReel(uint64_t startMillis, float centreX, float centreY, float radius, float degreesPerStep,
                          uint64_t stepMillis, int steps)
{
    std::string lines;
    // This loop runs steps + 2 times: i = 0 presses, 1 to steps move, and steps + 1 lifts at the
    // last angle. For example, steps 2 at 90 degrees per step gives the angles 45, 135, 225 and
    // 225.
    for (int i = 0; i <= steps + 1; ++i)
    {
        const int step = i > steps ? steps : i;
        const double a = (45.0 + degreesPerStep * step) * 3.14159265358979323846 / 180.0;
        const long x = std::lround(centreX + radius * std::cos(a));
        // Screen y grows downward, so subtracting the sine makes the angles run anticlockwise on
        // screen.
        const long y = std::lround(centreY - radius * std::sin(a));
        const char* phase = i == 0 ? "began" : i > steps ? "ended" : "moved";
        lines += TouchLine(startMillis + stepMillis * static_cast<uint64_t>(i), phase, static_cast<int>(x),
                           static_cast<int>(y));
    }
    return lines;
}

} // namespace test_support
