// A water model for the tests: a square grid on a sloped plane with a colour per vertex, written
// with the binary scene writer.
#pragma once

#include "SColor.h"

#include <string>
#include <vector>

namespace world_test
{

//! The plane y = kSlopeX x + kSlopeZ z + kHeight (in the model's own space) over x, z in
//! [-kHalfSize, kHalfSize].
const float kSlopeX = 0.1f;
const float kSlopeZ = -0.05f;
const float kHeight = 3.f;
const float kHalfSize = 100.f;

//! The colour of grid vertex i.
irr::video::SColor WaterVertexColor(unsigned int i);

//! How far below the plane a second sheet of the mesh lies, when there is one.
const float kSecondSheetDepth = 50.f;

//! The bytes of a scene file with one mesh node "WaterMesh" at the position, or, with mesh false, one
//! node without geometry. With two sheets the mesh also holds the plane kSecondSheetDepth lower.
std::string WaterSceneFile(const float position[3], bool mesh = true, int sheets = 1);

//! The plane's height under (x, z) for a model placed at the position.
float WaterPlaneY(const float position[3], float x, float z);

} // namespace world_test
