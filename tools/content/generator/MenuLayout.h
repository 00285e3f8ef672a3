// Where the front-end background stands, shared with the menu fish's waypoints: the rest
// positions of the menu camera's dummies "D_cam1" and "D_target1" in "mainMenu_01.bdae", the
// fish centre C = P + 0.2 (T - P) between them and the radius around C kept clear of scenery.
// The menu's fog hides everything past 2800 from the camera.
// Units are centimetres, y up. The menu water (the water patch "mainWater_01.bdae") lies at
// kMenuWaterLevel; the dock's deck, where the anglers stand in the character menu, at y = 0.
#pragma once

#include "content/models/Geometry.h"

namespace content
{

constexpr float kMenuWaterLevel = -50;
//! The camera looks out from 350 under the water, over the sandy shelf (its top and its edge,
//! short of the fish's round) to the lake bed far under the fish.
constexpr float kMenuCameraRest[3] = {0, -400, -600};
constexpr float kMenuTargetRest[3] = {0, -1900, 7400};
constexpr float kMenuShelfLevel = -650;
constexpr float kMenuShelfEdge = 190;
constexpr float kMenuBedLevel = -1600;
constexpr float kMenuFishShare = 0.2f;
//! C, one fifth of the way from the camera to its target: 650 under the water, 1600 ahead of the camera.
constexpr float kMenuFishCentre[3] = {
    kMenuCameraRest[0] + kMenuFishShare * (kMenuTargetRest[0] - kMenuCameraRest[0]),
    kMenuCameraRest[1] + kMenuFishShare*(kMenuTargetRest[1] - kMenuCameraRest[1]),
    kMenuCameraRest[2] + kMenuFishShare*(kMenuTargetRest[2] - kMenuCameraRest[2]),
};
constexpr float kMenuFishRadius = 800;

inline models::Vec3 MenuVec(const float (&v)[3])
{
    return {v[0], v[1], v[2]};
}

} // namespace content
