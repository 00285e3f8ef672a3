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
            const int change = std::abs(after[i] - before[i]) + std::abs(after[i + 1] - before[i + 1]) +
                               std::abs(after[i + 2] - before[i + 2]);
            if (change >= kInkChange)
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
} // namespace contrast
