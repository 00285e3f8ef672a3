// Rectangle copies and alpha blends between software images.
#pragma once

#include "IImage.h"

namespace irr
{
namespace video
{

enum eBlitter
{
    //! Copies, converting where a routine for the format pair exists.
    BLITTER_TEXTURE,
    //! Blends by the source's alpha.
    BLITTER_TEXTURE_ALPHA_BLEND,
    //! Modulates the source by the colour, then blends by its alpha.
    BLITTER_TEXTURE_ALPHA_COLOR_BLEND
};

//! Runs one blit of the source rectangle (the whole source when null) to destPos ((0, 0) when null)
//! within destClipping (the whole destination when null). Both rectangles are clamped to their
//! images. False when the formats have no routine or nothing remains to draw.
/** argb is the modulating colour 0xAARRGGBB of BLITTER_TEXTURE_ALPHA_COLOR_BLEND. */
bool Blit(eBlitter operation, IImage* dest, const core::rect<s32>* destClipping, const core::position2d<s32>* destPos,
          IImage* source, const core::rect<s32>* sourceClipping, u32 argb);

} // namespace video
} // namespace irr
