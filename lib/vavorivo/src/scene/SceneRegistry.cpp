// The makers of the scene manager's outside parts: one small function per loader, writer, node kind,
// animator or selector (see SceneRegistry.h for what each must return).
#include "scene/SceneRegistry.h"

#include "MemHint.h"
#include "collada/CColladaBinaryFileLoader.h"
#include "collada/CColladaDatabase.h"
#include "loaders/C3DSMeshFileLoader.h"
#include "loaders/CB3DMeshFileLoader.h"
#include "loaders/CBSPMeshFileLoader.h"
#include "loaders/CCSMLoader.h"
#include "loaders/CDMFLoader.h"
#include "loaders/CIrrMeshFileLoader.h"
#include "loaders/CIrrMeshWriter.h"
#include "loaders/CLMTSMeshFileLoader.h"
#include "loaders/CMD2MeshFileLoader.h"
#include "loaders/CMD3MeshFileLoader.h"
#include "loaders/CMS3DMeshFileLoader.h"
#include "loaders/CMY3DMeshFileLoader.h"
#include "loaders/COBJMeshFileLoader.h"
#include "loaders/COgreMeshFileLoader.h"
#include "loaders/CColladaMeshWriter.h"
#include "loaders/CSTLMeshFileLoader.h"
#include "loaders/CSTLMeshWriter.h"
#include "loaders/COCTLoader.h"
#include "loaders/CXMeshFileLoader.h"
#include "scene/CMetaTriangleSelector.h"
#include "scene/COctTreeTriangleSelector.h"
#include "scene/CSceneCollisionManager.h"
#include "scene/CTriangleBBSelector.h"
#include "scene/animators/CDefaultSceneNodeAnimatorFactory.h"
#include "scene/animators/CSceneNodeAnimatorCameraFPS.h"
#include "scene/animators/CSceneNodeAnimatorCameraMaya.h"
#include "scene/animators/CSceneNodeAnimatorCollisionResponse.h"
#include "scene/animators/CSceneNodeAnimatorDelete.h"
#include "scene/animators/CSceneNodeAnimatorFlyCircle.h"
#include "scene/animators/CSceneNodeAnimatorFlyStraight.h"
#include "scene/animators/CSceneNodeAnimatorFollowSpline.h"
#include "scene/animators/CSceneNodeAnimatorRotation.h"
#include "scene/animators/CSceneNodeAnimatorTexture.h"
#include "scene/nodes/CAnimatedMeshSceneNode.h"
#include "scene/nodes/CBillboardSceneNode.h"
#include "scene/nodes/CBillboardTextSceneNode.h"
#include "scene/nodes/CCubeSceneNode.h"
#include "scene/nodes/COctTreeSceneNode.h"
#include "scene/nodes/CParticleSystemSceneNode.h"
#include "scene/nodes/CQuake3ShaderSceneNode.h"
#include "scene/nodes/CSkyBoxSceneNode.h"
#include "scene/nodes/CSkyDomeSceneNode.h"
#include "scene/nodes/CSphereSceneNode.h"
#include "scene/nodes/CTextSceneNode.h"
#include "scene/nodes/CVolumeLightSceneNode.h"
#include "scene/nodes/CWaterSurfaceSceneNode.h"
#include "scene/terrain/CTerrainSceneNode.h"
#include "scene/terrain/CTerrainTriangleSelector.h"

