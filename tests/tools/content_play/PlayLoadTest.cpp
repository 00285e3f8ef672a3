// The boat, the markers and the spot intros loaded through the scene manager from the mounted
// archive as the angler loads them, played on the virtual clock: the intros' fly-over ends with
// the boat at its resting pose, and the boat, hull and effects play their clips.
#include "PlayTable.h"
#include "tools/content_models/BundleSceneTest.h"

#include "support/VirtualClock.h"

#include <cmath>

namespace
{
using namespace models_test;
using namespace play_test;

const f32 kBoatEndHeight = 165.8f;

//! The angle in degrees between two rotations (q and -q are the same turn).
f32 DegreesBetween(const core::quaternion& a, const core::quaternion& b)
{
    const f32 dot = std::min(1.f, std::fabs(a.dotProduct(b)));
    return 2 * std::acos(dot) * 180 / core::PI;
}

TEST_F(BundleSceneTest, EveryPlayFileLoadsWithItsNodesAndMeshesAndTheAnimatorsTheGameDrives)
{
    for (const PlayEntry& entry : PlayTable())
    {
        SCOPED_TRACE(entry.file);
        scene::ISceneNode* root = load(Upper(entry.file));
        ASSERT_NE(nullptr, root);
        for (const std::string& node : entry.nodes)
            EXPECT_NE(nullptr, root->getSceneNodeFromName(Upper(node).c_str())) << node;
        EXPECT_EQ(entry.mesh, root->getSceneNodeFromType(collada::ESNT_COLLADA_MESH) != nullptr);
        scene::ITimelineController* clips = timeline(root);
        EXPECT_EQ(entry.animated, clips != nullptr);
        if (!clips || !entry.mesh)
            continue;
        // The boat, hull and effects move on their own clip; looped, they come back to the start.
        ASSERT_GE(clips->getClipCount(), 1);
        clips->setLoop(true);
        test_support::VirtualClock clock;
        root->OnAnimate(clock.advance(0));
        const s32 length = clips->getCurrentClipLength();
        ASSERT_GT(length, 0);
        root->OnAnimate(clock.advance(u32(length / 2)));
        EXPECT_EQ(length / 2, clipPosition(clips));
        root->OnAnimate(clock.advance(u32(length)));
        EXPECT_EQ(length / 2, clipPosition(clips)) << "a looped clip wraps round";
    }
}

TEST_F(BundleSceneTest, IntroFlyOverEndsWithTheBoatAtItsRestingPoseAndTheCameraOnIt)
{
    for (const std::string& file : IntroFiles())
    {
        SCOPED_TRACE(file);
        scene::ISceneNode* root = load(file);
        ASSERT_NE(nullptr, root);
        scene::ISceneNode* boatEnd = root->getSceneNodeFromName("BoatEnd");
        scene::ISceneNode* sun = root->getSceneNodeFromName("Sun");
        ASSERT_NE(nullptr, boatEnd);
        ASSERT_NE(nullptr, sun);
        // The angler's clip controllers need bound animators on the three animated nodes.
        std::vector<scene::ISceneNode*> driven;
        for (const char* name : {"Boat", "CameraTarget", "Camera"})
        {
            scene::ISceneNode* node = root->getSceneNodeFromName(name);
            ASSERT_NE(nullptr, node) << name;
            EXPECT_FALSE(node->getBindedAnimators().empty()) << name;
            driven.push_back(node);
        }
        scene::ISceneNode* boat = driven[0];
        scene::ISceneNode* target = driven[1];
        scene::ISceneNode* camera = driven[2];
        scene::ITimelineController* clips = (*camera->getBindedAnimators().begin())->getTimelineCtrl();
        ASSERT_NE(nullptr, clips);
        // The controller starts on clip 0 without switching clips, then plays it once.
        EXPECT_EQ(0, clips->getCurrentClipIndex());
        clips->setLoop(false);
        test_support::VirtualClock clock;
        root->OnAnimate(clock.advance(0));
        EXPECT_EQ(0, clipPosition(clips));
        const s32 length = clips->getCurrentClipLength();
        // The clip counts as finished at its length or one before, and not a step earlier.
        auto finished = [&] { return clipPosition(clips) == length || clipPosition(clips) == length - 1; };
        while (clipPosition(clips) + 33 < length - 1)
        {
            root->OnAnimate(clock.advance(33));
            ASSERT_FALSE(finished()) << clipPosition(clips);
        }
        for (int frame = 0; frame < 3; ++frame)
            root->OnAnimate(clock.advance(33));
        EXPECT_TRUE(finished()) << clipPosition(clips);
        root->updateAbsolutePosition();
        for (scene::ISceneNode* node : driven)
            node->updateAbsolutePosition();

        // "Boat" ends on "BoatEnd"'s own pose; the boat it carries rides on the water below it,
        // where the angler puts the boat after the intro.
        EXPECT_LE(boat->getPosition().getDistanceFrom(boatEnd->getPosition()), 1.f);
        EXPECT_LE(DegreesBetween(boat->getRotation(), boatEnd->getRotation()), 1.f);
        EXPECT_GE(boatEnd->getRotation().W, 0.f);
        EXPECT_NEAR(kBoatEndHeight, boatEnd->getPosition().Y, 1e-3f);
        const core::vector3df rest = boatEnd->getPosition() - core::vector3df(0, kBoatEndHeight, 0);
        EXPECT_LE(boat->getAbsolutePosition().getDistanceFrom(rest), 1.f);
        // The camera ends looking at the boat from above the water.
        const core::vector3df look = target->getAbsolutePosition() - boat->getAbsolutePosition();
        EXPECT_LT(core::vector3df(look.X, 0, look.Z).getLength(), 1.f);
        EXPECT_GT(look.Y, 0.f);
        EXPECT_LT(look.Y, 300.f);
        EXPECT_GT(camera->getAbsolutePosition().Y, 0.f);
        // The sun lies far and high.
        EXPECT_GT(sun->getPosition().Y, 1000.f);
    }
}

} // namespace
