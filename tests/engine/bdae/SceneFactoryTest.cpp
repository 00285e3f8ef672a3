// Scene construction through a factory of the test's own: what each instance builds, the order of
// results and child nodes, node optimisation, material bindings and record look-ups.
#include "SceneTestSupport.h"

namespace bdae_test
{
namespace
{
using Labels = std::vector<std::string>;

// Builds an instance of type 3 with the given url and material bindings; the tests below get their
// meshes from instances of this type.
content::BdaeInstance geometry(const std::string& url, std::vector<content::BdaeMaterialBinding> bindings = {})
{
    content::BdaeInstance instance;
    instance.type = 3;
    instance.url = url;
    instance.bindings = std::move(bindings);
    return instance;
}

// A binding that picks a material by index, with all other fields left at their defaults.
content::BdaeMaterialBinding byIndex(int32_t index)
{
    content::BdaeMaterialBinding binding;
    binding.index = index;
    return binding;
}
} // namespace

// Results of a node's instances come in instance order (here the light, then the camera), and
// child nodes come after them. Types 5 to 8 and 12 attach nothing, while type 10 attaches a wind
// node. The root's camera and light lists each hold the one record built.
TEST_F(BinarySceneTest, InstanceResultsComeBeforeChildNodesInOrder)
{
    content::BdaeNode node = nodeWith("Pair", {{4, "#sun"}, {1, "#cam"}});
    node.children = {nodeWith("Child", {})};
    // Types 5 to 8 and unknown types build nothing; a wind force does.
    content::BdaeNode others =
        nodeWith("Others", {{5, "#x"}, {6, "#x"}, {7, "#x"}, {8, "#x"}, {12, "#x"}, {10, "#gust"}});
    TestFactory factory;
    scene::ISceneNode* root = construct(write("pair.bdae", sceneOf({node, others})), &factory);
    ASSERT_NE(nullptr, root);
    scene::ISceneNode* visual = visualScene(root);
    EXPECT_EQ(childLabels(visual), Labels({"node Pair", "node Others"}));
    scene::ISceneNode* pair = *visual->getChildren().begin();
    EXPECT_EQ(childLabels(pair), Labels({"light sun", "camera cam", "node Child"}));
    EXPECT_EQ(childLabels(*visual->getChildren().getLast()), Labels({"wind gust"}));

    // The root must be a CRootSceneNode for its record lists to be read.
    auto* records = dynamic_cast<collada::CRootSceneNode*>(root);
    ASSERT_NE(nullptr, records);
    EXPECT_EQ(records->m_cameras.size(), 1u);
    EXPECT_EQ(records->m_lights.size(), 1u);
    EXPECT_TRUE(records->isConstructed());
    root->drop();
}

// When the factory returns null for a camera or a light, nothing is attached to the node and
// neither list on the root gets an entry.
TEST_F(BinarySceneTest, CamerasAndLightsNotMadeStayOutOfTheRootsLists)
{
    // A factory that makes no cameras or lights.
    struct NoCameraOrLight : collada::CColladaFactory
    {
        scene::ISceneNode* createLight(const collada::CColladaDatabase&, collada::SLight*) override { return nullptr; }
        scene::ISceneNode* createCameraNode(const collada::CColladaDatabase&, collada::SCamera*) override
        {
            return nullptr;
        }
    } factory;
    scene::ISceneNode* root =
        construct(write("lit.bdae", sceneOf({nodeWith("Lit", {{4, "#sun"}, {1, "#cam"}})})), &factory);
    ASSERT_NE(nullptr, root);
    auto* records = dynamic_cast<collada::CRootSceneNode*>(root);
    EXPECT_TRUE(records->m_cameras.empty());
    EXPECT_TRUE(records->m_lights.empty());
    EXPECT_TRUE(root->getSceneNodeFromName("Lit")->getChildren().empty());
    root->drop();
}

// The first character of a URL is always skipped, whatever it is, so "xcam" finds cam and "cam"
// looks for "am". An empty URL finds nothing, even though a camera with an empty id is present.
TEST_F(BinarySceneTest, UrlLookUpsSkipTheFirstCharacterAndEmptyUrlsFindNothing)
{
    content::BdaeScene scene = sceneOf({});
    // The camera with the empty id is there only to show that an empty URL does not match it.
    content::BdaeCamera unnamed;
    unnamed.id = "";
    scene.cameras.push_back(unnamed);
    struct Case
    {
        const char* url;
        Labels built;
    } cases[] = {{"#cam", {"camera cam"}}, {"xcam", {"camera cam"}}, {"cam", {}}, {"", {}}, {"#none", {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        // Each case starts from a fresh copy of the scene, so nodes from earlier cases are not
        // carried over.
        content::BdaeScene withNode = scene;
        withNode.visualScenes[0].nodes = {nodeWith("N", {{1, c.url}})};
        TestFactory factory;
        scene::ISceneNode* root = construct(write("urls.bdae", withNode), &factory);
        ASSERT_NE(nullptr, root);
        EXPECT_EQ(childLabels(root->getSceneNodeFromName("N")), c.built);
        root->drop();
    }
}

// With optimisation on, a node whose instance builds a mesh is replaced by that mesh, which takes
// the node's name, position and children. Curve builds nothing, so it stays a plain node. Either
// way the hull mesh is requested exactly once.
TEST_F(BinarySceneTest, OptimisedNodesBecomeTheirOnlyInstancesResult)
{
    content::BdaeNode meshNode = nodeWith("Hull", {});
    meshNode.instances = {geometry("#hull")};
    meshNode.position[1] = 4;
    meshNode.children = {nodeWith("Deck", {})};
    // Kind 1 is no mesh, so the instance builds nothing.
    content::BdaeNode curveNode = nodeWith("Curve", {});
    curveNode.instances = {geometry("#curve")};
    curveNode.children = {nodeWith("Under", {})};
    const std::string name = write("optimise.bdae", sceneOf({meshNode, curveNode}));

    struct Case
    {
        bool optimise;
        Labels top;
        Labels hull;
    } cases[] = {{false, {"node Hull", "node Curve"}, {"mesh", "node Deck"}},
                 {true, {"mesh", "node Curve"}, {"node Deck"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.optimise);
        // The flag is static, so it applies to every construction that follows until it is set
        // again.
        collada::CColladaDatabase::OptimizeSceneNodes = c.optimise;
        TestFactory factory;
        scene::ISceneNode* root = construct(name, &factory);
        ASSERT_NE(nullptr, root);
        scene::ISceneNode* visual = visualScene(root);
        EXPECT_EQ(childLabels(visual), c.top);
        scene::ISceneNode* hull = *visual->getChildren().begin();
        EXPECT_STREQ(hull->getName(), "Hull");
        EXPECT_EQ(hull->getPosition(), core::vector3df(0, 4, 0));
        EXPECT_EQ(childLabels(hull), c.hull);
        EXPECT_EQ(childLabels(*visual->getChildren().getLast()), Labels({"node Under"}));
        EXPECT_EQ(factory.meshIds, std::vector<std::string>({"hull"}));
        root->drop();
    }
}

// Bindings map to the mesh's buffers in order: index 1 in this file gives "blue", the next binding
// comes from other.bdae as "gold", and the third has no buffer. An index of 7, past the file's
// materials, binds nothing.
TEST_F(BinarySceneTest, MaterialBindingsPastTheMeshsBuffersAreIgnored)
{
    content::BdaeScene other = sceneOf({});
    other.materials[0].id = "gold";
    // Written first so that the cross-file binding can find "gold" when the scene is built.
    write("other.bdae", other);
    content::BdaeMaterialBinding elsewhere;
    elsewhere.file = "other.bdae";
    elsewhere.url = "#gold";
    content::BdaeNode node = nodeWith("Hull", {});
    // The test meshes have two buffers: the third binding has no buffer to go to.
    node.instances = {geometry("#hull", {byIndex(1), elsewhere, byIndex(0)}), geometry("#hull", {byIndex(7)})};

    TestFactory factory;
    scene::ISceneNode* root = construct(write("bound.bdae", sceneOf({node})), &factory);
    ASSERT_NE(nullptr, root);
    ASSERT_EQ(factory.meshes.size(), 2u);
    // Reads a material's id from the named file in the manager's cache, or gives "none" when
    // either the material or the file is null.
    auto idOf = [&](collada::SMaterial* material, const char* file)
    {
        collada::CResFile* loaded = manager->get(file, false);
        return material && loaded ? std::string(loaded->getFile().get(material->Id)) : std::string("none");
    };
    EXPECT_EQ(idOf(factory.meshes[0]->getMaterialBinding(0), "bound.bdae"), "blue");
    EXPECT_EQ(idOf(factory.meshes[0]->getMaterialBinding(1), "other.bdae"), "gold");
    EXPECT_EQ(nullptr, factory.meshes[0]->getMaterialBinding(2));
    // Setting a binding for a buffer the mesh lacks is refused.
    EXPECT_FALSE(factory.meshes[0]->setMaterialBinding(2, nullptr));
    // An index outside the file's materials binds nothing.
    EXPECT_EQ(nullptr, factory.meshes[1]->getMaterialBinding(0));
    root->drop();
}

// The scene entry's type is rewritten in the loaded image between constructions: type 6 builds one
// visual scene, while 7 and 0 build none.
TEST_F(BinarySceneTest, SceneEntriesOtherThanVisualScenesAreSkipped)
{
    const std::string name = write("entries.bdae", sceneOf({nodeWith("Only", {})}));
    collada::CResFile* file = manager->get(name.c_str(), true);
    ASSERT_NE(nullptr, file);
    // The extra grab keeps the file alive across every database built in the loop.
    file->grab();
    collada::SCollada* records = file->getRoot();
    // A reference into the loaded image, so writing Type changes what each later database reads.
    collada::SSceneInstance& entry = file->getFile().items(records->Scenes)[0];

    struct Case
    {
        u32 type;
        size_t visualScenes;
    } cases[] = {{6, 1}, {7, 0}, {0, 0}};
    for (const Case& c : cases)
    {
        entry.Type = c.type;
        collada::CColladaDatabase database(file);
        scene::ISceneNode* root = database.constructScene();
        ASSERT_NE(nullptr, root);
        EXPECT_EQ(root->getChildren().size(), c.visualScenes) << c.type;
        root->drop();
    }
    file->drop();
}

// The root lists a morphing mesh only when a node was made for it; when the factory declines the
// node, the mesh is still built but the root does not list it.
TEST_F(BinarySceneTest, MorphingMeshWithoutANodeLeavesTheRootsList)
{
    // Morphs of this factory are test meshes it keeps; mesh nodes only when asked.
    class MorphFactory : public TestFactory
    {
    public:
        explicit MorphFactory(bool nodes) : m_nodes(nodes) {}
        scene::IColladaMesh* createMorph(const collada::CColladaDatabase& db, collada::SController*) override
        {
            TestMesh* mesh = new TestMesh(db, 1, 1);
            // The factory keeps its own reference to the mesh in meshes, apart from whatever the
            // scene does with the one it returns.
            mesh->grab();
            meshes.push_back(mesh);
            return mesh;
        }
        scene::ISceneNode* createMeshNode(const collada::CColladaDatabase& db, scene::IColladaMesh* mesh,
                                          collada::IRootSceneNode* root, void* property) override
        {
            return m_nodes ? TestFactory::createMeshNode(db, mesh, root, property) : nullptr;
        }

    private:
        bool m_nodes;
    };

    content::BdaeScene scene = sceneOf({nodeWith("Bent", {{2, "#bend"}})});
    content::BdaeMorph morph;
    morph.id = "bend";
    scene.morphs = {morph};
    const std::string name = write("morph.bdae", scene);
    for (bool nodes : {true, false})
    {
        MorphFactory factory(nodes);
        scene::ISceneNode* root = construct(name, &factory);
        ASSERT_NE(nullptr, root);
        auto* records = dynamic_cast<collada::CRootSceneNode*>(root);
        ASSERT_EQ(factory.meshes.size(), 1u);
        // One morphing mesh is listed when a node is made, and none when it is not.
        EXPECT_EQ(records->m_morphingMeshes.size(), nodes ? 1u : 0u) << nodes;
        EXPECT_EQ(childLabels(root->getSceneNodeFromName("Bent")), nodes ? Labels({"mesh"}) : Labels());
        root->drop();
    }
}
} // namespace bdae_test
