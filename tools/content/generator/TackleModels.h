// The tackle besides the rods: reels, line spools, lures and the lures' textures.
#pragma once

#include "AnglerClips.h"
#include "ModelFiles.h"

#include <vector>

namespace content
{

//! ReelTypes[reel]: one mesh with the shop's clip "Menu".
ModelFile MakeReel(int reel);
//! The line files, one per distinct LineTypes model name (lines sharing a file share the model).
std::vector<ModelFile> MakeLines();
//! The lure files, one per distinct LureTypes model name, each shaped after the family of the
//! first lure that uses it and painted with that lure's texture: long axis along x, clips 0 to 3
//! and "Menu".
std::vector<ModelFile> MakeLures();
//! The painted textures named by LureTypes, in table order.
std::vector<models::Painting> LureTextures();

//! The clip table of the lure files: index 0 rests (looped by the game), 1 and 2 swim, 3 is
//! played once after landing, then "Menu".
const std::vector<ClipRange>& LureClips();

} // namespace content
