// Morph-weight and light-colour channels bind to the scene's morphing mesh and light by id.
#include "engine/bdae_animator/AnimatorTestScenes.h"

#include "collada/CColladaMorphingMesh.h"
#include "collada/CLightSceneNode.h"

namespace
{
using namespace irr;
using animator_test::animation;
using animator_test::AnimatorSceneTest;

// Builds a geometry of one triangle lying in the plane z = depth, with its positions in stream 0
// and its three vertices indexed 0 1 2.
content::BdaeGeometry triangle(const char* id, float depth)
{
    content::BdaeMesh mesh;
    mesh.streams = {content::BdaeStream::floats({0, 0, depth, 1, 0, depth, 0, 1, depth})};
    content::BdaeMeshBuffer buffer;
    buffer.position = 0;
    buffer.indices = {0, 1, 2};
    buffer.last = 2;
    mesh.buffers = {buffer};
    content::BdaeGeometry geometry;
    geometry.id = id;
    geometry.mesh = mesh;
    return geometry;
}

TEST_F(AnimatorSceneTest, MorphWeightAndLightColourChannelsBindById)
{
    content::BdaeScene scene = animator_test::quadScene({});
    // The two triangles differ only in depth (0 and 4), so any weight on the target moves the
    // blended vertices along z.
    scene.geometries = {triangle("base", 0), triangle("target", 4)};
    content::BdaeMorph morph;
    morph.id = "blend";
    morph.base = "#base";
    // The target is given as an index into scene.geometries, where 1 is "target". Its weight
    // starts at 0, so only the animation can change it.
    morph.targets = {1};
    morph.weights = {0.f};
    scene.morphs = {morph};
    scene.visualScenes[0].nodes[0].instances[0].type = 2;
    scene.visualScenes[0].nodes[0].instances[0].url = "#blend";
    content::BdaeLight light;
    light.id = "lamp";
    scene.lights = {light};
    content::BdaeNode lamp;
    lamp.name = "Lamp";
    content::BdaeInstance instance;
    instance.type = 4;
    instance.url = "#lamp";
    lamp.instances = {instance};
    scene.visualScenes[0].nodes.push_back(lamp);
    // The lamp's keys are stored as bytes, three per key for the two times: 0 0 0 at 0 ms and 255
    // 255 255 at 1000 ms.
    content::BdaeAnimation colour = animation(16, "lamp", {0, 1000}, {});
    colour.bytes = {0, 0, 0, 255, 255, 255};
    scene.animations = {animation(14, "blend", {0, 1000}, {0.f, 1.f}), colour};

    scene::ISceneNode* root = load(scene);
    ASSERT_NE(nullptr, root);
    collada::CColladaMorphingMesh* mesh = nullptr;
    // Keeps the last entry that casts to a morphing mesh; this scene holds only the one morph.
    for (scene::IColladaMesh* entry : dynamic_cast<collada::IRootSceneNode*>(root)->m_morphingMeshes)
        mesh = dynamic_cast<collada::CColladaMorphingMesh*>(entry);
    auto* lightNode = bdae_mesh_test::findNode<collada::CLightSceneNode>(root);
    ASSERT_NE(nullptr, mesh);
    ASSERT_NE(nullptr, lightNode);
    // Records the red before any animation runs, so the later check can see that the colour
    // channel changed it.
    const f32 startRed = lightNode->getLightData().DiffuseColor.r;

    // Both channels run from 0 ms to 1000 ms. At 500 ms each sits between its keys, so the weight
    // falls strictly inside (0, 1).
    root->OnAnimate(0);
    root->OnAnimate(500);
    EXPECT_GT(*mesh->getWeight(1), 0.f);
    EXPECT_LT(*mesh->getWeight(1), 1.f);
    EXPECT_NE(startRed, lightNode->getLightData().DiffuseColor.r);
}

} // namespace
