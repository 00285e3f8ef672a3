// The level object itself and its small operations: construction and deletion, the species map,
// the game types, the material walks, the angler's reflection, and what the device features and
// damaged objects change while a spot is read.
#include "LevelSpot.h"

#include "Actors/Fish.h"
#include "AnglecrestGame.h"
#include "Levels/CColladaDummySceneNodeFactory.h"
#include "Levels/CLevel.h"
#include "Levels/GameTypes.h"
#include "Levels/LevelServices.h"

#include "IMeshSceneNode.h"
#include "ISceneManager.h"

#include "support/LogCapture.h"

namespace world_test
{
namespace
{

using irr::scene::ISceneNode;

// Loads spots that hold one model under a placeholder and reaches the mesh nodes inside it; each
// test then works on the level the spot leaves behind.
class LevelListsTest : public LevelTest
{
protected:
    //! A spot whose placeholder "ph" places the model under the name.
    CLevel* loadModel(const std::string& model, const std::string& name = "upwater", std::vector<SceneNode> more = {},
                      std::vector<std::pair<std::string, std::string>> files = {})
    {
        // The placeholder goes first, so its model is the first loaded node; the tests take
        // m_loadedNodes[0] as the model whatever extra nodes the caller adds.
        more.insert(more.begin(), PlaceholderNode("ph", name, "model.bdae"));
        files.push_back({"spot.irr", EncodeScene(more)});
        files.push_back({"model.bdae", model});
        return loadSpot(files);
    }

