// The bone scene node: its state, animation walk, absolute positions, attributes and copies.
#include "SkinTestSupport.h"

#include "MemHint.h"
#include "io/CAttributes.h"
#include "scene/nodes/CBoneSceneNode.h"

#include <gtest/gtest.h>

namespace skin_test
{
namespace
{
//! Counts the times it animates a node.
class CountingAnimator : public ISceneNodeAnimator
{
public:
    // Only counts; it ignores the node and time, and createClone returns nullptr.
    void animateNode(ISceneNode*, u32) override { ++count; }
    ISceneNodeAnimator* createClone() override { return nullptr; }
    u32 count = 0;
};

//! A bone with a counting animator, owned by the caller.
CBoneSceneNode* boneWithAnimator(CountingAnimator** animator, u32 index = 0, const c8* name = "bone")
{
    // The bone is made without a parent or scene manager; the caller must drop it.
    CBoneSceneNode* bone = new (MemHint(0)) CBoneSceneNode(nullptr, nullptr, -1, index, name);
    *animator = new (MemHint(0)) CountingAnimator();
    bone->addAnimator(*animator);
    (*animator)->drop();
    return bone;
}
} // namespace

TEST(BoneSceneNode, StartsNeutral)
{
    CBoneSceneNode* bone = new (MemHint(0)) CBoneSceneNode(nullptr, nullptr, 7, 3, "elbow");
    EXPECT_STREQ(bone->getBoneName(), "elbow");
    EXPECT_STREQ(bone->getName(), "elbow");
    EXPECT_EQ(bone->getBoneIndex(), 3u);
    EXPECT_EQ(bone->getID(), 7);
    EXPECT_EQ(bone->PositionHint, -1);
    EXPECT_EQ(bone->ScaleHint, -1);
    EXPECT_EQ(bone->RotationHint, -1);
    EXPECT_EQ(bone->getAnimationMode(), EBAM_AUTOMATIC);
    EXPECT_EQ(bone->getSkinningSpace(), EBSS_LOCAL);
    EXPECT_EQ(bone->getBoundingBox(), core::aabbox3df(-1, -1, -1, 1, 1, 1));
    EXPECT_EQ(bone->getPosition(), core::vector3df(0, 0, 0));
    EXPECT_EQ(bone->getScale(), core::vector3df(1, 1, 1));

    // Every value tried is accepted and stored as given, including 7, which the getter then
    // returns.
    for (s32 mode : {1, 2, 0, 7})
        EXPECT_TRUE(bone->setAnimationMode(static_cast<E_BONE_ANIMATION_MODE>(mode)));
    EXPECT_EQ(bone->getAnimationMode(), 7);
    bone->drop();
}

TEST(BoneSceneNode, AnimatesItsAnimatorsAndChildrenOnlyWhenVisible)
{
    CountingAnimator* parentAnimator = nullptr;
    CountingAnimator* childAnimator = nullptr;
    CBoneSceneNode* parent = boneWithAnimator(&parentAnimator);
    CBoneSceneNode* child = boneWithAnimator(&childAnimator);
    parent->addChild(child);
    // The parent now holds the child, so dropping the parent at the end releases both.
    child->drop();

    parent->OnAnimate(100);
    EXPECT_EQ(parentAnimator->count, 1u);
    EXPECT_EQ(childAnimator->count, 1u);

    // Freezing does not stop a bone; hiding it does.
    parent->SetOption(ESNO_FREEZE, true);
    parent->OnAnimate(200);
    EXPECT_EQ(parentAnimator->count, 2u);
    parent->setVisible(false);
    // Hiding the parent stops its children too: neither count moves past 2.
    parent->OnAnimate(300);
    EXPECT_EQ(parentAnimator->count, 2u);
    EXPECT_EQ(childAnimator->count, 2u);
    parent->drop();
}

TEST(BoneSceneNode, AbsolutePositionsFollowOnlyWhenAsked)
{
    CBoneSceneNode* parent = new (MemHint(0)) CBoneSceneNode(nullptr, nullptr, -1, 0, "upper");
    CBoneSceneNode* child = new (MemHint(0)) CBoneSceneNode(parent, nullptr, -1, 1, "lower");
    CBoneSceneNode* grandchild = new (MemHint(0)) CBoneSceneNode(child, nullptr, -1, 2, "hand");
    child->drop();
    grandchild->drop();
    // Called before any position is set, this gives every bone its starting absolute transform.
    parent->updateAbsolutePositionOfAllChildren();

    parent->setPosition(core::vector3df(1, 0, 0));
    child->setPosition(core::vector3df(0, 2, 0));
    grandchild->setPosition(core::vector3df(0, 0, 3));
    // Animating a bone does not update absolute positions, so the grandchild still reports the
    // origin.
    parent->OnAnimate(10);
    EXPECT_EQ(grandchild->getAbsolutePosition(), core::vector3df(0, 0, 0));

    parent->updateAbsolutePositionOfAllChildren();
    EXPECT_EQ(parent->getAbsolutePosition(), core::vector3df(1, 0, 0));
    // Translations add down the chain: (1,0,0) + (0,2,0) + (0,0,3) = (1,2,3).
    EXPECT_EQ(grandchild->getAbsolutePosition(), core::vector3df(1, 2, 3));
    parent->drop();
}

TEST(BoneSceneNode, AttributesCarryIndexAndMode)
{
    CBoneSceneNode* bone = new (MemHint(0)) CBoneSceneNode(nullptr, nullptr, -1, 3, "wrist");
    bone->setAnimationMode(EBAM_UNANIMATED);
    io::CAttributes* attributes = new (MemHint(0)) io::CAttributes();
    bone->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsInt("BoneIndex"), 3);
    // The mode is written by name, not by number.
    EXPECT_EQ(attributes->getAttributeAsString("AnimationMode"), core::stringc("unanimated"));
    EXPECT_EQ(attributes->getAttributeAsString("Name"), core::stringc("wrist"));

