// Where the front-end background stands, shared with the menu fish's waypoints: the rest
// positions of the menu camera's dummies "D_cam1" and "D_target1" in "mainMenu_01.bdae", the
// fish centre C = P + 0.2 (T - P) between them and the radius around C kept clear of scenery.
// Units are centimetres, y up. The menu water (the water patch "mainWater_01.bdae") lies at
// kMenuWaterLevel; the dock's deck, where the anglers stand in the character menu, at y = 0.
#pragma once

#include "content/models/Geometry.h"

namespace content
{

constexpr float kMenuWaterLevel = -50;
constexpr float kMenuCameraRest[3] = {0, 250, -600};
constexpr float kMenuTargetRest[3] = {0, -2750, 11432};
constexpr float kMenuFishShare = 0.2f;
//! C, one fifth of the way from the camera to its target: 300 under the water, 2400 ahead of the camera.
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
