// Which records give a scene its animator, and which channel types give tracks.
#include "AnimatorTestScenes.h"

#include "collada/animation/CImageFileList.h"
#include "collada/animation/CPositionTrack.h"

namespace
{
using namespace animator_test;
using namespace collada::animation_track;

// Without animations, images or events there is no animator. Events alone give an animator that
// has no tracks but does have an events manager.
TEST_F(AnimatorSceneTest, WithoutAnimationsImagesOrEventsNoAnimator)
{
    ASSERT_NE(nullptr, load(quadScene({})));
    EXPECT_TRUE(root()->getAnimators().empty());

    content::BdaeScene events = quadScene({});
    events.events = {{100, {"splash"}}};
    ASSERT_NE(nullptr, load(events));
    ASSERT_NE(nullptr, animator());
    EXPECT_EQ(0, animator()->getTargetCount());
    EXPECT_NE(nullptr, animator()->getEventsManager());
}

TEST_F(AnimatorSceneTest, ChannelTypesWithoutATrackAreSkipped)
{
    // Type 10 writes the whole scale, (2,3,4), and type 11 writes only its x.
    std::vector<content::BdaeAnimation> animations = {animation(10, "quad-node", {0}, {2, 3, 4}),
                                                      animation(11, "quad-node", {0}, {7})};
    // None of these types gives a track, so only the first two records count.
    for (s32 type : {6, 7, 8, 17, 18, 19, 27, 62, 100, 256})
        animations.push_back(animation(type, "quad-node", {0}, {1, 1, 1, 1}));
    ASSERT_NE(nullptr, load(quadScene(animations)));
    collada::CSceneNodeAnimator* a = animator();
    ASSERT_NE(nullptr, a);
    ASSERT_EQ(2, a->getTargetCount());
    // The whole-scale track is still a CPosition object.
    EXPECT_NE(nullptr, dynamic_cast<CPosition*>(a->getTrack(0)));
    // The shared kind the loaded record keeps.
    EXPECT_EQ(&CVector3dEx::getInstance(),
              collada::registry::getAnimationTrackEx(a->getTrack(0)->getAnimation()->Kind));
    EXPECT_NE(nullptr, dynamic_cast<CPositionX*>(a->getTrack(1)));
    // The x-only track has no shared kind in the registry.
    EXPECT_EQ(nullptr, collada::registry::getAnimationTrackEx(a->getTrack(1)->getAnimation()->Kind));
    EXPECT_EQ(nullptr, a->getEventsManager());

    // Both write the scale; the x track comes later and wins its component.
    a->animateNode(nullptr, 0);
    // The x track comes after the whole-scale one and overwrites x, changing (2,3,4) to (7,3,4).
    // The position is never touched.
    EXPECT_EQ(core::vector3df(7, 3, 4), quadNode()->getScale());
    EXPECT_EQ(core::vector3df(0, 0, 0), quadNode()->getPosition());
    EXPECT_TRUE(quadNode()->isAnimated(1));
}

TEST_F(AnimatorSceneTest, AnimatedImageTracksFollowTheRootAnimations)
{
    content::BdaeScene scene = quadScene({animation(1, "quad-node", {0, 100}, {0, 0, 0, 1, 1, 1})});
    content::BdaeImage sequence;
    sequence.id = "ripples";
    sequence.frames = {"r0.png", "r1.png"};
    sequence.frameTimes = {0, 100};
    scene.images.push_back(sequence);
    ASSERT_NE(nullptr, load(scene));
    ASSERT_NE(nullptr, animator());
    ASSERT_EQ(2, animator()->getTargetCount());
    EXPECT_NE(nullptr, dynamic_cast<CPosition*>(animator()->getTrack(0)));
    // The image-sequence track follows the one root animation, at index 1.
    EXPECT_NE(nullptr, dynamic_cast<CImageFileList*>(animator()->getTrack(1)));
}
} // namespace
