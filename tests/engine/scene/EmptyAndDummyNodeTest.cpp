// The empty grouping node and the transformation-only node.
#include "SceneTestDoubles.h"

#include "scene/nodes/CDummyTransformationSceneNode.h"
#include "scene/nodes/CEmptySceneNode.h"

#include <gtest/gtest.h>

using namespace scene_test;

// An empty node is expected to report box culling and a fixed box from -1 to 1 on every axis. Its
// argument-free clone() is expected to return null, so copies can only come through clone(parent,
// manager) as in the test below.
TEST(EmptySceneNode, GroupsChildrenAndIsCulledByItsBox)
{
    CEmptySceneNode node(3);
    EXPECT_EQ(node.getType(), ESNT_EMPTY);
    EXPECT_EQ(node.getAutomaticCulling(), u32(EAC_BOX));
    EXPECT_EQ(node.getBoundingBox().MinEdge, core::vector3df(-1, -1, -1));
    EXPECT_EQ(node.getBoundingBox().MaxEdge, core::vector3df(1, 1, 1));
    EXPECT_EQ(node.clone(), nullptr);
}

TEST(EmptySceneNode, UnderAnInvisibleParentNeitherItNorItsChildrenAnimate)
{
    TestNode parent;
    CEmptySceneNode* group = new CEmptySceneNode(1);
    parent.addChild(group);
    // addChild keeps its own reference, so dropping the creating reference leaves the parent as
    // the only owner. Every node added in these tests follows the same pattern.
    group->drop();
    TestNode* leaf = new TestNode();
    group->addChild(leaf);
    leaf->drop();
    TestAnimator* groupAnimator = new TestAnimator();
    TestAnimator* leafAnimator = new TestAnimator();
    group->addAnimator(groupAnimator);
    leaf->addAnimator(leafAnimator);

    // Hiding only the parent must stop animation for the whole subtree, so neither animator runs
    // and their sum stays 0. Once the parent is visible again, each animator runs once, which
    // makes the sum 2.
    parent.setVisible(false);
    parent.OnAnimate(1);
    EXPECT_EQ(groupAnimator->animated + leafAnimator->animated, 0u);
    parent.setVisible(true);
    parent.OnAnimate(2);
    EXPECT_EQ(groupAnimator->animated + leafAnimator->animated, 2u);

    // The animators were created here and are dropped here. The nodes release their own references
    // when the parent on the stack is destroyed.
    groupAnimator->drop();
    leafAnimator->drop();
}

TEST(EmptySceneNode, CopiesWithAndWithoutParent)
{
    TestSceneManager manager;
    TestNode root;
    root.setSceneManager(&manager);
    CEmptySceneNode* original = new CEmptySceneNode(9);
    root.addChild(original);
    original->drop();
    original->setName("group");
    TestNode* child = new TestNode(10);
    original->addChild(child);
    child->drop();

    // Under this node's parent: the parent holds the copy, which keeps no scene manager.
    ISceneNode* sibling = original->clone(nullptr, nullptr);
    // With null arguments the copy is attached to the original's parent. Root then holds two
    // children, and the copy's single reference belongs to root.
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(sibling->getParent(), &root);
    EXPECT_EQ(sibling->getReferenceCount(), 1);
    EXPECT_EQ(root.getChildren().size(), 2u);
    EXPECT_EQ(sibling->getSceneManager(), nullptr);
    EXPECT_STREQ(sibling->getName(), "group");
    // The child node comes along, so the copy has one child of its own.
    EXPECT_EQ(sibling->getChildren().size(), 1u);

    // Without any parent: the caller receives the only reference.
    CEmptySceneNode loose(1);
    ISceneNode* copy = loose.clone(nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), nullptr);
    // Nothing else holds this copy, so the test must drop it.
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_EQ(copy->getID(), 1);
    copy->drop();
}

