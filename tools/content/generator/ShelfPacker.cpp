/*
 * Lays rectangles on shelves in the given order. It first picks a power-of-two width, then fills
 * rows left to right and opens a new shelf below whenever the next rectangle would overflow the
 * row.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <cmath>

namespace content
{

ShelfLayout PackShelves(const std::vector<std::pair<int, int>>& sizes, int gap)
{
    long long area = 0;
    int widest = 1;
    for (const auto& s : sizes)
    {
        area += static_cast<long long>(s.first + gap) * (s.second + gap);
        widest = std::max(widest, s.first + gap);
    }
    // Example: two 100 x 50 rectangles with gap 2 give area 10608, widest 102 and width 128. The
    // second rectangle starts a shelf at (0, 52), and the height comes to 102.
    int width = 64;
    while (width < widest || static_cast<long long>(width) * width < area + area / 4)
        width *= 2;

    ShelfLayout layout;
    layout.width = width;
    int x = 0, y = 0, shelf = 0;
    for (const auto& s : sizes)
    {
        if (x + s.first > width)
        {
            x = 0;
            y += shelf + gap;
            shelf = 0;
        }
        layout.rects.push_back({x, y, s.first, s.second});
        x += s.first + gap;
        shelf = std::max(shelf, s.second);
    }
    // An empty input still yields width 64 and height 1.
    layout.height = std::max(1, y + shelf);
    return layout;
}

} // namespace content
