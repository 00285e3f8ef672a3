// The makers of the scene manager's outside parts. A body marked as a stand-in makes nothing until
// the work that builds that loader, writer, node kind, animator or selector replaces it with the
// real construction (see SceneRegistry.h for what each must return).
#include "scene/SceneRegistry.h"

#include "MemHint.h"
#include "collada/CColladaBinaryFileLoader.h"
#include "collada/CColladaDatabase.h"
#include "loaders/CIrrMeshFileLoader.h"
#include "loaders/CIrrMeshWriter.h"
#include "loaders/CMD2MeshFileLoader.h"
#include "loaders/CMD3MeshFileLoader.h"
#include "scene/CMetaTriangleSelector.h"
#include "scene/CSceneCollisionManager.h"
#include "scene/CTriangleBBSelector.h"
#include "scene/nodes/CAnimatedMeshSceneNode.h"
#include "scene/nodes/CBillboardSceneNode.h"
#include "scene/nodes/CCubeSceneNode.h"
#include "scene/nodes/CParticleSystemSceneNode.h"
#include "scene/nodes/CSphereSceneNode.h"

namespace irr
{
namespace scene
{
namespace registry
{
IMeshLoader* createBuiltInMeshLoader(E_BUILT_IN_MESH_LOADER kind, const SLoaderServices& services)
{
    switch (kind)
    {
    case EBML_IRR_MESH:
        return new (MemHint(0)) CIrrMeshFileLoader(services.Manager, services.FileSystem);
    case EBML_BINARY_SCENE:
        return new (MemHint(0)) CColladaBinaryFileLoader(services.Manager, services.FileSystem);
    case EBML_MD2:
        return new (MemHint(0)) CMD2MeshFileLoader();
    case EBML_MD3:
        return new (MemHint(0)) CMD3MeshFileLoader();
    // Stand-ins: the loaders of these formats are built later; until each fills its case, no
    // loader of that kind is made.
    case EBML_BSP:
    case EBML_MS3D:
    case EBML_3DS:
    case EBML_X:
    case EBML_OCT:
    case EBML_CSM:
    case EBML_LMTS:
    case EBML_MY3D:
    case EBML_DMF:
    case EBML_OGRE:
    case EBML_OBJ:
    case EBML_B3D:
    case EBML_STL:
    case EBML_COUNT:
        break;
    }
    return nullptr;
}

IMeshWriter* createIrrMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
{
    return new (MemHint(0)) CIrrMeshWriter(driver, fileSystem);
}

// Stand-ins: the other mesh writers are built later.

IMeshWriter* createColladaMeshWriter(video::IVideoDriver* /*driver*/, io::IFileSystem* /*fileSystem*/)
{
    return nullptr;
}

IMeshWriter* createSTLMeshWriter(ISceneManager* /*manager*/)
{
    return nullptr;
}

// Built: the collision and picking service.
ISceneCollisionManager* createSceneCollisionManager(ISceneManager* manager, video::IVideoDriver* driver)
{
    return new (MemHint(0)) CSceneCollisionManager(manager, driver);
}

// Stand-in: the default animator factory is built with the animators.
ISceneNodeAnimatorFactory* createDefaultSceneNodeAnimatorFactory(ISceneManager* /*manager*/,
                                                                 gui::ICursorControl* /*cursorControl*/)
{
    return nullptr;
}

// Built: binary scenes.
ISceneNode* constructBinaryScene(io::IReadFile* file)
{
    return collada::CColladaDatabase::constructScene(file, true, &collada::CColladaDatabase::DefaultFactory);
}

// Built: the cube and sphere nodes. The sphere does not attach itself; the scene manager does.

IMeshSceneNode* createCubeSceneNode(f32 size, s32 id, const core::vector3df& position, const core::vector3df& rotation,
                                    const core::vector3df& scale)
{
    return new (MemHint(0)) CCubeSceneNode(size, id, position, rotation, scale);
}

IMeshSceneNode* createSphereSceneNode(f32 radius, u32 horizontalSegments, u32 verticalSegments, ISceneNode* parent,
                                      ISceneManager* manager, s32 id, const core::vector3df& position,
                                      const core::vector3df& rotation, const core::vector3df& scale)
{
    return new (MemHint(0))
        CSphereSceneNode(radius, horizontalSegments, verticalSegments, parent, manager, id, position, rotation, scale);
}

// Stand-ins: the node kinds below are built with the other scene nodes.

// Built: the animated mesh node.
SMadeNode<IAnimatedMeshSceneNode> createAnimatedMeshSceneNode(IAnimatedMesh* mesh, s32 id,
                                                              const core::vector3df& position,
                                                              const core::quaternion& rotation,
                                                              const core::vector3df& scale)
{
    CAnimatedMeshSceneNode* n = new (MemHint(0)) CAnimatedMeshSceneNode(mesh, id, position, rotation, scale);
    return {n, n};
}

ISceneNode* createWaterSurfaceSceneNode(f32 /*waveHeight*/, f32 /*waveSpeed*/, f32 /*waveLength*/, IMesh* /*mesh*/,
                                        ISceneNode* /*parent*/, ISceneManager* /*manager*/, s32 /*id*/,
                                        const core::vector3df& /*position*/, const core::vector3df& /*rotation*/,
                                        const core::vector3df& /*scale*/)
{
    return nullptr;
}

ISceneNode* createOctTreeSceneNode(s32 /*id*/, s32 /*minimalPolysPerNode*/, IMesh* /*mesh*/)
{
    return nullptr;
}

// Built: the billboard.
SMadeNode<IBillboardSceneNode> createBillboardSceneNode(s32 id, const core::vector3df& position,
                                                        const core::dimension2df& size, video::SColor colorTop,
                                                        video::SColor colorBottom)
{
    CBillboardSceneNode* n = new (MemHint(0)) CBillboardSceneNode(id, position, size, colorTop, colorBottom);
    return {n, n};
}

ISceneNode* createSkyBoxSceneNode(video::ITexture* /*top*/, video::ITexture* /*bottom*/, video::ITexture* /*left*/,
                                  video::ITexture* /*right*/, video::ITexture* /*front*/, video::ITexture* /*back*/,
                                  s32 /*id*/)
{
    return nullptr;
}

ISceneNode* createSkyDomeSceneNode(video::ITexture* /*texture*/, u32 /*horiRes*/, u32 /*vertRes*/,
                                   f64 /*texturePercentage*/, f64 /*spherePercentage*/, s32 /*id*/)
{
    return nullptr;
}

// Built: the particle system.
SMadeNode<IParticleSystemSceneNode> createParticleSystemSceneNode(bool withDefaultEmitter, s32 id,
                                                                  const core::vector3df& position,
                                                                  const core::vector3df& rotation,
                                                                  const core::vector3df& scale)
{
    CParticleSystemSceneNode* n =
        new (MemHint(0)) CParticleSystemSceneNode(withDefaultEmitter, id, position, rotation, scale);
    return {n, n};
}

SMadeNode<ITerrainSceneNode> createTerrainSceneNode(io::IFileSystem* /*fileSystem*/, s32 /*id*/, s32 /*maxLOD*/,
                                                    E_TERRAIN_PATCH_SIZE /*patchSize*/,
                                                    const core::vector3df& /*position*/,
                                                    const core::quaternion& /*rotation*/,
                                                    const core::vector3df& /*scale*/)
{
    return {};
}

bool loadTerrainHeightMap(ITerrainSceneNode* /*terrain*/, io::IReadFile* /*file*/, video::SColor /*vertexColor*/,
                          s32 /*smoothFactor*/)
{
    return false;
}

ISceneNode* createQuake3SceneNode(ISceneNode* /*parent*/, ISceneManager* /*manager*/, s32 /*id*/,
                                  io::IFileSystem* /*fileSystem*/, IMeshBuffer* /*meshBuffer*/,
                                  const quake3::SShader* /*shader*/)
{
    return nullptr;
}

SMadeNode<ITextSceneNode> createTextSceneNode(s32 /*id*/, gui::IGUIFont* /*font*/,
                                              ISceneCollisionManager* /*collisionManager*/,
                                              const core::vector3df& /*position*/, const wchar_t* /*text*/,
                                              video::SColor /*color*/)
{
    return {};
}

SMadeNode<ITextSceneNode> createBillboardTextSceneNode(s32 /*id*/, gui::IGUIFont* /*font*/, const wchar_t* /*text*/,
                                                       const core::vector3df& /*position*/,
                                                       const core::dimension2df& /*size*/, video::SColor /*colorTop*/,
                                                       video::SColor /*colorBottom*/)
{
    return {};
}

SMadeNode<IVolumeLightSceneNode> createVolumeLightSceneNode(s32 /*id*/, u32 /*subdivU*/, u32 /*subdivV*/,
                                                            video::SColor /*foot*/, video::SColor /*tail*/,
                                                            const core::vector3df& /*position*/,
                                                            const core::vector3df& /*rotation*/,
                                                            const core::vector3df& /*scale*/)
{
    return {};
}

// Stand-ins: the animators are built with the other scene node animators.

ISceneNodeAnimator* createRotationAnimator(u32 /*startTime*/, const core::quaternion& /*rotation*/)
{
    return nullptr;
}

ISceneNodeAnimator* createFlyCircleAnimator(u32 /*startTime*/, const core::vector3df& /*center*/, f32 /*radius*/,
                                            f32 /*speed*/, const core::vector3df& /*direction*/)
{
    return nullptr;
}

ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& /*startPoint*/,
                                              const core::vector3df& /*endPoint*/, u32 /*timeForWay*/, bool /*loop*/,
                                              u32 /*startTime*/)
{
    return nullptr;
}

ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& /*textures*/, s32 /*timePerFrame*/,
                                          bool /*loop*/, u32 /*startTime*/)
{
    return nullptr;
}

ISceneNodeAnimator* createDeleteAnimator(ISceneManager* /*manager*/, u32 /*deletionTime*/)
{
    return nullptr;
}

ISceneNodeAnimatorCollisionResponse*
createCollisionResponseAnimator(ISceneManager* /*manager*/, ITriangleSelector* /*world*/, ISceneNode* /*node*/,
                                const core::vector3df& /*ellipsoidRadius*/, const core::vector3df& /*gravityPerSecond*/,
                                const core::vector3df& /*ellipsoidTranslation*/, f32 /*slidingValue*/)
{
    return nullptr;
}

ISceneNodeAnimator* createFollowSplineAnimator(s32 /*startTime*/, const core::array<core::vector3df>& /*points*/,
                                               f32 /*speed*/, f32 /*tightness*/)
{
    return nullptr;
}

ISceneNodeAnimator* createCameraMayaAnimator(gui::ICursorControl* /*cursorControl*/, f32 /*rotateSpeed*/,
                                             f32 /*zoomSpeed*/, f32 /*translationSpeed*/)
{
    return nullptr;
}

ISceneNodeAnimator* createCameraFPSAnimator(gui::ICursorControl* /*cursorControl*/, f32 /*rotateSpeed*/,
                                            f32 /*moveSpeed*/, f32 /*jumpSpeed*/, SKeyMap* /*keyMapArray*/,
                                            s32 /*keyMapSize*/, bool /*noVerticalMovement*/)
{
    return nullptr;
}

// Built: the plain, bounding-box and meta selectors.

ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node)
{
    return new (MemHint(0)) CTriangleSelector(mesh, node);
}

// Stand-in: the octree selector is built later.

ITriangleSelector* createOctTreeTriangleSelector(IMesh* /*mesh*/, ISceneNode* /*node*/, s32 /*minimalPolysPerNode*/)
{
    return nullptr;
}

ITriangleSelector* createTriangleBBSelector(ISceneNode* node)
{
    return new (MemHint(0)) CTriangleBBSelector(node);
}

IMetaTriangleSelector* createMetaTriangleSelector()
{
    return new (MemHint(0)) CMetaTriangleSelector();
}

// Stand-in: the terrain selector is built with the terrain node.
ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* /*node*/, s32 /*LOD*/)
{
    return nullptr;
}
} // namespace registry
} // namespace scene
} // namespace irr
