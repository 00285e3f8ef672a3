// Frame texture animation: stepping by time, restarts, frames missing or shared between animations.
#include "WorldTestSupport.h"

#include "Rendering/TextureAnimation.h"

#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITexture.h"
#include "ITimelineController.h"
#include "IVideoDriver.h"

namespace world_test
{
namespace
{

// A timeline stub whose only working part is the loop flag, so the test can read what Start asked
// of it; every other query answers a fixed value.
class FakeTimeline : public irr::scene::ITimelineController
{
public:
    irr::s32 setClip(irr::s32) override { return 0; }
    irr::s32 setClip(const irr::c8*) override { return -1; }
    irr::s32 getClipIndex(const irr::c8*) const override { return -1; }
    irr::s32 getClipCount() const override { return 0; }
    irr::s32 getClipStart(irr::s32) const override { return 0; }
    irr::s32 getClipEnd(irr::s32) const override { return 0; }
    irr::s32 getClipLength(irr::s32) const override { return 0; }
    irr::s32 getCurrentClipStart() const override { return 0; }
    irr::s32 getCurrentClipEnd() const override { return 0; }
    irr::s32 getCurrentClipLength() const override { return 0; }
    irr::s32 getCurrentClipIndex() const override { return 0; }
    const irr::c8* getClipName(irr::s32) const override { return nullptr; }
    void setLoop(bool loop) override { looping = loop; }
    bool getLoop() const override { return looping; }
    void setRange(irr::s32, irr::s32) override {}

    bool looping = false;
};

// An animator that changes nothing and serves only to carry the timeline on the node.
class StillAnimator : public irr::scene::ISceneNodeAnimator
{
public:
    void animateNode(irr::scene::ISceneNode*, irr::u32) override {}
    irr::scene::ISceneNodeAnimator* createClone() override { return nullptr; }
};

// Builds an Irrlicht array from a braced list of frame durations.
irr::core::array<unsigned int> Durations(std::initializer_list<unsigned int> values)
{
    irr::core::array<unsigned int> out;
    for (unsigned int v : values)
        out.push_back(v);
    return out;
}

class TextureAnimationTest : public WorldTest
{
protected:
    //! Frames base_00.png ... for the count, each of its own colour; the base name.
    std::string writeFrames(const std::string& base, int count)
    {
        // A file name is the base, "_0" and the index, so frame 2 of "f" is f_02.png; the value 40
        // · i makes each image different.
        for (int i = 0; i < count; ++i)
            writePicture(folder.path(base + "_0" + std::to_string(i) + ".png"), irr::u8(40 * i));
        // Returns the base path without any suffix, the form Init takes.
        return folder.path(base);
    }

