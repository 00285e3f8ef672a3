// The level in play: the frame update (animation stops out of view, animated textures, the water
// scroll, the reflection grid), the lists switched as the view moves, and the two drawing passes
// (mirrored scenery before the scene, transparent objects after it), over the recording null driver
// with probe nodes that log what they are asked to draw.
#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "Device.h"
#include "Levels/CLevel.h"
#include "Levels/LevelServices.h"
#include "Progress/ProgressData.h"
#include "Rendering/VertexPatch.h"
#include "Levels/WaterPatch.h"

#include "ICameraSceneNode.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "ISceneNodeAnimator.h"
#include "ITexture.h"
#include "S3DVertexComponentArrays.h"
#include "collada/CColladaMeshSceneNode.h"
#include "host/Folders.h"

#include "game/levels/LevelSpot.h"
#include "game/levels/WaterScene.h"
#include "game/missions/MissionsTestSupport.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using world_test::FeatureSet;
using world_test::ScriptedPlayState;

//! A play state whose depth and tutorial the test sets; it counts the post-process restarts and
//! notes how many vertex lists the driver had drawn at the last one.
class DeepPlayState : public ScriptedPlayState
{
public:
    float GetCurrentDepth() const override { return depth; }
    bool IsTutorialRunning() const override { return tutorial; }
    void SetPostProcess() override
    {
        ++postProcesses;
        if (driver)
            drawsAtPostProcess = driver->vertexDraws.size();
    }
    float depth = 0.f;
    bool tutorial = false;
    int postProcesses = 0;
    const test_support::RecordingNullDriver* driver = nullptr;
    size_t drawsAtPostProcess = 0;
};

//! What a probe saw when asked to draw.
struct Draw
{
    std::string name;
};

//! A node of a chosen box and type that logs each render call.
class ProbeNode : public irr::scene::ISceneNode
{
public:
    ProbeNode(irr::scene::ISceneManager* smgr, std::vector<Draw>& log, const std::string& name,
              irr::scene::ISceneNode* parent = nullptr)
        : ISceneNode(parent ? parent : smgr->getRootSceneNode(), smgr), m_log(log), m_name(name)
    {
    }
    void render(void*) override { m_log.push_back({m_name}); }
    const irr::core::aabbox3df& getBoundingBox() const override { return box; }
    irr::scene::ESCENE_NODE_TYPE getType() const override { return type; }
    irr::u32 getMaterialCount() const override { return 1; }
    irr::video::SMaterial& getMaterial(irr::u32) override { return material; }

    //! Places the node and brings its world box up to date.
    void place(float x, float y, float z)
    {
        setPosition(irr::core::vector3df(x, y, z));
        updateAbsolutePosition(false);
    }

    irr::core::aabbox3df box{-5, 0, -5, 5, 10, 5};
    irr::scene::ESCENE_NODE_TYPE type = level::kMeshNode;
    irr::video::SMaterial material;

private:
    std::vector<Draw>& m_log;
    std::string m_name;
};

//! Counts the animation steps its node lets through.
class CountingAnimator : public irr::scene::ISceneNodeAnimator
{
public:
    void animateNode(irr::scene::ISceneNode*, irr::u32) override { ++steps; }
    irr::scene::ISceneNodeAnimator* createClone() override { return nullptr; }
    int steps = 0;
};

class LevelPlayTest : public world_test::WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Device::s_instance = new Device();
        features = new FeatureSet();
        features->features = {0};
        Device::s_instance->SetFeatureSupportProfile(features);
        IWorldPlayState::Register(&play);
        level = CLevel::GetInstance();
        camera =
            scene.smgr->addCameraSceneNode(nullptr, irr::core::vector3df(0, 30, -100), irr::core::vector3df(0, -10, 0));
        aim();
    }

    void TearDown() override
    {
        delete CSingleton<CLevel>::s_instance;
        delete CSingleton<ProgressData>::s_instance;
        scene.smgr->clear();
        delete Device::s_instance;
        Device::s_instance = nullptr;
        WorldTest::TearDown();
    }

    //! Brings the camera's view and frustum up to date.
    void aim()
    {
        camera->OnAnimate(0);
        camera->OnRegisterSceneNode();
        camera->render(nullptr);
    }

    ProbeNode* probe(const std::string& name, float x, float y, float z)
    {
        ProbeNode* node = new ProbeNode(scene.smgr, draws, name);
        node->place(x, y, z);
        node->drop();
        return node;
    }

    std::vector<std::string> drawn() const
    {
        std::vector<std::string> names;
        for (const Draw& d : draws)
            names.push_back(d.name);
        return names;
    }

    DeepPlayState play;
    FeatureSet* features = nullptr;
    CLevel* level = nullptr;
    irr::scene::ICameraSceneNode* camera = nullptr;
    std::vector<Draw> draws;
};

