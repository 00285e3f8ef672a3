// The level scenes loaded by the scene manager from the mounted archive, with the level's
// placeholder factory and a serializer that records each node's user data in order: placeholders
// name models of "data" as the scenery the level looks for, fish areas carry their radius and
// consecutive species of the game's table, and the water and the buoy name their model and
// frames. Across the spots, the play areas hold every species and each spot has a tutorial area.
#include "LevelLayout.h"
#include "LevelModels.h"
#include "tools/content_models/BundleSceneTest.h"

#include "IAttributes.h"
#include "ISceneUserDataSerializer.h"
#include "Levels/CColladaDummySceneNodeFactory.h"
#include "game/Actors/Fish.h"

#include <cstdio>
#include <map>
#include <set>

namespace
{
using namespace models_test;

// One node as the serializer saw it, with its user-data attributes kept in file order.
struct RecordedNode
{
    std::string type, name;
    f32 scale = 0;
    std::vector<std::pair<std::string, std::string>> userData;

    // Returns the first value under the key. An absent key and an empty value both give "".
    std::string get(const std::string& key) const
    {
        for (const auto& entry : userData)
            if (entry.first == key)
                return entry.second;
        return "";
    }
};

// Collects nodes in the order loadScene hands over their user data, and writes no user data back.
class Recorder : public scene::ISceneUserDataSerializer
{
public:
    void OnCreateNode(scene::ISceneNode*) override {}
    void OnReadUserData(scene::ISceneNode* node, io::IAttributes* data) override
    {
        RecordedNode recorded;
        // The type code's four letters, the first in the lowest byte.
        for (int shift = 0; shift < 32; shift += 8)
            recorded.type += char((u32(node->getType()) >> shift) & 0xff);
        recorded.name = node->getName();
        // Only the X scale is kept; fish areas are later checked through it.
        recorded.scale = node->getScale().X;
        for (u32 i = 0; i < data->getAttributeCount(); ++i)
            recorded.userData.push_back({data->getAttributeName(s32(i)), data->getAttributeAsString(s32(i)).c_str()});
        nodes.push_back(recorded);
    }
    io::IAttributes* createUserData(scene::ISceneNode*) override { return nullptr; }

    std::vector<RecordedNode> nodes;
};

// Searches Fish::FishSpecies by name and returns nullptr for a name that is not a game species.
const FishInfo* Species(const std::string& name)
{
    for (const FishInfo& info : Fish::FishSpecies)
        if (name == info.name)
            return &info;
    return nullptr;
}

class LevelLoadTest : public BundleSceneTest
{
protected:
    void SetUp() override
    {
        BundleSceneTest::SetUp();
        CColladaDummySceneNodeFactory* factory = new CColladaDummySceneNodeFactory(smgr);
        smgr->registerSceneNodeFactory(factory);
        // The manager keeps its own reference after registering, so dropping here releases only
        // the reference taken by new.
        factory->drop();
    }

    std::vector<RecordedNode> loadLevel(const std::string& scene)
    {
        Recorder recorder;
        EXPECT_TRUE(smgr->loadScene(scene.c_str(), &recorder)) << scene;
        // The scene is cleared after each load, so consecutive loads do not mix nodes from
        // different levels.
        smgr->clear();
        return recorder.nodes;
    }

