#include "collada/CColladaFactory.h"

#include "ECullingTypes.h"
#include "MemHint.h"
#include "collada/CColladaMesh.h"
#include "collada/CColladaMeshSceneNode.h"
#include "collada/CMaterial.h"
#include "collada/CRootSceneNode.h"
#include "collada/animation/CSceneNodeAnimator.h"

namespace irr
{
namespace collada
{

CAnimationTrack* CColladaFactory::createAnimation()
{
    return nullptr;
}

CSceneNode* CColladaFactory::createNode(const CColladaDatabase& database, SNode* node)
{
    return new (MemHint(0)) CSceneNode(database, node);
}

CMaterial* CColladaFactory::createMaterial(const CColladaDatabase& database, SMaterial* material, IRootSceneNode* root)
{
    CMaterial* made = new (MemHint(0)) CMaterial(database, material);
    made->prepareMaterial(root);
    return made;
}

scene::IColladaMesh* CColladaFactory::createGeometry(const CColladaDatabase& database, SGeometry* geometry)
{
    return geometry ? new (MemHint(0)) scene::CColladaMesh(database, *geometry) : nullptr;
}

scene::ISceneNode* CColladaFactory::createMeshNode(const CColladaDatabase&, scene::IColladaMesh* mesh,
                                                   IRootSceneNode* root, void*)
{
    if (!mesh)
        return nullptr;
    return new (MemHint(0)) scene::CColladaMeshSceneNode(mesh, root, nullptr, -1, core::vector3df(0.f, 0.f, 0.f),
                                                         core::quaternion(), core::vector3df(1.f, 1.f, 1.f));
}

scene::ISceneNodeAnimator* CColladaFactory::createAnimator(const CColladaDatabase& database,
                                                           SLibraryAnimationClips* clips)
{
    if (!clips)
        return nullptr;
    return new (MemHint(0)) CSceneNodeAnimator(database, *clips);
}

CRootSceneNode* CColladaFactory::createScene(const CColladaDatabase& database)
{
    CRootSceneNode* root = new (MemHint(0)) CRootSceneNode(database);
    root->setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
    return root;
}

// Stand-ins: the objects below are made by the work that builds their classes (the
// skinned, morphing and modular meshes and their nodes; cameras, lights, particle systems, forces
// and billboards). Until then the default factory
// makes none of them, and the database builds nothing for the records that need them.

scene::ISceneNode* CColladaFactory::createLight(const CColladaDatabase&, SLight*)
{
    return nullptr;
}

scene::IColladaMesh* CColladaFactory::createMorph(const CColladaDatabase&, SController*)
{
    return nullptr;
}

scene::ISceneNode* CColladaFactory::createBillboard(const CColladaDatabase&, SNode*)
{
    return nullptr;
}

scene::ISceneNode* CColladaFactory::createCameraNode(const CColladaDatabase&, SCamera*)
{
    return nullptr;
}

scene::ISceneNode* CColladaFactory::createSkinNode(const CColladaDatabase&, scene::IColladaMesh*, IRootSceneNode*,
                                                   void*)
{
    return nullptr;
}

scene::ISceneNode* CColladaFactory::createModularSkinNode(const CColladaDatabase&, scene::IColladaMesh*,
                                                          IRootSceneNode*, void*)
{
    return nullptr;
}

scene::IColladaMesh* CColladaFactory::createSkin(const CColladaDatabase&, SController*, res::vector<res::String>*,
                                                 IRootSceneNode*)
{
    return nullptr;
}

scene::IColladaMesh* CColladaFactory::createModularSkin(const CColladaDatabase&, SInstanceModularSkin*, IRootSceneNode*)
{
    return nullptr;
}

scene::ISceneNode* CColladaFactory::createParticleSystem(const CColladaDatabase&, SEmitter*, res::vector<res::String>*,
                                                         IRootSceneNode*)
{
    return nullptr;
}

scene::ISceneNode* CColladaFactory::createParticleSystemGravityForce(const CColladaDatabase&, SForce*)
{
    return nullptr;
}

scene::ISceneNode* CColladaFactory::createParticleSystemWindForce(const CColladaDatabase&, SForce*)
{
    return nullptr;
}

scene::ISceneNode* CColladaFactory::createParticleSystemDeflectorForce(const CColladaDatabase&, SForce*)
{
    return nullptr;
}

} // namespace collada
} // namespace irr
