// Font fixtures for the font tests: marker images drawn with ImageMagick and XML descriptions,
// written into a temporary folder.
#pragma once

#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace font_test
{
//! One pixel of a marker image and its colour as ImageMagick reads it.
struct Pixel
{
    int x, y;
    const char* colour;
};

constexpr const char* UPPER_LEFT = "yellow";
constexpr const char* LOWER_RIGHT = "red";
constexpr const char* INK = "white";

//! The three control pixels at (0, 0), (1, 0), (2, 0) and then the given pixels on a green
//! background, written by ImageMagick as format:path (format e.g. "PNG32", "PNG24", "BMP3").
//! True when ImageMagick succeeded.
bool writeMarkerImage(const std::string& path, const std::string& format, int width, int height,
                      const std::vector<Pixel>& pixels);

//! Three glyphs of heights 5 framed at x 0..3, 4..8 and 9..12 (widths 3, 4, 3), each with ink.
std::vector<Pixel> threeGlyphs();
} // namespace font_test
