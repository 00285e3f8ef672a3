// The generated models loaded through the scene manager from the mounted archive, as the game
// loads them: nodes and clips found by name in other letter cases, the mesh kinds, the lures'
// clips and bounds, and the angler's timing under the virtual clock.
#include "BundleSceneTest.h"
#include "ModelTable.h"

#include "support/VirtualClock.h"

namespace
{
using namespace models_test;

TEST_F(BundleSceneTest, EveryModelLoadsWithItsNodesMeshAndClipsFoundIgnoringCase)
{
    for (const ModelEntry& entry : ModelTable())
    {
        SCOPED_TRACE(entry.file);
        scene::ISceneNode* root = load(Upper(entry.file));
        ASSERT_NE(nullptr, root);
        for (const std::string& node : entry.nodes)
            EXPECT_NE(nullptr, root->getSceneNodeFromName(Upper(node).c_str())) << node;
        // Anglers and fish are skinned; the tackle is plain meshes.
        const bool skinned = entry.kind == Kind::Angler || entry.kind == Kind::Fish;
        const scene::ESCENE_NODE_TYPE mesh = skinned ? collada::ESNT_COLLADA_SKIN : collada::ESNT_COLLADA_MESH;
        EXPECT_NE(nullptr, root->getSceneNodeFromType(mesh));

        scene::ITimelineController* clips = timeline(root);
        if (entry.kind == Kind::Line)
        {
            EXPECT_EQ(nullptr, clips);
            continue;
        }
        ASSERT_NE(nullptr, clips) << "a model played by clip needs an animator";
        for (const content::ClipRange& clip : entry.clips)
        {
            const s32 index = clips->getClipIndex(Upper(clip.name).c_str());
            ASSERT_GE(index, 0) << clip.name;
            if (clip.start >= 0)
            {
                EXPECT_EQ(clip.start, clips->getClipStart(index)) << clip.name;
                EXPECT_EQ(clip.end, clips->getClipEnd(index)) << clip.name;
            }
        }
        for (const auto& [index, clip] : entry.indexes)
        {
            EXPECT_EQ(clip.start, clips->getClipStart(index)) << index;
            EXPECT_EQ(clip.end, clips->getClipEnd(index)) << index;
        }
    }
}

TEST_F(BundleSceneTest, LuresPlayTheirLandingClipAndHaveTheirOwnBounds)
{
    for (const ModelEntry& entry : ModelTable())
    {
        if (entry.kind != Kind::Lure)
            continue;
        SCOPED_TRACE(entry.file);
        scene::ISceneNode* root = load(entry.file);
        ASSERT_NE(nullptr, root);
        scene::ITimelineController* clips = timeline(root);
        ASSERT_NE(nullptr, clips);
        ASSERT_GE(clips->getClipCount(), 4);
        // Clip 3, played once after landing, has its own range and moves the lure.
        clips->setClip(3);
        EXPECT_EQ(3, clips->getCurrentClipIndex());
        scene::ISceneNode* lure = root->getSceneNodeFromType(collada::ESNT_COLLADA_MESH);
        ASSERT_NE(nullptr, lure);
        scene::ISceneNode* turned = lure->getParent();
        ASSERT_NE(nullptr, turned);
        test_support::VirtualClock clock;
        root->OnAnimate(clock.advance(0));
        const core::quaternion rest = turned->getRotation();
        root->OnAnimate(clock.advance(u32(clips->getCurrentClipLength() / 3)));
        EXPECT_GT(clipPosition(clips), 0);
        EXPECT_FALSE(turned->getRotation() == rest);

        // The game reads the lure's height from its mesh; ±1 would be the value it falls back on.
        const core::aabbox3df& box = lure->getBoundingBox();
        EXPECT_FALSE(box.MinEdge.Y == -1.f && box.MaxEdge.Y == 1.f);
        const core::vector3df size = box.getExtent();
        EXPECT_GT(size.Y, 0.f);
        // The long axis is x.
        EXPECT_GT(size.X, size.Y);
        EXPECT_GT(size.X, size.Z);
    }
}

TEST_F(BundleSceneTest, ThrowPassesBothCueTimesBeforeItEnds)
{
    for (int c = 0; c < CHARACTER_COUNT; ++c)
    {
        SCOPED_TRACE(Characters[c].model);
        scene::ISceneNode* root = load(Characters[c].model);
        scene::ITimelineController* clips = timeline(root);
        ASSERT_NE(nullptr, clips);
        clips->setClip("throw");
        clips->setLoop(false);
        test_support::VirtualClock clock;
        root->OnAnimate(clock.advance(0));
        // The cast sound starts after 700 ms and the lure leaves after 900, both inside the clip.
        for (s32 cue : {700, 900})
        {
            root->OnAnimate(clock.advance(u32(cue - clipPosition(clips))));
            EXPECT_EQ(cue, clipPosition(clips));
            EXPECT_LT(cue, clips->getCurrentClipLength());
        }
        root->OnAnimate(clock.advance(2000));
        EXPECT_EQ(clips->getCurrentClipLength(), clipPosition(clips));
    }
}

TEST_F(BundleSceneTest, AnglerAndRodStayInStepThroughClipSwitches)
{
    scene::ISceneNode* angler = load(Characters[1].model);
    scene::ISceneNode* rod = load(std::string(Characters[1].prefix) + RodTypes[2].model);
    scene::ITimelineController* a = timeline(angler);
    scene::ITimelineController* r = timeline(rod);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, r);
    test_support::VirtualClock clock;
    // As the angler switches clips: both files get the same clip, then the same frames.
    for (const std::string& name : {std::string("idle"), std::string("throw"), std::string(F_SIZE_ANIM_NAME[1]),
                                    std::string(F_KEEP_ANIM_NAME[2]), std::string("menu_selection")})
    {
        SCOPED_TRACE(name);
        a->setClip(name.c_str());
        r->setClip(name.c_str());
        EXPECT_STREQ(name.c_str(), a->getClipName(a->getCurrentClipIndex()));
        EXPECT_STREQ(name.c_str(), r->getClipName(r->getCurrentClipIndex()));
        for (u32 step : {0u, 33u, 33u, 250u, 500u, 800u})
        {
            const u32 now = clock.advance(step);
            angler->OnAnimate(now);
            rod->OnAnimate(now);
            ASSERT_EQ(a->getCurrentTime(), r->getCurrentTime());
        }
    }
}

} // namespace

