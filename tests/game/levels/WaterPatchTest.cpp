// The water patch over a sloped grid model with vertex colours: the surface height from above and
// from below, the colouring of the menu and of each view, the renderer of each location, the
// texture frames and scroll, and a patch left without a mesh.
#include "WaterScene.h"
#include "WorldTestSupport.h"

#include "AnglecrestGame.h"
#include "Levels/WaterPatch.h"

#include "IFileSystem.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "S3DVertexComponentArrays.h"
#include "collada/CColladaMeshSceneNode.h"

#include <algorithm>

namespace world_test
{
namespace
{

using irr::core::vector3d;
using irr::video::SColor;

// kPlace is where the WaterMesh node is placed; kVertices is one sheet's 5 by 5 grid.
const float kPlace[3] = {5.f, 2.f, -3.f};
const unsigned int kVertices = 25;

class WaterPatchTest : public WorldTest
{
protected:
    // Known material ids are swapped in so the tests can tell which water renderer the patch
    // picked; TearDown restores the saved ones.
    void SetUp() override
    {
        WorldTest::SetUp();
        m_savedAdd = AnglecrestGame::m_customMaterialType_WaterAdd;
        m_savedMod = AnglecrestGame::m_customMaterialType_WaterMod;
        AnglecrestGame::m_customMaterialType_WaterAdd = kAdd;
        AnglecrestGame::m_customMaterialType_WaterMod = kMod;
    }
    void TearDown() override
    {
        AnglecrestGame::m_customMaterialType_WaterAdd = m_savedAdd;
        AnglecrestGame::m_customMaterialType_WaterMod = m_savedMod;
        WorldTest::TearDown();
    }

    //! A patch over the water model placed at kPlace, with its transformations current.
    void load(WaterPatch& water, bool mesh = true, int sheets = 1)
    {
        // Each sheet count gets its own file name, so loads with different layouts never share a
        // path.
        const std::string path = folder.path(mesh ? "water" + std::to_string(sheets) + ".bdae" : "empty.bdae");
        test_support::writeBytes(path, WaterSceneFile(kPlace, mesh, sheets));
        water.Init(path.c_str());
        // One animation pass makes the node's absolute transformation current, so the kPlace
        // offset counts when the surface is searched.
        CVavorivo::s_scene->getRootSceneNode()->OnAnimate(0);
    }

    static irr::scene::IMeshBuffer* buffer(WaterPatch& water)
    {
        return water.GetWaterMesh()->getMesh()->getMeshBuffer(0);
    }

    static std::vector<SColor> colours(WaterPatch& water)
    {
        // The buffer keeps its vertices as component arrays; the colour accessor returns 0 on
        // success, and only the first sheet's 25 colours are read.
        auto* arrays = static_cast<irr::video::S3DVertexComponentArrays*>(buffer(water)->getVertices());
        irr::video::S3DVertexComponentArrays::SAccessor<SColor> accessor;
        EXPECT_EQ(arrays->getColor0Accessor(accessor), 0);
        std::vector<SColor> out;
        for (unsigned int i = 0; i < kVertices; ++i)
            out.push_back(accessor[i]);
        return out;
    }