    // "BoneName" is read first; the node attributes' "Name" has the last word.
    attributes->addString("BoneName", "thumb");
    attributes->setAttribute("Name", "finger");
    attributes->setAttribute("BoneIndex", 9);
    // This bone is made with defaults, so index and mode can only come from the attributes.
    CBoneSceneNode* read = new (MemHint(0)) CBoneSceneNode(nullptr, nullptr);
    read->deserializeAttributes(attributes);
    EXPECT_STREQ(read->getBoneName(), "finger");
    EXPECT_EQ(read->getBoneIndex(), 9u);
    EXPECT_EQ(read->getAnimationMode(), EBAM_UNANIMATED);

    // A mode that is not one of the names leaves the mode as it was.
    attributes->setAttribute("AnimationMode", "sideways", BoneAnimationModeNames);
    // A different mode is set first so that an unchanged result shows the unknown name was
    // ignored.
    read->setAnimationMode(EBAM_ANIMATED);
    read->deserializeAttributes(attributes);
    EXPECT_EQ(read->getAnimationMode(), EBAM_ANIMATED);

    read->drop();
    attributes->drop();
    bone->drop();
}

TEST(BoneSceneNode, CopyKeepsTheBoneAndItsChildren)
{
    CBoneSceneNode* bone = new (MemHint(0)) CBoneSceneNode(nullptr, nullptr, 4, 2, "knee");
    CBoneSceneNode* child = new (MemHint(0)) CBoneSceneNode(bone, nullptr, -1, 5, "ankle");
    child->drop();
    bone->setAnimationMode(EBAM_ANIMATED);
    bone->setSkinningSpace(EBSS_GLOBAL);
    bone->RotationHint = 6;
    bone->setPosition(core::vector3df(1, 2, 3));

    // clone is called without a new parent, so the copy stands alone.
    IBoneSceneNode* copy = static_cast<IBoneSceneNode*>(bone->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getBoneIndex(), 2u);
    EXPECT_STREQ(copy->getBoneName(), "knee");
    EXPECT_EQ(copy->getAnimationMode(), EBAM_ANIMATED);
    EXPECT_EQ(copy->getSkinningSpace(), EBSS_GLOBAL);
    EXPECT_EQ(copy->RotationHint, 6);
    EXPECT_EQ(copy->getPosition(), core::vector3df(1, 2, 3));
    EXPECT_EQ(copy->getParent(), nullptr);
    ASSERT_EQ(copy->getChildren().size(), 1u);
    const IBoneSceneNode* copiedChild = dynamic_cast<const IBoneSceneNode*>(*copy->getChildren().begin());
    ASSERT_NE(copiedChild, nullptr);
    // The copied child is a new node, not the original, yet keeps its index 5.
    EXPECT_NE(copiedChild, child);
    EXPECT_EQ(copiedChild->getBoneIndex(), 5u);
    copy->drop();
    bone->drop();
}
} // namespace skin_test
