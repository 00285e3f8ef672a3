// Morphing meshes of binary scenes: the blend of a base and one target by method and weight, a
// target without normals, and a target that does not match the base.
#include "engine/bdae_mesh/MeshSceneSupport.h"

#include "collada/CColladaMorphingMesh.h"
#include "collada/CMeshBufferProxy.h"

namespace
{
using namespace irr;
using bdae_mesh_test::findNode;
using bdae_mesh_test::MeshSceneTest;

//! A triangle in z = depth with one normal for all its vertices.
content::BdaeGeometry triangle(const char* id, float depth, std::vector<float> normal, int16_t last = 2)
{
    content::BdaeMesh mesh;
    mesh.streams = {content::BdaeStream::floats({0, 0, depth, 1, 0, depth, 0, 1, depth})};
    content::BdaeMeshBuffer buffer;
    buffer.position = 0;
    if (!normal.empty())
    {
        mesh.streams.push_back(content::BdaeStream::floats({normal[0], normal[1], normal[2], normal[0], normal[1],
                                                            normal[2], normal[0], normal[1], normal[2]}));
        buffer.normal = 1;
    }
    buffer.indices = {0, 1, 2};
    buffer.last = last;
    mesh.buffers = {buffer};
    content::BdaeGeometry geometry;
    geometry.id = id;
    geometry.mesh = mesh;
    return geometry;
}

class MorphingMeshTest : public MeshSceneTest
{
protected:
    collada::CColladaMorphingMesh* buildMorph(uint32_t method, float weight, const content::BdaeGeometry& target)
    {
        content::BdaeScene scene = bdae_mesh_test::meshScene(content::BdaeMesh());
        scene.geometries = {triangle("base", 0, {0, 0, 1}), target};
        content::BdaeMorph morph;
        morph.id = "blend";
        morph.base = "#base";
        morph.method = method;
        morph.targets = {1};
        morph.weights = {weight};
        scene.morphs = {morph};
        scene.visualScenes[0].nodes[0].instances[0].type = 2;
        scene.visualScenes[0].nodes[0].instances[0].url = "#blend";
        scene::ISceneNode* root = build(scene);
        auto* node = root ? findNode<scene::CColladaMeshSceneNode>(root) : nullptr;
        return node ? dynamic_cast<collada::CColladaMorphingMesh*>(node->getMesh()) : nullptr;
    }
};

TEST_F(MorphingMeshTest, BlendsByMethodAndWeight)
{
    struct Case
    {
        const char* name;
        uint32_t method;
        float weight;
        bool targetNormals;
        float x;
        float z;
        core::vector3df normal;
    };
    // Base at z = 0 with normal +z; target at z = 4 with normal +x (or none).
    const Case cases[] = {
        {"normalised 0.25", 0, 0.25f, true, 1.f, 1.f, {0.25f, 0, 0.75f}},
        {"normalised full weight copies", 0, 1.f, true, 1.f, 4.f, {1, 0, 0}},
        {"not normalised 0.5", 1, 0.5f, true, 1.5f, 2.f, {0.5f, 0, 1}},
        {"target without normals", 0, 0.25f, false, 1.f, 1.f, {0, 0, 0.75f}},
    };
    for (const Case& c : cases)
    {
        collada::CColladaMorphingMesh* mesh =
            buildMorph(c.method, c.weight, triangle("target", 4, c.targetNormals ? std::vector<float>{1, 0, 0}
                                                                                 : std::vector<float>{}));
        ASSERT_NE(nullptr, mesh) << c.name;
        EXPECT_EQ(1, mesh->getType());
        core::vector3df positions[3];
        core::vector3df normals[3];
        auto* proxy = static_cast<collada::CMeshBufferProxy*>(mesh->getMeshBuffer(0));
        proxy->getArrays().Position.Data = positions;
        proxy->getArrays().Normal.Data = normals;
        mesh->morph(0);
        EXPECT_NEAR(c.x, positions[1].X, 1e-6f) << c.name;
        EXPECT_NEAR(c.z, positions[1].Z, 1e-6f) << c.name;
        EXPECT_TRUE(normals[2].equals(c.normal, 1e-6f)) << c.name;
        proxy->getArrays().Position.Data = proxy->getArrays().Normal.Data = nullptr;
    }
}

TEST_F(MorphingMeshTest, AMismatchedTargetIsSkippedAndNoWeightGivesZeros)
{
    // Normalised with a full-weight target the base weighs 0; the target covers fewer vertices
    // than the base and takes no part, so nothing is added.
    collada::CColladaMorphingMesh* mesh = buildMorph(0, 1.f, triangle("target", 4, {1, 0, 0}, 1));
    ASSERT_NE(nullptr, mesh);
    core::vector3df positions[3] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
    auto* proxy = static_cast<collada::CMeshBufferProxy*>(mesh->getMeshBuffer(0));
    proxy->getArrays().Position.Data = positions;
    proxy->getArrays().Normal.Data = nullptr;
    mesh->morph(0);
    for (const core::vector3df& p : positions)
        EXPECT_EQ(core::vector3df(0, 0, 0), p);
    proxy->getArrays().Position.Data = nullptr;

    // Weight tracks write the base's and the target's slots, nothing beyond.
    ASSERT_NE(nullptr, mesh->getWeight(1));
    EXPECT_EQ(nullptr, mesh->getWeight(2));
}

} // namespace
