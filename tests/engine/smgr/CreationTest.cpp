// Creation: the root, nodes and cameras, named meshes, loading meshes through the loaders, lookups,
// node factories, the manager's attributes, further managers and tear-down.
#include "SmgrTestSupport.h"

#include "IAttributes.h"
#include "ICameraSceneNode.h"
#include "IDummyTransformationSceneNode.h"
#include "IMeshCache.h"
#include "IMeshLoader.h"
#include "IMeshSceneNode.h"
#include "IReadFile.h"
#include "ISceneNodeFactory.h"
#include "MemHint.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "io/CFileSystem.h"
#include "support/TempFolder.h"

#include <cmath>

namespace smgr_test
{
namespace
{
//! A loader that takes the names with its extension, logs what it is asked and reads one byte.
class TestLoader : public IMeshLoader
{
public:
    // `asked` is not owned. The vector it points to must outlive the loader, because both methods
    // below append to it.
    TestLoader(const char* extension, bool makesMesh, std::vector<std::string>* asked, const char* name)
        : m_extension(extension), m_makesMesh(makesMesh), m_asked(asked), m_name(name)
    {
    }

    // Every query is logged before the answer is given. The suffix match is case-sensitive, so
    // ".obj" accepts "boat.obj" but not "Boat.OBJ". The loading test shows the manager passes the
    // name lower-cased.
    bool isALoadableFileExtension(const c8* fileName) const override
    {
        m_asked->push_back(m_name + " accepts? " + fileName);
        const std::string name(fileName);
        return name.size() >= m_extension.size() &&
               name.compare(name.size() - m_extension.size(), m_extension.size(), m_extension) == 0;
    }

    // The read position is logged before one byte is consumed. Because the test expects "reads at
    // 0" from each loader in turn, the manager must rewind the file between loaders. When
    // `m_makesMesh` is false, nullptr is returned so the manager moves on to the next loader.
    IAnimatedMesh* createMesh(io::IReadFile* file) override
    {
        m_asked->push_back(m_name + " reads at " + std::to_string(file->getPos()));
        char byte;
        file->read(&byte, 1);
        if (!m_makesMesh)
            return nullptr;
        SAnimatedMesh* mesh = new (MemHint(0)) SAnimatedMesh();
        SMesh* frame = new (MemHint(0)) SMesh();
        mesh->addMesh(frame);
        // `addMesh` has taken its own reference, so dropping the local one leaves the animated
        // mesh as the frame's holder.
        frame->drop();
        return mesh;
    }

private:
    std::string m_extension;
    bool m_makesMesh;
    std::vector<std::string>* m_asked;
    std::string m_name;
};

//! A node factory that answers one type name with an empty node of its own.
class TestNodeFactory : public ISceneNodeFactory
{
public:
    TestNodeFactory(ISceneManager* manager, const char* typeName) : m_manager(manager), m_typeName(typeName) {}

    // ESNT_MESH is the only type this factory maps to a name. It then goes through the name-based
    // overload, so both paths give the same node.
    ISceneNode* addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent) override
    {
        return type == ESNT_MESH ? addSceneNode(m_typeName.c_str(), parent) : nullptr;
    }
    // The node is made through the manager so that it is attached to `parent` like any other node.
    // The fixed name lets the test tell it apart from a node the default factory makes.
    ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent) override
    {
        if (m_typeName != typeName)
            return nullptr;
        ISceneNode* node = m_manager->addEmptySceneNode(parent, -1);
        node->setName("made by the test factory");
        return node;
    }
    u32 getCreatableSceneNodeTypeCount() const override { return 1; }
    // Index 0 is the only valid index, matching the count of 1 reported above.
    ESCENE_NODE_TYPE getCreateableSceneNodeType(u32 idx) const override { return idx == 0 ? ESNT_MESH : ESNT_UNKNOWN; }
    const c8* getCreateableSceneNodeTypeName(u32 idx) const override { return idx == 0 ? "testMesh" : nullptr; }
    const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const override
    {
        return type == ESNT_MESH ? "testMesh" : nullptr;
    }

private:
    ISceneManager* m_manager;
    std::string m_typeName;
};

