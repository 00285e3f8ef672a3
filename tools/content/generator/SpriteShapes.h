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

//! The size of frame f of sprite id (its one module): the size of its role, otherwise (frames no
//! screen draws and placeholders without a size) a small size varying with f. True when the
//! frame's role gives the size.
bool FrameSize(int id, int frame, int& width, int& height);

//! The frame count of animation a of a sprite (4 unless a screen needs more).
int AnimLength(int id, int anim);

//! The frame shown at step k of animation a: frames 4a, 4a + 1, ... (wrapping) unless a screen
//! needs others.
int AnimFrame(int id, int anim, int step);

//! Where step k of animation a is moved from the point it is painted at (0, 0 unless a screen
//! needs a move).
void AnimOffset(int id, int anim, int step, int& x, int& y);

} // namespace content
