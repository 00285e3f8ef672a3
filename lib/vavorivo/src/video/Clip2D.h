// Clipping of a textured 2D rectangle to a clip rectangle.
#pragma once

#include "Rect.h"
#include "SColor.h"

namespace irr
{
namespace video
{

//! Clips the destination to the clip rectangle edge by edge (right, bottom, left, top), moving the
//! texture coordinates and the corner colours (left-top, left-bottom, right-bottom, right-top; may
//! be null) in proportion to the part cut off. False, with nothing changed, when the two rectangles
//! do not overlap.
bool clipRectangle2D(core::rect<s32>& destination, core::rect<f32>& textureCoordinates,
                     const core::rect<s32>& clipRectangle, SColor* colors);

} // namespace video
} // namespace irr
