// The fish species' models: one skinned body on four joints along +x, the mouth node "d_bite",
// and the clip library the fish states, the catch scene, the live well and the menus play.
#pragma once

#include "AnglerClips.h"
#include "ModelFiles.h"

#include <vector>

namespace content
{

//! Clips 0 to 39 by index (the swims, turns, bite and fight moves of a fish), then the catch,
//! release and keep clips of each angler (names from Characters).
const std::vector<ClipRange>& FishClips();

//! Fish::FishSpecies[species].
ModelFile MakeFish(int species);
//! A fish of no species in particular, for the picture of "any fish"; only that picture is drawn
//! from it, so its model stays out of the bundle.
constexpr const char* kAnyFishModel = "Fish_Any.bdae";
ModelFile MakeAnyFish();

} // namespace content