    //! The index of the animation's current frame among the files, -1 for none.
    int frameIndex(const TextureAnimation& animation, const std::string& base, int count)
    {
        // The driver's texture cache hands back the same texture for the same file name, so
        // comparing pointers identifies the frame.
        for (int i = 0; i < count; ++i)
            if (animation.GetCurrentFrame() ==
                CVavorivo::s_driver->getTexture((base + "_0" + std::to_string(i) + ".png").c_str()))
                return i;
        return -1;
    }
};

TEST_F(TextureAnimationTest, StepsOneFrameWhenTheElapsedTimeExceedsTheDuration)
{
    struct Case
    {
        std::vector<unsigned int> durations;
        unsigned int step;
        std::vector<int> frames; //!< the frame after each update
    };
    // First case traced: the 100 ms frame stays at 50 and 100 elapsed (not above) and moves on at
    // 150 with 50 left over; the 200 ms frame then reaches 250 at the seventh update and wraps to
    // frame 0. The last case shows at most one step per update, even for 10000 ms.
    const Case cases[] = {
        {{100, 200}, 50, {0, 0, 1, 1, 1, 1, 0}},
        {{0, 0, 0}, 1, {1, 2, 0}},
        {{0, 0}, 0, {0, 0}},
        {{100, 200}, 10000, {1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        const std::string base = writeFrames("f", int(c.durations.size()));
        irr::core::array<unsigned int> durations;
        for (unsigned int d : c.durations)
            durations.push_back(d);
        TextureAnimation animation;
        animation.Init(base.c_str(), durations, nullptr);
        // Start begins the animation at frame 0; the next test shows updates do nothing before it.
        animation.Start(0);
        ASSERT_EQ(frameIndex(animation, base, int(c.durations.size())), 0);
        for (size_t i = 0; i < c.frames.size(); ++i)
        {
            animation.Update(c.step);
            EXPECT_EQ(frameIndex(animation, base, int(c.durations.size())), c.frames[i])
                << "durations " << c.durations[0] << ", step " << c.step << ", update " << i + 1;
        }
    }
}

TEST_F(TextureAnimationTest, StartPicksTheFrameAndRestartsTheClock)
{
    const std::string base = writeFrames("s", 3);
    TextureAnimation animation;
    animation.Init(base.c_str(), Durations({100, 100, 100}), nullptr);

    animation.Update(500);
    EXPECT_EQ(frameIndex(animation, base, 3), 0) << "stopped until started";

    animation.Start(2);
    EXPECT_EQ(frameIndex(animation, base, 3), 2);
    // 90 ms have passed on frame 2 when Start(5) restarts; after the restart, 90 ms is not above
    // the 100 ms frame but 110 ms is.
    animation.Update(90);
    animation.Start(5);
    EXPECT_EQ(frameIndex(animation, base, 3), 0) << "a frame out of range starts at 0";
    animation.Update(90);
    EXPECT_EQ(frameIndex(animation, base, 3), 0) << "the clock restarted";
    animation.Update(20);
    EXPECT_EQ(frameIndex(animation, base, 3), 1);
}

TEST_F(TextureAnimationTest, StartLoopsTheNodesFirstTimeline)
{
    irr::scene::ISceneNode* node = CVavorivo::s_scene->addEmptySceneNode();
    StillAnimator* animator = new StillAnimator();
    FakeTimeline* timeline = new FakeTimeline();
    // The node's first animator carries the timeline that Start is expected to switch to looping.
    animator->setTimelineCtrl(timeline);
    timeline->drop();
    node->addAnimator(animator);
    animator->drop();

    TextureAnimation animation;
    animation.Init(writeFrames("t", 1).c_str(), Durations({10}), node);
    animation.Start(0);
    EXPECT_TRUE(timeline->looping);
}

TEST_F(TextureAnimationTest, WithoutInitOrImagesThereIsNoFrame)
{
    // Never initialised: updating and starting must not fail, and there is still no frame.
    TextureAnimation empty;
    empty.Update(100);
    empty.Start(3);
    empty.Update(100);
    EXPECT_EQ(empty.GetCurrentFrame(), nullptr);

    TextureAnimation unnamed;
    // Neither a null name nor an empty list of durations gives the animation any frames.
    unnamed.Init(nullptr, Durations({10}), nullptr);
    unnamed.Init(folder.path("x").c_str(), irr::core::array<unsigned int>(), nullptr);
    unnamed.Start(0);
    EXPECT_EQ(unnamed.GetCurrentFrame(), nullptr);

    // Frame 1's image is missing: the animation steps through a null frame.
    const std::string base = writeFrames("m", 1);
    TextureAnimation gap;
    // Two zero-length frames but only one file, so each Update(1) steps: to the missing frame 1,
    // then back to frame 0.
    gap.Init(base.c_str(), Durations({0, 0}), nullptr);
    gap.Start(0);
    EXPECT_NE(gap.GetCurrentFrame(), nullptr);
    gap.Update(1);
    EXPECT_EQ(gap.GetCurrentFrame(), nullptr);
    gap.Update(1);
    EXPECT_NE(gap.GetCurrentFrame(), nullptr);
}

TEST_F(TextureAnimationTest, FramesLongerThanTwoDigitsAreNamedInFull)
{
    // 101 durations make index 100 a valid frame, and only that frame's file is written, as
    // long_100.png.
    std::vector<unsigned int> list(101, 0);
    irr::core::array<unsigned int> durations;
    for (unsigned int d : list)
        durations.push_back(d);
    writePicture(folder.path("long_100.png"), 200);
    TextureAnimation animation;
    animation.Init(folder.path("long").c_str(), durations, nullptr);
    animation.Start(100);
    ASSERT_NE(animation.GetCurrentFrame(), nullptr);
    EXPECT_EQ(animation.GetCurrentFrame(), CVavorivo::s_driver->getTexture(folder.path("long_100.png").c_str()));
}

TEST_F(TextureAnimationTest, AFrameSharedWithAnotherAnimationOutlivesTheFirst)
{
    const std::string base = writeFrames("w", 2);
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    // On the heap so it can be destroyed while the second animation still holds the same frames.
    TextureAnimation* first = new TextureAnimation();
    first->Init(base.c_str(), Durations({10, 10}), nullptr);
    TextureAnimation second;
    second.Init(base.c_str(), Durations({10, 10}), nullptr);
    second.Start(1);
    const irr::u32 cached = driver->getTextureCount();

    delete first;
    // Both files' entries leave the driver's cache when the first animation goes, yet the second's
    // current frame can still be read: the pictures written here are 2 pixels wide.
    EXPECT_EQ(driver->getTextureCount(), cached - 2) << "the destroyed animation removed its frames from the cache";
    ASSERT_NE(second.GetCurrentFrame(), nullptr);
    EXPECT_EQ(second.GetCurrentFrame()->getSize().Width, 2) << "the frame is still alive";
}

} // namespace
} // namespace world_test
