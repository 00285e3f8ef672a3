/*
 * Height maps are written with ImageMagick's convert into the scratch folder and loaded as terrain
 * nodes into the null-driver scene. Their vertices are then checked against rows returned by the
 * numpy reference script. Failed shell commands are recorded as non-fatal test failures.
 */
#include "TerrainTestSupport.h"

#include "ISceneManager.h"
#include "support/NumpyOracle.h"

namespace terrain_test
{
using namespace irr;

std::string TerrainTest::makeImage(const std::string& name, const std::string& arguments) const
{
    const std::string path = folder.path(name + ".png");
    // "-depth 8" and "PNG24:" force 8-bit RGB output whatever the arguments draw, and the path is
    // single-quoted for the shell.
    if (test_support::runCommand("convert " + arguments + " -depth 8 PNG24:'" + path + "'") != 0)
    {
        ADD_FAILURE() << "ImageMagick could not make " << name;
        // The failure is non-fatal, so the test goes on with an empty path.
        return "";
    }
    return path;
}

std::string TerrainTest::rgbOf(const std::string& png) const
{
    const std::string path = png + ".rgb";
    // The path is returned even when convert failed, after the non-fatal failure is recorded.
    if (test_support::runCommand("convert '" + png + "' -depth 8 rgb:'" + path + "'") != 0)
        ADD_FAILURE() << "ImageMagick could not read " << png;
    return path;
}

scene::ITerrainSceneNode* TerrainTest::addTerrain(const std::string& path, s32 patchSize, s32 maxLOD, s32 smoothing)
{
    // The node sits at the origin with no rotation, unit scale and a white vertex colour.
    // patchSize is cast straight to the patch-size enum, so callers pass sizes the enum names,
    // such as the default 17.
    return scene.smgr->addTerrainSceneNode(path.c_str(), nullptr, -1, core::vector3df(0, 0, 0),
                                           core::vector3df(0, 0, 0), core::vector3df(1, 1, 1),
                                           video::SColor(255, 255, 255, 255), maxLOD,
                                           static_cast<scene::E_TERRAIN_PATCH_SIZE>(patchSize), smoothing, false);
}

std::vector<std::vector<double>> TerrainTest::oracle(const std::string& input)
{
    return test_support::runNumpyOracle(std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/terrain/terrain_oracle.py",
                                        input);
}

const core::vector3df& TerrainTest::gridPosition(scene::ITerrainSceneNode* node, s32 size, s32 r, s32 c)
{
    // Buffer 0 is read row-major with size vertices per row: size 65 and (r, c) = (2, 3) gives
    // index 133.
    return node->getMesh()->getMeshBuffer(0)->getPosition(static_cast<u32>(r * size + c));
}
} // namespace terrain_test
