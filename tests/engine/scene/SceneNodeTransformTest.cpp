// The node base's relative and absolute transformations, their lazy rebuilds and the world box.
#include "SceneOracle.h"
#include "SceneTestDoubles.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace scene_test;

namespace
{
struct NodeSetup
{
    // One node of a chain, with its rotation given in Euler degrees.
    core::vector3df position;
    core::vector3df eulerDegrees;
    core::vector3df scale;
};

core::quaternion fromDegrees(const core::vector3df& e)
{
    return core::quaternion(e.X * core::DEGTORAD, e.Y * core::DEGTORAD, e.Z * core::DEGTORAD);
}

std::string chainCase(const std::vector<NodeSetup>& chain)
{
    std::ostringstream line;
    // Nine significant digits are enough to write any float so that the reference script reads
    // back the same value.
    line.precision(9);
    line << "chain " << chain.size();
    // The line holds the node count, then nine numbers per node: position, Euler degrees and
    // scale.
    for (const NodeSetup& n : chain)
        line << ' ' << n.position.X << ' ' << n.position.Y << ' ' << n.position.Z << ' ' << n.eulerDegrees.X << ' '
             << n.eulerDegrees.Y << ' ' << n.eulerDegrees.Z << ' ' << n.scale.X << ' ' << n.scale.Y << ' ' << n.scale.Z;
    return line.str();
}

//! A strictly non-rigid matrix (shear), which position, rotation and scale cannot express.
core::matrix4 shearMatrix()
{
    // The matrix starts as identity, so only the shear and translation entries differ from it.
    core::matrix4 m;
    m[4] = 0.5f; // y also moves x
    m[12] = 7.0f;
    return m;
}
} // namespace

TEST(SceneNodeTransform, WorldMatricesMatchIndependentReference)
{
    const std::vector<std::vector<NodeSetup>> chains = {
        {{{1, 2, 3}, {10, 20, 30}, {1, 1, 1}}},
        {{{-4, 0.5f, 7}, {0, 90, 0}, {2, 0.5f, 3}}},
        {{{5, 0, 0}, {0, 45, 0}, {2, 2, 2}}, {{0, 1, 0}, {30, 0, 0}, {1, 1, 1}}, {{0, 0, 3}, {0, 0, 60}, {1, 1.5f, 1}}},
        {{{0, 0, 0}, {-35, 170, 12}, {1, 1, 1.0000005f}}, {{3, -2, 1}, {80, -10, 5}, {0.25f, 4, 1}}},
    };
    std::vector<std::string> cases;
    for (const auto& chain : chains)
        cases.push_back(chainCase(chain));
    // runOracle returns one matrix per case line. A size mismatch means the script did not run.
    const auto reference = runOracle(cases);
    ASSERT_EQ(reference.size(), chains.size()) << "the numpy reference script did not run";

    for (size_t c = 0; c < chains.size(); ++c)
    {
        std::vector<TestNode*> nodes;
        for (const NodeSetup& n : chains[c])
        {
            // The first node is the chain's root and is held only through the vector. Every later
            // node is handed to the node before it, so dropping the front at the end frees the
            // whole chain.
            TestNode* node = new TestNode(-1, n.position, fromDegrees(n.eulerDegrees), n.scale);
            if (!nodes.empty())
            {
                nodes.back()->addChild(node);
                node->drop();
            }
            nodes.push_back(node);
        }
        // One OnAnimate on the root is expected to update every node down the chain. The
        // comparison then allows no tolerance.
        nodes.front()->OnAnimate(0);
        EXPECT_EQ(compareMatrix(nodes.back()->getAbsoluteTransformation(), reference[c], 0), "") << "chain " << c;
        nodes.front()->drop();
    }
}

TEST(SceneNodeTransform, NewNodeBuildsRelativeFromConstructorValues)
{
    TestNode node(1, core::vector3df(1, 2, 3), fromDegrees(core::vector3df(0, 90, 0)), core::vector3df(2, 2, 2));
    const core::matrix4& relative = node.getRelativeTransformation();
    // A quarter turn about Y with scale 2 puts ±2 into elements 8 and 2, where sin 90° · 2 = 2.
    EXPECT_NEAR(relative[8], -2.0f, 1e-6f);
    EXPECT_NEAR(relative[2], 2.0f, 1e-6f);
    EXPECT_EQ(relative.getTranslation(), core::vector3df(1, 2, 3));
    EXPECT_FALSE(relative.getDefinitelyIdentityMatrix());
    // With no parent, the constructor's absolute matrix equals the relative one.
    EXPECT_TRUE(node.getAbsoluteTransformation() == relative);
}

TEST(SceneNodeTransform, SettersOnlyMarkUntilTheNextUpdate)
{
    TestNode node(1, core::vector3df(1, 0, 0));
    node.setPosition(core::vector3df(5, 6, 7));
    // The setter only raises ESNF_POSITION_CHANGED, so the absolute position stays (1,0,0) until
    // the update, which clears the mark.
    EXPECT_EQ(node.getAbsolutePosition(), core::vector3df(1, 0, 0));
    EXPECT_TRUE(node.isAnimated(ESNF_POSITION_CHANGED));
    node.updateAbsolutePosition(false);
    EXPECT_EQ(node.getAbsolutePosition(), core::vector3df(5, 6, 7));
    EXPECT_FALSE(node.isAnimated(ESNF_POSITION_CHANGED));
}

