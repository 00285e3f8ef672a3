// Loading a fishing spot into the level: placeholders become their models, the scenery groups get
// their collision pieces, the classifiers fill the lists, fish areas and animated objects are made,
// and the spot is released again.
#include "LevelSpot.h"
#include "WaterScene.h"

#include "Actors/Fish.h"
#include "Levels/CLevel.h"
#include "Levels/LevelServices.h"
#include "Progress/ProgressData.h"
#include "Rendering/VertexPatch.h"
#include "Levels/WaterPatch.h"
#include "data/WorldTables.h"

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "S3DVertexComponentArrays.h"

#include "support/LogCapture.h"

#include <algorithm>

namespace world_test
{
namespace
{

using irr::scene::ISceneNode;
// Pairs of archive file name and file content that make up a spot.
typedef std::vector<std::pair<std::string, std::string>> Files;

//! Whether a warning names the hint.
bool Warned(const test_support::LogCapture& log, const std::string& hint)
{
    // Only warnings count, and the hint must match whole; other log levels with the same hint are
    // ignored.
    for (const test_support::LogCapture::Line& line : log.lines)
        if (line.level == irr::ELL_WARNING && line.hint == hint)
            return true;
    return false;
}

// A mesh-less node carrying only a name and an instance number; UnderWaterModel uses it for the
// pivots, Lamp and Cam.
ModelNode Leaf(const std::string& name, int instance = 0)
{
    ModelNode node;
    node.name = name;
    node.instance = instance;
    return node;
}

//! The underwater scenery: two bottom pieces, two walls, a "Lecho", pivot chains, a light, a camera
//! and objects for each classifier.
std::string UnderWaterModel(bool bottomPieces, bool lecho)
{
    // Bottom1 and Bottom2 lie side by side at heights -50 and -60; the load test checks the two
    // wall selectors only for ascending pointer order.
    std::vector<ModelNode> nodes;
    if (bottomPieces)
    {
        nodes.push_back(Piece("Bottom1", "col=1", Square(0, 0, 100, 100, -50)));
        nodes.push_back(Piece("Bottom2", "col=1", Square(100, 0, 200, 100, -60)));
    }
    nodes.push_back(Piece("WallB", "wall=1", {0, 0, 0, 0, -100, 0, 0, -100, 100}));
    nodes.push_back(Piece("WallA", "wall=1", {200, 0, 0, 200, -100, 0, 200, -100, 100}));
    // Lecho is a wide plane at -100 without a col flag; the tests expect it to serve as the bottom
    // only when there are no bottom pieces.
    if (lecho)
        nodes.push_back(Piece("Lecho", "", Square(-500, -500, 500, 500, -100)));
    // Rock_PIVOT holds only Inner_PIVOT, an empty chain the load removes from the bottom up;
    // Keep_PIVOT carries a mesh and stays.
    ModelNode rock = Leaf("Rock_PIVOT");
    rock.children = {Leaf("Inner_PIVOT")};
    nodes.push_back(rock);
    nodes.push_back(Piece("Keep_PIVOT", "", Square(0, 0, 1, 1, 0)));
    nodes.push_back(Leaf("Lamp", 4));
    nodes.push_back(Leaf("Cam", 1));
    // Weed's flags put it in both the reflection list and the culled list.
    nodes.push_back(Piece("Weed", "ref=1;plant=1", Square(0, 0, 5, 5, -40)));
    ModelNode glass = Piece("Glass", "alpha=2", Square(0, 0, 5, 5, -30));
    // Glass has vertex colours, whose alphas the load sets to 255 when making it a fading node.
    glass.colours = true;
    nodes.push_back(glass);
    nodes.push_back(Piece("Fishy", "fish=1", Square(0, 0, 5, 5, -20)));
    nodes.push_back(Piece("Shine", "rerend=1", Square(0, 0, 5, 5, -10)));
    return EncodeModel(nodes);
}

SceneNode Area(const std::string& node, int id, std::vector<std::string> species)
{
    SceneNode area;
    area.type = "sphere";
    area.name = node;
    // With position (300, 0, -40) and scale 0.5 the fish area test expects centre (300, 0, -40)
    // and radius 500.
    area.position[0] = 300;
    area.position[2] = -40;
    area.scale[0] = area.scale[1] = area.scale[2] = 0.5f;
    area.userData = {{"string", "!GameType", "FishesArea"}, {"int", "AreaID", std::to_string(id)}};
    // Species entries are numbered from 1; an area with no entries has no Species1 and so no
    // species.
    for (size_t i = 0; i < species.size(); ++i)
        area.userData.push_back({"string", "Species" + std::to_string(i + 1), species[i]});
    return area;
}

class LevelLoadTest : public LevelTest
{
protected:
    //! The full spot: the scenery groups, a missing model, two fish areas, a marker, an animated
    //! flag and the water.
    Files fullSpot()
    {
        // The underwater model is placed at (10, 0, 20), so its bottom boxes are shifted by that
        // much: Bottom1's square from 0 to 100 becomes X 10 to 110 and Z 20 to 120.
        SceneNode under = PlaceholderNode("ph_under", "UnderWater", "under.bdae");
        under.position[0] = 10;
        under.position[2] = 20;
        under.id = 5;
        // The upwater model is hidden, turned 90 degrees about Y and doubled in size, and the load
        // must carry these over to the model.
        SceneNode up = PlaceholderNode("ph_up", "upwater", "up.bdae");
        up.visible = false;
        up.id = 6;
        up.rotation[1] = 90;
        up.scale[0] = up.scale[1] = up.scale[2] = 2;
        const std::string name0 = Fish::FishSpecies[0].name, name1 = Fish::FishSpecies[1].name,
                          name2 = Fish::FishSpecies[2].name;
        const float waterPlace[3] = {0, 0, 0};
        // The picture is written to disk and its bytes put in the archive as flag_00.png for the
        // objects whose TextureFilename is flag.
        writePicture(folder.path("flag_00.png"), 10);
        // Area 69's species list mixes a count of 3, an empty entry, a count of 0, an unknown name
        // and a count of 1; underwaterX is not a scenery group name and its model file is missing.
        return {{"spot.irr",
                 EncodeScene({under, up, PlaceholderNode("ph_missing", "underwaterX", "missing.bdae"),
                              Area("area69", 69, {name0 + ",3", "", name1 + ",0", "Nessie,2", name2 + ",1"}),
                              Area("area70", 70, {}), MarkerNode("marker", {{"string", "!GameType", "WaterPatch"}}),
                              MarkerNode("anim", {{"string", "!GameType", "TextureAnimatedMesh"},
                                                  {"string", "Name", "Flag"},
                                                  {"string", "ColladaFilename", "flag.bdae"},
                                                  {"string", "TextureFilename", "flag"},
                                                  {"int", "NumberOfFrames", "1"},
                                                  {"string", "FrameDurations", "100"}}),
                              MarkerNode("water", {{"string", "!GameType", "TextureAnimatedMesh"},
                                                   {"string", "Name", "WaterMesh"},
                                                   {"string", "ColladaFilename", "water.bdae"},
                                                   {"string", "TextureFilename", "flag"},
                                                   {"int", "NumberOfFrames", "1"},
                                                   {"string", "FrameDurations", "1"}})})},
                {"under.bdae", UnderWaterModel(true, true)},
                {"up.bdae", EncodeModel({Piece("Dock", "col=1", Square(0, 0, 10, 10, 5))})},
                {"flag.bdae", EncodeModel({Piece("Cloth", "", Square(0, 0, 10, 10, 30))})},
                {"flag_00.png", test_support::readBytes(folder.path("flag_00.png"))},
                {"water.bdae", WaterSceneFile(waterPlace)}};
    }

