// The level's placeholder node and its factory: creation by name and type, registration for
// drawing, the shared box, its attributes, and the model root it stands for.
#include "Levels/CColladaDummySceneNode.h"
#include "Levels/CColladaDummySceneNodeFactory.h"

#include "IAttributes.h"
#include "ISceneManager.h"

#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

namespace
{

using irr::scene::ISceneNode;

//! A placeholder that counts its draws.
class CountingPlaceholder : public CColladaDummySceneNode
{
public:
    // Counts draws instead of drawing anything.
    void render(void*) override { ++renders; }
    int renders = 0;
};

//! A node that counts its registrations.
class CountingChild : public ISceneNode
{
public:
    void OnRegisterSceneNode() override
    {
        // Counts, then calls the base so its own children still register.
        ++registrations;
        ISceneNode::OnRegisterSceneNode();
    }
    void render(void*) override {}
    const irr::core::aabbox3df& getBoundingBox() const override { return box; }
    irr::core::aabbox3df box;
    int registrations = 0;
};

class PlaceholderNodeTest : public ::testing::Test
{
protected:
    // The factory works on the fixture's scene manager; the destructor drops the reference it was
    // created with.
    PlaceholderNodeTest() : factory(new CColladaDummySceneNodeFactory(scene.smgr)) {}
    ~PlaceholderNodeTest() override { factory->drop(); }

    test_support::NullDriverScene scene;
    CColladaDummySceneNodeFactory* factory;
};

TEST_F(PlaceholderNodeTest, TheFactoryMakesPlaceholdersByExactNameOrType)
{
    ISceneNode* root = scene.smgr->getRootSceneNode();
    ISceneNode* byName = factory->addSceneNode("colladaDummyRoot", nullptr);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getParent(), root);
    EXPECT_EQ(byName->getType(), irr::MAKE_IRR_ID('c', 'd', 's', 'n'));
    // The factory keeps no reference to the node it made.
    EXPECT_EQ(byName->getReferenceCount(), 1) << "owned by its parent alone";
    EXPECT_EQ(byName->getSceneManager(), scene.smgr);

    ISceneNode* parent = scene.smgr->addEmptySceneNode();
    ISceneNode* byType = factory->addSceneNode(CColladaDummySceneNode::kType, parent);
    ASSERT_NE(byType, nullptr);
    EXPECT_EQ(byType->getParent(), parent);

    // Matching is exact and case-sensitive: other casings, a trailing space, an empty name and
    // another type all give null.
    for (const char* name : {"colladadummyroot", "ColladaDummyRoot", "colladaDummyRoot ", "", "cube"})
        EXPECT_EQ(factory->addSceneNode(name, nullptr), nullptr) << name;
    EXPECT_EQ(factory->addSceneNode(static_cast<const char*>(nullptr), nullptr), nullptr);
    EXPECT_EQ(factory->addSceneNode(irr::scene::ESNT_CUBE, nullptr), nullptr);

    // There is a single creatable type; index 1 is out of range and gives the unknown type and a
    // null name.
    EXPECT_EQ(factory->getCreatableSceneNodeTypeCount(), 1u);
    EXPECT_EQ(factory->getCreateableSceneNodeType(0), CColladaDummySceneNode::kType);
    EXPECT_EQ(factory->getCreateableSceneNodeType(1), irr::scene::ESNT_UNKNOWN);
    EXPECT_STREQ(factory->getCreateableSceneNodeTypeName(0u), "colladaDummyRoot");
    EXPECT_EQ(factory->getCreateableSceneNodeTypeName(1u), nullptr);
    EXPECT_STREQ(factory->getCreateableSceneNodeTypeName(CColladaDummySceneNode::kType), "colladaDummyRoot");
    EXPECT_EQ(factory->getCreateableSceneNodeTypeName(irr::scene::ESNT_CUBE), nullptr);
}

TEST_F(PlaceholderNodeTest, WithoutParentOrManagerNothingIsMade)
{
    // A factory with no scene manager, asked for a node with no parent, has nothing to attach it
    // to.
    CColladaDummySceneNodeFactory orphan(nullptr);
    EXPECT_EQ(orphan.addSceneNode("colladaDummyRoot", nullptr), nullptr);
}

TEST_F(PlaceholderNodeTest, OnlyVisiblePlaceholdersAndTheirChildrenRegister)
{
    // Each pass builds the same tree, once shown and once hidden; removing the placeholder at the
    // end leaves only the next pass's node in the scene.
    for (bool visible : {true, false})
    {
        auto* placeholder = new CountingPlaceholder();
        scene.smgr->getRootSceneNode()->addChild(placeholder);
        // After the drop, the parent holds the only reference, so remove frees the placeholder.
        placeholder->drop();
        auto* child = new CountingChild();
        placeholder->addChild(child);
        child->drop();
        placeholder->setVisible(visible);

        // A hidden placeholder is neither drawn nor lets its child register.
        scene.smgr->drawAll();
        EXPECT_EQ(placeholder->renders, visible ? 1 : 0) << "visible " << visible;
        EXPECT_EQ(child->registrations, visible ? 1 : 0) << "visible " << visible;
        placeholder->remove();
    }
}