TEST_F(LevelPlayTest, ObjectsOutOfViewStopAnimatingAndStartAgainInView)
{
    irr::scene::ISceneNode* fish = scene.smgr->addEmptySceneNode();
    CountingAnimator* counter = new CountingAnimator();
    fish->addAnimator(counter);
    counter->drop();
    CulledObject record;
    record.node = fish;
    record.box = irr::core::aabbox3df(-5, -5, -5, 5, 5, 5);
    level->m_culledObjects.push_back(record);

    struct Case
    {
        irr::core::vector3df target;
        int steps;
    };
    // Looking at the box, then away from it (behind the camera), then back.
    const Case cases[] = {{{0, -10, 0}, 1}, {{0, 30, -300}, 0}, {{0, -10, 0}, 1}};
    for (const Case& c : cases)
    {
        camera->setTarget(c.target);
        aim();
        level->Update(33);
        counter->steps = 0;
        fish->OnAnimate(1000);
        EXPECT_EQ(counter->steps, c.steps) << c.target.Z;
    }
}

TEST_F(LevelPlayTest, AFrameChangeMovesOneTextureReference)
{
    std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(test_support::WritePng(folder.path("anim_0" + std::to_string(i) + ".png"), 4, 4, pixels));
    ProbeNode* mesh = probe("mesh", 0, 0, 0);
    TextureAnimatedMeshEntry* entry = new TextureAnimatedMeshEntry();
    entry->meshNode = mesh;
    irr::core::array<unsigned int> durations;
    durations.push_back(100);
    durations.push_back(100);
    entry->animation.Init(folder.path("anim").c_str(), durations, nullptr);
    entry->animation.Start(0);
    level->m_textureAnimations.push_back(entry);
    // An entry without a mesh node only advances its animation.
    TextureAnimatedMeshEntry* bare = new TextureAnimatedMeshEntry();
    level->m_textureAnimations.push_back(bare);

    irr::video::ITexture* first = scene.driver->getTexture(folder.path("anim_00.png").c_str());
    irr::video::ITexture* second = scene.driver->getTexture(folder.path("anim_01.png").c_str());
    ASSERT_TRUE(first && second);
    const int firstCount = first->getReferenceCount();
    const int secondCount = second->getReferenceCount();
    struct Step
    {
        unsigned int dt;
        irr::video::ITexture* shown;
        int firstHeld;
        int secondHeld;
    };
    // The first update puts frame 0 on; staying on a frame changes nothing; 110 ms in, frame 1
    // takes the first frame's place and its reference.
    const Step steps[] = {{50, first, 1, 0}, {0, first, 1, 0}, {60, second, 0, 1}, {33, second, 0, 1}};
    for (const Step& step : steps)
    {
        level->Update(step.dt);
        EXPECT_EQ(mesh->material.getTexture(0), step.shown);
        EXPECT_EQ(first->getReferenceCount(), firstCount + step.firstHeld);
        EXPECT_EQ(second->getReferenceCount(), secondCount + step.secondHeld);
    }
}

} // namespace