    static constexpr int kAdd = 40;
    static constexpr int kMod = 41;
    int m_savedAdd = 0;
    int m_savedMod = 0;
    ScriptedPlayState play;
};

TEST_F(WaterPatchTest, FindsTheSlopedSurfaceFromAboveAndBelow)
{
    WaterPatch water;
    load(water);
    ASSERT_NE(water.GetWaterMesh(), nullptr);
    EXPECT_EQ(water.GetRoot()->getParent(), CVavorivo::s_scene->getRootSceneNode());
    EXPECT_FALSE(water.GetWaterMesh()->getMaterial(0).getFlag(irr::video::EMF_LIGHTING));

    struct Case
    {
        float x, y, z;
        bool underWater;
    };
    // Points start above and below the surface with either flag; the plane's height depends only
    // on x and z, so the answer keeps X and Z and replaces Y.
    const Case cases[] = {
        {10, 500, 20, false}, {-60, -40, 70, false}, {90, 3, -95, false},
        {10, -500, 20, true}, {-60, 40, 70, true},   {42.5f, 0, 0.5f, true},
    };
    for (const Case& c : cases)
    {
        play.underWater = c.underWater;
        IWorldPlayState::Register(&play);
        vector3d<float> point(c.x, c.y, c.z);
        ASSERT_TRUE(water.GetYPosition(point)) << c.x << ", " << c.y << ", " << c.z;
        EXPECT_NEAR(point.Y, WaterPlaneY(kPlace, c.x, c.z), 1e-3) << c.x << ", " << c.z << " under " << c.underWater;
        EXPECT_NEAR(point.X, c.x, 1e-3);
        EXPECT_NEAR(point.Z, c.z, 1e-3);
    }

    // This point lies outside the grid, so no surface is found.
    vector3d<float> outside(500, 0, 500);
    EXPECT_FALSE(water.GetYPosition(outside)) << "the line misses the water";

    // The origin is answered without a ray, though the surface there is elsewhere.
    vector3d<float> origin(0.0000005f, 0, -0.0000005f);
    EXPECT_TRUE(water.GetYPosition(origin));
    EXPECT_EQ(origin.Y, 0.f);
}

TEST_F(WaterPatchTest, TheLineLooksDownFromAboveTheSurfaceAndUpFromBelow)
{
    // Two sheets 50 apart: from above the upper one is met first, from below the lower one.
    WaterPatch water;
    load(water, true, 2);
    IWorldPlayState::Register(&play);
    // The expected height depends only on the under-water flag, not on the start height: from 200,
    // -25 or -300 alike, the flag picks the upper or the lower sheet.
    for (float y : {200.f, -25.f, -300.f})
        for (bool underWater : {false, true})
        {
            play.underWater = underWater;
            vector3d<float> point(-30, y, 45);
            ASSERT_TRUE(water.GetYPosition(point));
            const float expected = WaterPlaneY(kPlace, -30, 45) - (underWater ? kSecondSheetDepth : 0.f);
            EXPECT_NEAR(point.Y, expected, 1e-3) << "from " << y << ", under water " << underWater;
        }
}

TEST_F(WaterPatchTest, TheMenuColoursBlendTowardsTheMenuBlueOnBothSides)
{
    WaterPatch water;
    load(water);
    const std::vector<SColor> base = colours(water);
    EXPECT_EQ(base[3], WaterVertexColor(3));

    // No play state is registered yet, so these are the menu colours.
    water.SetWaterColor(false);
    const std::vector<SColor> above = colours(water);
    water.SetWaterColor(true);
    EXPECT_EQ(colours(water), above) << "the side is ignored in the menu";

    // Vertex 0 is (209, 52, 10) with alpha 60: 9 + 0.9 * 200, 92 - 0.9 * 40, 110 - 0.9 * 100.
    EXPECT_EQ(above[0], SColor(60, 189, 56, 20));
    // The blend changes only red, green and blue; each vertex keeps its own alpha.
    for (unsigned int i = 0; i < kVertices; ++i)
        EXPECT_EQ(above[i].getAlpha(), base[i].getAlpha());
}

TEST_F(WaterPatchTest, PlayColoursBlendFromTheSavedColoursByLocation)
{
    WaterPatch water;
    load(water);
    const std::vector<SColor> base = colours(water);
    IWorldPlayState::Register(&play);

    // Each channel goes from + keep · (own − from), clamped to 0..255, with from the location's
    // colour; e.g. from 0, own 200 and keep 0.75 give 150.
    for (int location : {0, 4})
    {
        play.location = location;
        play.spot = 2;
        const SColor l = LevelDefinition[location].waterColourAbove;
        const float keep = location == 4 ? 0.75f : 0.9f;
        water.SetWaterColor(false);
        // Called twice: the second call must again blend from the saved colours, not from the
        // first result, or the colours would drift.
        water.SetWaterColor(false);
        const std::vector<SColor> above = colours(water);
        for (unsigned int i = 0; i < kVertices; ++i)
        {
            auto blend = [&](irr::u32 from, irr::u32 own)
            { return irr::u32(std::min(255.f, std::max(0.f, float(from) + keep * (float(own) - float(from))))); };
            const SColor expected(base[i].getAlpha(), blend(l.getRed(), base[i].getRed()),
                                  blend(l.getGreen(), base[i].getGreen()), blend(l.getBlue(), base[i].getBlue()));
            ASSERT_EQ(above[i], expected) << "location " << location << ", vertex " << i;
        }

        // Below the water the location's colour replaces red, green and blue outright, keeping
        // alpha.
        water.SetWaterColor(true);
        const SColor below = LevelDefinition[location].waterColourBelow;
        for (unsigned int i = 0; i < kVertices; ++i)
            ASSERT_EQ(colours(water)[i], SColor(base[i].getAlpha(), below.getRed(), below.getGreen(), below.getBlue()));
    }
}

TEST_F(WaterPatchTest, EachLocationHasItsRendererCullingAndFog)
{
    WaterPatch water;
    load(water);
    const irr::video::SMaterial& material = water.GetWaterMesh()->getMaterial(0);

    // No play state is registered at this point, which the patch treats as the menu.
    water.SetUnderWater(false);
    EXPECT_EQ(material.MaterialType, kAdd) << "the menu draws additive water";

    IWorldPlayState::Register(&play);
    // Location 1 adds on both sides; the others modulate above and add below.
    const int aboveTypes[5] = {kMod, kAdd, kMod, kMod, kMod};
    // The spot is varied only to show it changes neither the renderer nor the flags.
    for (int location = 0; location < 5; ++location)
        for (int spot = 0; spot < 3; ++spot)
        {
            play.location = location;
            play.spot = spot;
            water.SetUnderWater(false);
            EXPECT_EQ(material.MaterialType, aboveTypes[location]) << location << "/" << spot;
            EXPECT_TRUE(material.getFlag(irr::video::EMF_BACK_FACE_CULLING));
            EXPECT_FALSE(material.getFlag(irr::video::EMF_FRONT_FACE_CULLING));
            EXPECT_FALSE(material.getFlag(irr::video::EMF_FOG_ENABLE));
            water.SetUnderWater(true);
            EXPECT_EQ(material.MaterialType, kAdd) << location << "/" << spot;
            EXPECT_FALSE(material.getFlag(irr::video::EMF_BACK_FACE_CULLING));
            EXPECT_TRUE(material.getFlag(irr::video::EMF_FRONT_FACE_CULLING));
            EXPECT_TRUE(material.getFlag(irr::video::EMF_FOG_ENABLE));
        }
    // The loop ended on location 4 under water, so the switch left that location's below colour on
    // the vertices.
    const SColor below = LevelDefinition[4].waterColourBelow;
    EXPECT_EQ(colours(water)[0].getRed(), below.getRed()) << "the play state's switch recolours";
}

TEST_F(WaterPatchTest, UpdatePutsTheCurrentFrameOnTheMaterialAndTheScrollMovesCoordinates)
{
    WaterPatch water;
    load(water);
    writePicture(folder.path("ripple_00.png"), 10);
    writePicture(folder.path("ripple_01.png"), 20);
    irr::core::array<unsigned int> durations;
    durations.push_back(1);
    durations.push_back(1);
    water.SetTextureAnimation(folder.path("ripple").c_str(), durations);
    water.StartAnim();
    irr::video::ITexture* first = CVavorivo::s_driver->getTexture(folder.path("ripple_00.png").c_str());
    irr::video::ITexture* second = CVavorivo::s_driver->getTexture(folder.path("ripple_01.png").c_str());

    const irr::video::SMaterial& material = water.GetWaterMesh()->getMaterial(0);
    // With 1 ms frames, 16 ms is above the duration and steps one frame per update, wrapping after
    // the second.
    water.Update(1);
    EXPECT_EQ(material.getTexture(0), first) << "1 ms is not above the 1 ms frame";
    water.Update(16);
    EXPECT_EQ(material.getTexture(0), second);
    water.Update(16);
    EXPECT_EQ(material.getTexture(0), first);

    auto* arrays = static_cast<irr::video::S3DVertexComponentArrays*>(buffer(water)->getVertices());
    irr::video::S3DVertexComponentArrays::SAccessorEx<irr::core::vector2d, float> uv;
    ASSERT_EQ(arrays->getTexCoordAccessor(0, uv), 0);
    const irr::core::vector2d<float> before = uv[6];
    // The two calls add up: the end offset is (0.5, -0.25), not just the last call's (0.5, 0).
    water.SetWaterUV(0.f, -0.25f);
    water.SetWaterUV(0.5f, 0.f);
    EXPECT_EQ(uv[6], irr::core::vector2d<float>(before.X + 0.5f, before.Y - 0.25f));
}

TEST_F(WaterPatchTest, TheDefaultAnimationStepsThroughThirtyWaterFramesOnePerUpdate)
{
    WaterPatch water;
    load(water);
    for (int i = 0; i < 30; ++i)
        writePicture(folder.path("Water_0_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png"), irr::u8(i));
    irr::io::IFileSystem* files = scene.fileSystem;
    const std::string saved = files->getWorkingDirectory();
    // The default animation loads its frames by bare name, so the working directory points at the
    // folder while it loads and the bare-name lookups below fetch the same cached textures.
    ASSERT_TRUE(files->changeWorkingDirectoryTo(folder.root().c_str()));
    water.SetTextureAnimation();
    water.StartAnim();
    irr::video::ITexture* frame0 = CVavorivo::s_driver->getTexture("Water_0_00.png");
    irr::video::ITexture* frame1 = CVavorivo::s_driver->getTexture("Water_0_01.png");
    irr::video::ITexture* frame29 = CVavorivo::s_driver->getTexture("Water_0_29.png");
    files->changeWorkingDirectoryTo(saved.c_str());
    ASSERT_NE(frame29, nullptr);

    const irr::video::SMaterial& material = water.GetWaterMesh()->getMaterial(0);
    // One step per update whatever the time: 2 ms reaches frame 1, 28 more updates reach frame 29,
    // and the next wraps to frame 0.
    water.Update(2);
    EXPECT_EQ(material.getTexture(0), frame1);
    for (int i = 0; i < 28; ++i)
        water.Update(33);
    EXPECT_EQ(material.getTexture(0), frame29);
    water.Update(2);
    EXPECT_EQ(material.getTexture(0), frame0);
}

TEST_F(WaterPatchTest, APatchWithoutMeshDoesNothingAndFindsTheSurfaceAtZero)
{
    // A missing file leaves the patch without a root; a scene without a mesh gives a root but no
    // mesh.
    for (bool sceneLoads : {false, true})
    {
        WaterPatch water;
        if (sceneLoads)
            load(water, false);
        else
            water.Init(folder.path("missing.bdae").c_str());
        EXPECT_EQ(water.GetWaterMesh(), nullptr);
        EXPECT_EQ(water.GetRoot() != nullptr, sceneLoads);

        IWorldPlayState::Register(&play);
        water.SetTextureAnimation();
        water.StartAnim();
        water.Update(16);
        water.SetWaterUV(0.1f, 0.1f);
        water.SetWaterColor(false);
        water.SetUnderWater(true);
        water.SetVisible(false);
        vector3d<float> point(10, 50, 10);
        EXPECT_TRUE(water.GetYPosition(point));
        EXPECT_EQ(point, vector3d<float>(10, 0, 10));
        EXPECT_EQ(water.GetCurrentDirection(), 0.f);
        // Clears the registration so the next pass and later tests do not see this play state.
        IWorldPlayState::Register(nullptr);
    }
}

} // namespace
} // namespace world_test
