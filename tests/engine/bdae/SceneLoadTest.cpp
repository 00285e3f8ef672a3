// Binary scenes loaded through the scene manager: the nodes against an independent reader of the
// file, the root, the loader and how long a loaded file stays in the cache.
#include "SceneTestSupport.h"

#include "IAttributes.h"
#include "collada/CColladaBinaryFileLoader.h"
#include "io/CAttributes.h"
#include "support/NumpyOracle.h"

#include <cstdio>

namespace bdae_test
{
namespace
{
// Nested nodes with user properties, one without identifiers, and instances of types 5 to 8.
content::BdaeScene harbour()
{
    // Builds the tree Boat > Mast > Flag beside a bare node, which gives four nodes and the 4 * 6
    // oracle rows. The unused visual scene copies Boat to show it is not built.
    content::BdaeNode flag = nodeWith("Flag", {{5, "#a"}, {6, "#b"}, {7, "#c"}, {8, "#d"}});
    flag.uid = "flag-3";
    flag.scope = "rigging";
    flag.userProperty = "waves=yes";
    flag.scale[1] = 0.5f;
    content::BdaeNode mast;
    mast.uid = "mast-2";
    mast.name = "Mast";
    mast.scope = "rigging";
    mast.position[1] = 12;
    mast.rotation[0] = 0.25f;
    mast.rotation[3] = -0.75f;
    mast.children = {flag};
    content::BdaeNode boat;
    boat.uid = "Boat-1";
    boat.name = "Boat";
    boat.scope = "harbour";
    boat.position[0] = 1.25f;
    boat.position[2] = -3;
    boat.scale[0] = 2;
    boat.userProperty = "floats=1";
    boat.children = {mast};
    content::BdaeNode bare;
    content::BdaeScene scene = sceneOf({boat, bare});
    // A visual scene the file does not instantiate builds nothing.
    content::BdaeVisualScene unused;
    unused.id = "unused";
    unused.nodes = {boat};
    scene.visualScenes.push_back(unused);
    return scene;
}

// Adds one row holding each byte as a number, cast through u8 so bytes above 127 stay positive; a
// null or empty string gives an empty row.
void text(Rows& rows, const c8* value)
{
    rows.push_back({});
    for (; value && *value; ++value)
        rows.back().push_back(double(u8(*value)));
}

// The rows dump_scene.py prints in its "nodes" form, read from a built node and its subtree.
void dumpNode(Rows& rows, scene::ISceneNode* node, int depth)
{
    // Writes six rows per node (depth, UID, name, scope, transform with child count, and
    // property), in the same depth-first order the Python reader prints.
    rows.push_back({double(depth)});
    text(rows, node->getUID());
    text(rows, node->getName());
    text(rows, node->getScopeID());
    const core::vector3df p = node->getPosition();
    const core::quaternion r = node->getRotation();
    const core::vector3df s = node->getScale();
    // The rotation goes in as quaternion X, Y, Z, W, and the child count comes last.
    rows.push_back({p.X, p.Y, p.Z, r.X, r.Y, r.Z, r.W, s.X, s.Y, s.Z, double(node->getChildren().size())});
    if (const c8* property = node->getUserPropertyStr())
        text(rows, property);
    else
        rows.push_back({-1});
    for (scene::ISceneNode* child : node->getChildren())
        dumpNode(rows, child, depth + 1);
}
} // namespace

TEST_F(BinarySceneTest, LoadedNodesShowWhatAnIndependentReaderReadsInTheFile)
{
    const std::string name = write("harbour.bdae", harbour());
    const Rows expected = test_support::runNumpyOracle(
        std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/bdae/dump_scene.py", folder.path(name) + " nodes");
    // Four nodes of six rows each; the unused visual scene adds none.
    ASSERT_EQ(expected.size(), 4u * 6u);

    scene::ISceneNode* root = smgr->loadColladaScene(name.c_str());
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(u32(root->getType()), 0x72656164u); // "daer"
    // Only the one visual scene that the file instantiates is built.
    ASSERT_EQ(root->getChildren().size(), 1u);
    scene::ISceneNode* visual = visualScene(root);
    EXPECT_EQ(u32(visual->getType()), 0x6E656164u); // "daen"
    EXPECT_STREQ(visual->getName(), "Main");
    EXPECT_STREQ(visual->getUID(), "");
    EXPECT_STREQ(visual->getScopeID(), "");
    EXPECT_EQ(nullptr, visual->getUserProperty());
    EXPECT_EQ(nullptr, visual->getUserPropertyStr());

    Rows built;
    for (scene::ISceneNode* node : visual->getChildren())
        dumpNode(built, node, 0);
    EXPECT_EQ(expected, built);

    // UIDs are found ignoring case; the root answers its file's path.
    scene::ISceneNode* mast = root->getSceneNodeFromUID("MAST-2");
    ASSERT_NE(nullptr, mast);
    EXPECT_STREQ(mast->getName(), "Mast");
    // The root's UID is the absolute path of the file it was loaded from.
    EXPECT_EQ(core::stringc(root->getUID()), fileSystem->getAbsolutePath(core::stringc(name.c_str())));
    root->drop();
}

TEST_F(BinarySceneTest, RootSerialisesItsSourceFile)
{
    const std::string name = write("harbour.bdae", harbour());
    scene::ISceneNode* root = smgr->loadColladaScene(name.c_str());
    ASSERT_NE(nullptr, root);
    io::CAttributes* attributes = new io::CAttributes(nullptr);
    root->serializeAttributes(attributes);
    // The serialised Source is the absolute path, the same value the root gives as its UID.
    EXPECT_EQ(attributes->getAttributeAsString("Source"), fileSystem->getAbsolutePath(core::stringc(name.c_str())));
    EXPECT_STREQ(attributes->getAttributeAsString("Name").c_str(), root->getName());
    attributes->drop();
    root->drop();
}

// While nodes are being built, the file is in the cache once; a second load shares the same
// CResFile; and the cache empties only when the last node built from the file is dropped.
TEST_F(BinarySceneTest, LoadedFileLivesAsLongAsTheObjectsBuiltFromIt)
{
    const std::string name = write("harbour.bdae", harbour());
    TestFactory factory;
    std::vector<u32> cachedDuringConstruction;
    // Called for each node built, and records how many files are cached at that moment.
    factory.onNode = [&] { cachedDuringConstruction.push_back(manager->getFileCount()); };

    scene::ISceneNode* first = construct(name, &factory);
    scene::ISceneNode* second = smgr->loadColladaScene(name.c_str());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(std::vector<u32>(cachedDuringConstruction.size(), 1u), cachedDuringConstruction);
    EXPECT_FALSE(cachedDuringConstruction.empty());
    auto fileOf = [](scene::ISceneNode* root)
    { return dynamic_cast<collada::CRootSceneNode*>(root)->IRootSceneNode::getDatabase().getResFile(); };
    collada::CResFile* file = fileOf(first);
    EXPECT_EQ(file, fileOf(second));
    EXPECT_EQ(1u, manager->getFileCount());

    // A node kept from the first scene keeps the file after both roots are gone.
    scene::ISceneNode* kept = first->getSceneNodeFromUID("boat-1");
    ASSERT_NE(nullptr, kept);
    // Grabbed before both roots are dropped, so this node is the last holder of anything built
    // from the file.
    kept->grab();
    first->drop();
    second->drop();
    EXPECT_EQ(1u, manager->getFileCount());
    EXPECT_STREQ(kept->getUserPropertyStr(), "floats=1");
    kept->drop();
    // Dropping the last node built from the file leaves the cache empty.
    EXPECT_EQ(0u, manager->getFileCount());
}

TEST_F(BinarySceneTest, LoaderPlacesTheSceneUnderTheManagersRoot)
{
    struct Case
    {
        const char* name;
        bool loadable;
    } cases[] = {{"x.bdae", true}, {"x.bdae.bak", true}, {"X.BDAE", false}, {"x.dae", false}, {"bdae", false}};
    scene::CColladaBinaryFileLoader loader(smgr, fileSystem);
    for (const Case& c : cases)
        EXPECT_EQ(c.loadable, loader.isALoadableFileExtension(c.name)) << c.name;
    EXPECT_EQ(nullptr, collada::CColladaDatabase::DefaultFactory.createAnimation());

    const std::string name = write("harbour.bdae", harbour());
    // getMesh returns null even when loading succeeds; the scene is placed under the manager's
    // root instead.
    EXPECT_EQ(nullptr, smgr->getMesh(name.c_str()));
    scene::ISceneNode* placed = smgr->getRootSceneNode()->getSceneNodeFromType(collada::ESNT_COLLADA_ROOT);
    ASSERT_NE(nullptr, placed);
    EXPECT_EQ(placed->getParent(), smgr->getRootSceneNode());
    EXPECT_NE(nullptr, placed->getSceneNodeFromUID("flag-3"));

    // A file that is not a scene places nothing.
    test_support::writeBytes(folder.path("broken.bdae"), "not a scene");
    EXPECT_EQ(nullptr, smgr->getMesh("broken.bdae"));
    // The broken file adds nothing, so the root still has only the harbour scene.
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 1u);
}
} // namespace bdae_test
