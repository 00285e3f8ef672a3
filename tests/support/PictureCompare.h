// Pixel-for-pixel comparison of two picture files with ImageMagick.
#pragma once

#include <string>

namespace test_support
{
//! The number of pixels that differ between two pictures, as ImageMagick's compare counts them;
//! -1 when it gives no count (a missing tool, an unreadable file). A fuzz ("2%") lets colours that
//! close count as equal.
long differingPixels(const std::string& a, const std::string& b, const std::string& fuzz = "");
} // namespace test_support
