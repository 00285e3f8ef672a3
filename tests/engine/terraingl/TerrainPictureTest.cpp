// A lit, textured terrain drawn by the OpenGL ES driver on the headless display, compared pixel for
// pixel with a reference frame: the same grid at the same level drawn in one plain mesh draw.
#include "CDynamicMeshBuffer.h"
#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "ITerrainSceneNode.h"
#include "MemHint.h"
#include "SMesh.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "support/GLTestContext.h"
#include "support/TempFolder.h"

#include <set>
#include <string>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;

class TerrainPictureTest : public test_support::GLTestContext
{
protected:
    void SetUp() override
    {
        GLTestContext::SetUp();
        fileSystem = io::createFileSystem();
        smgr = new (MemHint(0)) CSceneManager(driver, fileSystem, nullptr);
    }
    void TearDown() override
    {
        smgr->drop();
        fileSystem->drop();
        GLTestContext::TearDown();
    }

    std::string makeImage(const std::string& name, const std::string& arguments)
    {
        const std::string path = folder.path(name + ".png");
        EXPECT_EQ(test_support::runCommand("convert " + arguments + " -depth 8 PNG24:'" + path + "'"), 0) << name;
        return path;
    }

    test_support::ViewPixels drawFrame()
    {
        driver->setClearColor(video::SColor(255, 0, 0, 40));
        driver->beginScene();
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        smgr->drawAll();
        driver->endScene();
        return readView();
    }

    test_support::TempFolder folder;
    io::IFileSystem* fileSystem = nullptr;
    ISceneManager* smgr = nullptr;
};

TEST_F(TerrainPictureTest, AFrameMatchesThePlainDrawOfTheSameGrid)
{
    const std::string texture = makeImage("texture", "-size 64x64 pattern:checkerboard -fill '#C08040' -tint 60");
    const struct
    {
        int size;
        s32 lod;
        video::E_INDEX_TYPE indexWidth;
    } cases[] = {{65, 0, video::EIT_16BIT}, {65, 3, video::EIT_16BIT}, {257, 1, video::EIT_32BIT}};
    smgr->setAmbientLight(video::SColorf(0.5f, 0.5f, 0.5f));
    // The grid's normals face down (each is the sum of (C - A) x (B - A) of its triangles), so the
    // light sits below.
    smgr->addLightSceneNode(nullptr, vector3df(0, -300, 0), video::SColorf(1, 1, 0.9f), 1000);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " at level " << c.lod);
        const std::string side = std::to_string(c.size);
        const std::string map = makeImage("map" + side, "-size " + side + "x" + side + " gradient:gray20-black");
        ITerrainSceneNode* terrain = smgr->addTerrainSceneNode(map.c_str(), nullptr, -1, {}, {}, {1, 1, 1},
                                                               video::SColor(255, 255, 255, 255), 4, ETPS_17, 0, false);
        ASSERT_NE(terrain, nullptr);
        ASSERT_EQ(terrain->getRenderBuffer()->getIndexType(), c.indexWidth);
        terrain->setMaterialTexture(0, driver->getTexture(texture.c_str()));
        // Every patch at one level: thresholds of 0 up to the level, unreachable beyond it.
        for (s32 lod = 0; lod < 4; ++lod)
            terrain->overrideLODDistance(lod, lod <= c.lod ? 0.0 : 1e9);
        const f32 half = (c.size - 1) / 2.0f;
        ICameraSceneNode* camera = smgr->addCameraSceneNode(
            nullptr, vector3df(half * 0.8f, half * 1.3f + 60, -half * 0.9f), vector3df(half, 0, half));
        camera->updateAbsolutePosition();
        const test_support::ViewPixels frame = drawFrame();
        core::array<s32> lods;
        terrain->getCurrentLODOfPatches(lods);
        for (u32 i = 0; i < lods.size(); ++i)
            ASSERT_EQ(lods[i], c.lod) << "patch " << i;

        // The reference: the grid at that level as one plain buffer of a mesh node.
        CDynamicMeshBuffer* grid = new (MemHint(0)) CDynamicMeshBuffer(video::EVT_2TCOORDS, video::EIT_16BIT);
        terrain->getMeshBufferForLOD(*grid, c.lod);
        grid->getMaterial() = terrain->getMaterial(0);
        grid->recalculateBoundingBox();
        SMesh* mesh = new (MemHint(0)) SMesh();
        mesh->addMeshBuffer(grid);
        grid->drop();
        mesh->recalculateBoundingBox();
        IMeshSceneNode* plain = smgr->addMeshSceneNode(mesh);
        mesh->drop();
        plain->setAutomaticCulling(0);
        terrain->setVisible(false);
        const test_support::ViewPixels reference = drawFrame();

        std::set<u32> colours;
        long differing = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
            {
                colours.insert(frame.at(x, y).toARGB());
                differing += !(frame.at(x, y) == reference.at(x, y));
            }
        EXPECT_GT(colours.size(), 50u) << "the frame shows no lit, textured terrain";
        EXPECT_EQ(differing, 0);
        plain->remove();
        terrain->remove();
        camera->remove();
    }
}
} // namespace
