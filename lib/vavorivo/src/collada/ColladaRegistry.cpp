#include "collada/ColladaRegistry.h"

namespace irr
{
namespace collada
{
namespace registry
{

// Stand-in until the animation track kinds exist: no channel type has a stateless kind yet.
u32 getAnimationKind(const SAnimation&)
{
    return 0;
}

// Stand-in until the scene animator exists: no scene gets an animator yet.
scene::ISceneNodeAnimator* constructAnimator(const CColladaDatabase&)
{
    return nullptr;
}

// Stand-ins until the skinned meshes, cameras and particle systems exist: the default factory
// makes none of them yet, so there is nothing to attach.
void attachSkinnedMesh(scene::IColladaMesh*, scene::ISceneNode*) {}

void attachCameraTarget(scene::ISceneNode*, scene::ISceneNode*) {}

void attachParticleSystem(scene::ISceneNode*, scene::ISceneNode*) {}

// Stand-ins until the mesh nodes and particle systems exist.
void prepareMeshNode(scene::ISceneNode*) {}

void prepareParticleSystem(scene::ISceneNode*) {}

void bindParticleMaterial(scene::ISceneNode*, SMaterial*) {}

} // namespace registry
} // namespace collada
} // namespace irr
