#include "SpriteShapes.h"

namespace content
{

namespace
{
struct Row
{
    int first, last;
    SpriteShape shape;
};

// Ids first to last share a shape. Glyph sheets (5 to 50) are the font module's.
const Row kRows[] = {
    {0, 0, {4, 2}},      {1, 1, {16, 4}},      {2, 4, {4, 2}},      {51, 51, {48, 0}},   {52, 81, {1, 0}},
    {82, 82, {6, 1}},    {83, 83, {4, 2}},     {84, 84, {20, 1}},   {85, 87, {1, 0}},    {88, 88, {6, 3}},
    {89, 89, {1, 0}},    {90, 104, {2, 0}},    {105, 105, {24, 6}}, {106, 106, {2, 0}},  {107, 107, {21, 3}},
    {108, 108, {29, 4}}, {109, 109, {25, 0}},  {110, 110, {87, 1}}, {111, 111, {16, 9}}, {112, 126, {1, 0}},
    {127, 131, {12, 3}}, {132, 136, {2, 0}},   {137, 137, {4, 0}},  {138, 138, {6, 1}},  {139, 139, {17, 4}},
    {140, 140, {41, 3}}, {141, 141, {1, 0}},   {142, 142, {41, 5}}, {143, 143, {4, 2}},  {144, 144, {54, 18}},
    {145, 145, {4, 1}},  {146, 146, {36, 12}}, {147, 147, {12, 3}}, {148, 148, {24, 6}}, {149, 149, {4, 1}},
    {150, 150, {2, 0}},
};

bool FullScreen(int id, int frame)
{
    return (id == 89 && frame == 0) || (id >= 112 && id <= 126 && frame == 0) ||
           (((id >= 132 && id <= 136) || id == 150) && frame <= 1) || (id == 140 && frame == 40);
}
} // namespace

SpriteShape ShapeOf(int id)
{
    for (const Row& row : kRows)
        if (id >= row.first && id <= row.last)
            return row.shape;
    return SpriteShape();
}

bool FrameSize(int id, int frame, int& width, int& height)
{
    width = 24 + (frame * 7) % 40;
    height = 16 + (frame * 5) % 24;
    if (FullScreen(id, frame))
    {
        width = 480;
        height = 320;
    }
    else if (id == 84 && frame <= 5)
    {
        // Big, medium and small buttons, each in its normal and pressed look.
        const int sizes[3][2] = {{160, 44}, {120, 36}, {80, 28}};
        width = sizes[frame / 2][0];
        height = sizes[frame / 2][1];
    }
    else if (id == 108 && frame == 0)
    {
        // The pause button is square.
        width = height = 32;
    }
    else if (id == 110 && frame == 15)
    {
        // The title bar spans the screen.
        width = 480;
        height = 32;
    }
    else if (id == 110 && (frame == 0 || frame == 1 || frame == 80 || frame == 86))
    {
        // Dialog panels.
        width = 320;
        height = 200;
    }
    else if (id == 110 && frame == 67)
    {
        // The online leaderboard's list panel (also the help pages' panel): the list it frames
        // starts 28 below its top, and is 150 high.
        width = 340;
        height = 185;
    }
    else if (id == 110 && (frame == 68 || frame == 69 || frame == 78 || frame == 79))
    {
        // The leaderboard lists' backgrounds, as wide as the list and as tall as its eleven rows
        // (20 high; 31 on the fish board, frames 69 and 79).
        width = 340;
        height = (frame == 69 || frame == 79) ? 380 : 260;
    }
    else if (id == 140 && (frame == 17 || frame == 37))
    {
        // Scroll tracks, taller than their thumbs (18 and 38).
        width = 16;
        height = 160;
    }
    else if (id == 141 && frame == 0)
    {
        width = height = 64;
    }
    else
    {
        return false;
    }
    return true;
}

int AnimLength(int id, int anim)
{
    // The new-mail notice shows its text at animation frame 18.
    return (id == 139 && anim == 1) ? 20 : 4;
}

} // namespace content
