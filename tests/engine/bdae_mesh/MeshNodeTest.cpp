// The mesh node: shared materials per material id, the pass each buffer registers in, the
// mesh's prepare answers, read-only materials and invisible nodes.
#include "MeshSceneSupport.h"

#include "ICameraSceneNode.h"

#include <algorithm>

namespace bdae_mesh_test
{
namespace
{

//! A static mesh whose buffers answer the prepare step with given bits; counts what it is asked.
class AnsweringMesh : public scene::CColladaMesh
{
public:
    using CColladaMesh::CColladaMesh;

    u32 onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver*, u32 buffer) override
    {
        ++prepares;
        return step == EPBS_REGISTER && buffer < answers.size() ? answers[buffer] : 16;
    }
    const core::aabbox3df& getBoundingBox() const override
    {
        ++boxRequests;
        return CColladaMesh::getBoundingBox();
    }

    std::vector<u32> answers;
    u32 prepares = 0;
    mutable u32 boxRequests = 0;
};

//! Records each buffer it draws and the pass the scene manager is in.
class RecordingNode : public scene::CColladaMeshSceneNode
{
public:
    using CColladaMeshSceneNode::CColladaMeshSceneNode;

    void render(void* data) override
    {
        draws.push_back({u32(reinterpret_cast<uintptr_t>(data) - 1), getSceneManager()->getSceneNodeRenderPass()});
        CColladaMeshSceneNode::render(data);
    }

    std::vector<std::pair<u32, scene::E_SCENE_NODE_RENDER_PASS>> draws;
};

class NodeFactory : public collada::CColladaFactory
{
public:
    scene::IColladaMesh* createGeometry(const collada::CColladaDatabase& db, collada::SGeometry* geometry) override
    {
        mesh = new AnsweringMesh(db, *geometry);
        mesh->answers = answers;
        return mesh;
    }
    scene::ISceneNode* createMeshNode(const collada::CColladaDatabase&, scene::IColladaMesh* m,
                                      collada::IRootSceneNode* root, void*) override
    {
        node = new RecordingNode(m, root, nullptr, -1, core::vector3df(), core::quaternion(), core::vector3df(1, 1, 1));
        return node;
    }

    std::vector<u32> answers;
    AnsweringMesh* mesh = nullptr;
    RecordingNode* node = nullptr;
};

using Draws = std::vector<std::pair<u32, scene::E_SCENE_NODE_RENDER_PASS>>;

class MeshNodeTest : public MeshSceneTest
{
protected:
    //! Builds the scene with the factory under the scene manager's root, a camera looking at it.
    void show(const content::BdaeScene& scene)
    {
        scene::ISceneNode* root = build(scene, &factory);
        ASSERT_NE(nullptr, root);
        ASSERT_NE(nullptr, factory.node);
        smgr->getRootSceneNode()->addChild(root);
        smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
    }

    //! The buffers drawn in one frame with their passes, ordered by buffer (the manager sorts
    //! each pass by its own keys).
    Draws frame()
    {
        factory.node->draws.clear();
        smgr->drawAll();
        Draws draws = factory.node->draws;
        std::sort(draws.begin(), draws.end());
        return draws;
    }

    void TearDown() override
    {
        smgr->getRootSceneNode()->removeAll();
        MeshSceneTest::TearDown();
    }

