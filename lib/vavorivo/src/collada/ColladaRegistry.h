// Where the binary scene database reaches the node and mesh kinds it builds through the factory
// without knowing their classes, and the table of animation track kinds by channel type.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace res
{
class File;
} // namespace res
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
struct SAnimationKeys;
class CAnimationTrack;
class IAnimationTrackEx;
struct SMaterial;

namespace registry
{
//! Index of the stateless track kind for the animation's channel type in the table of shared
//! kinds; 0 when the type has none or the animation's keys do not resolve (no keys, a missing
//! source, too few values). Needs the sampler words linked.
u32 getAnimationKind(const res::File& image, const SAnimation& animation);

//! The shared kind of an index that getAnimationKind gave, or null (0 or unknown).
IAnimationTrackEx* getAnimationTrackEx(u32 kind);

//! Resolves the keys as the animation's channel type reads them; false for an unknown type or
//! keys that do not resolve.
bool resolveAnimationKeys(const res::File& image, const SAnimation& animation, SAnimationKeys& keys);

//! A new track (reference count 1) for the animation's channel type, or null for a type without
//! a track or keys that do not resolve.
CAnimationTrack* constructAnimationTrack(const res::File& image, const SAnimation& animation);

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
