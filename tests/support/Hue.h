// The hue of a colour, for tests that tell pictures apart by colour.
#pragma once

#include <algorithm>
#include <cmath>

namespace test_support
{
//! The hue in degrees (0 to 360) of a colour of 8-bit channels; -1 for a grey.
inline double Hue(int red, int green, int blue)
{
    const double r = red, g = green, b = blue;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high - low < 8)
        return -1;
    double h = high == r ? (g - b) / (high - low) : high == g ? 2 + (b - r) / (high - low) : 4 + (r - g) / (high - low);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

//! How far apart two hues are round the colour wheel, 0 to 180 degrees.
inline double HueDistance(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}
} // namespace test_support
