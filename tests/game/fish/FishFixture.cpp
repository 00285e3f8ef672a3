/*
 * Writes the models of the kModelSpecies species, plus three textures, once per suite with the
 * content generator into a temporary folder, and mounts its data archive for each test in both the
 * scene's and the engine device's file systems. SetUp then restores the attraction, motion and
 * improvement tables and a fixed random seed, so every test starts from the same numbers. The
 * helpers make fish, areas with binary waypoint files, a hidden bottom block, the play state, the
 * angler and an active camera on demand, and TearDown frees the angler first, then the play state,
 * the fish, the areas and the remaining singletons.
 */
#include "FishFixture.h"

#include "Levels/CLevel.h"
#include "Levels/FishesArea.h"
#include "Progress/ProgressData.h"
#include "SpecialFX/ParticleManager.h"

#include "GlobalServices.h"
#include "IFileSystem.h"
#include "VavorivoDevice.h"
#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"

#include "support/GeneratedBundle.h"
#include "support/TempFolder.h"

#include <cstring>

namespace fish_test
{

std::unique_ptr<test_support::TempFolder> FishTest::s_bundle;
// Checked in each test's SetUp, so a generator failure shows in every test rather than in suite
// setup alone.
bool FishTest::s_generated = false;

namespace
{
// Four bytes, lowest first: 258 is written as 02 01 00 00. Shifting the unsigned value keeps
// negative inputs well defined.
void PutInt(std::string& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

// The float's bits are copied unchanged and written as an integer.
void PutFloat(std::string& out, float f)
{
    int32_t v;
    std::memcpy(&v, &f, 4);
    PutInt(out, v);
}
} // namespace

void FishTest::SetUpTestSuite()
{
    s_bundle.reset(new test_support::TempFolder());
    std::string models;
    for (int species : kModelSpecies)
        models += std::string(models.empty() ? "" : ",") + Fish::FishSpecies[species].model;
    s_generated =
        test_support::GenerateBundle(ANGLECREST_CONTENT_GENERATOR, s_bundle->root(),
                                     " --only fish:" + models + " --only textures:white.png,Bubble.png,Dust.png");
}

void FishTest::TearDownTestSuite()
{
    s_bundle.reset();
}

void FishTest::SetUp()
{
    WorldTest::SetUp();
    ASSERT_TRUE(s_generated) << "the content generator failed";
    // The scene's file system reads the models, the engine device's the effects' pictures.
    ASSERT_TRUE(scene.fileSystem->addZipFileArchive(s_bundle->path("data").c_str(), true, true));
    ASSERT_TRUE(CVavorivo::s_device->getFileSystem()->addZipFileArchive(s_bundle->path("data").c_str(), true, true));
    // The tables as the start-up state fills them.
    std::memcpy(Fish::AttractionValues, KFishAttraction, sizeof(Fish::AttractionValues));
    std::memcpy(Fish::MotionValues, KMOTION_VALUES, sizeof(Fish::MotionValues));
    const int32_t improve[4] = {0, 3, 6, 10};
    std::memcpy(Fish::ImproveValues, improve, sizeof(improve));
    Fish::MaxDistanceValue = 10;
    Fish::CloseDistanceValue = 5;
    // A fixed seed makes every test's random draws repeat from run to run.
    setRand(20240611);
}

void FishTest::TearDown()
{
    // These three are cleared before the delete so the player's destruction cannot reach the line,
    // node or fish the test owns.
    if (CPlayer* player = CSingletonFast<CPlayer>::s_instance)
    {
        player->m_fishingLine = nullptr;
        player->m_anglerNode = nullptr;
        player->m_hookedFish = nullptr;
        delete player;
    }
    // The play state goes before the fish, since it deletes the fish it lists while m_fish holds
    // only those made by spawn.
    dropPlayState();
    GSGame::m_underWater = false;
    for (Fish* fish : m_fish)
        delete fish;
    for (FishesArea* a : m_areas)
        delete a;
    delete ParticleManager::s_instance;
    delete CLevel::s_instance;
    delete ProgressData::s_instance;
    scene.smgr->clear();
    WorldTest::TearDown();
}

Fish* FishTest::spawn(int species, FishesArea* where)
{
    Fish* fish = new Fish(&Fish::FishSpecies[species]);
    m_fish.push_back(fish);
    fish->Init(where);
    return fish;
}

FishesArea* FishTest::area(const irr::core::vector3df& centre, float radius,
                           const std::vector<std::vector<irr::core::vector3df>>& graphs)
{
    // With no graphs the area is given a path that is never written.
    std::string file = folder.path("missing.wp");
    if (!graphs.empty())
    {
        std::string bytes;
        for (const std::vector<irr::core::vector3df>& nodes : graphs)
        {
            PutInt(bytes, static_cast<int32_t>(nodes.size()));
            for (const irr::core::vector3df& p : nodes)
                for (float f : {p.X, p.Y, p.Z})
                    PutFloat(bytes, f);
            // After the node count and three floats per node come n(n-1) bytes of 1: three nodes
            // give 4 + 36 + 6 bytes.
            bytes.append(nodes.size() * (nodes.size() > 0 ? nodes.size() - 1 : 0), '\1');
        }
        // The counter gives each written file its own name within the test.
        file = folder.path("area" + std::to_string(++m_waypointFiles) + ".wp");
        test_support::writeBytes(file, bytes);
    }
    // Each area's id is its index in m_areas.
    m_areas.push_back(new FishesArea(static_cast<unsigned int>(m_areas.size()), centre, radius, file.c_str()));
    return m_areas.back();
}

void FishTest::addBottom(float height)
{
    CLevel* level = CLevel::GetInstance();
    // A cube of side 20000 centred 10000 below the height has its top face at the height: for
    // -1000 the centre is at -11000.
    irr::scene::IMeshSceneNode* block = scene.smgr->addCubeSceneNode(20000.f);
    block->setPosition(irr::core::vector3df(0, height - 10000.f, 0));
    block->updateAbsolutePosition(true);
    level->m_bottomSelectors.push_back(scene.smgr->createTriangleSelector(block->getMesh(), block));
    level->m_bottomBoxes.push_back(block->getTransformedBoundingBox());
    // Hidden after its selector and box are handed to the level, so it is never drawn.
    block->setVisible(false);
}

GSGame* FishTest::playState()
{
    if (!CSingletonFast<GSGame>::s_instance)
        CSingletonFast<GSGame>::s_instance = new GSGame();
    return CSingletonFast<GSGame>::s_instance;
}

void FishTest::dropPlayState()
{
    delete CSingletonFast<GSGame>::s_instance;
}

CPlayer* FishTest::angler(FishingLine* line)
{
    // Made once; later calls only swap the line.
    if (!CSingletonFast<CPlayer>::s_instance)
    {
        CPlayer* player = new CPlayer();
        CSingletonFast<CPlayer>::s_instance = player;
        // An unloaded lure that sinks with drift 1; tests change its kind and drift.
        player->m_lure = new Lure();
        player->m_lure->m_type = 1;
        player->m_lure->m_driftFactor = 1.f;
    }
    CSingletonFast<CPlayer>::s_instance->m_fishingLine = line;
    return CSingletonFast<CPlayer>::s_instance;
}

irr::scene::ICameraSceneNode* FishTest::camera(const irr::core::vector3df& from, const irr::core::vector3df& to)
{
    irr::scene::ICameraSceneNode* cam = scene.smgr->addCameraSceneNode(nullptr, from, to);
    scene.smgr->setActiveCamera(cam);
    // The absolute position and registration bring the camera's view up to date without a rendered
    // frame, so frustum checks see it at once.
    cam->updateAbsolutePosition(true);
    cam->OnRegisterSceneNode();
    return cam;
}

} // namespace fish_test