    bool exists(const std::string& name) { return fileSystem->existFile(name.c_str()); }
};

TEST_F(LevelLoadTest, EverySpotHasItsSceneryFishAreasWaterAndBuoy)
{
    std::set<std::string> played;
    for (const content::SpotLayout& spot : content::SpotLayouts())
    {
        const std::string scene = content::SceneName(spot);
        SCOPED_TRACE(scene);
        // Nodes are counted per name, so a duplicate shows as 2 and fails the exact map
        // comparisons below.
        std::map<std::string, int> placeholders, animated;
        int playAreas = 0, tutorialAreas = 0;
        for (const RecordedNode& node : loadLevel(scene))
        {
            if (node.type == "cdsn")
            {
                // The level matches the scenery names ignoring case; ours are lower case.
                ++placeholders[node.get("Name")];
                EXPECT_TRUE(exists(node.get("!ColladaFile"))) << node.get("!ColladaFile");
            }
            else if (node.get("!GameType") == "FishesArea")
            {
                EXPECT_EQ("sphr", node.type);
                const int id = std::atoi(node.get("AreaID").c_str());
                (id < content::kTutorialAreaId ? playAreas : tutorialAreas) += 1;
                // This requires a scale above 0.1.
                EXPECT_GT(node.scale * 1000, 100.f);
                // The species follow "Species1" one after the other, as the level reads them.
                size_t first = 0;
                while (first < node.userData.size() && node.userData[first].first != "Species1")
                    ++first;
                ASSERT_LT(first, node.userData.size()) << node.name;
                int count = 0;
                // Up to six attributes from "Species1" on must be named Species1, Species2 and so
                // on. Any other attribute within that span fails the name check.
                for (size_t i = first; i < node.userData.size() && i < first + 6; ++i, ++count)
                {
                    EXPECT_EQ("Species" + std::to_string(count + 1), node.userData[i].first) << node.name;
                    const std::string& entry = node.userData[i].second;
                    // An entry reads "name,number": the name must be a game species and the number
                    // after the comma must be at least 1.
                    const size_t comma = entry.find(',');
                    ASSERT_NE(std::string::npos, comma) << entry;
                    EXPECT_NE(nullptr, Species(entry.substr(0, comma))) << entry;
                    EXPECT_GE(std::atoi(entry.c_str() + comma + 1), 1) << entry;
                    // Only play areas count toward covering every species; tutorial areas do not.
                    if (id < content::kTutorialAreaId)
                        played.insert(entry.substr(0, comma));
                }
                EXPECT_GE(count, 1) << node.name;
            }
            else if (node.get("!GameType") == "TextureAnimatedMesh")
            {
                ++animated[node.get("Name")];
                EXPECT_TRUE(exists(node.get("ColladaFilename"))) << node.get("ColladaFilename");
                const int frames = std::atoi(node.get("NumberOfFrames").c_str());
                EXPECT_EQ(node.get("Name") == "WaterMesh" ? 30 : content::kBuoyFrameCount, frames);
                for (int frame = 0; frame < frames; ++frame)
                {
                    char name[64];
                    // Frame textures carry a two-digit index, so frame 7 of texture T is
                    // "T_07.png".
                    std::snprintf(name, sizeof(name), "%s_%02d.png", node.get("TextureFilename").c_str(), frame);
                    EXPECT_TRUE(exists(name)) << name;
                }
            }
        }
        EXPECT_EQ((std::map<std::string, int>{{"skybox", 1}, {"underwater", 1}, {"upwater", 1}}), placeholders);
        EXPECT_EQ((std::map<std::string, int>{{"Buoy", 1}, {"WaterMesh", 1}}), animated);
        EXPECT_GE(playAreas, 2);
        EXPECT_GE(tutorialAreas, 1);
    }
    // Across all spots, every species must appear in some play area.
    EXPECT_EQ(size_t(FISH_SPECIES_COUNT), played.size());
}

TEST_F(LevelLoadTest, TutorialAreaOfTheFirstOceanSpotHoldsAFishDrawnToTheJigs)
{
    bool found = false;
    // The name is upper case while the bundle lists "Level2C.irr", so this load succeeds only if
    // the lookup ignores case.
    for (const RecordedNode& node : loadLevel("LEVEL2C.IRR"))
    {
        if (node.get("AreaID") != "70")
            continue;
        found = true;
        const std::string entry = node.get("Species1");
        const FishInfo* info = Species(entry.substr(0, entry.find(',')));
        ASSERT_NE(nullptr, info) << entry;
        // Index 0 of the species' attraction row must exceed every other lure family's value.
        const int32_t* attraction = KFishAttraction[info->species];
        for (int family = 1; family < LURE_FAMILY_COUNT; ++family)
            EXPECT_GT(attraction[0], attraction[family]) << entry << " family " << family;
    }
    // This guards against passing with no area 70 in the scene.
    EXPECT_TRUE(found);
}

} // namespace
