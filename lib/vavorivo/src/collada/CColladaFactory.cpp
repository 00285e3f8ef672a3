/*
 * Default implementations of every factory operation, each allocating its object with placement
 * new through MemHint(0). Most operations that take a record or mesh pointer test it and return
 * null instead of building from a null pointer, so a failed look-up in the database passes through
 * as a null result. The three mesh-node operations give their node no parent, id -1 and the
 * identity placement, and ignore the user-property argument.
 */
#include "collada/CColladaFactory.h"

#include "ECullingTypes.h"
#include "MemHint.h"
#include "collada/CBillboardSceneNode.h"
#include "collada/CCameraSceneNode.h"
#include "collada/CColladaModularSkinnedMesh.h"
#include "collada/CModularSkinnedMeshSceneNode.h"
#include "collada/CParticleSystemSceneNode.h"
#include "collada/particle_system/CDeflectorForceSceneNode.h"
#include "collada/particle_system/CGravityForceSceneNode.h"
#include "collada/particle_system/CWindForceSceneNode.h"
#include "collada/CColladaMesh.h"
#include "collada/CLightSceneNode.h"
#include "collada/CColladaMeshSceneNode.h"
#include "collada/CColladaMorphingMesh.h"
#include "collada/CColladaSkinnedMesh.h"
#include "collada/CSkinnedMeshSceneNode.h"
#include "collada/CMaterial.h"
#include "collada/CRootSceneNode.h"
#include "collada/animation/CSceneNodeAnimator.h"

