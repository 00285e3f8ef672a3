// Each spot's scene loaded by the game's level, headless, from the mounted archives: the bottom and
// the walls give collision pieces, the water becomes a water patch with its mesh, and the first aim
// from the angler's start place meets the water over the lake, with the bottom under it.
#include "LevelLayout.h"
#include "PlayModels.h"
#include "tools/ContentTestSupport.h"

#include "CVavorivo.h"
#include "ICameraSceneNode.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "Levels/CLevel.h"
#include "Levels/IWorldPlayState.h"
#include "VavorivoDevice.h"
#include "Levels/WaterPatch.h"
#include "data/WorldTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using content::models::Vec3;
using irr::core::vector3df;

const float kDegree = 3.14159265f / 180;
//! How far out the first aim marker is set.
const float kAimDistance = 1800;

struct StartPose
{
    vector3df angler;
    vector3df marker;
};

//! The angler's place and the first aim marker as play sets them up from the intro's "BoatEnd"
//! (the spot's boat end, turned by its heading) and the boat's "Dummy01".
StartPose FirstAim(const content::SpotLayout& spot, const Vec3& dummy)
{
    // "BoatEnd" is stored turned about y by the heading; play reads its yaw back from the stored
    // rotation's y component.
    const content::models::Rotation turn = content::models::Rotation::Turn(Vec3(0, 1, 0), spot.heading * kDegree);
    float yaw = 2 * std::acos(-turn.y) / kDegree;
    if (spot.location == 2 && spot.spot == 0)
        yaw += 135;
    // The spots with their own first angle; the others aim 45 degrees round.
    float aim = 45;
    const std::string stem = content::SceneStem(spot);
    if ((spot.location == 1 && stem == "Level2B") || (spot.location == 2 && stem == "Level3A"))
        aim = stem == "Level2B" ? -7.f : -9.f;
    else if (spot.location == 3 && stem == "Level4A")
        aim = 55;
    const float a = (yaw + aim - 180) * kDegree;
    StartPose pose;
    pose.angler = vector3df(spot.boatEnd.x + std::cos(a) * dummy.x - std::sin(a) * dummy.z, dummy.y,
                            spot.boatEnd.z + std::sin(a) * dummy.x + std::cos(a) * dummy.z);
    const float b = (yaw + aim - 5) * kDegree;
    pose.marker =
        vector3df(pose.angler.X + kAimDistance * std::cos(b), 0.f, pose.angler.Z + kAimDistance * std::sin(b));
    return pose;
}

class LevelPlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        irr::SVavorivoCreationParameters parameters;
        parameters.DriverType = 0;
        parameters.WindowSize = irr::core::dimension2d<irr::s32>(480, 320);
        ASSERT_TRUE(CVavorivo::Init(parameters));
        IWorldPlayState::Register(nullptr);
        irr::io::IFileSystem* files = CVavorivo::s_device->getFileSystem();
        for (const char* archive : {"data", "waypoints"})
            ASSERT_TRUE(files->addZipFileArchive(content_test::Bundle(archive).c_str(), true, true)) << archive;
    }

    void TearDown() override
    {
        delete CSingleton<CLevel>::s_instance;
        CVavorivo::Release();
    }
};

TEST_F(LevelPlayTest, EverySpotLoadsItsCollisionWaterAndAFirstAimOverTheLake)
{
    content::ModelFile boat = content::MakeBoatTop();
    const content::models::ModelNode* dummy = boat.model.find("Dummy01");
    ASSERT_NE(nullptr, dummy);
    for (const content::SpotLayout& spot : content::SpotLayouts())
    {
        const std::string scene = content::SceneName(spot);
        SCOPED_TRACE(scene);
        // The game's location table names the same scene file.
        EXPECT_STRCASEEQ(scene.c_str(), LevelDefinition[spot.location].spots[spot.spot].scene);

        CLevel* level = CLevel::GetInstance();
        level->Init(scene.c_str());
        EXPECT_EQ(3u, level->m_bottomSelectors.size());
        EXPECT_GE(level->m_wallSelectors.size(), 1u);
        EXPECT_GE(level->m_fishesAreas.size(), 3u);
        ASSERT_NE(nullptr, level->m_waterPatch);
        EXPECT_NE(nullptr, level->m_waterPatch->GetWaterMesh());

        // The first aim, seen from the angler's place.
        const StartPose pose = FirstAim(spot, dummy->position);
        irr::scene::ISceneManager* smgr = CVavorivo::s_scene;
        irr::scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, pose.angler, pose.marker);
        smgr->setActiveCamera(camera);
        const vector3df hit = level->GetCollisionWithWaterPlane(irr::core::line3df(pose.angler, pose.marker));
        EXPECT_NEAR(pose.marker.X, hit.X, 1.f);
        EXPECT_NEAR(pose.marker.Z, hit.Z, 1.f);
        EXPECT_NEAR(0.f, hit.Y, 20.f);
        // The point lies over the water mesh and over the lake's bottom.
        vector3df surface = hit;
        EXPECT_TRUE(level->m_waterPatch->GetYPosition(surface));
        const vector3df bottom = level->GetCollisionWithBottom(hit);
        EXPECT_NEAR(content::BottomHeight(spot, hit.X, hit.Z), bottom.Y, 1.f);
        EXPECT_LT(bottom.Y, -250.f);

        camera->remove();
        delete level;
        smgr->clear();
    }
}

} // namespace
