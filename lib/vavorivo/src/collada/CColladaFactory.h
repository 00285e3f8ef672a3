// The one place where the objects of a constructed binary scene are allocated. The database never
// creates a node, mesh, material or animator itself: it calls these operations, so a caller that
// derives its own factory can substitute any class. Every operation returns a new object with one
// reference for the caller, or null.
#pragma once

#include "SColladaRecords.h"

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
class CAnimationTrack;
class CColladaDatabase;
class CMaterial;
class CRootSceneNode;
class CSceneNode;
class IRootSceneNode;
struct SInstanceModularSkin;

class CColladaFactory
{
public:
    virtual ~CColladaFactory() {}

    virtual CAnimationTrack* createAnimation();
    virtual scene::ISceneNodeAnimator* createAnimator(const CColladaDatabase& database, SLibraryAnimationClips* clips);
    virtual scene::ISceneNode* createLight(const CColladaDatabase& database, SLight* light);
    virtual CMaterial* createMaterial(const CColladaDatabase& database, SMaterial* material, IRootSceneNode* root);
    virtual scene::IColladaMesh* createGeometry(const CColladaDatabase& database, SGeometry* geometry);
    virtual scene::IColladaMesh* createMorph(const CColladaDatabase& database, SController* controller);
    //! A plain node carrying the record's name, transform, identifiers and user property; the
    //! record may be null (the node of a visual scene).
    virtual CSceneNode* createNode(const CColladaDatabase& database, SNode* node);
    virtual scene::ISceneNode* createBillboard(const CColladaDatabase& database, SNode* node);
    virtual scene::ISceneNode* createCameraNode(const CColladaDatabase& database, SCamera* camera);
    // The mesh nodes get no parent, id -1 and the identity transform; the database names and
    // places them. userProperty is the node record's user property.
    virtual scene::ISceneNode* createMeshNode(const CColladaDatabase& database, scene::IColladaMesh* mesh,
                                              IRootSceneNode* root, void* userProperty);
    virtual scene::ISceneNode* createSkinNode(const CColladaDatabase& database, scene::IColladaMesh* mesh,
                                              IRootSceneNode* root, void* userProperty);
    virtual scene::ISceneNode* createModularSkinNode(const CColladaDatabase& database, scene::IColladaMesh* mesh,
                                                     IRootSceneNode* root, void* userProperty);
    //! The scene root, culled by its frustum box.
    virtual CRootSceneNode* createScene(const CColladaDatabase& database);
    virtual scene::IColladaMesh* createSkin(const CColladaDatabase& database, SController* controller,
                                            res::vector<res::String>* forces, IRootSceneNode* root);
    virtual scene::IColladaMesh* createModularSkin(const CColladaDatabase& database, SInstanceModularSkin* instance,
                                                   IRootSceneNode* root);
    virtual scene::ISceneNode* createParticleSystem(const CColladaDatabase& database, SEmitter* emitter,
                                                    res::vector<res::String>* forces, IRootSceneNode* root);
    virtual scene::ISceneNode* createParticleSystemGravityForce(const CColladaDatabase& database, SForce* force);
    virtual scene::ISceneNode* createParticleSystemWindForce(const CColladaDatabase& database, SForce* force);
    virtual scene::ISceneNode* createParticleSystemDeflectorForce(const CColladaDatabase& database, SForce* force);
};

} // namespace collada
} // namespace irr