namespace irr
{
namespace collada
{

// The default factory never makes an animation track; only a derived factory that overrides this
// operation yields one.
CAnimationTrack* CColladaFactory::createAnimation()
{
    return nullptr;
}

// Unlike most operations here, the record is passed on without a null test, because a visual
// scene's node is built with a null record.
CSceneNode* CColladaFactory::createNode(const CColladaDatabase& database, SNode* node)
{
    return new (MemHint(0)) CSceneNode(database, node);
}

CMaterial* CColladaFactory::createMaterial(const CColladaDatabase& database, SMaterial* material, IRootSceneNode* root)
{
    // The material is prepared against the scene root before the caller receives it, so the caller
    // needs no separate preparation step.
    CMaterial* made = new (MemHint(0)) CMaterial(database, material);
    made->prepareMaterial(root);
    return made;
}

scene::IColladaMesh* CColladaFactory::createGeometry(const CColladaDatabase& database, SGeometry* geometry)
{
    // The mesh is built from the record by reference, so a null geometry must stop here before it
    // is dereferenced.
    return geometry ? new (MemHint(0)) scene::CColladaMesh(database, *geometry) : nullptr;
}

scene::ISceneNode* CColladaFactory::createMeshNode(const CColladaDatabase&, scene::IColladaMesh* mesh,
                                                   IRootSceneNode* root, void*)
{
    // A null mesh, as returned by createGeometry for a null record, yields a null node, so the two
    // calls can be chained without a test in between.
    if (!mesh)
        return nullptr;
    // Zero translation, identity rotation and unit scale; the database names and places the node
    // after it is made.
    return new (MemHint(0)) scene::CColladaMeshSceneNode(mesh, root, nullptr, -1, core::vector3df(0.f, 0.f, 0.f),
                                                         core::quaternion(), core::vector3df(1.f, 1.f, 1.f));
}

scene::ISceneNodeAnimator* CColladaFactory::createAnimator(const CColladaDatabase& database,
                                                           SLibraryAnimationClips* clips)
{
    // The clips are dereferenced for the animator, so a scene without clips gets no animator
    // rather than a crash.
    if (!clips)
        return nullptr;
    return new (MemHint(0)) CSceneNodeAnimator(database, *clips);
}

CRootSceneNode* CColladaFactory::createScene(const CColladaDatabase& database)
{
    CRootSceneNode* root = new (MemHint(0)) CRootSceneNode(database);
    // Culls the whole scene by its frustum box.
    root->setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
    return root;
}

scene::IColladaMesh* CColladaFactory::createSkin(const CColladaDatabase& database, SController* controller,
                                                 res::vector<res::String>* forces, IRootSceneNode* root)
{
    // The controller is dereferenced below; the force list and root are forwarded unchanged and
    // are not tested here.
    if (!controller)
        return nullptr;
    return new (MemHint(0)) scene::CColladaSkinnedMesh(database, *controller, forces, root, true, nullptr);
}

scene::ISceneNode* CColladaFactory::createSkinNode(const CColladaDatabase&, scene::IColladaMesh* mesh,
                                                   IRootSceneNode* root, void*)
{
    if (!mesh)
        return nullptr;
    return new (MemHint(0)) CSkinnedMeshSceneNode(mesh, root, nullptr, -1, core::vector3df(0.f, 0.f, 0.f),
                                                  core::quaternion(), core::vector3df(1.f, 1.f, 1.f));
}

scene::IColladaMesh* CColladaFactory::createMorph(const CColladaDatabase& database, SController* controller)
{
    // Unlike a skin, a morph receives neither a force list nor the scene root.
    return controller ? new (MemHint(0)) CColladaMorphingMesh(database, *controller, true, nullptr) : nullptr;
}

scene::ISceneNode* CColladaFactory::createLight(const CColladaDatabase& database, SLight* light)
{
    return light ? new (MemHint(0)) CLightSceneNode(database, *light) : nullptr;
}

scene::ISceneNode* CColladaFactory::createCameraNode(const CColladaDatabase& database, SCamera* camera)
{
    return camera ? new (MemHint(0)) CCameraSceneNode(database, *camera) : nullptr;
}

scene::ISceneNode* CColladaFactory::createBillboard(const CColladaDatabase& database, SNode* node)
{
    // Like createNode, the record is passed on without a null test.
    return new (MemHint(0)) CBillboardSceneNode(database, node);
}

scene::IColladaMesh* CColladaFactory::createModularSkin(const CColladaDatabase& database,
                                                        SInstanceModularSkin* instance, IRootSceneNode* root)
{
    // The modular skin receives the instance record itself as a pointer, not a dereferenced copy
    // of it.
    return instance ? new (MemHint(0)) scene::CColladaModularSkinnedMesh(database, instance, root, -1, true, nullptr)
                    : nullptr;
}

scene::ISceneNode* CColladaFactory::createModularSkinNode(const CColladaDatabase&, scene::IColladaMesh* mesh,
                                                          IRootSceneNode* root, void*)
{
    if (!mesh)
        return nullptr;
    // Same fixed identity placement as the other mesh nodes.
    return new (MemHint(0)) CModularSkinnedMeshSceneNode(mesh, root, nullptr, -1, core::vector3df(0.f, 0.f, 0.f),
                                                         core::quaternion(), core::vector3df(1.f, 1.f, 1.f));
}

scene::ISceneNode* CColladaFactory::createParticleSystem(const CColladaDatabase& database, SEmitter* emitter,
                                                         res::vector<res::String>* forces, IRootSceneNode* root)
{
    return emitter ? new (MemHint(0)) CParticleSystemSceneNode(database, *emitter, forces, root) : nullptr;
}

scene::ISceneNode* CColladaFactory::createParticleSystemGravityForce(const CColladaDatabase& database, SForce* force)
{
    // The three force operations share one shape and differ only in the node class made, so the
    // caller chooses the operation by the force's kind.
    return force ? new (MemHint(0)) particle_system::CGravityForceSceneNode(database, *force) : nullptr;
}

scene::ISceneNode* CColladaFactory::createParticleSystemWindForce(const CColladaDatabase& database, SForce* force)
{
    return force ? new (MemHint(0)) particle_system::CWindForceSceneNode(database, *force) : nullptr;
}

scene::ISceneNode* CColladaFactory::createParticleSystemDeflectorForce(const CColladaDatabase& database, SForce* force)
{
    return force ? new (MemHint(0)) particle_system::CDeflectorForceSceneNode(database, *force) : nullptr;
}

} // namespace collada
} // namespace irr
