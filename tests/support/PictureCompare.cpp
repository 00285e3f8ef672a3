/*
 * Counts differing pixels between two files by running ImageMagick's compare with the AE metric
 * and parsing the number it prints. Separately, it finds the bounding box of differing RGB triples
 * between two byte arrays.
 */
#include "support/PictureCompare.h"

#include <algorithm>
#include <cstdio>

namespace test_support
{
long differingPixels(const std::string& a, const std::string& b, const std::string& fuzz)
{
    // With no fuzz, the option is left out entirely.
    const std::string fuzzOption = fuzz.empty() ? "" : "-fuzz " + fuzz + " ";
    // The output is merged into the pipe because compare prints the AE count on standard error.
    const std::string command = "compare " + fuzzOption + "-metric AE '" + a + "' '" + b + "' null: 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char text[128] = {};
    // At most 127 bytes are read, which leaves room for the terminator set below.
    const size_t n = fread(text, 1, sizeof(text) - 1, pipe);
    pclose(pipe);
    text[n] = 0;
    // Anything but a count is a failure, not a match.
    long count = -1;
    return std::sscanf(text, "%ld", &count) == 1 ? count : -1;
}

irr::core::rect<int> differingArea(int width, int height, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    // The area starts inverted, from (width,height) to (0,0), so the first differing pixel sets
    // both corners. If only pixel (3,5) differs, the result is (3,5)-(4,6).
    irr::core::rect<int> area(width, height, 0, 0);
    // When the sizes differ or the data is too short for width × height × 3 bytes, the empty area
    // is returned unchanged.
    if (a.size() != b.size() || a.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return area;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            if (a[at] == b[at] && a[at + 1] == b[at + 1] && a[at + 2] == b[at + 2])
                continue;
            area.UpperLeftCorner.X = std::min(area.UpperLeftCorner.X, x);
            area.UpperLeftCorner.Y = std::min(area.UpperLeftCorner.Y, y);
            area.LowerRightCorner.X = std::max(area.LowerRightCorner.X, x + 1);
            area.LowerRightCorner.Y = std::max(area.LowerRightCorner.Y, y + 1);
        }
    return area;
}
} // namespace test_support
