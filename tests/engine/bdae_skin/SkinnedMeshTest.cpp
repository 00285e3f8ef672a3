// Skinned meshes of binary scenes: a two-joint bar bent by its second joint against an independent
// reference (skin_reference.py), resolution of damaged influences, joint boxes, the skinning switch
// and the node's world transform.
#include "engine/bdae_mesh/MeshSceneSupport.h"

#include "collada/CColladaSkinnedMesh.h"
#include "collada/CMeshBufferProxy.h"
#include "collada/CSkinnedMeshSceneNode.h"

#include <cmath>

namespace
{
using namespace irr;
using bdae_mesh_test::findNode;
using bdae_mesh_test::MeshSceneTest;

std::array<float, 16> translation(float x, float y, float z)
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

//! Five vertices along x with normals +y; joint 0 at the origin, joint 1 at x = 1 below it.
content::BdaeScene barScene()
{
    content::BdaeMesh mesh;
    mesh.streams = {content::BdaeStream::floats({0, 0, 0, 1, 0, 0, 2, 0, 0, 1.5f, 0, 0, 2, 0, 0}),
                    content::BdaeStream::floats({0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0})};
    content::BdaeMeshBuffer buffer;
    buffer.position = 0;
    buffer.normal = 1;
    buffer.indices = {0, 1, 2, 2, 3, 4};
    buffer.last = 4;
    mesh.buffers = {buffer};
    content::BdaeScene scene = bdae_mesh_test::meshScene(mesh);
    scene.geometries[0].id = "bar";

    content::BdaeSkin skin;
    skin.id = "barskin";
    skin.source = "#bar";
    skin.bindShape = translation(0, 0.5f, 0);
    skin.joints = {"j0", "j1"};
    skin.inverseBind = {translation(0, 0, 0), translation(-1, 0, 0)};
    skin.weights = {1.f, 0.5f, 0.25f};
    // Weight sum 1; 0.5 + 0.25; 1; no influence; 0.5 + 0.5.
    skin.counts = {1, 2, 1, 0, 2};
    skin.influences = {0, 0, 0, 1, 1, 2, 1, 0, 0, 1, 1, 1};
    scene.skins = {skin};

    content::BdaeNode& skinned = scene.visualScenes[0].nodes[0];
    skinned.name = "Bar";
    skinned.position[2] = 0;
    skinned.instances[0].type = 2;
    skinned.instances[0].url = "#barskin";
    content::BdaeNode joint0;
    joint0.name = "Joint0";
    joint0.scope = "j0";
    content::BdaeNode joint1;
    joint1.name = "Joint1";
    joint1.scope = "j1";
    joint1.position[0] = 1;
    joint0.children = {joint1};
    scene.visualScenes[0].nodes.push_back(joint0);
    return scene;
}

struct SVertex
{
    core::vector3df Position;
    core::vector3df Normal;
};

class SkinnedMeshTest : public MeshSceneTest
{
protected:
    //! Builds the scene and returns its skinned mesh node.
    collada::CSkinnedMeshSceneNode* buildBar(const content::BdaeScene& scene = barScene())
    {
        scene::ISceneNode* root = build(scene);
        m_rootNode = root;
        return root ? findNode<collada::CSkinnedMeshSceneNode>(root) : nullptr;
    }

    //! Turns joint 1 by 90° about +z (x goes to y) as its animation would, and animates the scene.
    void bend()
    {
        scene::ISceneNode* joint = m_rootNode->getSceneNodeFromScopeID("j1");
        ASSERT_NE(nullptr, joint);
        // The engine's quaternions turn the other way round their axis.
        core::quaternion turn;
        turn.fromAngleAxis(-core::PI / 2, core::vector3df(0, 0, 1));
        joint->setRotation(turn);
        m_rootNode->OnAnimate(0);
        core::vector3df axis(1, 0, 0);
        joint->getAbsoluteTransformation().rotateVect(axis);
        ASSERT_NEAR(1.f, axis.Y, 1e-6f) << "the turn must take x to y";
    }

    //! Skins buffer 0 of the mesh into storage of the test's own, as the driver would hand it out.
    std::vector<SVertex> skinInto(scene::CColladaSkinnedMesh& mesh)
    {
        std::vector<SVertex> out(5);
        auto* proxy = static_cast<collada::CMeshBufferProxy*>(mesh.getMeshBuffer(0));
        video::S3DVertexComponentArrays& arrays = proxy->getArrays();
        arrays.Position.Data = &out[0].Position;
        arrays.Position.Stride = sizeof(SVertex);
        arrays.Normal.Data = &out[0].Normal;
        arrays.Normal.Stride = sizeof(SVertex);
        mesh.skin(0);
        arrays.Position.Data = arrays.Normal.Data = nullptr;
        return out;
    }

