#include "support/Gestures.h"

#include "host/KeyTilt.h"

#include <cmath>
#include <cstdio>

namespace test_support
{
namespace
{
const uint64_t kStep = host::KeyTilt::kSampleMillis;

// The forward and backward tilt the game reads from a sample (quarter turns, negative tilted back),
// as the float it keeps.
float Tilt(const host::Acceleration& a)
{
    return static_cast<float>(std::atan2(-static_cast<double>(a.z), static_cast<double>(a.x)) * 0.6366197723675814);
}

// Polls the device at time t and appends the sample it gives.
void Sample(host::KeyTilt& tilt, uint64_t t, Gesture& gesture)
{
    host::PlatformEvents queue;
    tilt.poll(t, queue);
    host::PlatformEvent event;
    while (queue.popDue(UINT64_MAX, event))
        gesture.samples.push_back({event.timeMillis, event.acceleration});
}
} // namespace

Gesture TiltBackThenFlick(uint64_t startMillis, uint64_t flickAfterMillis)
{
    Gesture gesture;
    host::KeyTilt tilt;
    uint64_t t = startMillis;
    Sample(tilt, t, gesture);
    tilt.setKey(host::KeyTilt::Back, true);
    // 45 degrees down to -45 at 18 per sample, then back up to rest.
    for (int i = 0; i < 5; ++i)
        Sample(tilt, t += kStep, gesture);
    tilt.setKey(host::KeyTilt::Back, false);
    gesture.backMillis = t;
    while (t + kStep < gesture.backMillis + flickAfterMillis)
    {
        Sample(tilt, t += kStep, gesture);
        if (Tilt(gesture.samples.back().acceleration) < -0.3f)
            gesture.backMillis = t;
    }
    tilt.flickForward();
    Sample(tilt, t += kStep, gesture);
    gesture.flickMillis = t;
    for (int i = 0; i < 3; ++i)
        Sample(tilt, t += kStep, gesture);
    return gesture;
}

Gesture UpwardJerk(uint64_t startMillis)
{
    Gesture gesture;
    host::KeyTilt tilt;
    uint64_t t = startMillis;
    Sample(tilt, t, gesture);
    Sample(tilt, t += kStep, gesture);
    gesture.backMillis = t;
    tilt.jerkUpward();
    Sample(tilt, t += kStep, gesture);
    gesture.flickMillis = t;
    for (int i = 0; i < 3; ++i)
        Sample(tilt, t += kStep, gesture);
    return gesture;
}

std::string AccelLines(const Gesture& gesture)
{
    std::string lines;
    char line[128];
    for (const AccelSample& s : gesture.samples)
    {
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
    char line[128];
    for (int i = 0; i <= steps + 1; ++i)
    {
        const int step = i > steps ? steps : i;
        const double a = (45.0 + degreesPerStep * step) * 3.14159265358979323846 / 180.0;
        const long x = std::lround(centreX + radius * std::cos(a));
        const long y = std::lround(centreY - radius * std::sin(a));
        const char* phase = i == 0 ? "began" : i > steps ? "ended" : "moved";
        // Landscape (x, y) is portrait (320 - y, x).
        std::snprintf(line, sizeof(line), "%llu touch 0 %s %ld %ld\n",
                      static_cast<unsigned long long>(startMillis + stepMillis * static_cast<uint64_t>(i)), phase,
                      320 - y, x);
        lines += line;
    }
    return lines;
}

} // namespace test_support
