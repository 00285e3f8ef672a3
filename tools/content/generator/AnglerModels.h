// The three anglers (skinned bodies with the camera nodes of the catch scene and the character
// menu) and their rods, all keyed on the committed angler clip table.
#pragma once

#include "ModelFiles.h"

namespace content
{

//! The angler's model with its texture (the look's swatches and the head's face) into the bundle.
void AddAngler(Context& context, int character);
//! Rod RodTypes[rod] as the angler Characters[character] holds it (the angler's prefix before the
//! rod's model name): "line_tip", "D_Grip", "D_Reel", the angler clips and "menu".
ModelFile MakeRod(int character, int rod);

} // namespace content