namespace irr
{
namespace scene
{
namespace registry
{
// Maps each built-in loader kind to its constructor, passing only the services that constructor
// takes; the MD2, MD3 and STL loaders take none.
IMeshLoader* createBuiltInMeshLoader(E_BUILT_IN_MESH_LOADER kind, const SLoaderServices& services)
{
    // The switch has no default branch: EBML_COUNT breaks out and any value outside the enum
    // matches no case, so both fall through to the null return.
    switch (kind)
    {
    case EBML_IRR_MESH:
        return new (MemHint(0)) CIrrMeshFileLoader(services.Manager, services.FileSystem);
    case EBML_BINARY_SCENE:
        return new (MemHint(0)) CColladaBinaryFileLoader(services.Manager, services.FileSystem);
    case EBML_MS3D:
        return new (MemHint(0)) CMS3DMeshFileLoader(services.Driver);
    case EBML_B3D:
        return new (MemHint(0)) CB3DMeshFileLoader(services.Manager);
    case EBML_MD2:
        return new (MemHint(0)) CMD2MeshFileLoader();
    case EBML_MD3:
        return new (MemHint(0)) CMD3MeshFileLoader();
    case EBML_BSP:
        return new (MemHint(0)) CBSPMeshFileLoader(services.Manager, services.FileSystem);
    case EBML_X:
        return new (MemHint(0)) CXMeshFileLoader(services.Manager, services.FileSystem);
    case EBML_3DS:
        return new (MemHint(0)) C3DSMeshFileLoader(services.Manager, services.FileSystem);
    case EBML_OBJ:
        return new (MemHint(0)) COBJMeshFileLoader(services.Manager, services.FileSystem);
    case EBML_OGRE:
        return new (MemHint(0)) COgreMeshFileLoader(services.FileSystem, services.Driver);
    case EBML_STL:
        return new (MemHint(0)) CSTLMeshFileLoader();
    case EBML_OCT:
        return new (MemHint(0)) COCTLoader(services.Manager, services.FileSystem);
    case EBML_CSM:
        return new (MemHint(0)) CCSMLoader(services.Manager, services.FileSystem);
    case EBML_LMTS:
        // The LMTS loader is the only one here that also receives the manager's parameters.
        return new (MemHint(0)) CLMTSMeshFileLoader(services.FileSystem, services.Driver, services.Parameters);
    case EBML_MY3D:
        return new (MemHint(0)) CMY3DMeshFileLoader(services.Manager, services.FileSystem);
    case EBML_DMF:
        return new (MemHint(0)) CDMFLoader(services.Manager, services.FileSystem);
    case EBML_COUNT:
        break;
    }
    return nullptr;
}

IMeshWriter* createIrrMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
{
    return new (MemHint(0)) CIrrMeshWriter(driver, fileSystem);
}

IMeshWriter* createColladaMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
{
    return new (MemHint(0)) CColladaMeshWriter(driver, fileSystem);
}

// The STL writer takes only the manager, while the other two writers take the driver and file
// system.
IMeshWriter* createSTLMeshWriter(ISceneManager* manager)
{
    return new (MemHint(0)) CSTLMeshWriter(manager);
}

// Built: the collision and picking service.
ISceneCollisionManager* createSceneCollisionManager(ISceneManager* manager, video::IVideoDriver* driver)
{
    return new (MemHint(0)) CSceneCollisionManager(manager, driver);
}

// Built: the default animator factory.
ISceneNodeAnimatorFactory* createDefaultSceneNodeAnimatorFactory(ISceneManager* manager,
                                                                 gui::ICursorControl* cursorControl)
{
    return new (MemHint(0)) CDefaultSceneNodeAnimatorFactory(manager, cursorControl);
}

// Built: binary scenes.
ISceneNode* constructBinaryScene(io::IReadFile* file)
{
    // The file goes to the database's scene constructor with the database's default factory and a
    // fixed true argument; whatever comes back, null included, is returned as is.
    return collada::CColladaDatabase::constructScene(file, true, &collada::CColladaDatabase::DefaultFactory);
}

// Built: the cube and sphere nodes. The sphere does not attach itself; the scene manager does.

IMeshSceneNode* createCubeSceneNode(f32 size, s32 id, const core::vector3df& position, const core::vector3df& rotation,
                                    const core::vector3df& scale)
{
    // The cube gets no parent or manager here, so the caller has to attach it.
    return new (MemHint(0)) CCubeSceneNode(size, id, position, rotation, scale);
}

IMeshSceneNode* createSphereSceneNode(f32 radius, u32 horizontalSegments, u32 verticalSegments, ISceneNode* parent,
                                      ISceneManager* manager, s32 id, const core::vector3df& position,
                                      const core::vector3df& rotation, const core::vector3df& scale)
{
    return new (MemHint(0))
        CSphereSceneNode(radius, horizontalSegments, verticalSegments, parent, manager, id, position, rotation, scale);
}

// The node kinds.

// Built: the animated mesh node.
SMadeNode<IAnimatedMeshSceneNode> createAnimatedMeshSceneNode(IAnimatedMesh* mesh, s32 id,
                                                              const core::vector3df& position,
                                                              const core::quaternion& rotation,
                                                              const core::vector3df& scale)
{
    // The concrete pointer is converted separately to the kind's interface and to ISceneNode, so
    // any pointer adjustment between the two bases is done here by the compiler instead of by a
    // cast at the caller.
    CAnimatedMeshSceneNode* n = new (MemHint(0)) CAnimatedMeshSceneNode(mesh, id, position, rotation, scale);
    // Both members point at the same object, so its single creation reference must be dropped
    // once, not once per member.
    return {n, n};
}

ISceneNode* createWaterSurfaceSceneNode(f32 waveHeight, f32 waveSpeed, f32 waveLength, IMesh* mesh, ISceneNode* parent,
                                        ISceneManager* manager, s32 id, const core::vector3df& position,
                                        const core::vector3df& rotation, const core::vector3df& scale)
{
    // The mesh, parent and manager are forwarded without any null check.
    return new (MemHint(0))
        CWaterSurfaceSceneNode(waveHeight, waveSpeed, waveLength, mesh, parent, manager, id, position, rotation, scale);
}

ISceneNode* createOctTreeSceneNode(s32 id, s32 minimalPolysPerNode, IMesh* mesh)
{
    // The node starts with no tree; one exists only after createTree runs.
    COctTreeSceneNode* node = new (MemHint(0)) COctTreeSceneNode(id, minimalPolysPerNode);
    // With a null mesh no tree is built, yet an empty octree node is still returned rather than
    // null.
    if (mesh)
        node->createTree(mesh);
    // Nothing from createTree is checked; the node is returned either way.
    return node;
}

// Built: the billboard.
SMadeNode<IBillboardSceneNode> createBillboardSceneNode(s32 id, const core::vector3df& position,
                                                        const core::dimension2df& size, video::SColor colorTop,
                                                        video::SColor colorBottom)
{
    CBillboardSceneNode* n = new (MemHint(0)) CBillboardSceneNode(id, position, size, colorTop, colorBottom);
    // The same pairing as the animated mesh node: one object under both pointers.
    return {n, n};
}

ISceneNode* createSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                  video::ITexture* right, video::ITexture* front, video::ITexture* back, s32 id)
{
    // The six face textures are forwarded as given; no face is checked for null here.
    return new (MemHint(0)) CSkyBoxSceneNode(top, bottom, left, right, front, back, id);
}

ISceneNode* createSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f64 texturePercentage,
                                   f64 spherePercentage, s32 id)
{
    // Both percentages stay f64 all the way into the constructor.
    return new (MemHint(0)) CSkyDomeSceneNode(texture, horiRes, vertRes, texturePercentage, spherePercentage, id);
}

// Built: the particle system.
SMadeNode<IParticleSystemSceneNode> createParticleSystemSceneNode(bool withDefaultEmitter, s32 id,
                                                                  const core::vector3df& position,
                                                                  const core::vector3df& rotation,
                                                                  const core::vector3df& scale)
{
    CParticleSystemSceneNode* n =
        new (MemHint(0)) CParticleSystemSceneNode(withDefaultEmitter, id, position, rotation, scale);
    // Same single-object pairing as the other SMadeNode makers.
    return {n, n};
}

// Built: the terrain node.
SMadeNode<ITerrainSceneNode> createTerrainSceneNode(io::IFileSystem* fileSystem, s32 id, s32 maxLOD,
                                                    E_TERRAIN_PATCH_SIZE patchSize, const core::vector3df& position,
                                                    const core::quaternion& rotation, const core::vector3df& scale)
{
    CTerrainSceneNode* n =
        new (MemHint(0)) CTerrainSceneNode(fileSystem, id, maxLOD, patchSize, position, rotation, scale);
    // The terrain node has no heights yet; loadTerrainHeightMap fills them in a separate, later
    // call.
    return {n, n};
}

bool loadTerrainHeightMap(ITerrainSceneNode* terrain, io::IReadFile* file, video::SColor vertexColor, s32 smoothFactor)
{
    // A null terrain short-circuits to false without touching the file; otherwise the result is
    // whatever loadHeightMap reports, e.g. a null terrain with any file gives false.
    return terrain && terrain->loadHeightMap(file, vertexColor, smoothFactor);
}

// Built: the level shader node, made under its parent.
ISceneNode* createQuake3SceneNode(ISceneNode* parent, ISceneManager* manager, s32 id, io::IFileSystem* fileSystem,
                                  IMeshBuffer* meshBuffer, const quake3::SShader* shader)
{
    // This node receives its parent and manager at construction, along with the mesh buffer and
    // shader pointers, all forwarded without null checks.
    return new (MemHint(0)) CQuake3ShaderSceneNode(parent, manager, id, fileSystem, meshBuffer, shader);
}

SMadeNode<ITextSceneNode> createTextSceneNode(s32 id, gui::IGUIFont* font, ISceneCollisionManager* collisionManager,
                                              const core::vector3df& position, const wchar_t* text, video::SColor color)
{
    // The plain text node takes the collision manager, which the billboard text node below does
    // not.
    CTextSceneNode* n = new (MemHint(0)) CTextSceneNode(id, font, collisionManager, position, text, color);
    return {n, n};
}

SMadeNode<ITextSceneNode> createBillboardTextSceneNode(s32 id, gui::IGUIFont* font, const wchar_t* text,
                                                       const core::vector3df& position, const core::dimension2df& size,
                                                       video::SColor colorTop, video::SColor colorBottom)
{
    CBillboardTextSceneNode* n =
        new (MemHint(0)) CBillboardTextSceneNode(id, font, text, position, size, colorTop, colorBottom);
    // Same single-object pairing as the other SMadeNode makers.
    return {n, n};
}

// Built: the volume light node.
SMadeNode<IVolumeLightSceneNode> createVolumeLightSceneNode(s32 id, u32 subdivU, u32 subdivV, video::SColor foot,
                                                            video::SColor tail, const core::vector3df& position,
                                                            const core::vector3df& rotation,
                                                            const core::vector3df& scale)
{
    CVolumeLightSceneNode* n =
        new (MemHint(0)) CVolumeLightSceneNode(id, subdivU, subdivV, foot, tail, position, rotation, scale);
    // Same single-object pairing as the other SMadeNode makers.
    return {n, n};
}

// Built: the animators.

ISceneNodeAnimator* createRotationAnimator(u32 startTime, const core::quaternion& rotation)
{
    // Like each new expression in this file it uses the MemHint(0) placement form, and the caller
    // holds the one reference returned.
    return new (MemHint(0)) CSceneNodeAnimatorRotation(startTime, rotation);
}

ISceneNodeAnimator* createFlyCircleAnimator(u32 startTime, const core::vector3df& center, f32 radius, f32 speed,
                                            const core::vector3df& direction)
{
    return new (MemHint(0)) CSceneNodeAnimatorFlyCircle(startTime, center, radius, speed, direction);
}

ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& startPoint, const core::vector3df& endPoint,
                                              u32 timeForWay, bool loop, u32 startTime)
{
    // Here startTime comes last, unlike the rotation and fly-circle makers where it comes first;
    // arguments go to the constructor in its own order.
    return new (MemHint(0)) CSceneNodeAnimatorFlyStraight(startPoint, endPoint, timeForWay, loop, startTime);
}

ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& textures, s32 timePerFrame, bool loop,
                                          u32 startTime)
{
    // The texture list is passed by reference and timePerFrame stays signed on its way to the
    // constructor.
    return new (MemHint(0)) CSceneNodeAnimatorTexture(textures, timePerFrame, loop, startTime);
}

