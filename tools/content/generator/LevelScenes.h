// The level scene files: per spot its placeholders naming the scenery models, its fish areas, its
// water and its texture-animated buoy, written by the engine's XML writer.
#pragma once

#include "LevelLayout.h"

#include <string>

namespace content
{

//! The frames of the level water's texture animation ("Water_0_00.png" ...).
constexpr const char* kLevelWaterFrames = "Water_0";
constexpr int kLevelWaterFrameCount = 30;

//! The scene file of a spot row; throws std::runtime_error when the writer fails.
std::string EncodeLevelScene(const SpotLayout& spot);

} // namespace content
