#include "collada/CColladaFactory.h"

#include "ECullingTypes.h"
#include "MemHint.h"
#include "collada/CRootSceneNode.h"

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

CRootSceneNode* CColladaFactory::createScene(const CColladaDatabase& database)
{
    CRootSceneNode* root = new (MemHint(0)) CRootSceneNode(database);
    root->setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
    return root;
}

// Stand-ins: the objects below are made by the work that builds their classes (the animator; the
// materials, static meshes and mesh nodes; the skinned, morphing and modular meshes and their
// nodes; cameras, lights, particle systems, forces and billboards). Until then the default factory
// makes none of them, and the database builds nothing for the records that need them.

scene::ISceneNodeAnimator* CColladaFactory::createAnimator(const CColladaDatabase&, SLibraryAnimationClips*)
{
    return nullptr;
}

scene::ISceneNode* CColladaFactory::createLight(const CColladaDatabase&, SLight*)
{
    return nullptr;
}

CMaterial* CColladaFactory::createMaterial(const CColladaDatabase&, SMaterial*, IRootSceneNode*)
{
    return nullptr;
}

scene::IColladaMesh* CColladaFactory::createGeometry(const CColladaDatabase&, SGeometry*)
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

scene::ISceneNode* CColladaFactory::createMeshNode(const CColladaDatabase&, scene::IColladaMesh*, IRootSceneNode*,
                                                   void*)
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