ISceneNodeAnimator* createDeleteAnimator(ISceneManager* manager, u32 deletionTime)
{
    return new (MemHint(0)) CSceneNodeAnimatorDelete(manager, deletionTime);
}

ISceneNodeAnimatorCollisionResponse*
createCollisionResponseAnimator(ISceneManager* manager, ITriangleSelector* world, ISceneNode* node,
                                const core::vector3df& ellipsoidRadius, const core::vector3df& gravityPerSecond,
                                const core::vector3df& ellipsoidTranslation, f32 slidingValue)
{
    // The return type is the collision-response interface rather than the plain animator one; the
    // world selector and node are forwarded as given.
    return new (MemHint(0)) CSceneNodeAnimatorCollisionResponse(manager, world, node, ellipsoidRadius, gravityPerSecond,
                                                                ellipsoidTranslation, slidingValue);
}

ISceneNodeAnimator* createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points, f32 speed,
                                               f32 tightness)
{
    // The signed startTime is cast to u32, so a negative value wraps around: -1 becomes
    // 4294967295.
    return new (MemHint(0)) CSceneNodeAnimatorFollowSpline(static_cast<u32>(startTime), points, speed, tightness);
}

ISceneNodeAnimator* createCameraMayaAnimator(gui::ICursorControl* cursorControl, f32 rotateSpeed, f32 zoomSpeed,
                                             f32 translationSpeed)
{
    // Takes only the cursor control and three speeds, with no key map, unlike the FPS animator
    // below.
    return new (MemHint(0)) CSceneNodeAnimatorCameraMaya(cursorControl, rotateSpeed, zoomSpeed, translationSpeed);
}