// The quaternions are compared within 1e-6 per component, because the one stored by the node and
// the one built from the same Euler angles may differ by rounding.
bool sameRotation(const core::quaternion& a, const core::quaternion& b)
{
    return std::fabs(a.X - b.X) < 1e-6f && std::fabs(a.Y - b.Y) < 1e-6f && std::fabs(a.Z - b.Z) < 1e-6f &&
           std::fabs(a.W - b.W) < 1e-6f;
}
} // namespace

TEST_F(SceneManagerTest, TheRootIsTheManagersOwnNode)
{
    ISceneNode* root = smgr->getRootSceneNode();
    EXPECT_EQ(root, static_cast<ISceneNode*>(manager));
    EXPECT_EQ(root->getID(), -1);
    // MAKE_IRR_ID packs the four characters into one u32 type id, so the cast is needed to compare
    // it with the node's type.
    EXPECT_EQ(static_cast<u32>(root->getType()), MAKE_IRR_ID('s', 'm', 'g', 'r'));
    EXPECT_EQ(root->getSceneManager(), smgr);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(smgr->getSceneNodeRenderPass(), ESNRP_NONE);
    EXPECT_EQ(smgr->getShadowColor().getAlpha(), 150u);
    EXPECT_TRUE(smgr->isCullingEnabled());

    // The default node factory is factory 0, and the only one.
    EXPECT_EQ(smgr->getRegisteredSceneNodeFactoryCount(), 1u);
    EXPECT_NE(smgr->getDefaultSceneNodeFactory(), nullptr);
    // Both factory lists are indexed from 0, so an index equal to the count is out of range and
    // gives nullptr.
    EXPECT_EQ(smgr->getSceneNodeFactory(smgr->getRegisteredSceneNodeFactoryCount()), nullptr);
    EXPECT_EQ(smgr->getSceneNodeAnimatorFactory(smgr->getRegisteredSceneNodeAnimatorFactoryCount()), nullptr);
    EXPECT_EQ(smgr->getMeshManipulator(), driver->getMeshManipulator());
    EXPECT_EQ(smgr->createMeshWriter(static_cast<EMESH_WRITER_TYPE>(0)), nullptr);
}

// Without the last argument a null mesh is refused and nothing is attached to the root. With it
// set to true, the node is made anyway.
TEST_F(SceneManagerTest, MeshNodesNeedAMeshUnlessAskedOtherwise)
{
    EXPECT_EQ(smgr->addMeshSceneNode(nullptr), nullptr);
    EXPECT_TRUE(manager->getChildren().empty());

    IMeshSceneNode* empty = smgr->addMeshSceneNode(nullptr, nullptr, 4, core::vector3df(0, 0, 0),
                                                   core::vector3df(0, 0, 0), core::vector3df(1, 1, 1), true);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(empty->getType(), ESNT_MESH);
    EXPECT_EQ(empty->getID(), 4);
    // The parent holds the only reference.
    EXPECT_EQ(empty->getReferenceCount(), 1);

    // Rotations are Euler angles in radians.
    IAnimatedMesh* sphere = smgr->addSphereMesh("ball", 2.0f, 8, 8);
    const core::vector3df rotation(0.5f, 1.0f, -0.25f);
    IMeshSceneNode* node = smgr->addMeshSceneNode(sphere->getMesh(0), empty, 5, core::vector3df(1, 2, 3), rotation);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), empty);
    EXPECT_EQ(node->getMesh(), sphere->getMesh(0));
    // `getRotation` is compared as a quaternion built from the same Euler angles, not the vector
    // itself.
    EXPECT_TRUE(sameRotation(node->getRotation(), core::quaternion(rotation)));
    EXPECT_EQ(node->getPosition(), core::vector3df(1, 2, 3));
}

