// Where the binary scene module reaches the parts of itself that later work builds. Each function
// is the one place that work fills in; until then its body in ColladaRegistry.cpp is a stand-in.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace scene
{
class ISceneNode;
class ISceneNodeAnimator;
class IColladaMesh;
} // namespace scene

namespace collada
{
class CColladaDatabase;
struct SAnimation;
struct SMaterial;

namespace registry
{
//! Index of the stateless track kind for the animation's channel type in the table of shared
//! kinds; 0 when the type has none.
u32 getAnimationKind(const SAnimation& animation);

//! The animator of the database's scene with one reference, or null.
scene::ISceneNodeAnimator* constructAnimator(const CColladaDatabase& database);

//! Attaches a skinned mesh of the scene to the scene's root node.
void attachSkinnedMesh(scene::IColladaMesh* mesh, scene::ISceneNode* sceneRoot);
//! Gives a camera node of the scene the target its record names, looked up below the root.
void attachCameraTarget(scene::ISceneNode* camera, scene::ISceneNode* sceneRoot);
//! Attaches a particle system of the scene to the scene's root node (its forces).
void attachParticleSystem(scene::ISceneNode* system, scene::ISceneNode* sceneRoot);

//! Builds the materials of a mesh node made for a geometry, controller or modular-skin instance.
void prepareMeshNode(scene::ISceneNode* node);
//! Builds the material of a particle system made for an emitter instance.
void prepareParticleSystem(scene::ISceneNode* system);
//! Appends a material record (may be null) to a particle system's bound materials.
void bindParticleMaterial(scene::ISceneNode* system, SMaterial* material);
} // namespace registry
} // namespace collada
} // namespace irr