    // A piece's named node is its group; its first child is the mesh node whose material the tests
    // read and change.
    ISceneNode* meshOf(const char* name) { return level::FirstChild(scene.smgr->getSceneNodeFromName(name)); }
};

TEST_F(LevelListsTest, ANewLevelIsEmptyWithItsPlaceholderFactoryAndDeletingItClearsTheSlot)
{
    // The count is read before the level exists, so the +1 below shows that making the level
    // registers one factory, its dummy node factory, at the next index.
    const irr::u32 factories = scene.smgr->getRegisteredSceneNodeFactoryCount();
    CLevel* level = CLevel::GetInstance();
    EXPECT_EQ(scene.smgr->getRegisteredSceneNodeFactoryCount(), factories + 1);
    EXPECT_EQ(scene.smgr->getSceneNodeFactory(factories),
              static_cast<irr::scene::ISceneNodeFactory*>(level->m_dummyNodeFactory));
    EXPECT_TRUE(level->m_nodesToRemove.empty() && level->m_loadedNodes.empty() && level->m_fishesAreas.empty() &&
                level->m_bottomSelectors.empty() && level->m_wallSelectors.empty() && level->m_fishNameMap.empty());
    EXPECT_EQ(level->m_waterPatch, nullptr);
    EXPECT_EQ(level->m_bottomSelector, nullptr);
    EXPECT_EQ(level->m_sunPosition, irr::core::vector3df(0, 0, 0));
    // Deleting the level empties the singleton slot; GetInstance then builds a fresh level instead
    // of handing back the deleted one.
    delete level;
    EXPECT_EQ(CSingleton<CLevel>::s_instance, nullptr);
    EXPECT_NE(CLevel::GetInstance(), nullptr);
}

TEST_F(LevelListsTest, TheSpeciesMapHoldsEachNameOnceAndGameTypesKeepTheirNumbers)
{
    CLevel* level = CLevel::GetInstance();
    level->InitFishNameMap();
    const irr::u32 names = level->m_fishNameMap.size();
    EXPECT_GT(names, 0u);
    // A second call must not add names twice: the size stays what the first call gave.
    level->InitFishNameMap();
    EXPECT_EQ(level->m_fishNameMap.size(), names);
    EXPECT_EQ(level->m_fishNameMap.find(Fish::FishSpecies[3].name)->getValue(), &Fish::FishSpecies[3]);

    createGameTypeToStringMaps();
    // A type added under number 7 and a rebuild of the maps leave the built-in numbers 0, 1 and 2
    // as they were; lookups are exact, so the empty string and a change of case give -1.
    addNewGameType(7, L"FishesArea");
    createGameTypeToStringMaps();
    EXPECT_EQ(getGameTypeFromString(L"WaterPatch"), 0);
    EXPECT_EQ(getGameTypeFromString(L"FishesArea"), 1);
    EXPECT_EQ(getGameTypeFromString(L"TextureAnimatedMesh"), 2);
    for (const wchar_t* other : {L"StaticObject", L"", L"fishesarea"})
        EXPECT_EQ(getGameTypeFromString(other), -1);
}

TEST_F(LevelListsTest, MaterialWalksReachTheWholeSubtreeAndChangeOnlyWhatDiffers)
{
    CLevel* level =
        loadModel(EncodeModel({Piece("A", "", Square(0, 0, 1, 1, 0)), Piece("B", "", Square(0, 0, 1, 1, 1))}));
    ASSERT_NE(level, nullptr);
    ISceneNode* model = level->m_loadedNodes[0];
    // Piece A gets lighting, culling and a solid material back before each pass, so RemoveLighting
    // has to undo them with either flag value; B, a sibling, shows the walk reaches the whole
    // subtree.
    for (bool flag : {false, true})
    {
        meshOf("A")->getMaterial(0).setMaterialType(irr::video::EMT_SOLID);
        meshOf("A")->getMaterial(0).setFlag(irr::video::EMF_BACK_FACE_CULLING, true);
        meshOf("A")->getMaterial(0).setFlag(irr::video::EMF_LIGHTING, true);
        level->RemoveLighting(model, flag);
        for (const char* name : {"A", "B"})
        {
            const irr::video::SMaterial& material = meshOf(name)->getMaterial(0);
            EXPECT_EQ(material.MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF) << name << flag;
            EXPECT_FALSE(material.getFlag(irr::video::EMF_BACK_FACE_CULLING));
            EXPECT_FALSE(material.getFlag(irr::video::EMF_FRONT_FACE_CULLING));
            EXPECT_FALSE(material.getFlag(irr::video::EMF_LIGHTING));
        }
    }

    level->EnableFog(model, true);
    EXPECT_TRUE(meshOf("B")->getMaterial(0).getFlag(irr::video::EMF_FOG_ENABLE));
    // DirtyFlags is cleared so that a second EnableFog(true) on an already fogged material can be
    // seen to leave it unmarked.
    meshOf("B")->getMaterial(0).DirtyFlags = 0;
    level->EnableFog(model, true);
    EXPECT_EQ(meshOf("B")->getMaterial(0).DirtyFlags, 0u) << "nothing changed, nothing marked";
    level->EnableFog(model, false);
    EXPECT_FALSE(meshOf("B")->getMaterial(0).getFlag(irr::video::EMF_FOG_ENABLE));
}

TEST_F(LevelListsTest, TheAnglersModelIsReflectedWholeAndMarked)
{
    CLevel* level =
        loadModel(EncodeModel({Piece("Hull", "", Square(0, 0, 1, 1, 0)), Piece("Rod", "", Square(0, 0, 1, 1, 1))}));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->m_nodesToReflect.empty());
    // With both flags true every mesh of the subtree is listed in scene order, Hull before Rod,
    // and the meshes and the model root all get the ID 999.
    level->CheckReflection(level->m_loadedNodes[0], true, true);
    ASSERT_EQ(level->m_nodesToReflect.size(), 2u);
    EXPECT_EQ(level->m_nodesToReflect[0], meshOf("Hull"));
    EXPECT_EQ(level->m_nodesToReflect[1], meshOf("Rod"));
    EXPECT_EQ(meshOf("Hull")->getID(), 999);
    EXPECT_EQ(level->m_loadedNodes[0]->getID(), 999);
}

TEST_F(LevelListsTest, AdditiveObjectsAndTheSpecularWaterNeedFeatureThree)
{
    // The material number is static, so it is saved here and put back after both passes.
    const int saved = AnglecrestGame::m_customMaterialType_WaterAdd;
    AnglecrestGame::m_customMaterialType_WaterAdd = 40;
    const SceneNode specular = AnimatedObjectNode("specular", "SpecularWater", "shine.bdae");
    const std::string shine = EncodeModel({Piece("Shine", "add=1", Square(0, 0, 1, 1, 0))});
    for (bool additive : {true, false})
    {
        SCOPED_TRACE(additive ? "additive feature" : "no additive feature");
        // Both passes load the same spot; only feature 3 differs between the two feature sets.
        useFeatures(additive ? std::set<int>{0, 1, 3} : std::set<int>{0, 1});
        CLevel* level = loadModel(EncodeModel({Piece("Glow", "add=1", Square(0, 0, 1, 1, 0))}), "upwater", {specular},
                                  {{"shine.bdae", shine}});
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(meshOf("Glow")->getMaterial(0).MaterialType,
                  additive ? irr::video::E_MATERIAL_TYPE(40) : irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
        if (additive)
        {
            ASSERT_EQ(level->m_textureAnimations.size(), 1u);
            EXPECT_EQ(level->m_specularWaterNode, meshOf("Shine"));
            EXPECT_EQ(meshOf("Shine")->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);
        }
        else
        {
            // Without feature 3 only the placeholder's model is loaded, with no specular node and
            // no texture animation.
            EXPECT_EQ(level->m_loadedNodes.size(), 1u) << "the specular water is skipped whole";
            EXPECT_EQ(level->m_specularWaterNode, nullptr);
            EXPECT_TRUE(level->m_textureAnimations.empty());
        }
        // The spot is ended so the second pass loads into a new level.
        endSpot();
    }
    AnglecrestGame::m_customMaterialType_WaterAdd = saved;
}

TEST_F(LevelListsTest, DamagedPiecesAndObjectsAreSkippedWithAWarning)
{
    // Two pieces carry no triangles and Glass has no vertex colours; each should be reported while
    // the load goes on.
    ModelNode bareWall = Piece("BareWall", "wall=1", {});
    ModelNode bareBottom = Piece("BareBottom", "col=1", {});
    ModelNode glass = Piece("Glass", "alpha=2", Square(0, 0, 1, 1, 0));
    test_support::LogCapture log;
    // Of the two animated objects, one names a file that is not in the spot and the other a model
    // with one empty node.
    CLevel* level = loadModel(
        EncodeModel({bareBottom, bareWall, glass, Piece("Good", "col=1", Square(0, 0, 1, 1, -9))}), "underwater",
        {AnimatedObjectNode("lost", "lost", "nowhere.bdae"), AnimatedObjectNode("empty", "empty", "empty.bdae")},
        {{"empty.bdae", EncodeModel({ModelNode()})}});
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->m_bottomSelectors.size(), 1u) << "only the piece with a mesh";
    EXPECT_EQ(level->m_bottomBoxes.size(), 1u);
    EXPECT_TRUE(level->m_wallSelectors.empty());
    EXPECT_EQ(level->m_loadedNodes.size(), 1u) << "animated objects without a mesh are skipped whole";
    EXPECT_TRUE(level->m_textureAnimations.empty() && level->m_transparentObjects.empty());
    ASSERT_EQ(level->m_fadingNodes.size(), 1u) << "a fading node without vertex colours stays listed";
    // Glass stays a fading node and still gets the vertex-alpha material, though it has no colours
    // to set.
    EXPECT_EQ(level->m_fadingNodes[0]->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
    int warnings = 0;
    for (const test_support::LogCapture::Line& line : log.lines)
        warnings += line.level == irr::ELL_WARNING;
    // The bound is a minimum: five warnings are the ones this spot's damage accounts for, and
    // other warnings are not ruled out.
    EXPECT_GE(warnings, 5) << "two pieces, two objects and the fading node";
}

} // namespace
} // namespace world_test
