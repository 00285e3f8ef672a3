// Pixel edits the driver makes on textures in software: colour keys and normal maps.
#pragma once

#include "Position2d.h"
#include "SColor.h"

namespace irr
{
namespace video
{
class ITexture;

//! Pixels of the key colour become 0 (transparent), every other pixel opaque. The key is the
//! given colour, or the pixel at the given position when color is null. Only A1R5G5B5 and
//! A8R8G8B8 textures are handled; anything else logs an error and changes nothing.
void makeColorKeyInTexture(ITexture* texture, const SColor* color, const core::position2d<s32>* position);

//! Turns a height map (red byte, or the average of the three 5-bit fields) into a normal map in
//! place, with the height kept in the 32-bit alpha; then regenerates the mip-map levels.
void makeNormalMapInTexture(ITexture* texture, f32 amplitude);

} // namespace video
} // namespace irr
