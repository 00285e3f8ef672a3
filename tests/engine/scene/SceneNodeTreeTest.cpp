// The node base's tree: children and their references, scene manager sharing, animators and the
// per-frame walks, lookups, member copies and material operations.
#include "SceneTestDoubles.h"

#include "support/StubTexture.h"

#include <gtest/gtest.h>

using namespace scene_test;

namespace
{
std::vector<ISceneNode*> childrenOf(const ISceneNode& node)
{
    std::vector<ISceneNode*> out;
    for (ISceneNode* child : node.getChildren())
        out.push_back(child);
    return out;
}

//! A node attached to parent; the parent holds the only reference.
TestNode* attach(ISceneNode* parent, s32 id = -1)
{
    TestNode* node = new TestNode(id);
    parent->addChild(node);
    // Dropping the creation reference after addChild leaves the parent's reference as the only
    // one, so the returned pointer stays valid only while the node remains attached.
    node->drop();
    return node;
}

} // namespace

TEST(SceneNodeTree, ChildrenHoldReferencesAndAreReleasedWithTheirParent)
{
    bool childGone = false, grandchildGone = false;
    TestNode* parent = new TestNode();
    TestNode* child = new TestNode();
    child->destroyed = &childGone;
    parent->addChild(child);
    // Two references here: one from creation and one taken by addChild; the drop below leaves the
    // parent as the sole owner.
    EXPECT_EQ(child->getReferenceCount(), 2);
    child->drop();
    EXPECT_EQ(child->getParent(), parent);

    TestNode* grandchild = attach(child);
    grandchild->destroyed = &grandchildGone;

    // Dropping the last reference to the parent is expected to destroy the whole subtree, and each
    // destructor run is recorded through the destroyed flags.
    parent->drop();
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(grandchildGone);
}

TEST(SceneNodeTree, AddChildIgnoresNullAndSelfAndMovesExistingChildren)
{
    TestNode parent;
    TestNode* a = attach(&parent);
    TestNode* b = attach(&parent);
    // Both null and the node itself are expected to be ignored, leaving exactly the two attached
    // children in their original order.
    parent.addChild(nullptr);
    parent.addChild(&parent);
    EXPECT_EQ(childrenOf(parent), (std::vector<ISceneNode*>{a, b}));

    parent.addChild(a); // moves to the end, keeps one reference
    EXPECT_EQ(childrenOf(parent), (std::vector<ISceneNode*>{b, a}));
    EXPECT_EQ(a->getReferenceCount(), 1);

    TestNode other;
    other.addChild(b); // leaves its former parent
    EXPECT_EQ(childrenOf(parent), (std::vector<ISceneNode*>{a}));
    EXPECT_EQ(b->getParent(), &other);
    EXPECT_EQ(b->getReferenceCount(), 1);
    // Moving a node to a new parent is expected to raise ESNF_PARENT_CHANGED on the moved node.
    EXPECT_TRUE(b->isAnimated(ESNF_PARENT_CHANGED));
}

TEST(SceneNodeTree, RemovingChildren)
{
    TestNode parent;
    TestNode stranger;
    TestNode* a = attach(&parent);
    // The extra grab keeps a alive once the parent lets it go, so the test can inspect it and
    // re-add it; the drop further down releases it.
    a->grab();
    // A node that is not a child yields false and leaves the child list untouched.
    EXPECT_FALSE(parent.removeChild(&stranger));
    EXPECT_EQ(parent.getChildren().size(), 1u);

    EXPECT_TRUE(parent.removeChild(a));
    EXPECT_EQ(a->getParent(), nullptr);
    // Only the test's own grab remains after removal, since the parent released its reference.
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_TRUE(parent.getChildren().empty());

    parent.addChild(a);
    a->remove();
    EXPECT_TRUE(parent.getChildren().empty());
    a->remove(); // without a parent: nothing
    a->drop();

    attach(&parent);
    attach(&parent);
    // Since attach left the parent as sole owner of both nodes, removeAll releases them as well as
    // emptying the list.
    parent.removeAll();
    EXPECT_TRUE(parent.getChildren().empty());
}