TEST_F(PlaceholderNodeTest, TheBoxIsSharedWhateverTheScale)
{
    ISceneNode* a = factory->addSceneNode("colladaDummyRoot", nullptr);
    ISceneNode* b = factory->addSceneNode("colladaDummyRoot", nullptr);
    b->setScale(irr::core::vector3df(5, 5, 5));
    // Both nodes return the very same box object, and a scale of 5 does not change it from the
    // unit cube.
    EXPECT_EQ(&a->getBoundingBox(), &b->getBoundingBox());
    EXPECT_EQ(b->getBoundingBox(), irr::core::aabbox3df(-1, -1, -1, 1, 1, 1));
}

TEST_F(PlaceholderNodeTest, AttributesAreThoseOfAPlainNode)
{
    ISceneNode* placeholder = factory->addSceneNode("colladaDummyRoot", nullptr);
    ISceneNode* plain = scene.smgr->addEmptySceneNode();
    // Both nodes get the same settings so their attribute names can be compared one by one.
    for (ISceneNode* node : {placeholder, plain})
    {
        node->setName("Rock");
        node->setID(12);
        node->setPosition(irr::core::vector3df(1, 2, 3));
        node->setScale(irr::core::vector3df(2, 2, 2));
    }
    irr::io::IAttributes* fromPlaceholder = scene.fileSystem->createEmptyAttributes(scene.driver);
    irr::io::IAttributes* fromPlain = scene.fileSystem->createEmptyAttributes(scene.driver);
    placeholder->serializeAttributes(fromPlaceholder);
    plain->serializeAttributes(fromPlain);
    ASSERT_EQ(fromPlaceholder->getAttributeCount(), fromPlain->getAttributeCount());
    for (irr::u32 i = 0; i < fromPlain->getAttributeCount(); ++i)
        EXPECT_STREQ(fromPlaceholder->getAttributeName(i), fromPlain->getAttributeName(i));

    // Deserializing the placeholder's attributes into a new placeholder restores its name, id,
    // position and scale.
    ISceneNode* copy = factory->addSceneNode("colladaDummyRoot", nullptr);
    copy->deserializeAttributes(fromPlaceholder);
    EXPECT_STREQ(copy->getName(), "Rock");
    EXPECT_EQ(copy->getID(), 12);
    EXPECT_EQ(copy->getPosition(), irr::core::vector3df(1, 2, 3));
    EXPECT_EQ(copy->getScale(), irr::core::vector3df(2, 2, 2));
    fromPlaceholder->drop();
    fromPlain->drop();
}

TEST_F(PlaceholderNodeTest, SettingARootCopiesItsPlacementAndHoldsOnlyTheLast)
{
    auto* placeholder = dynamic_cast<CColladaDummySceneNode*>(factory->addSceneNode("colladaDummyRoot", nullptr));
    ASSERT_NE(placeholder, nullptr);
    ISceneNode* first = scene.smgr->addEmptySceneNode();
    ISceneNode* second = scene.smgr->addEmptySceneNode();
    first->setName("Boat");
    second->setName("Dock");
    second->setID(7);
    second->setPosition(irr::core::vector3df(4, 5, 6));
    second->setScale(irr::core::vector3df(3, 3, 3));
    second->setVisible(false);

    placeholder->setColladaRoot(first);
    // The root's count goes from 1 (held by the scene root) to 2: the placeholder holds a
    // reference.
    EXPECT_EQ(first->getReferenceCount(), 2);
    placeholder->setColladaRoot(second);
    EXPECT_EQ(first->getReferenceCount(), 1) << "the first root was let go";
    EXPECT_EQ(second->getReferenceCount(), 2);
    EXPECT_EQ(placeholder->getColladaRoot(), second);
    // The placeholder takes the root's name, id, position, scale and visibility.
    EXPECT_STREQ(placeholder->getName(), "Dock");
    EXPECT_EQ(placeholder->getID(), 7);
    EXPECT_EQ(placeholder->getPosition(), irr::core::vector3df(4, 5, 6));
    EXPECT_EQ(placeholder->getScale(), irr::core::vector3df(3, 3, 3));
    EXPECT_FALSE(placeholder->isVisible());

    // Removing the placeholder destroys it, since its parent held the only reference, and that
    // releases its hold on the second root.
    placeholder->remove();
    EXPECT_EQ(second->getReferenceCount(), 1) << "the destroyed placeholder let its root go";
}

TEST_F(PlaceholderNodeTest, TheSameRootGivenAgainStaysHeld)
{
    auto* placeholder = dynamic_cast<CColladaDummySceneNode*>(factory->addSceneNode("colladaDummyRoot", nullptr));
    ASSERT_NE(placeholder, nullptr);
    // A root outside the scene: the placeholder's reference is its only one.
    auto* root = new CountingChild();
    root->setName("Boat");
    placeholder->setColladaRoot(root);
    // After this drop, the placeholder's reference is the only one left.
    root->drop();
    ASSERT_EQ(root->getReferenceCount(), 1);

    // Giving the same root again must not let the count fall to zero: releasing the old root
    // before taking the new one would free it here.
    placeholder->setColladaRoot(root);
    EXPECT_EQ(placeholder->getColladaRoot(), root);
    EXPECT_EQ(root->getReferenceCount(), 1);
    EXPECT_STREQ(placeholder->getName(), "Boat");
    placeholder->remove();
}

} // namespace