namespace
{

TEST_F(LevelPlayTest, TheReflectionGridStandsStillOnlyDeepUnderWater)
{
    level->m_reflectionPatch = new VertexPatch(irr::core::vector3df(0, 0, 0), irr::core::vector3df(480, 320, 0), 30, 4);
    struct Case
    {
        bool underWater;
        float depth;
        bool moves;
    };
    const Case cases[] = {{true, 320.f, false}, {true, 500.f, false}, {true, 319.f, true}, {false, 400.f, true}};
    for (const Case& c : cases)
    {
        play.underWater = c.underWater;
        play.depth = c.depth;
        const VertexPatch& patch = *level->m_reflectionPatch;
        const std::vector<irr::video::S3DVertex> before(patch.GetVertices(),
                                                        patch.GetVertices() + patch.GetVertexCount());
        level->Update(33);
        bool moved = false;
        for (int i = 0; i < patch.GetVertexCount(); ++i)
            moved = moved || !(patch.GetVertices()[i].Pos == before[size_t(i)].Pos);
        EXPECT_EQ(moved, c.moves) << c.underWater << " " << c.depth;
    }
}

TEST_F(LevelPlayTest, TheReflectedSceneryIsDrawnWhereItsMirrorImageIsInView)
{
    ProbeNode* rock = probe("rock", 0, 0, 0);
    ProbeNode* hidden = probe("hidden", 10, 0, 0);
    hidden->setVisible(false);
    ProbeNode* aside = probe("aside", 5000, 0, 0);
    // The camera sees heights -128 to 55 above the origin. The image of a node lies one node
    // height lower: above the view with its image in it is drawn, in the view with its image
    // below it is not.
    ProbeNode* high = probe("high", -10, 60, 0);
    high->box = irr::core::aabbox3df(-1, 0, -1, 1, 40, 1);
    ProbeNode* low = probe("low", -10, -140, 0);
    low->box = irr::core::aabbox3df(-1, 0, -1, 1, 20, 1);
    for (ProbeNode* node : {rock, hidden, aside, high, low})
        level->m_nodesToReflect.push_back(node);
    level->m_reflectionPatch = new VertexPatch(irr::core::vector3df(0, 0, 0), irr::core::vector3df(480, 320, 0), 30, 4);
    // The null driver makes no render targets; any texture of the driver stands in for one.
    irr::video::ITexture* target = scene.driver->addTexture(irr::core::dimension2d<irr::s32>(512, 512), "reflection");
    ASSERT_NE(target, nullptr);
    struct Case
    {
        const char* what;
        std::set<int> features;
        irr::video::ITexture* target;
        //! Whether the reflection is laid under the frame through the grid.
        bool backdrop;
    };
    // Feature 1 without a target takes the frame-buffer path, as feature 0 alone does.
    const Case cases[] = {{"feature 0", {0}, target, false},
                          {"feature 1 without a target", {0, 1}, nullptr, false},
                          {"feature 1", {0, 1}, target, true}};
    for (const Case& c : cases)
    {
        features->features = c.features;
        level->m_reflectionTexture = c.target;
        draws.clear();
        scene.driver->clearRecord();
        level->RenderReflection();
        EXPECT_EQ(drawn(), (std::vector<std::string>{"rock", "high"})) << c.what;
        ASSERT_EQ(scene.driver->vertexDraws.size(), c.backdrop ? 1u : 0u) << c.what;
        if (c.backdrop)
        {
            EXPECT_EQ(scene.driver->vertexDraws[0].vertices.size(), size_t(31 * 5));
        }
    }
}

TEST_F(LevelPlayTest, NeitherPassDrawsUnderWaterWithoutTheFeatureOrWithoutACamera)
{
    ProbeNode* rock = probe("rock", 0, 0, 0);
    level->m_nodesToReflect.push_back(rock);
    ProbeNode* glass = probe("glass", 0, 0, 0);
    glass->setVisible(false);
    level->m_transparentObjects.push_back(glass);
    struct Case
    {
        const char* what;
        bool underWater;
        std::set<int> features;
        bool camera;
    };
    const Case cases[] = {{"under water", true, {0, 1}, true},
                          {"without feature 0", false, {1}, true},
                          {"without a camera", false, {0, 1}, false}};
    for (const Case& c : cases)
    {
        play.underWater = c.underWater;
        features->features = c.features;
        scene.smgr->setActiveCamera(c.camera ? camera : nullptr);
        draws.clear();
        level->RenderReflection();
        level->RenderTransparentObjects();
        level->UpdateTransparentObjects(true);
        EXPECT_TRUE(draws.empty()) << c.what;
        // The transparent objects keep the visibility they had, except that with a camera missing
        // the switch still works.
        EXPECT_EQ(glass->isVisible(), !c.camera && !c.underWater && c.features.count(0) != 0) << c.what;
        glass->setVisible(false);
    }
}

TEST_F(LevelPlayTest, TransparentObjectsAreDrawnNearestFirstAndHiddenAgain)
{
    ProbeNode* far = probe("far", 0, 0, 60);
    ProbeNode* near = probe("near", 0, 0, -40);
    ProbeNode* middle = probe("middle", 0, 0, 0);
    // A mesh child of the middle object, and one of its own that is out of view.
    ProbeNode* pane = new ProbeNode(scene.smgr, draws, "pane", middle);
    pane->place(0, 0, 0);
    pane->drop();
    ProbeNode* aside = new ProbeNode(scene.smgr, draws, "aside", middle);
    aside->place(5000, 0, 0);
    aside->drop();
    middle->type = irr::scene::ESNT_EMPTY;
    middle->updateAbsolutePosition(true);
    for (ProbeNode* node : {far, near, middle})
    {
        node->setVisible(false);
        level->m_transparentObjects.push_back(node);
    }
    level->RenderTransparentObjects();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"near", "pane", "far"}));
    for (ProbeNode* node : {far, near, middle})
        EXPECT_FALSE(node->isVisible());
    ASSERT_EQ(level->m_transparentObjects.size(), 3u);
    EXPECT_EQ(level->m_transparentObjects[0], near);
    EXPECT_EQ(level->m_transparentObjects[2], far);

    // The camera moves behind the far one: the order turns round on the next call.
    camera->setPosition(irr::core::vector3df(0, 30, 200));
    camera->setTarget(irr::core::vector3df(0, -10, 0));
    aim();
    draws.clear();
    level->RenderTransparentObjects();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"far", "pane", "near"}));
}

