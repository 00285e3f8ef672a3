// Pixel-for-pixel comparison of two picture files with ImageMagick, and of two pictures in memory.
#pragma once

#include "Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test_support
{
//! The number of pixels that differ between two pictures, as ImageMagick's compare counts them
//! (with a fuzz such as "2%", colours that close count as equal); -1 when it gives no count (a
//! missing tool, an unreadable file).
long differingPixels(const std::string& a, const std::string& b, const std::string& fuzz = "");

//! Where two RGB pictures of one size (top row first) differ: the smallest rectangle holding every
//! differing pixel, its lower right corner just past the last one; an empty rectangle (the lower
//! right corner above and left of the upper left one) when they are equal.
irr::core::rect<int> differingArea(int width, int height, const std::vector<uint8_t>& a,
                                   const std::vector<uint8_t>& b);
} // namespace test_support