    scene::ISceneNode* m_rootNode = nullptr;
};

void expectVertices(const std::vector<SVertex>& got, const std::vector<SVertex>& expected)
{
    ASSERT_EQ(expected.size(), got.size());
    for (size_t v = 0; v < expected.size(); ++v)
    {
        const f32 want[6] = {expected[v].Position.X, expected[v].Position.Y, expected[v].Position.Z,
                             expected[v].Normal.X,   expected[v].Normal.Y,   expected[v].Normal.Z};
        const f32 have[6] = {got[v].Position.X, got[v].Position.Y, got[v].Position.Z,
                             got[v].Normal.X,   got[v].Normal.Y,   got[v].Normal.Z};
        for (int k = 0; k < 6; ++k)
        {
            if (std::isnan(want[k]))
                EXPECT_TRUE(std::isnan(have[k])) << "vertex " << v << " value " << k;
            else
                EXPECT_NEAR(want[k], have[k], 1e-4f) << "vertex " << v << " value " << k;
        }
    }
}

const f32 NaN = std::nanf("");

// Output of skin_reference.py.
const std::vector<SVertex> BentBar = {
    {{0.000000f, 0.500000f, 0.000000f}, {0.000000f, 1.000000f, 0.000000f}},
    {{0.833333f, 0.333333f, 0.000000f}, {-0.333333f, 0.666667f, 0.000000f}},
    {{0.500000f, 1.000000f, 0.000000f}, {-1.000000f, 0.000000f, 0.000000f}},
    {{NaN, NaN, NaN}, {NaN, NaN, NaN}},
    {{1.250000f, 0.750000f, 0.000000f}, {-0.500000f, 0.500000f, 0.000000f}},
};

TEST_F(SkinnedMeshTest, BentBarMatchesTheReference)
{
    collada::CSkinnedMeshSceneNode* node = buildBar();
    ASSERT_NE(nullptr, node);
    auto* mesh = dynamic_cast<scene::CColladaSkinnedMesh*>(node->getMesh());
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(2, mesh->getType());
    EXPECT_FALSE(mesh->isBindShapeIdentity());
    bend();
    ASSERT_TRUE(mesh->isPoseChanged());
    // Culling asks for the box first: without joint boxes it spans the joints' places, and the
    // joint matrices it rebuilt serve the skinning.
    const core::aabbox3df& box = mesh->getBoundingBox();
    EXPECT_FALSE(mesh->isPoseChanged());
    EXPECT_NEAR(0.f, box.MinEdge.X, 1e-6f);
    EXPECT_NEAR(1.f, box.MaxEdge.X, 1e-6f);
    EXPECT_EQ(&box, &node->getTransformedBoundingBox());
    expectVertices(skinInto(*mesh), BentBar);
}

TEST_F(SkinnedMeshTest, ASkinnedMeshAddedAfterConstructionIsAttachedAtOnce)
{
    collada::CSkinnedMeshSceneNode* node = buildBar();
    ASSERT_NE(nullptr, node);
    auto* root = dynamic_cast<collada::CRootSceneNode*>(m_rootNode);
    ASSERT_NE(nullptr, root);
    collada::CColladaDatabase database = static_cast<scene::CColladaSkinnedMesh*>(node->getMesh())->getDatabase();
    auto* later = dynamic_cast<scene::CColladaSkinnedMesh*>(database.constructController("barskin", root));
    ASSERT_NE(nullptr, later);
    bend();
    later->onAnimate(0);
    expectVertices(skinInto(*later), BentBar);
    later->drop();
}

TEST_F(SkinnedMeshTest, DamagedInfluencesAreDroppedAtLoad)
{
    content::BdaeScene scene = barScene();
    content::BdaeSkin& skin = scene.skins[0];
    // Vertex 1's second pair names joint 7; vertex 4's first pair names weight 9; a joint that is
    // not in the scene leaves its vertices where the identity puts them (vertex 2).
    skin.influences = {0, 0, 0, 1, 7, 2, 1, 0, 0, 9, 1, 1};
    skin.joints = {"j0", "missing"};
    collada::CSkinnedMeshSceneNode* node = buildBar(scene);
    ASSERT_NE(nullptr, node);
    auto* mesh = static_cast<scene::CColladaSkinnedMesh*>(node->getMesh());
    mesh->onAnimate(0);
    const std::vector<SVertex> expected = {
        {{0, 0.5f, 0}, {0, 1, 0}}, {{1, 0.5f, 0}, {0, 1, 0}}, {{2, 0, 0}, {0, 1, 0}},
        {{NaN, NaN, NaN}, {NaN, NaN, NaN}}, {{2, 0, 0}, {0, 1, 0}}};
    expectVertices(skinInto(*mesh), expected);
}

TEST_F(SkinnedMeshTest, ZeroWeightSumHasNoInfluence)
{
    content::BdaeScene scene = barScene();
    scene.skins[0].weights = {0.f, 0.f, 0.f};
    collada::CSkinnedMeshSceneNode* node = buildBar(scene);
    ASSERT_NE(nullptr, node);
    auto* mesh = static_cast<scene::CColladaSkinnedMesh*>(node->getMesh());
    mesh->onAnimate(0);
    for (const SVertex& vertex : skinInto(*mesh))
        EXPECT_TRUE(std::isnan(vertex.Position.X) && std::isnan(vertex.Normal.Y));
}

TEST_F(SkinnedMeshTest, JointBoxesAndTheirCount)
{
    struct Case
    {
        u32 joints;
        f32 maxX;
    };
    // Joint k's box spans x in [k, k + 1] at the origin; 256 joints count as none beyond joint 0.
    for (const Case& c : {Case{2, 2.f}, Case{256, 1.f}})
    {
        content::BdaeScene scene = barScene();
        content::BdaeSkin& skin = scene.skins[0];
        skin.joints.assign(c.joints, "j0");
        skin.inverseBind.assign(c.joints, translation(0, 0, 0));
        skin.boxes.clear();
        for (u32 k = 0; k < c.joints; ++k)
            skin.boxes.push_back({f32(k), 0, 0, f32(k + 1), 1, 1});
        collada::CSkinnedMeshSceneNode* node = buildBar(scene);
        ASSERT_NE(nullptr, node);
        auto* mesh = static_cast<scene::CColladaSkinnedMesh*>(node->getMesh());
        mesh->onAnimate(0);
        EXPECT_NEAR(c.maxX, mesh->getBoundingBox().MaxEdge.X, 1e-6f) << c.joints << " joints";
        EXPECT_NEAR(0.f, mesh->getBoundingBox().MinEdge.X, 1e-6f);
    }
}

TEST_F(SkinnedMeshTest, SkinningSwitch)
{
    collada::CSkinnedMeshSceneNode* node = buildBar();
    ASSERT_NE(nullptr, node);
    auto* mesh = static_cast<scene::CColladaSkinnedMesh*>(node->getMesh());
    auto* proxy = static_cast<collada::CMeshBufferProxy*>(mesh->getMeshBuffer(0));

    // Off: the proxy shows the source's vertices, drawn under absolute × bind shape.
    mesh->setIsSkinningEnabled(false);
    EXPECT_EQ(proxy->getProxiedBuffer()->getPosition(2), proxy->getPosition(2));
    node->setPosition(core::vector3df(3, 0, 0));
    node->updateAbsolutePosition(false);
    core::vector3df p(2, 0, 0);
    struct Probe : collada::CSkinnedMeshSceneNode
    {
        using CSkinnedMeshSceneNode::getWorldTransform;
    };
    static_cast<Probe*>(node)->getWorldTransform().transformVect(p);
    EXPECT_NEAR(5.f, p.X, 1e-6f);
    EXPECT_NEAR(0.5f, p.Y, 1e-6f);

    // On again: pointers are cleared for the driver and the pose must be rebuilt; a second
    // enabling clears the pose flag.
    mesh->setIsSkinningEnabled(true);
    EXPECT_EQ(nullptr, proxy->getArrays().Position.Data);
    EXPECT_TRUE(mesh->isPoseChanged());
    mesh->setIsSkinningEnabled(true);
    EXPECT_FALSE(mesh->isPoseChanged());
    EXPECT_TRUE(static_cast<Probe*>(node)->getWorldTransform().isIdentity());
}

TEST_F(SkinnedMeshTest, ASourceLeadingBackToItselfGivesNoSource)
{
    content::BdaeScene scene = barScene();
    scene.skins[0].source = "#barskin";
    scene::ISceneNode* root = build(scene);
    ASSERT_NE(nullptr, root);
    auto* node = findNode<collada::CSkinnedMeshSceneNode>(root);
    ASSERT_NE(nullptr, node);
    auto* mesh = static_cast<scene::CColladaSkinnedMesh*>(node->getMesh());
    EXPECT_EQ(nullptr, mesh->getSource());
    EXPECT_EQ(0u, mesh->getMeshBufferCount());
}

} // namespace