TEST_F(LevelPlayTest, HidingTheReflectedSceneryLeavesTheAnglersModelAlone)
{
    ProbeNode* rock = probe("rock", 0, 0, 0);
    ProbeNode* angler = probe("angler", 0, 0, 0);
    angler->setID(level::kAnglerModelId);
    angler->setVisible(false);
    level->m_nodesToReflect.push_back(rock);
    level->m_nodesToReflect.push_back(angler);
    level->HideNodesToReflect(true);
    EXPECT_FALSE(rock->isVisible());
    EXPECT_FALSE(angler->isVisible());
    level->HideNodesToReflect(false);
    EXPECT_TRUE(rock->isVisible());
    EXPECT_FALSE(angler->isVisible());
}

TEST_F(LevelPlayTest, RemovingAReflectionTakesTheFirstOccurrenceAndTheChildren)
{
    ProbeNode* boat = probe("boat", 0, 0, 0);
    ProbeNode* rod = new ProbeNode(scene.smgr, draws, "rod", boat);
    rod->drop();
    ProbeNode* rock = probe("rock", 0, 0, 0);
    for (ProbeNode* node : {boat, rock, boat, rod, rod})
        level->m_nodesToReflect.push_back(node);
    level->RemoveReflection(boat);
    level->RemoveReflection(nullptr);
    ASSERT_EQ(level->m_nodesToReflect.size(), 3u);
    EXPECT_EQ(level->m_nodesToReflect[0], rock);
    EXPECT_EQ(level->m_nodesToReflect[1], boat);
    EXPECT_EQ(level->m_nodesToReflect[2], rod);
}

} // namespace

