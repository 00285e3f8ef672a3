#include "support/Gestures.h"

#include <cmath>
#include <cstdio>

namespace test_support
{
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
