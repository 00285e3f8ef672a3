// The menu background's marks on a tree built in code: which mesh nodes the water reflects, the
// id given inside marked subtrees, the nodes drawn with alpha transparency, and taking subtrees
// off the reflection list again.
#include "MenuTestNodes.h"

#include "Menus/MenuServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using irr::scene::ISceneNode;
using menu_test::kDummy;
using menu_test::kMesh;
using menu_test::kSkinned;
using menu_test::TestNode;

std::vector<ISceneNode*> Listed()
{
    std::vector<ISceneNode*> nodes;
    for (irr::u32 i = 0; i < MenuServices::m_nodesToReflect.size(); ++i)
        nodes.push_back(MenuServices::m_nodesToReflect[i]);
    return nodes;
}

class MenuNodeMarksTest : public ::testing::Test
{
protected:
    // root (dummy)
    //   plain (mesh)                          unmarked
    //   group (dummy, ref=1)
    //     inner (mesh)
    //     deeper (dummy)
    //       deepest (mesh)
    //       skin (skinned)
    //   ten (mesh, ref=10)                    "10" is not "1"
    //     tenChild (mesh)
    //   marked (mesh, ref=1;alpha=1)
    MenuNodeMarksTest()
        : root(new TestNode(kDummy, "")), plain(root->Add(kMesh, "")), group(root->Add(kDummy, "ref=1")),
          inner(group->Add(kMesh, "")), deeper(group->Add(kDummy, "")), deepest(deeper->Add(kMesh, "")),
          skin(deeper->Add(kSkinned, "")), ten(root->Add(kMesh, "ref=10;alpha=10")), tenChild(ten->Add(kMesh, "")),
          marked(root->Add(kMesh, "ref=1;alpha=1"))
    {
        MenuServices::m_nodesToReflect.clear();
    }
    ~MenuNodeMarksTest() override
    {
        MenuServices::m_nodesToReflect.clear();
        root->drop();
    }

    std::vector<TestNode*> All() const
    {
        return {root, plain, group, inner, deeper, deepest, skin, ten, tenChild, marked};
    }

    TestNode* root;
    TestNode* plain;
    TestNode* group;
    TestNode* inner;
    TestNode* deeper;
    TestNode* deepest;
    TestNode* skin;
    TestNode* ten;
    TestNode* tenChild;
    TestNode* marked;
};

TEST_F(MenuNodeMarksTest, ReflectionListsTheMeshesOfMarkedSubtrees)
{
    MenuServices::CheckReflection(root, false, false);
    // The marked group is not a mesh itself, but its mesh descendants are listed, in tree order.
    EXPECT_EQ((std::vector<ISceneNode*>{inner, deepest, marked}), Listed());
    for (TestNode* node : All())
        EXPECT_EQ(-1, node->getID());
}

TEST_F(MenuNodeMarksTest, IdsAreMarkedInsideMarkedSubtreesOnly)
{
    struct Case
    {
        TestNode* start;
        bool parentMarked;
        std::vector<TestNode*> marked;
    };
    // An unmarked node passes no id marking on to its children.
    const Case cases[] = {{root, false, {}},
                          {group, false, {group, inner, deeper, deepest, skin}},
                          {ten, true, {ten, tenChild}},
                          {ten, false, {}}};
    for (const Case& c : cases)
    {
        for (TestNode* node : All())
            node->setID(-1);
        MenuServices::CheckReflection(c.start, c.parentMarked, true);
        for (TestNode* node : All())
        {
            const bool inside = std::find(c.marked.begin(), c.marked.end(), node) != c.marked.end();
            EXPECT_EQ(inside ? 999 : -1, node->getID());
        }
    }
}

TEST_F(MenuNodeMarksTest, AMarkedParentCarriesTheMarkToTheWholeTree)
{
    MenuServices::CheckReflection(ten, true, false);
    EXPECT_EQ((std::vector<ISceneNode*>{ten, tenChild}), Listed());
}

TEST_F(MenuNodeMarksTest, AlphaGoesToMeshAndSkinnedNodesOfMarkedSubtreesOnly)
{
    TestNode* alphaGroup = root->Add(kDummy, "alpha=1");
    TestNode* alphaMesh = alphaGroup->Add(kMesh, "");
    TestNode* alphaSkin = alphaGroup->Add(kSkinned, "");
    TestNode* alphaDummy = alphaGroup->Add(kDummy, "");
    for (TestNode* node : {root, plain, group, inner, deeper, deepest, skin, ten, tenChild, marked, alphaGroup,
                           alphaMesh, alphaSkin, alphaDummy})
        node->getMaterial(0).setMaterialType(irr::video::EMT_SOLID);

    MenuServices::CheckNodeAlpha(root, false);

    for (TestNode* node : {marked, alphaMesh, alphaSkin})
        EXPECT_EQ(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL, node->getMaterial(0).MaterialType);
    for (TestNode* node : {root, plain, group, inner, deeper, deepest, skin, ten, tenChild, alphaGroup, alphaDummy})
        EXPECT_EQ(irr::video::EMT_SOLID, node->getMaterial(0).MaterialType);
}

TEST_F(MenuNodeMarksTest, ASceneCheckedTwiceIsListedTwiceAndEachRemovalTakesOneListing)
{
    MenuServices::CheckReflection(root, false, false);
    MenuServices::CheckReflection(root, false, false);
    EXPECT_EQ((std::vector<ISceneNode*>{inner, deepest, marked, inner, deepest, marked}), Listed());

    // A node that is not listed (and null) changes nothing; its listed children still go.
    MenuServices::RemoveReflection(nullptr);
    MenuServices::RemoveReflection(plain);
    EXPECT_EQ(6u, MenuServices::m_nodesToReflect.size());
    MenuServices::RemoveReflection(deeper);
    EXPECT_EQ((std::vector<ISceneNode*>{inner, marked, inner, deepest, marked}), Listed());

    // One listing of each node of the tree, the first one found.
    MenuServices::RemoveReflection(root);
    EXPECT_EQ((std::vector<ISceneNode*>{inner, marked}), Listed());
    MenuServices::RemoveReflection(root);
    EXPECT_TRUE(Listed().empty());
}
} // namespace