// Each camera added replaces the active one, whichever add method is used and whatever its parent.
TEST_F(SceneManagerTest, NewCamerasBecomeTheActiveCamera)
{
    ISceneNode* target = smgr->addEmptySceneNode(nullptr, 7);
    ICameraSceneNode* plain = smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -10));
    EXPECT_EQ(smgr->getActiveCamera(), plain);
    EXPECT_EQ(plain->getParent(), smgr->getRootSceneNode());

    ISceneNode* holder = smgr->addEmptySceneNode(nullptr, 8);
    ICameraSceneNode* tracker = smgr->addCameraSceneNodeTargetTraker(holder, core::vector3df(0, 5, 0), target);
    EXPECT_EQ(smgr->getActiveCamera(), tracker);
    EXPECT_EQ(tracker->getType(), ESNT_CAMERA_TARGET_TRACKER);
    EXPECT_EQ(tracker->getTargetNode(), target);
    EXPECT_EQ(tracker->getParent(), holder);

    ICameraSceneNode* maya = smgr->addCameraSceneNodeMaya();
    EXPECT_EQ(smgr->getActiveCamera(), maya);
    ICameraSceneNode* fps = smgr->addCameraSceneNodeFPS();
    EXPECT_EQ(smgr->getActiveCamera(), fps);
    EXPECT_EQ(fps->getParent(), smgr->getRootSceneNode());
    // The active camera is held by the manager as well as by its parent.
    EXPECT_EQ(fps->getReferenceCount(), 2);

    // `clear` empties the tree and also drops the manager's hold on the active camera, which then
    // reads nullptr.
    smgr->clear();
    EXPECT_EQ(smgr->getActiveCamera(), nullptr);
    EXPECT_TRUE(manager->getChildren().empty());
}

// Mesh names are looked up ignoring case, so "Ball", "ball" and "BALL" share one cache entry. The
// arguments of a later request are ignored once the name is found.
TEST_F(SceneManagerTest, NamedMeshesAreMadeOnceAndKeptInTheCache)
{
    IAnimatedMesh* sphere = smgr->addSphereMesh("Ball", 3.0f, 6, 4);
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->getFrameCount(), 1u);
    EXPECT_EQ(sphere->getBoundingBox(), sphere->getMesh(0)->getBoundingBox());
    // A second request with the same name returns the mesh from the cache, whatever the size.
    EXPECT_EQ(smgr->addSphereMesh("ball", 9.0f, 20, 20), sphere);
    EXPECT_EQ(smgr->getMesh("BALL"), sphere);
    EXPECT_EQ(smgr->getMeshCache()->getMeshCount(), 1u);

    // A mesh with no name is not made and not cached, which is why the count below rises only to
    // 3.
    EXPECT_EQ(smgr->addSphereMesh(nullptr, 3.0f, 6, 4), nullptr);
    IAnimatedMesh* arrow = smgr->addArrowMesh("arrow", video::SColor(255, 255, 0, 0), video::SColor(255, 0, 255, 0), 4,
                                              8, 10.0f, 6.0f, 0.5f, 1.0f);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getMeshBufferCount(), 2u);
    IAnimatedMesh* hills = smgr->addHillPlaneMesh("hills", core::dimension2df(1, 1), core::dimension2du(4, 4), nullptr,
                                                  2.0f, core::dimension2df(1, 1), core::dimension2df(1, 1));
    ASSERT_NE(hills, nullptr);
    EXPECT_EQ(smgr->getMeshCache()->getMeshCount(), 3u);
    // The cache holds the only reference.
    EXPECT_EQ(sphere->getReferenceCount(), 1);
}

// Loaders are asked newest first. "third" rejects the ".obj" name; "second" accepts it but returns
// no mesh; "first" accepts it and builds the mesh. The null loader added last is skipped, since no
// entry for it shows in the log.
TEST_F(SceneManagerTest, LoadersAreAskedFromTheLastAddedWithTheLowerCasedName)
{
    test_support::TempFolder folder;
    const std::string path = folder.path("Boat.OBJ");
    test_support::writeBytes(path, "mesh data");

    std::vector<std::string> asked;
    TestLoader* builtIn = new (MemHint(0)) TestLoader(".obj", true, &asked, "first");
    TestLoader* external = new (MemHint(0)) TestLoader(".obj", false, &asked, "second");
    TestLoader* other = new (MemHint(0)) TestLoader(".3ds", true, &asked, "third");
    smgr->addExternalMeshLoader(builtIn);
    smgr->addExternalMeshLoader(external);
    smgr->addExternalMeshLoader(other);
    smgr->addExternalMeshLoader(nullptr);
    // The manager keeps its own references, so the loaders survive these drops.
    builtIn->drop();
    external->drop();
    other->drop();

    LogCatcher logged;
    IAnimatedMesh* mesh = smgr->getMesh(path.c_str());
    ASSERT_NE(mesh, nullptr);

    // Only ASCII capitals are lowered here, which covers the characters in the temporary path.
    std::string lowerPath = path;
    for (char& c : lowerPath)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const std::vector<std::string> expected = {"third accepts? " + lowerPath, "second accepts? " + lowerPath,
                                               "second reads at 0", "first accepts? " + lowerPath, "first reads at 0"};
    EXPECT_EQ(asked, expected);
    logged.expectOnly("Loaded mesh", path, ELL_INFORMATION);

    // Cached under the name as given: found again without asking any loader or logging.
    asked.clear();
    logged.lines.clear();
    EXPECT_EQ(smgr->getMesh(path.c_str()), mesh);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(logged.lines.empty());
    EXPECT_EQ(smgr->getMeshCache()->getMeshByFilename(path.c_str()), mesh);
}