    NodeFactory factory;
};

// Material 0 opaque, material 1 blended (transparency 0.5).
content::BdaeScene twoMaterialScene(u32 buffers, std::vector<int32_t> bindings)
{
    content::BdaeScene scene = meshScene(quadMesh(1, buffers), std::move(bindings));
    content::BdaeEffect blended;
    blended.id = "glass";
    blended.transparency = 0.5f;
    scene.effects.push_back(blended);
    content::BdaeMaterial glass;
    glass.id = "glass";
    glass.effect = 1;
    scene.materials.push_back(glass);
    return scene;
}

TEST_F(MeshNodeTest, BuffersRegisterInThePassOfTheirMaterial)
{
    show(twoMaterialScene(3, {1, 0, 1}));
    EXPECT_EQ(Draws({{0, scene::ESNRP_TRANSPARENT}, {1, scene::ESNRP_SOLID}, {2, scene::ESNRP_TRANSPARENT}}), frame());
    EXPECT_EQ(2u, factory.node->getTransparentCount());
    EXPECT_EQ(1u, factory.node->getSolidCount());
    EXPECT_EQ(collada::ESNT_COLLADA_MESH, factory.node->getType());
    EXPECT_STREQ("quad", factory.node->getUID());
    EXPECT_EQ(3, factory.node->getRenderVertexCount(reinterpret_cast<void*>(1)));

    // Read-only materials, whatever the argument: the buffers' own (solid) materials.
    factory.node->setReadOnlyMaterials(false);
    EXPECT_TRUE(factory.node->isReadOnlyMaterials());
    factory.node->notifyMaterialChanged();
    EXPECT_EQ(Draws({{0, scene::ESNRP_SOLID}, {1, scene::ESNRP_SOLID}, {2, scene::ESNRP_SOLID}}), frame());
}

TEST_F(MeshNodeTest, BuffersBindingOneIdShareOneMaterial)
{
    show(twoMaterialScene(3, {1, 0, 1}));
    scene::CColladaMeshSceneNode* node = factory.node;
    ASSERT_EQ(3u, node->getMaterialCount());
    EXPECT_EQ(node->getMaterialObject(0), node->getMaterialObject(2));
    EXPECT_NE(node->getMaterialObject(0), node->getMaterialObject(1));
    EXPECT_STREQ("glass", node->getMaterialObject(0)->getId());
    EXPECT_EQ(&node->getMaterialObject(0)->getVideoMaterial(), &node->getMaterial(2));
    auto* root = findNode<collada::CRootSceneNode>(smgr->getRootSceneNode());
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(2u, root->m_materials.size());

    // Preparing again takes the objects from the root's list instead of building new ones.
    collada::CMaterial* before = node->getMaterialObject(1);
    node->prepareMaterial();
    EXPECT_EQ(before, node->getMaterialObject(1));
    EXPECT_EQ(2u, root->m_materials.size());
}

TEST_F(MeshNodeTest, BufferWithoutMaterialDrawsWithItsOwn)
{
    // Binding 1 names no material of the file; buffer 2 has no binding at all.
    show(twoMaterialScene(3, {1, 9}));
    scene::CColladaMeshSceneNode* node = factory.node;
    EXPECT_EQ(nullptr, node->getMaterialObject(1));
    EXPECT_EQ(nullptr, node->getMaterialObject(2));
    EXPECT_EQ(&node->getMeshBuffer(1)->getMaterial(), &node->getMaterial(1));
    EXPECT_EQ(Draws({{0, scene::ESNRP_TRANSPARENT}, {1, scene::ESNRP_SOLID}, {2, scene::ESNRP_SOLID}}), frame());
    // Beyond the buffers: no buffer and the default material.
    EXPECT_EQ(nullptr, node->getMeshBuffer(3));
    EXPECT_EQ(video::EMT_SOLID, node->getMaterial(3).MaterialType);
}

TEST_F(MeshNodeTest, PrepareAnswersDecideWhichBuffersDraw)
{
    // 8: nothing allocated, skipped; 5: a kept buffer was filled, the box is brought up to date.
    factory.answers = {8, 5, 4, 16};
    show(twoMaterialScene(4, {0, 0, 0, 0}));
    const u32 boxesBefore = factory.mesh->boxRequests;
    EXPECT_EQ(Draws({{2, scene::ESNRP_SOLID}, {3, scene::ESNRP_SOLID}}), frame());
    EXPECT_GT(factory.mesh->boxRequests, boxesBefore);
}

TEST_F(MeshNodeTest, InvisibleNodeRegistersNothing)
{
    show(twoMaterialScene(2, {0, 1}));
    factory.node->setVisible(false);
    const u32 prepares = factory.mesh->prepares;
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(prepares, factory.mesh->prepares);
}

} // namespace
} // namespace bdae_mesh_test
