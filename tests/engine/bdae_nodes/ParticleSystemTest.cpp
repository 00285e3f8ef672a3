// Particle systems and forces of binary scenes: the materials a particle system binds (alpha
// blending drawn as textured vertex alpha unless a mesh node built the material first), forces
// bound by the URLs the emitter instance names, and the three force kinds.
#include "engine/bdae_mesh/MeshSceneSupport.h"

#include "IVideoDriver.h"
#include "collada/CParticleSystemSceneNode.h"
#include "collada/particle_system/CDeflectorForceSceneNode.h"
#include "collada/particle_system/CGravityForceSceneNode.h"
#include "collada/particle_system/CWindForceSceneNode.h"

namespace
{
using namespace irr;
using bdae_mesh_test::findNode;
using bdae_mesh_test::MeshSceneTest;
using bdae_test::nodeWith;

//! A wind force that counts the particle systems bound to it.
struct CountingWind : collada::particle_system::CWindForceSceneNode
{
    using CWindForceSceneNode::CWindForceSceneNode;
    void bind(collada::CParticleSystemSceneNode* system) override { bound.push_back(system); }
    std::vector<collada::CParticleSystemSceneNode*> bound;
};

struct CountingFactory : collada::CColladaFactory
{
    scene::ISceneNode* createParticleSystemWindForce(const collada::CColladaDatabase& db,
                                                     collada::SForce* force) override
    {
        made.push_back(new CountingWind(db, *force));
        return made.back();
    }
    std::vector<CountingWind*> made;
};

//! Materials "mat" (blending by alpha) and "plain"; a particle system "Sparks" of the emitter
//! "sparks" bound to both, acted on by the forces below the nodes of UID "Winds" and "Nowhere";
//! under "Winds" a wind, a gravity and a deflector force. With `meshFirst`, a mesh node using
//! "mat" comes before the particle system.
content::BdaeScene particleScene(bool meshFirst)
{
    content::BdaeScene scene = test_support::meshScene(bdae_mesh_test::quadMesh());
    scene.materials[0].transparentVariant = 1;
    content::BdaeMaterial plain = scene.materials[0];
    plain.id = "plain";
    plain.transparentVariant = 0;
    scene.materials.push_back(plain);
    scene.emitters = {"sparks"};
    scene.forces = {"wind", "gravity", "deflector"};
    scene.forces[0].kind = 1;
    scene.forces[1].kind = 0;
    scene.forces[2].kind = 2;

    content::BdaeInstance emitter;
    emitter.type = 9;
    emitter.url = "#sparks";
    for (int32_t index : {0, 1})
    {
        content::BdaeMaterialBinding binding;
        binding.index = index;
        emitter.bindings.push_back(binding);
    }
    emitter.forces = {"#Winds", "#Nowhere"};
    content::BdaeNode sparks;
    sparks.name = "Sparks";
    sparks.instances = {emitter};
    content::BdaeNode winds = nodeWith("Winds", {{10, "#wind"}, {10, "#gravity"}, {10, "#deflector"}});
    winds.uid = "Winds";

    std::vector<content::BdaeNode>& nodes = scene.visualScenes[0].nodes;
    if (!meshFirst)
        nodes.clear();
    nodes.push_back(sparks);
    nodes.push_back(winds);
    return scene;
}

//! The top of the node's tree.
scene::ISceneNode* top(scene::ISceneNode* node)
{
    while (node->getParent())
        node = node->getParent();
    return node;
}

class ParticleSystemTest : public MeshSceneTest
{
protected:
    collada::CParticleSystemSceneNode* buildSystem(bool meshFirst, collada::CColladaFactory* factory = nullptr)
    {
        scene::ISceneNode* root = build(particleScene(meshFirst), factory);
        return root ? findNode<collada::CParticleSystemSceneNode>(root) : nullptr;
    }
};

TEST_F(ParticleSystemTest, AlphaBlendingDrawsAsVertexAlphaUnlessAMeshBuiltTheMaterialFirst)
{
    struct Case
    {
        bool meshFirst;
        video::E_MATERIAL_TYPE first;
    };
    for (const Case& c :
         {Case{false, video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA}, Case{true, video::EMT_TRANSPARENT_ALPHA_CHANNEL}})
    {
        collada::CParticleSystemSceneNode* system = buildSystem(c.meshFirst);
        ASSERT_NE(nullptr, system) << c.meshFirst;
        ASSERT_EQ(2u, system->getMaterialCount());
        EXPECT_EQ(c.first, system->getMaterial(0).MaterialType) << c.meshFirst;
        EXPECT_EQ(video::EMT_SOLID, system->getMaterial(1).MaterialType) << c.meshFirst;
        if (c.meshFirst)
        {
            // The mesh node and the particle system share the one material object.
            auto* mesh = findNode<scene::CColladaMeshSceneNode>(top(system));
            ASSERT_NE(nullptr, mesh);
            EXPECT_EQ(mesh->getMaterialObject(0), system->getMaterialObject(0));
        }
    }
}

TEST_F(ParticleSystemTest, TheSystemIsAPlaceholderInTheGraph)
{
    collada::CParticleSystemSceneNode* system = buildSystem(false);
    ASSERT_NE(nullptr, system);
    EXPECT_STREQ("sparks", system->getUID());
    EXPECT_EQ(collada::ESNT_COLLADA_PARTICLE_SYSTEM, system->getType());
    EXPECT_EQ(0u, system->getParticleCount());
    EXPECT_EQ(nullptr, system->clone());
    EXPECT_EQ(core::aabbox3df(-1, -1, -1, 1, 1, 1), system->getBoundingBox());

    // It never registers and draws nothing: rendering only resets the world transformation.
    scene::ISceneNode* root = top(system);
    smgr->getRootSceneNode()->addChild(root);
    video::IVideoDriver* driver = smgr->getVideoDriver();
    core::matrix4 moved;
    moved.setTranslation(core::vector3df(1, 2, 3));
    driver->setTransform(video::ETS_WORLD, moved);
    system->render(nullptr);
    EXPECT_TRUE(driver->getTransform(video::ETS_WORLD).isIdentity());
    smgr->getRootSceneNode()->removeChild(root);
}

TEST_F(ParticleSystemTest, ForcesNamedByTheEmitterAreBoundAndAnUnknownOneBindsNothing)
{
    CountingFactory factory;
    collada::CParticleSystemSceneNode* system = buildSystem(false, &factory);
    ASSERT_NE(nullptr, system);
    ASSERT_EQ(1u, factory.made.size());
    ASSERT_EQ(1u, factory.made[0]->bound.size());
    EXPECT_EQ(system, factory.made[0]->bound[0]);

    // The three kinds, by the record's kind word.
    scene::ISceneNode* winds = top(system)->getSceneNodeFromUID("Winds");
    ASSERT_NE(nullptr, winds);
    std::vector<std::string> kinds;
    for (scene::ISceneNode* child : winds->getChildren())
    {
        EXPECT_EQ(collada::particle_system::ESNT_COLLADA_FORCE, child->getType());
        EXPECT_EQ(core::aabbox3df(-1, -1, -1, 1, 1, 1), child->getBoundingBox());
        kinds.push_back(dynamic_cast<collada::particle_system::CGravityForceSceneNode*>(child)     ? "gravity"
                        : dynamic_cast<collada::particle_system::CDeflectorForceSceneNode*>(child) ? "deflector"
                        : dynamic_cast<collada::particle_system::CWindForceSceneNode*>(child)      ? "wind"
                                                                                                   : "?");
    }
    EXPECT_EQ((std::vector<std::string>{"wind", "gravity", "deflector"}), kinds);
}

} // namespace
