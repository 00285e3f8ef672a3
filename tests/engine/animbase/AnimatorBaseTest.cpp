// The animator base: its defaults and its link to a timeline controller.
#include "ISceneNodeAnimator.h"
#include "MemHint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace irr;
using namespace irr::scene;

//! An animator that overrides only what every animator must.
class PlainAnimator : public ISceneNodeAnimator
{
public:
    // Both overrides are empty, so these tests exercise only what the base class supplies:
    // animating does nothing and cloning gives no copy.
    void animateNode(ISceneNode*, u32) override {}
    ISceneNodeAnimator* createClone() override { return nullptr; }
};

//! A controller with two clips, "walk" (0 to 400 ms) and "Run" (400 to 1000 ms), that logs the
//! clip calls it receives.
class FakeTimeline : public ITimelineController
{
public:
    // Logs the call, then answers with the clip's length. Index 1 gives 1000 - 400 = 600, and the
    // animator's clip-by-index call returns that value unchanged.
    s32 setClip(s32 index) override
    {
        calls.push_back("setClip " + std::to_string(index));
        return getClipLength(index);
    }
    // Logs the call with the name, then answers with the clip's index from getClipIndex. So "walk"
    // gives 0 and an unknown name gives -1.
    s32 setClip(const c8* name) override
    {
        calls.push_back(std::string("setClip ") + name);
        return getClipIndex(name);
    }
    s32 getClipIndex(const c8* name) const override
    {
        const std::string n(name);
        // Matching is exact and case-sensitive, so "run" or "Walk" give -1.
        return n == "walk" ? 0 : n == "Run" ? 1 : -1;
    }
    s32 getClipCount() const override { return 2; }
    // Any index other than 0 counts as the second clip. An index of 5 or -1 also gives 400 here
    // and 1000 from getClipEnd.
    s32 getClipStart(s32 index) const override { return index == 0 ? 0 : 400; }
    s32 getClipEnd(s32 index) const override { return index == 0 ? 400 : 1000; }
    s32 getClipLength(s32 index) const override { return getClipEnd(index) - getClipStart(index); }
    // The current-clip queries, the name lookup and the loop and range setters are fixed answers;
    // no test here relies on them.
    s32 getCurrentClipStart() const override { return 0; }
    s32 getCurrentClipEnd() const override { return 0; }
    s32 getCurrentClipLength() const override { return 0; }
    s32 getCurrentClipIndex() const override { return 0; }
    const c8* getClipName(s32) const override { return nullptr; }
    void setLoop(bool) override {}
    void setRange(s32, s32) override {}

    // Every setClip call in the order received, compared with the expected sequence once the
    // animator has forwarded its clip operations.
    std::vector<std::string> calls;
};

TEST(AnimatorBase, DefaultsOfAnAnimatorOfNoListedKind)
{
    PlainAnimator* animator = new (MemHint(0)) PlainAnimator();
    EXPECT_EQ(animator->getType(), 10);
    EXPECT_FALSE(animator->isEventReceiverEnabled());
    EXPECT_FALSE(animator->OnEvent(SEvent()));
    EXPECT_EQ(animator->getLength(), 0);
    EXPECT_EQ(animator->getTimelineCtrl(), nullptr);
    animator->drop();
}

TEST(AnimatorBase, ControllerReferencesFollowTheLink)
{
    FakeTimeline* first = new (MemHint(0)) FakeTimeline();
    FakeTimeline* second = new (MemHint(0)) FakeTimeline();
    PlainAnimator* animator = new (MemHint(0)) PlainAnimator();

    animator->setTimelineCtrl(first);
    // A new controller starts with the one reference held by the test. Linking it adds the
    // animator's reference, giving 2.
    EXPECT_EQ(first->getReferenceCount(), 2);
    // Setting the same controller again keeps exactly one reference for the animator.
    animator->setTimelineCtrl(first);
    EXPECT_EQ(first->getReferenceCount(), 2);
    EXPECT_EQ(animator->getTimelineCtrl(), first);

    animator->setTimelineCtrl(second);
    // Switching controllers releases the old one back to the test's single reference and takes one
    // on the new one.
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(second->getReferenceCount(), 2);

    animator->setTimelineCtrl(nullptr);
    // Unlinking with null releases the held controller and leaves no link.
    EXPECT_EQ(second->getReferenceCount(), 1);
    EXPECT_EQ(animator->getTimelineCtrl(), nullptr);

    // The animator's end releases the controller it holds.
    animator->setTimelineCtrl(first);
    // This drops the animator's only reference, so it is destroyed and lets go of the controller
    // it still holds; first falls back to 1.
    animator->drop();
    EXPECT_EQ(first->getReferenceCount(), 1);
    first->drop();
    second->drop();
}

TEST(AnimatorBase, ClipOperationsGoToTheController)
{
    FakeTimeline* timeline = new (MemHint(0)) FakeTimeline();
    PlainAnimator* animator = new (MemHint(0)) PlainAnimator();

    // Without a controller nothing happens and every clip operation answers -1.
    EXPECT_EQ(animator->setAnimationClip(1), -1);
    EXPECT_EQ(animator->setAnimationClip("Run"), -1);
    EXPECT_EQ(animator->getAnimationClipIndex("Run"), -1);

    animator->setTimelineCtrl(timeline);
    // Forwarded as setClip(1); the fake answers with the clip length, 600.
    EXPECT_EQ(animator->setAnimationClip(1), 600);
    EXPECT_EQ(animator->setAnimationClip("walk"), 0);
    EXPECT_EQ(animator->setAnimationClip("swim"), -1);
    // Index lookup goes through getClipIndex rather than setClip, so it adds nothing to the call
    // log, which holds only the three set calls.
    EXPECT_EQ(animator->getAnimationClipIndex("Run"), 1);
    EXPECT_EQ(timeline->calls, (std::vector<std::string>{"setClip 1", "setClip walk", "setClip swim"}));

    animator->drop();
    timeline->drop();
}
} // namespace
