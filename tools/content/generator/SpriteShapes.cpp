#include "SpriteShapes.h"

#include "art/FrameRoles.h"

#include <algorithm>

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
    {140, 140, {41, 3}}, {141, 141, {2, 0}},   {142, 142, {41, 5}}, {143, 143, {4, 2}},  {144, 144, {54, 18}},
    {145, 145, {4, 1}},  {146, 146, {36, 12}}, {147, 147, {12, 3}}, {148, 148, {24, 6}}, {149, 149, {4, 1}},
    {150, 150, {2, 0}},
};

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
    const art::FrameRole* role = art::RoleOf(id, frame);
    if (role && role->width > 0)
    {
        width = role->width;
        height = role->height;
        return true;
    }
    width = 24 + (frame * 7) % 40;
    height = 16 + (frame * 5) % 24;
    return false;
}

int AnimLength(int id, int anim)
{
    // The new-mail notice (1, left-handed 3) is played once and shows its text at animation
    // frame 18: it ends there, and stays on the text.
    return (id == 139 && (anim == 1 || anim == 3)) ? 19 : 4;
}

int AnimFrame(int id, int anim, int step)
{
    // The interface's "go pending" animation pulses the location panel's two looks.
    if (id == 110 && anim == 0)
        return 18 + step % 2;
    // The play HUD's turn-the-handle hint has frames of its own.
    if (id == 108 && anim == 3)
        return 24 + step % 4;
    // The notices: the PDA button blinking while a mail waits (0), the new-mail card sliding in
    // (1 and 3, see AnimOffset), the clock running out, pulsing (2).
    if (id == 139 && anim < 4)
    {
        const int frames[4][2] = {{3, 1}, {0, 0}, {5, 6}, {0, 0}};
        return frames[anim][step % 2];
    }
    // The PDA's mail opening unfolds through frames 7-10; a new mail blinks through 1-4.
    if (id == 140 && anim == 0)
        return 7 + step % 4;
    if (id == 140 && anim == 2)
        return 1 + step % 4;
    // Tackle blinks between a look and its highlight: a lure family's picture (0-4, again 5-9), a
    // pending choice's rod, line or reel icon (10-12) or lure family icon (13-17).
    if (id == 144 && anim < 18)
    {
        const bool lit = step % 2 == 1;
        if (anim < 10)
            return (lit ? 16 : 8) + anim % 5;
        if (anim < 13)
            return (lit ? 26 : 0) + anim - 10;
        return (lit ? 29 : 3) + anim - 13;
    }
    // The tip and tutorial boxes show one box on every step: the box a look is measured by (its
    // first frame). The tutorial's looks 3 and 7 and 7's closing (11) are placed by the tall box.
    if (id == 145)
        return 0;
    if (id == 146)
        return (anim == 3 || anim == 7 || anim == 11) ? 3 : 0;
    return (4 * anim + step) % ShapeOf(id).frames;
}

void AnimOffset(int id, int anim, int step, int& x, int& y)
{
    x = y = 0;
    // The new-mail card is painted at the screen's edge less half its width: it slides in from
    // beyond the edge over eight steps and stays half its width back from the point.
    if (id == 139 && (anim == 1 || anim == 3))
    {
        int w, h;
        FrameSize(id, 0, w, h);
        const int travel = w * (8 - std::min(step, 8)) / 8;
        x = -w / 2 + (anim == 1 ? travel : -travel);
    }
}

} // namespace content
