// The spot table (tables/spot_layout.inc): where the boat rests at each fishing spot, where open
// water lies, and the intro fly-over's path. Shared with the level scenes.
#pragma once

#include "content/models/Geometry.h"

#include <string>
#include <vector>

namespace content
{

struct SpotLayout
{
    std::string introFile;
    int location;
    int spot;
    //! The boat's resting place on the water (y = 0).
    models::Vec3 boatEnd;
    //! The boat's turn about y in degrees.
    float heading;
    //! The start aim's bearing; open water lies from kOpenWaterNear to kOpenWaterFar units out
    //! from the boat end, within kOpenWaterSpread degrees of it.
    float openWaterBearing;
    models::Vec3 boatStart;
    models::Vec3 cameraStart;
    models::Vec3 cameraEnd;
};

constexpr float kOpenWaterNear = 800;
constexpr float kOpenWaterFar = 2500;
constexpr float kOpenWaterSpread = 40;
//! How far the intro's "BoatEnd" stands above the water: the game puts the boat that far below it.
constexpr float kBoatEndHeight = 165.8f;

//! The fifteen rows, in the order of the locations and their spots.
const std::vector<SpotLayout>& SpotLayouts();

} // namespace content