TEST(SceneNodeTree, AttachedSubtreeTakesTheParentsSceneManager)
{
    TestSceneManager manager;
    TestNode root;
    root.setSceneManager(&manager);

    TestNode* child = new TestNode();
    TestNode* grandchild = attach(child);
    // The child already has its own child when attached, so the manager has to reach the
    // grandchild too; each node counts one onChangedSceneManager call.
    root.addChild(child);
    child->drop();
    EXPECT_EQ(child->getSceneManager(), &manager);
    EXPECT_EQ(grandchild->getSceneManager(), &manager);
    EXPECT_EQ(child->sceneManagerChanges, 1u);
    EXPECT_EQ(grandchild->sceneManagerChanges, 1u);

    // Moving under another parent of the same manager keeps the manager in the subtree.
    TestNode* sibling = attach(&root);
    sibling->addChild(child);
    EXPECT_EQ(child->getSceneManager(), &manager);
    EXPECT_EQ(grandchild->getSceneManager(), &manager);

    // The grab keeps child alive after removeChild releases the parent's reference.
    child->grab();
    sibling->removeChild(child);
    EXPECT_EQ(child->getSceneManager(), nullptr);
    EXPECT_EQ(grandchild->getSceneManager(), &manager); // only the detached node is cleared
    child->drop();
}

TEST(SceneNodeTree, AnimatorsAreBoundHeldAndReleasedWithTheNode)
{
    TestAnimator* animator = new TestAnimator();
    TestNode* node = new TestNode();
    // addAnimator is expected to take one reference and call onBind once; the null add below must
    // change neither count.
    node->addAnimator(animator);
    node->addAnimator(nullptr);
    EXPECT_EQ(animator->getReferenceCount(), 2);
    EXPECT_EQ(animator->binds, 1u);

    // Destroying the node is expected to unbind the animator and release the node's reference,
    // leaving only the creation reference.
    node->drop();
    EXPECT_EQ(animator->unbinds, 1u);
    EXPECT_EQ(animator->getReferenceCount(), 1);

    TestNode other;
    other.addAnimator(animator);
    other.removeAnimator(animator);
    other.removeAnimator(animator); // absent: nothing
    // Two unbinds: one from the destroyed node and one from this removal.
    EXPECT_EQ(animator->unbinds, 2u);
    EXPECT_TRUE(other.getAnimators().empty());
    animator->drop();
}

TEST(SceneNodeTree, BoundAnimatorsAreHeldButNeverRun)
{
    TestAnimator* animator = new TestAnimator();
    TestNode* node = new TestNode();
    // Binded animators are expected to be held by reference without onBind, stored once despite
    // the duplicate add, and never called by OnAnimate; destroying the node still unbinds and
    // releases them.
    node->addBindedAnimator(animator);
    node->addBindedAnimator(animator);
    EXPECT_EQ(node->getBindedAnimators().size(), 1u);
    EXPECT_EQ(animator->binds, 0u);
    node->OnAnimate(10);
    EXPECT_EQ(animator->animated, 0u);
    node->drop();
    EXPECT_EQ(animator->unbinds, 1u);
    EXPECT_EQ(animator->getReferenceCount(), 1);
    animator->drop();
}

