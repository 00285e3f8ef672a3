// What each sprite id of the art (not the glyph sheets) must hold: its frame and animation
// counts and the frames whose size the screens rely on.
#pragma once

namespace content
{

struct SpriteShape
{
    int frames = 0;
    int anims = 0;
};

//! The shape of an art sprite; frames 0 for a glyph sheet's id or an id outside the sprites.
SpriteShape ShapeOf(int id);

//! The size of frame f of sprite id (its one module): full-screen pictures, panels, buttons,
//! tracks and bars as the screens use them, otherwise a small size varying with f. True when
//! the screens rely on the size.
bool FrameSize(int id, int frame, int& width, int& height);

//! The frame count of animation a of a sprite (4 unless a screen needs more).
int AnimLength(int id, int anim);

} // namespace content
