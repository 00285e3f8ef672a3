// The 3D background of the front-end screens: the lake scene with the menu camera's path, the
// dock of the character menu, the water planes of the menus and the maps, and the water frames.
#pragma once

#include "MenuLayout.h"
#include "ModelFiles.h"
#include "Picture.h"

#include <vector>

namespace content
{

//! "mainMenu_01.bdae": a lake seen from its near shore, with "D_cam1" and "D_target1" on a
//! looped path resting at kMenuCameraRest and kMenuTargetRest; "col=1" nodes whose first child is
//! the collision mesh, "ref=1" subtrees of what the water mirrors; nothing within
//! kMenuFishRadius of kMenuFishCentre.
ModelFile MakeMenuScene();
//! "MainMenu_Dock.bdae": the pier the anglers stand on (deck top at y = 0, its end at the
//! origin), with "ref=1" and "alpha=1" subtrees and a skiff bobbing on a looped clip.
ModelFile MakeMenuDock();
//! "MainMenu_Water.bdae": the character menu's water plane round the dock.
ModelFile MakeMenuWaterPlane();
//! "mainWater_01.bdae": the menu's water surface at kMenuWaterLevel, coloured per vertex.
ModelFile MakeMenuWater();
//! "water_map_00.bdae" ... "water_map_04.bdae" and "worldmap.bdae": flat water under the maps,
//! at y = 0 round the origin, its vertices half transparent.
std::vector<ModelFile> MakeWaterMaps();

//! The frames of the water texture animation.
constexpr int kWaterFrameCount = 30;
//! "Water_0_00.png" ... "Water_0_29.png".
std::string WaterFrameName(int frame);
//! Frame i of the loop: a tiling light teal water with its swell and ripple rings moved on by i
//! steps (frame 0 follows the last).
Picture WaterFrame(int frame);

} // namespace content