TEST(SceneNodeTree, AnimateRunsAnimatorsThenUpdatesThenVisitsChildren)
{
    std::vector<std::string> log;
    TestNode root;
    TestNode* child = attach(&root);
    // All three animators append their names to one shared log, so the log records the call order
    // across the tree.
    TestAnimator* first = new TestAnimator(&log, "root1");
    TestAnimator* second = new TestAnimator(&log, "root2");
    TestAnimator* childAnimator = new TestAnimator(&log, "child");
    second->moves = true;
    second->moveTo = core::vector3df(4, 5, 6);
    root.addAnimator(first);
    root.addAnimator(second);
    child->addAnimator(childAnimator);

    root.OnAnimate(1234);
    // Expected order: the root's animators in insertion order, then the child's animator.
    EXPECT_EQ(log, (std::vector<std::string>{"root1", "root2", "child"}));
    EXPECT_EQ(first->lastTime, 1234u);
    // The animator's move shows in the same walk, in the node and below it.
    EXPECT_EQ(root.getAbsolutePosition(), core::vector3df(4, 5, 6));
    EXPECT_EQ(child->getAbsolutePosition(), core::vector3df(4, 5, 6));

    root.OnUpdateTime(99);
    EXPECT_EQ(first->timeUpdates, 1u);
    EXPECT_EQ(childAnimator->timeUpdates, 1u);
    // The child animator's lastTime was 1234 after the animate walk; updateTime overwrites it with
    // 99, showing the time walk reached the child.
    EXPECT_EQ(childAnimator->lastTime, 99u);

    first->drop();
    second->drop();
    childAnimator->drop();
}

TEST(SceneNodeTree, InvisibleOrFrozenNodesStopTheWalksForTheirSubtree)
{
    const struct
    {
        const char* what;
        bool visible;
        bool frozen;
        bool runs;
    } cases[] = {
        {"visible", true, false, true},
        {"invisible", false, false, false},
        {"frozen", true, true, false},
    };
    // Each case builds a fresh root and child; runs says whether both walks reach the animators of
    // the root and of the child.
    for (const auto& c : cases)
    {
        TestNode root;
        TestNode* child = attach(&root);
        TestAnimator* rootAnimator = new TestAnimator();
        TestAnimator* childAnimator = new TestAnimator();
        root.addAnimator(rootAnimator);
        child->addAnimator(childAnimator);
        root.setVisible(c.visible);
        // An invisible root or a frozen root is expected to block both OnAnimate and OnUpdateTime
        // for its own animators and its child's.
        root.SetOption(ESNO_FREEZE, c.frozen);

        root.OnAnimate(5);
        root.OnUpdateTime(5);
        EXPECT_EQ(rootAnimator->animated, c.runs ? 1u : 0u) << c.what;
        EXPECT_EQ(childAnimator->animated, c.runs ? 1u : 0u) << c.what;
        EXPECT_EQ(childAnimator->timeUpdates, c.runs ? 1u : 0u) << c.what;

        rootAnimator->drop();
        childAnimator->drop();
    }

    // Unfreezing lets the subtree run again.
    TestNode root;
    TestAnimator* animator = new TestAnimator();
    root.addAnimator(animator);
    root.SetOption(ESNO_FREEZE, true);
    root.OnAnimate(1);
    root.SetOption(ESNO_FREEZE, false);
    root.OnAnimate(2);
    // Only the call at time 2, made after unfreezing, runs the animator, so the count is 1.
    EXPECT_EQ(animator->animated, 1u);
    animator->drop();
}

