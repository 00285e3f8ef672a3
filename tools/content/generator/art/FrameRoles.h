// The role of every sprite frame the game draws: one table, written from the code that draws
// each frame (its sprite, frame, where and how large it is drawn). A frame's role gives its size,
// the anchor the game draws it with, what it depicts and the painter that draws it. Frames no
// screen draws have no role and stay blank.
#pragma once

namespace content
{
namespace art
{
class Canvas;
struct Box;

enum class Anchor
{
    TopLeft,
    Centre,
    TopCentre,
    BottomLeft
};

//! Draws a frame into its box; index counts from the row's first frame.
using Painter = void (*)(Canvas& canvas, const Box& box, int index);

struct FrameRole
{
    int firstSprite, lastSprite; //!< the ids that share the row
    int firstFrame, lastFrame;   //!< the frames of the row
    int width, height;
    Anchor anchor;
    Painter paint;
    const char* depicts;
};

//! The role of frame f of sprite id, or null when no screen draws it.
const FrameRole* RoleOf(int id, int frame);

//! Every row of the table, for the checks.
const FrameRole* Roles(int& count);

//! A frame the game draws: sprites first..last, frames first..last, from the drawing code.
struct DrawnFrames
{
    int firstSprite, lastSprite, firstFrame, lastFrame;
};
const DrawnFrames* Drawn(int& count);

//! The module a frame draws. It is the frame's own index except where the game reads a module
//! by its index (the interface sprite's music icon and title bar), and for ids that share a
//! picture with other ids but draw their own frames (the map pictures): those start at their own
//! first module.
int ModuleOf(int id, int frame);

//! The frame of the id that draws module m (the inverse of ModuleOf), or -1 when none does.
int FrameOf(int id, int module);

} // namespace art
} // namespace content