// The two failures log different messages: a name no loader accepts, and a file that cannot be
// opened.
TEST_F(SceneManagerTest, MeshLoadingFailuresAreLogged)
{
    test_support::TempFolder folder;
    const std::string unknown = folder.path("level.xyz");
    test_support::writeBytes(unknown, "data");
    const std::string missing = folder.path("missing.obj");

    struct Case
    {
        std::string name;
        const char* message;
    } cases[] = {{unknown, "Could not load mesh, file format seems to be unsupported"},
                 {missing, "Could not load mesh, because file could not be opened."}};
    for (const Case& c : cases)
    {
        LogCatcher logged;
        EXPECT_EQ(smgr->getMesh(c.name.c_str()), nullptr);
        logged.expectOnly(c.message, c.name);
    }

    // Null input through either overload gives nullptr. Nothing is expected in the log for these
    // two calls because no `LogCatcher` is active here.
    EXPECT_EQ(smgr->getMesh(static_cast<io::IReadFile*>(nullptr)), nullptr);
    EXPECT_EQ(smgr->getMesh(static_cast<const c8*>(nullptr)), nullptr);
}

// Patch size 17 is given by cast. The missing height map fails first, and no node is left under
// the root.
TEST_F(SceneManagerTest, TerrainWithoutHeightMapFileIsRefused)
{
    LogCatcher logged;
    EXPECT_EQ(smgr->addTerrainSceneNode("no such height map.raw", nullptr, -1, core::vector3df(0, 0, 0),
                                        core::vector3df(0, 0, 0), core::vector3df(1, 1, 1),
                                        video::SColor(255, 255, 255, 255), 5, static_cast<E_TERRAIN_PATCH_SIZE>(17), 0,
                                        false),
              nullptr);
    logged.expectOnly("Could not load terrain, because file could not be opened.", "no such height map.raw");
    EXPECT_TRUE(manager->getChildren().empty());
}

// The tree is root → boat → {hull, mast}, plus root → buoy. Lookups walk it depth-first, starting
// at and including the start node. So id 2 finds hull before buoy, and the root matches id -1 and
// ESNT_ANY. Name matching ignores case ("Boat" finds "BOAT"), and buoy is not under boat.
TEST_F(SceneManagerTest, LookupsSearchDepthFirstFromTheStartNode)
{
    ISceneNode* boat = smgr->addEmptySceneNode(nullptr, 1);
    boat->setName("BOAT");
    ISceneNode* hull = smgr->addEmptySceneNode(boat, 2);
    ISceneNode* mast = smgr->addDummyTransformationSceneNode(boat, 3);
    ISceneNode* buoy = smgr->addEmptySceneNode(nullptr, 2);
    buoy->setName("buoy");

    EXPECT_EQ(smgr->getSceneNodeFromId(2), hull);
    EXPECT_EQ(smgr->getSceneNodeFromId(2, buoy), buoy);
    EXPECT_EQ(smgr->getSceneNodeFromId(-1), smgr->getRootSceneNode());
    EXPECT_EQ(smgr->getSceneNodeFromId(99), nullptr);
    EXPECT_EQ(smgr->getSceneNodeFromName("Boat"), boat);
    EXPECT_EQ(smgr->getSceneNodeFromName("buoy", boat), nullptr);
    EXPECT_EQ(smgr->getSceneNodeFromType(ESNT_DUMMY_TRANSFORMATION), mast);
    EXPECT_EQ(smgr->getSceneNodeFromType(ESNT_ANY), smgr->getRootSceneNode());

    core::array<ISceneNode*> nodes;
    // The placeholder entry shows that `getSceneNodesFromType` appends to the array rather than
    // clearing it.
    nodes.push_back(nullptr);
    smgr->getSceneNodesFromType(ESNT_ANY, nodes);
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_EQ(nodes[0], nullptr);
    EXPECT_EQ(nodes[1], smgr->getRootSceneNode());
    EXPECT_EQ(nodes[2], boat);
    EXPECT_EQ(nodes[3], hull);
    EXPECT_EQ(nodes[4], mast);
    EXPECT_EQ(nodes[5], buoy);

    nodes.clear();
    // Starting at boat, the matches are boat itself and hull. mast is a dummy transformation node,
    // not an empty one.
    smgr->getSceneNodesFromType(ESNT_EMPTY, nodes, boat);
    EXPECT_EQ(nodes.size(), 2u);
}