TEST(SceneNodeTree, LookupsWalkInPreOrder)
{
    TestNode root(0);
    root.setName("Root");
    TestNode* a = attach(&root, 1);
    a->setName("alpha");
    TestNode* a1 = attach(a, 2);
    a1->setName("leaf");
    TestNode* b = attach(&root, 3);
    b->setName("LEAF");

    // Name lookups are expected to ignore case: "ROOT" finds the node named "Root".
    EXPECT_EQ(root.getSceneNodeFromName("ROOT"), &root);
    EXPECT_EQ(root.getSceneNodeFromName("Leaf"), a1); // depth first: a's subtree before b
    // A lookup starting at b checks b itself before anything below it.
    EXPECT_EQ(b->getSceneNodeFromName("leaf"), b);
    EXPECT_EQ(root.getSceneNodeFromName("missing"), nullptr);
    EXPECT_EQ(root.getSceneNodeFromName(nullptr), nullptr);
    b->setName(static_cast<const c8*>(nullptr)); // a null name empties the name
    EXPECT_STREQ(b->getName(), "");
    EXPECT_EQ(root.getSceneNodeFromUID(""), &root); // every node of the base has the empty id

    // ESNT_ANY matches the start node itself.
    EXPECT_EQ(a->getSceneNodeFromType(ESNT_ANY), a);
    EXPECT_EQ(root.getSceneNodeFromType(ESNT_LIGHT), nullptr);
    core::array<ISceneNode*> all;
    root.getSceneNodesFromType(ESNT_ANY, all);
    // Pre-order collection: root, then a and its child a1, then b.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], &root);
    EXPECT_EQ(all[1], a);
    EXPECT_EQ(all[2], a1);
    EXPECT_EQ(all[3], b);
    core::array<ISceneNode*> unknown;
    root.getSceneNodesFromType(ESNT_UNKNOWN, unknown);
    // ESNT_UNKNOWN is expected to collect all four nodes as well.
    EXPECT_EQ(unknown.size(), 4u);
}

TEST(SceneNodeTree, CloneMembersCopiesStateAndTheCopyableChildrenAndAnimators)
{
    TestSceneManager manager;
    TestNode source(7, core::vector3df(1, 2, 3));
    source.setSceneManager(&manager);
    source.setName("src");
    source.setVisible(false);
    source.setAutomaticCulling(EAC_FRUSTUM_BOX);
    source.setDebugDataVisible(EDS_BBOX | EDS_NORMALS);
    source.setCameraOffset(3.0f);
    source.SetOption(ESNO_FREEZE, true);
    // Children 11, 12 and 13; 12 is marked non-clonable, so its clone yields nullptr and the copy
    // is expected to skip it.
    TestNode* copyable = attach(&source, 11);
    TestNode* fixed = attach(&source, 12);
    fixed->clonable = false;
    attach(&source, 13);
    TestAnimator* animator = new TestAnimator();
    TestAnimator* fixedAnimator = new TestAnimator();
    fixedAnimator->clonable = false;
    source.addAnimator(animator);
    source.addAnimator(fixedAnimator);

    TestNode copy;
    // The copy is expected to take id, position, name, visibility, culling and debug flags from
    // the source.
    copy.cloneMembers(&source);
    EXPECT_STREQ(copy.getName(), "src");
    EXPECT_EQ(copy.getID(), 7);
    EXPECT_EQ(copy.getPosition(), core::vector3df(1, 2, 3));
    EXPECT_FALSE(copy.isVisible());
    EXPECT_EQ(copy.getAutomaticCulling(), u32(EAC_FRUSTUM_BOX));
    EXPECT_EQ(copy.isDebugDataVisible(), EDS_BBOX | EDS_NORMALS);
    EXPECT_EQ(copy.getCameraOffset(), 0.0f); // not copied
    // The scene manager is expected to stay unset on the copy.
    EXPECT_EQ(copy.getSceneManager(), nullptr);

    std::vector<s32> childIds;
    for (ISceneNode* child : copy.getChildren())
        childIds.push_back(child->getID());
    EXPECT_EQ(childIds, (std::vector<s32>{11, 13}));
    // The copy's first child must be a new node, not the source's child 11 itself.
    EXPECT_NE(copy.getChildren().size() ? *copy.getChildren().begin() : nullptr, copyable);
    // Only the clonable animator is expected to be copied.
    EXPECT_EQ(copy.getAnimators().size(), 1u);

    animator->drop();
    fixedAnimator->drop();
}