TEST(SceneNodeTransform, PositionAloneRefreshesOnlyTheTranslation)
{
    // The shear survives a position change (translation refresh) but not a rotation or scale change
    // (full rebuild), nor any reading while a full-rebuild animation mark is set.
    struct Case
    {
        const char* what;
        void (*change)(ISceneNode&);
        bool shearKept;
    };
    const Case cases[] = {
        {"position", [](ISceneNode& n) { n.setPosition(core::vector3df(1, 2, 3)); }, true},
        {"translation animation mark", [](ISceneNode& n) { n.setIsAnimated(ESNF_ANIMATED_TRANSLATION, true); }, true},
        {"rotation", [](ISceneNode& n) { n.setRotation(core::quaternion()); }, false},
        {"scale", [](ISceneNode& n) { n.setScale(core::vector3df(1, 1, 1)); }, false},
        {"animation mark 1", [](ISceneNode& n) { n.setIsAnimated(ESNF_ANIMATED_1, true); }, false},
        {"animation mark 2", [](ISceneNode& n) { n.setIsAnimated(ESNF_ANIMATED_2, true); }, false},
    };
    for (const Case& c : cases)
    {
        TestNode node;
        node.setRelativeTransformation(shearMatrix());
        c.change(node);
        const core::matrix4& relative = node.getRelativeTransformation();
        // Element 4 holds the shear, so it stays 0.5 only when the matrix is not rebuilt from
        // position, rotation and scale.
        EXPECT_EQ(relative[4] == 0.5f, c.shearKept) << c.what;
        EXPECT_EQ(relative.getTranslation(), node.getPosition()) << c.what;
    }
}

TEST(SceneNodeTransform, ScaleWithinOneMillionthOfOneIsNoScale)
{
    const struct
    {
        f32 z;
        f32 expected;
    } cases[] = {{1.0000005f, 1.0f}, {0.9999995f, 1.0f}, {1.00001f, 1.00001f}, {0.5f, 0.5f}};
    for (const auto& c : cases)
    {
        TestNode node(-1, core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1, 1, c.z));
        EXPECT_EQ(node.getRelativeTransformation()[10], c.expected) << c.z;
    }
}

TEST(SceneNodeTransform, SetRelativeTransformationAloneDoesNotMoveTheWorldMatrix)
{
    TestNode node(-1, core::vector3df(1, 1, 1));
    const core::matrix4 before = node.getAbsoluteTransformation();
    core::matrix4 moved;
    moved.setTranslation(core::vector3df(9, 9, 9));
    // The position is read out of the new matrix at once, yet the update keeps the earlier world
    // matrix.
    node.setRelativeTransformation(moved);
    EXPECT_EQ(node.getPosition(), core::vector3df(9, 9, 9));
    node.updateAbsolutePosition(false);
    EXPECT_TRUE(node.getAbsoluteTransformation() == before);
}

TEST(SceneNodeTransform, ParentMarkedIdentityGivesTheChildItsRelativeMatrix)
{
    TestNode parent;
    // Marking the parent's absolute matrix as identity lets the child's world matrix copy its
    // relative matrix element by element, with no multiplication rounding.
    parent.setAbsoluteTransformation(core::IdentityMatrix);
    TestNode* child = new TestNode(-1, core::vector3df(3, 4, 5), fromDegrees(core::vector3df(12, 34, 56)));
    parent.addChild(child);
    child->drop();
    child->updateAbsolutePosition(false);
    const core::matrix4& relative = child->getRelativeTransformation();
    for (u32 i = 0; i < 16; ++i)
        EXPECT_EQ(child->getAbsoluteTransformation()[i], relative[i]) << i;
}

TEST(SceneNodeTransform, ChildrenFollowTheParentWithinOneAnimation)
{
    TestNode root;
    TestNode* child = new TestNode(-1, core::vector3df(0, 0, 1));
    root.addChild(child);
    child->drop();
    root.OnAnimate(0);
    // ESNF_ABSOLUTE_CHANGED is cleared only after the whole subtree has been updated.
    EXPECT_FALSE(root.isAnimated(ESNF_ABSOLUTE_CHANGED)); // cleared once the subtree is done

    root.setPosition(core::vector3df(10, 0, 0));
    root.OnAnimate(16);
    // The child's local (0,0,1) under a root moved to (10,0,0) lands at (10,0,1) within the same
    // OnAnimate.
    EXPECT_EQ(child->getAbsolutePosition(), core::vector3df(10, 0, 1));
    EXPECT_FALSE(root.isAnimated(ESNF_ABSOLUTE_CHANGED));
}

TEST(SceneNodeTransform, WorldBoxFollowsTheAbsoluteTransformation)
{
    TestNode node(-1, core::vector3df(10, 0, 0), fromDegrees(core::vector3df(0, 90, 0)));
    node.box = core::aabbox3df(-1, -2, -3, 1, 2, 3);
    const core::aabbox3df& world = node.getTransformedBoundingBox();
    // A quarter turn about Y swaps the X and Z extents, giving ±3 in X and ±1 in Z. The shift by
    // 10 in X then gives 7 to 13.
    const core::aabbox3df expected(7, -2, -1, 13, 2, 1);
    EXPECT_TRUE(world.MinEdge.equals(expected.MinEdge, 1e-5f));
    EXPECT_TRUE(world.MaxEdge.equals(expected.MaxEdge, 1e-5f));

    // A change of the node's own box alone leaves the cached world box as it was.
    node.box = core::aabbox3df(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(node.getTransformedBoundingBox().MaxEdge.equals(expected.MaxEdge, 1e-5f));
    node.setPosition(core::vector3df(0, 0, 0));
    node.updateAbsolutePosition(false);
    // After the position change and update, the box is rebuilt from the new local box. The unit
    // cube turned about Y has its corner at (0,1,1).
    EXPECT_TRUE(node.getTransformedBoundingBox().MaxEdge.equals(core::vector3df(0, 1, 1), 1e-5f));
}
