// What the fish states read around a fish: the play state, the angler and its line (whose end point
// is the lure). Each is null outside play (the menus' fish) or before the angler exists.
#pragma once

#include "Vector3d.h"

class CPlayer;
class FishingLine;
class GSGame;

namespace FishSurroundings
{
GSGame* Play();
CPlayer* Angler();
//! The angler's line; null without an angler.
const FishingLine* Line();
//! The line's end point, where the lure is; false (and out untouched) without a line.
bool LurePosition(irr::core::vector3df& out);
} // namespace FishSurroundings