ISceneNodeAnimator* createCameraFPSAnimator(gui::ICursorControl* cursorControl, f32 rotateSpeed, f32 moveSpeed,
                                            f32 jumpSpeed, SKeyMap* keyMapArray, s32 keyMapSize,
                                            bool noVerticalMovement)
{
    // A key map size of zero or below becomes 0, so a negative count cannot wrap into a huge
    // unsigned length; e.g. -3 gives 0 and 4 gives 4, while keyMapArray is passed unchanged.
    return new (MemHint(0))
        CSceneNodeAnimatorCameraFPS(cursorControl, rotateSpeed, moveSpeed, jumpSpeed, keyMapArray,
                                    keyMapSize > 0 ? static_cast<u32>(keyMapSize) : 0, noVerticalMovement);
}

// Built: the plain, bounding-box and meta selectors.

ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node)
{
    // The plain selector takes both the mesh and the node.
    return new (MemHint(0)) CTriangleSelector(mesh, node);
}

// Built: the octree selector.
ITriangleSelector* createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node, s32 minimalPolysPerNode)
{
    // minimalPolysPerNode is forwarded signed, as it is in createOctTreeSceneNode.
    return new (MemHint(0)) COctTreeTriangleSelector(mesh, node, minimalPolysPerNode);
}

ITriangleSelector* createTriangleBBSelector(ISceneNode* node)
{
    // Built from the node alone, with no mesh.
    return new (MemHint(0)) CTriangleBBSelector(node);
}

IMetaTriangleSelector* createMetaTriangleSelector()
{
    // Takes no arguments at all.
    return new (MemHint(0)) CMetaTriangleSelector();
}

// Built: the terrain selector.
ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD)
{
    // The only selector maker here that checks its input: a null node yields null and nothing is
    // constructed.
    return node ? new (MemHint(0)) CTerrainTriangleSelector(node, LOD) : nullptr;
}
} // namespace registry
} // namespace scene
} // namespace irr