    ISceneNode* named(const char* name) { return scene.smgr->getSceneNodeFromName(name); }
};

TEST_F(LevelLoadTest, PlaceholdersBecomeTheirModelsAndTheClassifiersFillTheLists)
{
    CLevel* level = loadSpot(fullSpot());
    ASSERT_NE(level, nullptr);

    // Placeholders and markers are gone; the models stand in their place.
    for (const char* gone : {"ph_under", "ph_up", "ph_missing", "area69", "area70", "marker"})
        EXPECT_EQ(named(gone), nullptr) << gone;
    EXPECT_NE(named("anim"), nullptr) << "the animated object's marker stays";
    // Four models load: the two scenery groups, the cube for the missing model and one more node
    // that later appears among the transparent objects.
    ASSERT_EQ(level->m_loadedNodes.size(), 4u);
    ISceneNode* under = level->m_loadedNodes[0];
    EXPECT_EQ(level->m_underWaterNode, under) << "\"UnderWater\" is matched ignoring case; \"underwaterX\" is not";
    EXPECT_EQ(level->m_upWaterNode, level->m_loadedNodes[1]);
    EXPECT_EQ(under->getParent(), scene.smgr->getRootSceneNode());
    EXPECT_EQ(under->getPosition(), irr::core::vector3df(10, 0, 20));
    EXPECT_EQ(under->getID(), 5);
    EXPECT_TRUE(under->isVisible());
    EXPECT_FALSE(level->m_upWaterNode->isVisible());
    EXPECT_EQ(level->m_upWaterNode->getID(), 6);
    EXPECT_EQ(level->m_upWaterNode->getScale(), irr::core::vector3df(2, 2, 2));
    // Compared with a tolerance as a quaternion of PI/2 about Y, the placeholder's 90 degrees.
    EXPECT_TRUE(level->m_upWaterNode->getRotation().equals(irr::core::quaternion(0, irr::core::PI / 2, 0), 1e-5f));
    EXPECT_EQ(level->m_loadedNodes[2]->getType(), irr::scene::ESNT_CUBE) << "a missing model becomes a cube";
    // A cube of size 10 centred on its node reaches 5 along X.
    EXPECT_EQ(level->m_loadedNodes[2]->getBoundingBox().MaxEdge.X, 5.f) << "of size 10";

    // Lights and cameras leave the models; empty pivot chains go bottom-up, filled ones stay.
    irr::core::array<ISceneNode*> found;
    // Both searches are limited to the underwater model's subtree and add to the same array, so
    // zero means no light and no camera remain there.
    scene.smgr->getSceneNodesFromType(irr::scene::ESNT_LIGHT, found, under);
    scene.smgr->getSceneNodesFromType(level::kCameraNode, found, under);
    EXPECT_EQ(found.size(), 0u);
    EXPECT_EQ(named("Rock_PIVOT"), nullptr);
    EXPECT_EQ(named("Inner_PIVOT"), nullptr);
    EXPECT_NE(named("Keep_PIVOT"), nullptr);

    // Bottom pieces with their world boxes, in scene order; walls sorted; no "Lecho" bottom.
    ASSERT_EQ(level->m_bottomSelectors.size(), 2u);
    ASSERT_EQ(level->m_bottomBoxes.size(), 2u);
    // The world boxes are flat because each piece is a horizontal square: Bottom2 spans X 100 to
    // 200 in the model, 110 to 210 after the offset, at height -60.
    EXPECT_EQ(level->m_bottomBoxes[0], irr::core::aabbox3df(10, -50, 20, 110, -50, 120));
    EXPECT_EQ(level->m_bottomBoxes[1], irr::core::aabbox3df(110, -60, 20, 210, -60, 120));
    // With bottom pieces present, the single fallback selector stays null.
    EXPECT_EQ(level->m_bottomSelector, nullptr);
    EXPECT_FALSE(level::FirstChild(named("Bottom1"))->isVisible()) << "collision meshes are hidden";
    ASSERT_EQ(level->m_wallSelectors.size(), 2u);
    EXPECT_LT(level->m_wallSelectors[0], level->m_wallSelectors[1]);
    // Dock, the col piece of the upwater model, gives the one upwater selector and is not among
    // the bottom selectors.
    EXPECT_EQ(level->m_upWaterSelectors.size(), 1u);

    // The classifiers' lists.
    ISceneNode* weedMesh = level::FirstChild(named("Weed"));
    ISceneNode* glassMesh = level::FirstChild(named("Glass"));
    ASSERT_EQ(level->m_nodesToReflect.size(), 1u);
    EXPECT_EQ(level->m_nodesToReflect[0], weedMesh);
    ASSERT_EQ(level->m_fadingNodes.size(), 1u);
    EXPECT_EQ(level->m_fadingNodes[0], glassMesh);
    EXPECT_EQ(glassMesh->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
    // The colour stream is reached through the component-array accessor; its return of 0 is
    // required before every vertex alpha is checked to be 255.
    irr::scene::IMeshBuffer* buffer = dynamic_cast<irr::scene::IMeshSceneNode*>(glassMesh)->getMesh()->getMeshBuffer(0);
    irr::video::S3DVertexComponentArrays::SAccessor<irr::video::SColor> colours;
    ASSERT_EQ(static_cast<irr::video::S3DVertexComponentArrays*>(buffer->getVertices())->getColor0Accessor(colours), 0);
    for (irr::u32 i = 0; i < buffer->getVertexCount(); ++i)
        EXPECT_EQ(colours[i].getAlpha(), 255u);
    ASSERT_EQ(level->m_transparentObjects.size(), 2u);
    EXPECT_EQ(level->m_transparentObjects[0], named("Shine"));
    EXPECT_EQ(level->m_transparentObjects[1], level->m_loadedNodes[3]);
    // Fishy is expected before Weed although Weed comes first in the model; Weed's stored box
    // equals its transformed bounding box.
    ASSERT_EQ(level->m_culledObjects.size(), 2u);
    EXPECT_EQ(level->m_culledObjects[0].node, named("Fishy"));
    EXPECT_EQ(level->m_culledObjects[1].node, named("Weed"));
    EXPECT_EQ(level->m_culledObjects[1].box, named("Weed")->getTransformedBoundingBox());
    EXPECT_EQ(under->getAutomaticCulling(), irr::scene::EAC_FRUSTUM_BOX);

    // Lighting, fog on the underwater scenery only, the water, the reflection target and grid.
    EXPECT_EQ(weedMesh->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
    EXPECT_FALSE(weedMesh->getMaterial(0).getFlag(irr::video::EMF_LIGHTING));
    const irr::video::SColorf ambient = scene.smgr->getAmbientLight();
    // Ambient light is 60 of 255 on each colour channel with full alpha.
    EXPECT_EQ(ambient.r, 60.f / 255.f);
    EXPECT_EQ(ambient.g, 60.f / 255.f);
    EXPECT_EQ(ambient.b, 60.f / 255.f);
    EXPECT_EQ(ambient.a, 1.f);
    // Fog is on in the underwater scenery (Weed) and off in the upwater one (Dock).
    EXPECT_TRUE(weedMesh->getMaterial(0).getFlag(irr::video::EMF_FOG_ENABLE));
    EXPECT_FALSE(level::FirstChild(named("Dock"))->getMaterial(0).getFlag(irr::video::EMF_FOG_ENABLE));
    ASSERT_NE(level->m_waterPatch, nullptr);
    EXPECT_NE(level->m_waterPatch->GetWaterMesh(), nullptr);
    ASSERT_EQ(level->m_textureAnimations.size(), 1u);
    EXPECT_EQ(level->m_textureAnimations[0]->meshNode, level::FirstChild(named("Cloth")));
    EXPECT_NE(level->m_reflectionPatch, nullptr) << "the render target itself needs a GL driver";
}

TEST_F(LevelLoadTest, FishAreasTakeTheirRadiusIdsAndSpecies)
{
    for (bool tutorialDone : {false, true})
    {
        SCOPED_TRACE(tutorialDone ? "tutorial complete" : "tutorial not complete");
        // The tutorial state is set before the load because it decides whether area 70 is made.
        ProgressData::GetInstance()->SetTutorialComplete(tutorialDone);
        test_support::LogCapture log;
        // The waypoints of area 69, named after the spot's scene file, in the "waypoints" archive.
        const std::string waypoints = std::string(LevelDefinition[play.location].spots[play.spot].scene) + "_69.wp";
        // Graph 0 has two nodes and graph 1 one; the test reads them as the shallow and middle
        // depth graphs, and the empty third graph has no assertion.
        CLevel* level = loadSpot(fullSpot(), {{waypoints, R"([{"nodes": [[1, -30, 2], [3, -30, 4]], "edges": [1, 1]},
            {"nodes": [[5, -40, 6]]}, {"nodes": []}])"}});
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->m_fishesAreas.size(), tutorialDone ? 1u : 2u) << "area 70 only before the tutorial is done";
        EXPECT_EQ(level->m_fishesAreas[0]->GetWPGraph(F_DEPTH_SHALLOW)->GetNodeCount(), 2u);
        EXPECT_EQ(level->m_fishesAreas[0]->GetWPGraph(F_DEPTH_MIDDLE)->GetNodeCount(), 1u);
        FishesArea* area = level->m_fishesAreas[0];
        EXPECT_EQ(area->GetID(), 69u);
        EXPECT_EQ(area->GetRadius(), 500.f);
        EXPECT_EQ(area->GetCenter(), irr::core::vector3df(300, 0, -40));
        // "name,3" three times, an empty entry skipped, ",0" none, an unknown name skipped.
        const irr::core::array<const FishInfo*>& fish = area->GetFishInfos();
        // Four entries: 3 of species 0, none of species 1 for its ,0 count, and 1 of species 2;
        // the empty entry and Nessie add nothing.
        ASSERT_EQ(fish.size(), 4u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(fish[i], &Fish::FishSpecies[0]);
        EXPECT_EQ(fish[3], &Fish::FishSpecies[2]);
        EXPECT_TRUE(Warned(log, "Nessie"));
        if (!tutorialDone)
        {
            EXPECT_EQ(level->m_fishesAreas[1]->GetFishInfos().size(), 0u) << "no \"Species1\": no species";
        }
        endSpot();
    }
}

TEST_F(LevelLoadTest, TheLechoBottomServesOnlyWithoutBottomPieces)
{
    struct Case
    {
        bool pieces;
        bool lecho;
        bool fallback;
    };
    // Cases: pieces with Lecho, Lecho alone, and neither; only Lecho alone gives a fallback
    // selector.
    for (const Case& c : {Case{true, true, false}, Case{false, true, true}, Case{false, false, false}})
    {
        SCOPED_TRACE(std::to_string(c.pieces) + " " + std::to_string(c.lecho));
        CLevel* level = loadSpot({{"spot.irr", EncodeScene({PlaceholderNode("ph", "underwater", "under.bdae")})},
                                  {"under.bdae", UnderWaterModel(c.pieces, c.lecho)}});
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->m_bottomSelector != nullptr, c.fallback);
        EXPECT_EQ(level->m_bottomSelectors.size(), c.pieces ? 2u : 0u);
        if (c.lecho)
        {
            EXPECT_TRUE(level::FirstChild(named("Lecho"))->isVisible()) << "the Lecho mesh stays visible";
        }
        endSpot();
    }
}

TEST_F(LevelLoadTest, WithoutTheRenderTargetFeatureThereIsNoGridNorTarget)
{
    // Only features 0 and 3 are on here; the load still succeeds but leaves both reflection
    // members null.
    useFeatures({0, 3});
    CLevel* level = loadSpot(fullSpot());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->m_reflectionPatch, nullptr);
    EXPECT_EQ(level->m_reflectionTexture, nullptr);
}

TEST_F(LevelLoadTest, RepeatedLoadsAndDeletesLeaveNoTexturesNorNodes)
{
    // The texture count before any load is the baseline every cycle must return to.
    const irr::u32 textures = scene.driver->getTextureCount();
    ASSERT_NE(loadSpot(fullSpot()), nullptr);
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        endSpot();
        EXPECT_EQ(CSingleton<CLevel>::s_instance, nullptr);
        EXPECT_EQ(scene.driver->getTextureCount(), textures) << "cycle " << cycle;
        EXPECT_TRUE(scene.smgr->getRootSceneNode()->getChildren().empty());
        CLevel* level = CLevel::GetInstance();
        EXPECT_TRUE(level->m_loadedNodes.empty() && level->m_fishesAreas.empty()) << "a new level starts empty";
        // Init reads spot.irr again after endSpot, so the spot's files stay available between
        // cycles.
        level->Init("spot.irr");
        EXPECT_EQ(level->m_loadedNodes.size(), 4u);
    }
}

TEST_F(LevelLoadTest, ASecondLoadOfOneLevelReplacesTheFirst)
{
    CLevel* level = loadSpot(fullSpot());
    ASSERT_NE(level, nullptr);
    // The first sunray's pointer is kept to show that a second Init makes a new one rather than
    // keeping the old.
    Sunray* first = level->m_sunray;
    level->Init("spot.irr");
    EXPECT_EQ(level->m_loadedNodes.size(), 4u);
    EXPECT_EQ(level->m_fishesAreas.size(), 2u);
    EXPECT_EQ(level->m_bottomSelectors.size(), 2u);
    EXPECT_NE(level->m_sunray, first);
}

TEST_F(LevelLoadTest, ANodeWithTwoUserDataBlocksIsReadTwiceAndRemovedOnce)
{
    SceneNode area = Area("twice", 3, {});
    // The next entry starts a second user data block on the same node, which yields area 4 after
    // area 3 while the node itself is removed once.
    area.userData.push_back({"next", "", ""});
    area.userData.push_back({"string", "!GameType", "FishesArea"});
    area.userData.push_back({"int", "AreaID", "4"});
    CLevel* level = loadSpot({{"spot.irr", EncodeScene({area})}});
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->m_fishesAreas.size(), 2u);
    EXPECT_EQ(level->m_fishesAreas[0]->GetID(), 3u);
    EXPECT_EQ(level->m_fishesAreas[1]->GetID(), 4u);
    EXPECT_EQ(named("twice"), nullptr);
}

TEST_F(LevelLoadTest, AMissingSceneFileIsLoggedAndLeavesTheListsEmpty)
{
    test_support::LogCapture log;
    CLevel* level = CLevel::GetInstance();
    // A scene file absent from the spot: Init logs a warning naming it and loads no model.
    level->Init("nowhere.irr");
    EXPECT_TRUE(Warned(log, "nowhere.irr"));
    EXPECT_TRUE(level->m_loadedNodes.empty());
    EXPECT_EQ(level->m_underWaterNode, nullptr);
    EXPECT_NE(level->m_sunray, nullptr) << "the remaining steps still run";
}

TEST(FrameDurations, ShortListsRepeatLongOnesAreCutAndCountsAreBounded)
{
    struct Case
    {
        const char* text;
        int frames;
        std::vector<unsigned int> expected;
    };
    // Worked: 100,200 for 3 frames repeats from the start to 100,200,100; empty entries read as 0;
    // a count of 0 or below gives an empty list.
    const Case cases[] = {
        {"100", 4, {100, 100, 100, 100}},
        {"100,,300", 3, {100, 0, 300}},
        {"100,", 2, {100, 0}},
        {"100,200", 3, {100, 200, 100}},
        {"1,2,3,4", 2, {1, 2}},
        {"", 2, {0, 0}},
        {"100", 0, {}},
        {"100", -5, {}},
    };
    for (const Case& c : cases)
    {
        const irr::core::array<unsigned int> durations = level::ReadFrameDurations(c.text, c.frames, "x");
        EXPECT_EQ(std::vector<unsigned int>(durations.const_pointer(), durations.const_pointer() + durations.size()),
                  c.expected)
            << c.text << " " << c.frames;
    }
    // A count of 5000 is bounded to 1000 durations.
    EXPECT_EQ(level::ReadFrameDurations("5", 5000, "x").size(), 1000u);
}

} // namespace
} // namespace world_test