TEST(SceneNodeTree, TriangleSelectorIsHeldWhileSet)
{
    // A selector that reports no triangles, used only as a reference-counted object.
    struct Selector : ITriangleSelector
    {
        s32 getTriangleCount() const override { return 0; }
        void getTriangles(core::triangle3df*, s32, s32& n, const core::matrix4*) const override { n = 0; }
        void getTriangles(core::triangle3df*, s32, s32& n, const core::aabbox3df&, const core::matrix4*) const override
        {
            n = 0;
        }
        void getTriangles(core::triangle3df*, s32, s32& n, const core::line3df&, const core::matrix4*) const override
        {
            n = 0;
        }
    };
    Selector* selector = new Selector();
    {
        TestNode node;
        node.setTriangleSelector(selector);
        node.setTriangleSelector(selector);
        // Setting the same selector twice holds one reference: creation plus the node's.
        EXPECT_EQ(selector->getReferenceCount(), 2);
        node.setTriangleSelector(nullptr);
        EXPECT_EQ(selector->getReferenceCount(), 1);
        // Set again before the scope ends so that destroying the node must release it, bringing
        // the count back to 1.
        node.setTriangleSelector(selector);
    }
    EXPECT_EQ(selector->getReferenceCount(), 1);
    selector->drop();
}

TEST(SceneNodeTree, MaterialOperationsReachEveryMaterial)
{
    test_support::StubTexture* texture = new test_support::StubTexture();
    TestNode node;
    node.materials.resize(2);
    // Clearing the flags first means each later check sees only marks made by the call under test.
    for (video::SMaterial& m : node.materials)
        m.DirtyFlags = 0;

    node.setMaterialTexture(4, texture);
    // Setting layer 4 is expected to take no reference, leaving only the creation reference.
    EXPECT_EQ(texture->getReferenceCount(), 1);

    node.setMaterialTexture(0, texture);
    // Three references: creation plus one per material, for two materials.
    EXPECT_EQ(texture->getReferenceCount(), 3);
    for (video::SMaterial& m : node.materials)
    {
        EXPECT_EQ(m.getTexture(0), texture);
        EXPECT_EQ(m.DirtyFlags, u32(video::EMDF_TEXTURES));
        m.DirtyFlags = 0;
    }
    node.setMaterialTexture(0, texture); // already in place: no mark, no reference
    EXPECT_EQ(texture->getReferenceCount(), 3);
    EXPECT_EQ(node.materials[1].DirtyFlags, 0u);

    // Setting the type the materials already have is expected to leave DirtyFlags at 0.
    node.setMaterialType(video::EMT_SOLID); // unchanged type: no mark
    EXPECT_EQ(node.materials[0].DirtyFlags, 0u);
    node.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    EXPECT_EQ(node.materials[0].MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    EXPECT_EQ(node.materials[1].DirtyFlags, u32(video::EMDF_TYPE_AND_FLAGS));

    node.setMaterialFlag(video::EMF_LIGHTING, false);
    EXPECT_FALSE(node.materials[0].getFlag(video::EMF_LIGHTING));
    EXPECT_FALSE(node.materials[1].getFlag(video::EMF_LIGHTING));

    node.materials.clear();
    // Clearing the vector destroys both materials, which releases their texture references: 3
    // drops to 1.
    EXPECT_EQ(texture->getReferenceCount(), 1);
    texture->drop();
}

TEST(SceneNodeTree, NodeWithoutMaterialsHandsOutAPlaceholder)
{
    // A node kind that overrides neither getMaterial nor getMaterialCount, so the base versions
    // answer.
    struct Plain : ISceneNode
    {
        void render(void*) override {}
        const core::aabbox3df& getBoundingBox() const override { return box; }
        core::aabbox3df box;
    } node;
    EXPECT_EQ(node.getMaterialCount(), 0u);
    node.getMaterial(0).MaterialType = video::EMT_TRANSPARENT_ADD_COLOR;
    // The earlier write is expected not to persist: the next call again reports EMT_SOLID.
    EXPECT_EQ(node.getMaterial(0).MaterialType, video::EMT_SOLID);
}
