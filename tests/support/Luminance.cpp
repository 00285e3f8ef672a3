/*
 * Weighs sRGB colours for contrast checks: each channel is linearised, the channels are summed
 * into relative luminance, and two luminances become a ratio. Helpers also blend a colour over
 * another and unpack A, R, G, B words.
 */
#include "support/Luminance.h"

#include <algorithm>
#include <cmath>

namespace contrast
{
namespace
{
double Linear(double channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

double Luminance(const Rgb& c)
{
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(const Rgb& a, const Rgb& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 offset keeps black from dividing by zero; white on black gives (1 + 0.05) / (0 +
    // 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Over(const Rgb& top, double alpha, const Rgb& under)
{
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha)};
}

Rgb FromArgb(unsigned int argb)
{
    return {double((argb >> 16) & 0xFF), double((argb >> 8) & 0xFF), double(argb & 0xFF)};
}

double AlphaOf(unsigned int argb)
{
    // The top byte holds opacity; 0x80 gives 128 / 255, about 0.502.
    return double(argb >> 24) / 255.0;
}
} // namespace contrast