// First, only the default factory exists: it knows "mesh" and names ESNT_MESH "mesh".
TEST_F(SceneManagerTest, LaterNodeFactoriesAreAskedFirst)
{
    ISceneNode* mesh = smgr->addSceneNode("mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getType(), ESNT_MESH);
    EXPECT_EQ(mesh->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(smgr->addSceneNode("no such type"), nullptr);
    EXPECT_STREQ(smgr->getSceneNodeTypeName(ESNT_MESH), "mesh");

    TestNodeFactory* factory = new (MemHint(0)) TestNodeFactory(smgr, "mesh");
    smgr->registerSceneNodeFactory(factory);
    // Registering nullptr is ignored, so the count becomes 2, with the test factory at index 1.
    smgr->registerSceneNodeFactory(nullptr);
    factory->drop();
    EXPECT_EQ(smgr->getRegisteredSceneNodeFactoryCount(), 2u);
    EXPECT_EQ(smgr->getSceneNodeFactory(1), factory);

    // The factory registered later is asked first. It claims "mesh" and returns its named empty
    // node under the given parent.
    ISceneNode* made = smgr->addSceneNode("mesh", mesh);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->getName(), "made by the test factory");
    EXPECT_EQ(made->getParent(), mesh);
    EXPECT_STREQ(smgr->getSceneNodeTypeName(ESNT_MESH), "testMesh");
    // Names the later factory does not know still come from the default one.
    EXPECT_STREQ(smgr->getSceneNodeTypeName(ESNT_LIGHT), "light");
}

// The root's transform, visibility, culling, debug flags and debug data are changed first. The
// checks after `deserializeAttributes` show that these fields go back to their defaults, and only
// the name, id and ambient light take the read values.
TEST_F(SceneManagerTest, ReadingItsAttributesResetsTheRoot)
{
    smgr->getRootSceneNode()->setPosition(core::vector3df(5, 6, 7));
    smgr->getRootSceneNode()->setVisible(false);
    smgr->getRootSceneNode()->setAutomaticCulling(EAC_OFF);
    smgr->getRootSceneNode()->setIsAnimated(ESNF_DEBUG_OBJECT, true);
    smgr->getRootSceneNode()->setDebugDataVisible(EDS_BBOX);

    io::IAttributes* in = fileSystem->createEmptyAttributes();
    in->addString("Name", "harbour");
    in->addInt("Id", 12);
    in->addColorf("AmbientLight", video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
    manager->deserializeAttributes(in);
    in->drop();

    ISceneNode* root = smgr->getRootSceneNode();
    EXPECT_STREQ(root->getName(), "harbour");
    EXPECT_EQ(root->getID(), 12);
    EXPECT_EQ(smgr->getAmbientLight().g, 0.5f);
    EXPECT_EQ(root->getPosition(), core::vector3df(0, 0, 0));
    EXPECT_EQ(root->getAbsolutePosition(), core::vector3df(0, 0, 0));
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->getAutomaticCulling(), static_cast<u32>(EAC_BOX));
    EXPECT_FALSE(root->isDebugObject());
    EXPECT_EQ(root->isDebugDataVisible(), EDS_OFF);

    io::IAttributes* out = fileSystem->createEmptyAttributes();
    manager->serializeAttributes(out);
    // Only the manager's three attributes are written: name, id and ambient light.
    EXPECT_EQ(out->getAttributeCount(), 3u);
    EXPECT_EQ(out->getAttributeAsString("Name"), core::stringc("harbour"));
    EXPECT_EQ(out->getAttributeAsInt("Id"), 12);
    EXPECT_EQ(out->getAttributeAsColorf("AmbientLight").b, 0.75f);
    out->drop();
}

// A new manager shares the cache and driver but has its own default factory. With true, it
// receives copies of the nodes that belong to it, while the originals stay with the first manager.
TEST_F(SceneManagerTest, FurtherManagersShareTheMeshCacheAndMayCopyTheScene)
{
    IAnimatedMesh* sphere = smgr->addSphereMesh("ball", 1.0f, 4, 4);
    IMeshSceneNode* ball = smgr->addMeshSceneNode(sphere->getMesh(0), nullptr, 3);
    ball->setName("ball");
    smgr->addDummyTransformationSceneNode(ball, 4);

    ISceneManager* empty = smgr->createNewSceneManager(false);
    EXPECT_EQ(empty->getMeshCache(), smgr->getMeshCache());
    EXPECT_EQ(empty->getVideoDriver(), smgr->getVideoDriver());
    EXPECT_EQ(empty->getSceneNodeFromName("ball"), nullptr);
    EXPECT_EQ(empty->getRegisteredSceneNodeFactoryCount(), 1u);
    EXPECT_NE(empty->getDefaultSceneNodeFactory(), smgr->getDefaultSceneNodeFactory());
    empty->drop();

    ISceneManager* copy = smgr->createNewSceneManager(true);
    ISceneNode* copiedBall = copy->getSceneNodeFromName("ball");
    ASSERT_NE(copiedBall, nullptr);
    EXPECT_NE(copiedBall, ball);
    // The copies belong to the new manager, so that they register with it.
    EXPECT_EQ(copiedBall->getSceneManager(), copy);
    EXPECT_EQ(copy->getRootSceneNode()->getSceneManager(), copy);
    ISceneNode* copiedChild = copy->getSceneNodeFromId(4);
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copiedChild->getSceneManager(), copy);
    EXPECT_EQ(smgr->getSceneNodeFromName("ball"), ball);
    EXPECT_EQ(ball->getSceneManager(), smgr);
    copy->drop();

    // The cache outlives the managers that share it.
    EXPECT_EQ(smgr->getMesh("ball"), sphere);
}