// Copying the parent's members is expected to leave out the empty node. Of the two children, only
// the leaf with ID 2 is copied.
TEST(EmptySceneNode, ParentsCopyOfMembersSkipsIt)
{
    TestNode parent;
    CEmptySceneNode* group = new CEmptySceneNode(1);
    parent.addChild(group);
    group->drop();
    TestNode* leaf = new TestNode(2);
    parent.addChild(leaf);
    leaf->drop();

    TestNode copy;
    copy.cloneMembers(&parent);
    ASSERT_EQ(copy.getChildren().size(), 1u);
    EXPECT_EQ((*copy.getChildren().begin())->getID(), 2);
}

TEST(DummyTransformationSceneNode, MatrixSetsPositionRotationAndScale)
{
    CDummyTransformationSceneNode node(4);
    EXPECT_EQ(node.getType(), ESNT_DUMMY_TRANSFORMATION);
    EXPECT_EQ(node.getAutomaticCulling(), u32(EAC_OFF));

    core::matrix4 scaled;
    // The matrix gets scale 2 and translation (1,2,3). The node is expected to split it back into
    // scale and position.
    scaled.setScale(core::vector3df(2, 2, 2));
    scaled.setTranslation(core::vector3df(1, 2, 3));
    node.setRelativeTransformationMatrix(scaled);
    EXPECT_TRUE(node.getScale().equals(core::vector3df(2, 2, 2), 1e-6f));
    EXPECT_EQ(node.getPosition(), core::vector3df(1, 2, 3));
    // With no parent, the world matrix after the update equals the relative matrix that was set.
    node.updateAbsolutePosition(false);
    EXPECT_TRUE(node.getAbsoluteTransformation().equals(scaled, 1e-6f));

    const core::quaternion turn(0.3f, -1.1f, 0.7f);
    // A rotation-only matrix must read back as the same quaternion. Its scale of 1 replaces the
    // earlier scale of 2.
    node.setRelativeTransformationMatrix(turn.getMatrix());
    EXPECT_TRUE(node.getRotation().equals(turn, 1e-5f));
    EXPECT_TRUE(node.getScale().equals(core::vector3df(1, 1, 1), 1e-5f));
    node.updateAbsolutePosition(false);
    EXPECT_TRUE(node.getAbsoluteTransformation().equals(turn.getMatrix(), 1e-5f));
}

TEST(DummyTransformationSceneNode, WritingTheStoredMatrixChangesNothingElse)
{
    CDummyTransformationSceneNode node(4);
    node.updateAbsolutePosition(false);
    const core::matrix4 before = node.getAbsoluteTransformation();
    // The non-const getter lets the stored matrix be written directly. This write is expected to
    // change neither the position nor the world matrix after an update, which stay at the origin
    // and identity.
    node.getRelativeTransformationMatrix().setTranslation(core::vector3df(5, 5, 5));
    node.updateAbsolutePosition(false);
    EXPECT_TRUE(node.getAbsoluteTransformation() == before);
    EXPECT_EQ(node.getPosition(), core::vector3df(0, 0, 0));
}

TEST(DummyTransformationSceneNode, CopyIsUnattachedWithTheStoredMatrix)
{
    TestNode parent;
    CDummyTransformationSceneNode* node = new CDummyTransformationSceneNode(6);
    parent.addChild(node);
    node->drop();
    core::matrix4 m;
    m.setTranslation(core::vector3df(0, 8, 0));
    node->setRelativeTransformationMatrix(m);

    // Unlike the empty node, the dummy's argument-free clone() returns an unattached copy. The
    // copy keeps the ID and the stored matrix, and the position is read from that matrix's
    // translation (0,8,0).
    ISceneNode* copy = node->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_EQ(copy->getID(), 6);
    auto* dummy = static_cast<CDummyTransformationSceneNode*>(copy);
    EXPECT_TRUE(dummy->getRelativeTransformationMatrix() == m);
    EXPECT_EQ(dummy->getPosition(), core::vector3df(0, 8, 0));
    copy->drop();

    // A parent's member copy takes the dummy along.
    TestNode parentCopy;
    // In contrast to the empty node, the parent's member copy does include the dummy, so one child
    // results.
    parentCopy.cloneMembers(&parent);
    EXPECT_EQ(parentCopy.getChildren().size(), 1u);
}
