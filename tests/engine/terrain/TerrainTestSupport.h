// The terrain tests' fixture: a scene over the recording null driver, height maps made by
// ImageMagick in a scratch folder, and the numpy reference script.
#pragma once

#include "ITerrainSceneNode.h"
#include "support/NullDriverScene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace terrain_test
{
class TerrainTest : public ::testing::Test
{
protected:
    //! Makes a PNG height map: "convert <arguments> PNG24:<name>.png"; its path, empty on failure.
    std::string makeImage(const std::string& name, const std::string& arguments) const;

    //! The height map's pixels as 8-bit RGB, written next to it; the path of that file.
    std::string rgbOf(const std::string& png) const;

    //! A terrain added from the file with the given patch size and maximum level.
    irr::scene::ITerrainSceneNode* addTerrain(const std::string& path, irr::s32 patchSize = 17, irr::s32 maxLOD = 4,
                                              irr::s32 smoothing = 0);

    //! The reference script's rows for the input.
    static std::vector<std::vector<double>> oracle(const std::string& input);

    //! The node's untransformed grid vertex (r, c).
    static const irr::core::vector3df& gridPosition(irr::scene::ITerrainSceneNode* node, irr::s32 size, irr::s32 r,
                                                    irr::s32 c);

    test_support::NullDriverScene scene;
    test_support::TempFolder folder;
};
} // namespace terrain_test
