#include "support/InkContrast.h"

#include <algorithm>
#include <cstdlib>

namespace contrast
{
namespace
{
const int kScreenWidth = 480;
const int kScreenHeight = 320;
//! A pixel the text changed by less than this (summed over red, green and blue) is not its ink.
const int kInkChange = 3;
//! A box whose pixels changed beyond this share was covered, not written on.
const double kCoveredShare = 0.75;
//! The ink's fullest pixels: this share of the changed ones, the most contrasting, is weighed.
const double kInkShare = 0.10;

Rgb At(const std::vector<uint8_t>& pixels, size_t i)
{
    return {double(pixels[i]), double(pixels[i + 1]), double(pixels[i + 2])};
}

//! Whether the pixel whose bytes start at i differs between the pictures by at least kInkChange.
bool Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t i)
{
    return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) >= kInkChange;
}
} // namespace

Ink InkContrast(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int left, int top,
                 int right, int bottom, const PixelOffset& offset, double& ratio)
{
    left = std::max(0, left);
    top = std::max(0, top);
    right = std::min(kScreenWidth, right);
    bottom = std::min(kScreenHeight, bottom);
    if (right <= left || bottom <= top)
        return Ink::NotDrawn;
    std::vector<double> ratios;
    int pixels = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            ++pixels;
            const size_t i = offset(x, y);
            if (Changed(before, after, i))
                ratios.push_back(Contrast(At(after, i), At(before, i)));
        }
    if (ratios.size() < 4)
        return Ink::NotDrawn;
    if (ratios.size() > kCoveredShare * pixels)
        return Ink::Covered;
    const size_t fullest = static_cast<size_t>(static_cast<double>(ratios.size()) * (1.0 - kInkShare));
    std::nth_element(ratios.begin(), ratios.begin() + fullest, ratios.end());
    ratio = ratios[fullest];
    return Ink::Judged;
}
double OvercastShare(const std::vector<uint8_t>& before, const std::vector<uint8_t>& inked,
                     const std::vector<uint8_t>& after, int left, int top, int right, int bottom,
                     const PixelOffset& offset)
{
    int ink = 0;
    int overcast = 0;
    for (int y = std::max(0, top); y < std::min(kScreenHeight, bottom); ++y)
        for (int x = std::max(0, left); x < std::min(kScreenWidth, right); ++x)
        {
            const size_t i = offset(x, y);
            if (!Changed(before, inked, i))
                continue;
            ++ink;
            if (Changed(inked, after, i))
                ++overcast;
        }
    return ink > 0 ? static_cast<double>(overcast) / ink : 0.0;
}

double ScreenChange(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, const PixelOffset& offset)
{
    int changed = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (Changed(before, after, offset(x, y)))
                ++changed;
    return static_cast<double>(changed) / (kScreenWidth * kScreenHeight);
}
} // namespace contrast