namespace
{

TEST_F(LevelPlayTest, TheWaterTextureScrollsWithTimeAndStandsStillWithoutIt)
{
    const float place[3] = {0.f, 0.f, 0.f};
    const std::string path = folder.path("water.bdae");
    test_support::writeBytes(path, world_test::WaterSceneFile(place));
    level->m_waterPatch = new WaterPatch();
    level->m_waterPatch->Init(path.c_str());
    ASSERT_NE(level->m_waterPatch->GetWaterMesh(), nullptr);
    irr::scene::IMeshBuffer* buffer = level->m_waterPatch->GetWaterMesh()->getMesh()->getMeshBuffer(0);
    auto* arrays = static_cast<irr::video::S3DVertexComponentArrays*>(buffer->getVertices());
    irr::video::S3DVertexComponentArrays::SAccessorEx<irr::core::vector2d, float> uv;
    ASSERT_EQ(arrays->getTexCoordAccessor(0, uv), 0);

    struct Step
    {
        unsigned int dt;
        //! The scroll in v: 5 per millisecond at the first spot, times -0.00001.
        float dv;
    };
    const Step steps[] = {{0, 0.f}, {33, -0.00165f}, {0, 0.f}, {1, -0.00005f}};
    for (const Step& step : steps)
    {
        const irr::core::vector2d<float> before = uv[6];
        level->Update(step.dt);
        EXPECT_EQ(uv[6].X, before.X) << step.dt;
        if (step.dt == 0)
            EXPECT_EQ(uv[6].Y, before.Y);
        else
            EXPECT_NEAR(uv[6].Y - before.Y, step.dv, 1e-6f) << step.dt;
    }
}

TEST_F(LevelPlayTest, TheBloomStartsAgainBeforeTheReflectionBackdropIsDrawn)
{
    host::Folders::setDocuments(folder.path("Documents"));
    AnglecrestGame* game = new AnglecrestGame();
    CSingletonFast<AnglecrestGame>::s_instance = game;
    level->m_reflectionPatch = new VertexPatch(irr::core::vector3df(0, 0, 0), irr::core::vector3df(480, 320, 0), 30, 4);
    // The null driver makes no render targets; any texture of the driver stands in for one.
    irr::video::ITexture* target = scene.driver->addTexture(irr::core::dimension2d<irr::s32>(512, 512), "reflection");
    play.driver = scene.driver;
    struct Case
    {
        const char* what;
        bool bloom;
        std::set<int> features;
        bool target;
        int restarts;
    };
    const Case cases[] = {{"bloom on, into the target", true, {0, 1}, true, 1},
                          {"bloom off", false, {0, 1}, true, 0},
                          {"bloom on, feature 0 alone", true, {0}, true, 0},
                          {"bloom on, feature 1 without a target", true, {0, 1}, false, 0}};
    for (const Case& c : cases)
    {
        game->m_settings.m_postEffect = c.bloom ? 1 : 0;
        features->features = c.features;
        level->m_reflectionTexture = c.target ? target : nullptr;
        play.postProcesses = 0;
        play.drawsAtPostProcess = 99;
        scene.driver->clearRecord();
        level->RenderReflection();
        EXPECT_EQ(play.postProcesses, c.restarts) << c.what;
        if (c.restarts)
        {
            // Restarted between the target's release and the backdrop drawn through the grid.
            EXPECT_EQ(play.drawsAtPostProcess, 0u) << c.what;
            EXPECT_EQ(scene.driver->vertexDraws.size(), 1u) << c.what;
        }
    }
    level->m_reflectionTexture = target;
    // The level goes before the game, which clears the scene and the driver's textures.
    delete CSingleton<CLevel>::s_instance;
    delete game;
    host::Folders::setDocuments("");
}

//! The level update over the progress and the mission table as the mission tests make them.
class LevelMissionTriggerTest : public missions_test::MissionsTest
{
protected:
    void SetUp() override
    {
        MissionsTest::SetUp();
        m_progress->ResetProgress();
        IWorldPlayState::Register(&play);
    }

    void TearDown() override
    {
        IWorldPlayState::Register(nullptr);
        delete CSingleton<CLevel>::s_instance;
        MissionsTest::TearDown();
    }

    DeepPlayState play;
};

TEST_F(LevelMissionTriggerTest, TheMissionTriggerIsCheckedOnlyWithoutAMissionOrTutorialRunning)
{
    Play(1, 0);
    // The play state takes the world's slot when it is made; the test's answers go back in.
    IWorldPlayState::Register(&play);
    // A kept fish is what the opening chain's first mail waits for.
    Keep(6, 2.0f, true);
    struct Case
    {
        const char* what;
        int missionActive;
        bool tutorial;
        size_t mails;
    };
    const Case cases[] = {{"a mission running", 1, false, 0},
                          {"a tutorial running", 0, true, 0},
                          {"both running", 1, true, 0},
                          {"free fishing", 0, false, 1}};
    for (const Case& c : cases)
    {
        m_progress->m_missionActive = c.missionActive;
        play.tutorial = c.tutorial;
        CLevel::GetInstance()->Update(33);
        EXPECT_EQ(m_progress->m_mails.size(), c.mails) << c.what;
        EXPECT_EQ(m_progress->m_chainStep, int(c.mails)) << c.what;
    }
}

} // namespace