TEST_F(BundleSceneTest, RodStaysInTheCastingHandThroughTheAnglersClips)
{
    // The game puts the rod where the angler stands; the rod's grip must then follow the arm.
    for (int c = 0; c < CHARACTER_COUNT; ++c)
    {
        SCOPED_TRACE(Characters[c].model);
        scene::ISceneNode* angler = load(Characters[c].model);
        scene::ISceneNode* rod = load(std::string(Characters[c].prefix) + RodTypes[0].model);
        ASSERT_NE(nullptr, timeline(angler));
        ASSERT_NE(nullptr, timeline(rod));
        scene::ISceneNode* arm = angler->getSceneNodeFromName("ArmR");
        scene::ISceneNode* grip = rod->getSceneNodeFromName("D_Grip");
        ASSERT_NE(nullptr, arm);
        ASSERT_NE(nullptr, grip);
        test_support::VirtualClock clock;
        for (const char* clip : {"throw", F_SIZE_ANIM_NAME[2], F_RELEASE_ANIM_NAME[1]})
        {
            timeline(angler)->setClip(clip);
            timeline(rod)->setClip(clip);
            f32 reach = -1, travel = 0;
            core::vector3df start;
            for (int frame = 0; frame < 40; ++frame)
            {
                const u32 now = clock.advance(frame ? 37 : 0);
                angler->OnAnimate(now);
                rod->OnAnimate(now);
                const core::vector3df hand = grip->getAbsolutePosition();
                const f32 fromShoulder = hand.getDistanceFrom(arm->getAbsolutePosition());
                if (reach < 0)
                {
                    reach = fromShoulder;
                    start = hand;
                }
                EXPECT_NEAR(reach, fromShoulder, 1.5f) << clip << " frame " << frame;
                travel = std::max(travel, hand.getDistanceFrom(start));
            }
            EXPECT_GT(travel, 20.f) << clip;
        }
    }
}