// The test builds a manager by hand so that it can be dropped mid-test. It grabs a plain node, a
// queued child and the camera, so they can be checked after the manager is gone.
TEST(SceneManagerLifetime, DestroyingTheManagerReleasesItsNodesAndQueue)
{
    io::IFileSystem* fileSystem = io::createFileSystem();
    std::vector<std::string> log;
    TestDriver* driver = new (MemHint(0)) TestDriver(fileSystem, &log);
    ISceneManager* smgr = new (MemHint(0)) CSceneManager(driver, fileSystem, nullptr);

    ISceneNode* kept = smgr->addEmptySceneNode(nullptr, 1);
    ISceneNode* queued = smgr->addEmptySceneNode(kept, 2);
    ICameraSceneNode* camera = smgr->addCameraSceneNode();
    kept->grab();
    queued->grab();
    camera->grab();
    smgr->addToDeletionQueue(queued);
    // The test, the manager, its collision manager and its LMTS and Ogre mesh loaders each hold one.
    const s32 driverReferences = driver->getReferenceCount();
    // The five references are the one from `new` plus the four named in the comment above. After
    // the drop, only the test's reference remains.
    EXPECT_EQ(driverReferences, 5);

    // Dropping the last reference destroys the manager. Nodes under the root, including the one in
    // the deletion queue, are detached and keep only the test's grab.
    smgr->drop();

    EXPECT_EQ(kept->getReferenceCount(), 1);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(queued->getReferenceCount(), 1);
    EXPECT_EQ(queued->getParent(), nullptr);
    EXPECT_EQ(camera->getReferenceCount(), 1);
    EXPECT_EQ(driver->getReferenceCount(), 1);
    kept->drop();
    queued->drop();
    camera->drop();
    driver->drop();
    fileSystem->drop();
}
} // namespace smgr_test
