// Places rectangles on shelves, in the order given, left to right and top to bottom, with a gap
// between them: the layout of modules in a sprite picture.
#pragma once

#include <vector>

namespace content
{

struct PackedRect
{
    int x = 0, y = 0, width = 0, height = 0;
};

struct ShelfLayout
{
    std::vector<PackedRect> rects;
    int width = 0, height = 0;
};

//! Packs the sizes (width, height) into a picture whose width is a power of two wide enough for
//! the widest rectangle and roughly square overall; the height is what the shelves use.
ShelfLayout PackShelves(const std::vector<std::pair<int, int>>& sizes, int gap);

} // namespace content
