// The scene manager's add operations for nodes and cameras, and its animators and triangle
// selectors.
#include "scene/CSceneManager.h"

#include "IAnimatedMesh.h"
#include "IFileSystem.h"
#include "IMeshSceneNode.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "scene/SceneRegistry.h"
#include "scene/nodes/CCameraSceneNode.h"
#include "scene/nodes/CCameraTargetTrackerSceneNode.h"
#include "scene/nodes/CDummyTransformationSceneNode.h"
#include "scene/nodes/CEmptySceneNode.h"
#include "scene/nodes/CLightSceneNode.h"
#include "scene/nodes/CMeshSceneNode.h"

namespace irr
{
namespace scene
{
namespace
{
// Look-at point for cameras made without one. The Maya and FPS cameras start at the origin and
// look toward this point, along +z.
const core::vector3df DEFAULT_LOOKAT(0, 0, 100);
const c8* const TERRAIN_NOT_OPENED = "Could not load terrain, because file could not be opened.";
} // namespace

// node must not be null, because both addChild and drop use it. A null parent attaches the node to
// the manager. The creation reference is given up only after the node is attached.
void CSceneManager::attachNew(ISceneNode* node, ISceneNode* parent)
{
    (parent ? parent : this)->addChild(node);
    node->drop();
}

// The animator's creation reference is dropped once it is added, and a null animator is skipped.
// Each new camera becomes the active camera, taking the place of the one before.
ICameraSceneNode* CSceneManager::addCamera(ICameraSceneNode* camera, ISceneNode* parent, ISceneNodeAnimator* animator)
{
    attachNew(camera, parent);
    if (animator)
    {
        camera->addAnimator(animator);
        animator->drop();
    }
    setActiveCamera(camera);
    return camera;
}

// ---- Nodes of the scene core -----------------------------------------------------------------

IMeshSceneNode* CSceneManager::addMeshSceneNode(IMesh* mesh, ISceneNode* parent, s32 id,
                                                const core::vector3df& position, const core::vector3df& rotation,
                                                const core::vector3df& scale, bool addEvenWithoutMesh)
{
    // A null mesh is accepted only when addEvenWithoutMesh is set. The node is then made with no
    // mesh.
    if (!mesh && !addEvenWithoutMesh)
        return nullptr;
    // The rotation arrives as a vector and is converted to a quaternion for the node.
    CMeshSceneNode* node = new (MemHint(0)) CMeshSceneNode(mesh, id, position, core::quaternion(rotation), scale);
    attachNew(node, parent);
    return node;
}

ICameraSceneNode* CSceneManager::addCameraSceneNode(ISceneNode* parent, const core::vector3df& position,
                                                    const core::vector3df& lookat, s32 id)
{
    return addCamera(new (MemHint(0)) CCameraSceneNode(id, position, lookat), parent, nullptr);
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeTargetTraker(ISceneNode* parent, const core::vector3df& position,
                                                                const ISceneNode* target, s32 id)
{
    // Starts at the given position looking toward DEFAULT_LOOKAT, with the target handed to the
    // node.
    return addCamera(new (MemHint(0)) CCameraTargetTrackerSceneNode(id, position, DEFAULT_LOOKAT, target), parent,
                     nullptr);
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeMaya(ISceneNode* parent, f32 rotateSpeed, f32 zoomSpeed,
                                                        f32 translationSpeed, s32 id)
{
    ICameraSceneNode* camera = new (MemHint(0)) CCameraSceneNode(id, core::vector3df(0, 0, 0), DEFAULT_LOOKAT);
    // The animator comes from the registry. If it returns none, addCamera adds the camera without
    // an animator.
    return addCamera(camera, parent,
                     registry::createCameraMayaAnimator(m_cursorControl, rotateSpeed, zoomSpeed, translationSpeed));
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeFPS(ISceneNode* parent, f32 rotateSpeed, f32 moveSpeed, s32 id,
                                                       SKeyMap* keyMapArray, s32 keyMapSize, bool noVerticalMovement,
                                                       f32 jumpSpeed)
{
    ICameraSceneNode* camera = new (MemHint(0)) CCameraSceneNode(id, core::vector3df(0, 0, 0), DEFAULT_LOOKAT);
    return addCamera(camera, parent,
                     registry::createCameraFPSAnimator(m_cursorControl, rotateSpeed, moveSpeed, jumpSpeed, keyMapArray,
                                                       keyMapSize, noVerticalMovement));
}

ILightSceneNode* CSceneManager::addLightSceneNode(ISceneNode* parent, const core::vector3df& position,
                                                  video::SColorf color, f32 radius, s32 id)
{
    CLightSceneNode* node = new (MemHint(0)) CLightSceneNode(id, position, color, radius);
    attachNew(node, parent);
    return node;
}

ISceneNode* CSceneManager::addEmptySceneNode(ISceneNode* parent, s32 id)
{
    CEmptySceneNode* node = new (MemHint(0)) CEmptySceneNode(id);
    attachNew(node, parent);
    return node;
}

IDummyTransformationSceneNode* CSceneManager::addDummyTransformationSceneNode(ISceneNode* parent, s32 id)
{
    CDummyTransformationSceneNode* node = new (MemHint(0)) CDummyTransformationSceneNode(id);
    attachNew(node, parent);
    return node;
}

// ---- Nodes made through the registry ---------------------------------------------------------
// Until a kind exists its maker returns nothing, and so does the add operation.

namespace
{
//! Attaches a node made through the registry and hands back its kind's interface.
template <class T> T* attachMade(CSceneManager* manager, const registry::SMadeNode<T>& made, ISceneNode* parent)
{
    // The made pair holds Base, which is attached and gives up its creation reference, and Node,
    // the kind's own interface, which is what is returned. A null Base returns null without
    // attaching.
    if (!made.Base)
        return nullptr;
    (parent ? parent : manager->getRootSceneNode())->addChild(made.Base);
    made.Base->drop();
    return made.Node;
}

//! Gives up the creation reference of a node that attached itself to its parent.
template <class T> T* keepAttached(T* node)
{
    // Used for makers that were given the parent and attached the node themselves. A null node
    // passes through as null.
    if (node)
        node->drop();
    return node;
}
} // namespace

IMeshSceneNode* CSceneManager::addCubeSceneNode(f32 size, ISceneNode* parent, s32 id, const core::vector3df& position,
                                                const core::vector3df& rotation, const core::vector3df& scale)
{
    // The cube is attached only when the registry made one. Otherwise null goes back to the
    // caller.
    IMeshSceneNode* node = registry::createCubeSceneNode(size, id, position, rotation, scale);
    if (node)
        attachNew(node, parent);
    return node;
}

IMeshSceneNode* CSceneManager::addSphereSceneNode(f32 radius, s32 polyCount, ISceneNode* parent, s32 id,
                                                  const core::vector3df& position, const core::vector3df& rotation,
                                                  const core::vector3df& scale)
{
    // Worked out once, so that the maker and attachNew use the same parent.
    ISceneNode* target = parent ? parent : this;
    // A count of zero or less becomes 0, so -5 gives 0 segments and 16 gives 16. The same count is
    // used for both directions.
    const u32 segments = polyCount > 0 ? static_cast<u32>(polyCount) : 0u;
    IMeshSceneNode* node =
        registry::createSphereSceneNode(radius, segments, segments, target, this, id, position, rotation, scale);
    // The sphere attached itself; adding it again leaves it a child of the parent once.
    if (node)
        attachNew(node, target);
    return node;
}

IAnimatedMeshSceneNode* CSceneManager::addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id,
                                                                const core::vector3df& position,
                                                                const core::vector3df& rotation,
                                                                const core::vector3df& scale, bool addEvenWithoutMesh)
{
    if (!mesh && !addEvenWithoutMesh)
        return nullptr;
    return attachMade(
        this, registry::createAnimatedMeshSceneNode(mesh, id, position, core::quaternion(rotation), scale), parent);
}

ISceneNode* CSceneManager::addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight, f32 waveSpeed, f32 waveLength,
                                                    ISceneNode* parent, s32 id, const core::vector3df& position,
                                                    const core::vector3df& rotation, const core::vector3df& scale)
{
    if (!mesh)
        return nullptr;
    // A null mesh returns null before the registry is asked. The parent, or the manager when there
    // is none, goes to the maker, which attaches the node.
    return keepAttached(registry::createWaterSurfaceSceneNode(
        waveHeight, waveSpeed, waveLength, mesh, parent ? parent : this, this, id, position, rotation, scale));
}

ISceneNode* CSceneManager::addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id, s32 minimalPolysPerNode,
                                               bool addEvenWithoutMesh)
{
    // Without addEvenWithoutMesh, the mesh must exist and have at least one frame.
    if (!addEvenWithoutMesh && (!mesh || mesh->getFrameCount() == 0))
        return nullptr;
    // Only frame 0 is used. A mesh with no frames, allowed through by addEvenWithoutMesh, passes
    // on a null frame, and the mesh overload then makes the node without a mesh.
    IMesh* frame = (mesh && mesh->getFrameCount() > 0) ? mesh->getMesh(0, 255, -1, -1) : nullptr;
    return addOctTreeSceneNode(frame, parent, id, minimalPolysPerNode, addEvenWithoutMesh);
}

ISceneNode* CSceneManager::addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent, s32 id, s32 minimalPolysPerNode,
                                               bool addEvenWithoutMesh)
{
    if (!mesh && !addEvenWithoutMesh)
        return nullptr;
    // minimalPolysPerNode goes to the maker unchanged, and the node is attached only when one is
    // made.
    ISceneNode* node = registry::createOctTreeSceneNode(id, minimalPolysPerNode, mesh);
    if (node)
        attachNew(node, parent);
    return node;
}

IBillboardSceneNode* CSceneManager::addBillboardSceneNode(ISceneNode* parent, const core::dimension2df& size,
                                                          const core::vector3df& position, s32 id,
                                                          video::SColor colorTop, video::SColor colorBottom)
{
    return attachMade(this, registry::createBillboardSceneNode(id, position, size, colorTop, colorBottom), parent);
}

ISceneNode* CSceneManager::addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                              video::ITexture* right, video::ITexture* front, video::ITexture* back,
                                              ISceneNode* parent, s32 id)
{
    // The six textures go to the maker in order, top, bottom, left, right, front, back, and the
    // node is attached only when one is made.
    ISceneNode* node = registry::createSkyBoxSceneNode(top, bottom, left, right, front, back, id);
    if (node)
        attachNew(node, parent);
    return node;
}

ISceneNode* CSceneManager::addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes,
                                               f64 texturePercentage, f64 spherePercentage, ISceneNode* parent, s32 id)
{
    // Resolutions and percentages go to the maker unchanged, and the node is attached only when
    // one is made.
    ISceneNode* node =
        registry::createSkyDomeSceneNode(texture, horiRes, vertRes, texturePercentage, spherePercentage, id);
    if (node)
        attachNew(node, parent);
    return node;
}

IParticleSystemSceneNode* CSceneManager::addParticleSystemSceneNode(bool withDefaultEmitter, ISceneNode* parent, s32 id,
                                                                    const core::vector3df& position,
                                                                    const core::vector3df& rotation,
                                                                    const core::vector3df& scale)
{
    return attachMade(this, registry::createParticleSystemSceneNode(withDefaultEmitter, id, position, rotation, scale),
                      parent);
}

ITerrainSceneNode* CSceneManager::addTerrainSceneNode(io::IReadFile* heightMapFile, ISceneNode* parent, s32 id,
                                                      const core::vector3df& position, const core::vector3df& rotation,
                                                      const core::vector3df& scale, video::SColor vertexColor,
                                                      s32 maxLOD, E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
                                                      bool addEvenWithoutHeightMap)
{
    if (!heightMapFile && !addEvenWithoutHeightMap)
    {
        os::Printer::log(TERRAIN_NOT_OPENED, ELL_ERROR);
        return nullptr;
    }

    // The rotation is converted to a quaternion. The node is attached before its height map is
    // loaded, so the load sees it already in the tree.
    const registry::SMadeNode<ITerrainSceneNode> made = registry::createTerrainSceneNode(
        m_fileSystem, id, maxLOD, patchSize, position, core::quaternion(rotation), scale);
    if (!made.Base)
        return nullptr;
    (parent ? parent : this)->addChild(made.Base);

    const bool loaded = registry::loadTerrainHeightMap(made.Node, heightMapFile, vertexColor, smoothFactor);
    // With addEvenWithoutHeightMap, the node is kept even when the file is null or the load fails.
    if (loaded || addEvenWithoutHeightMap)
    {
        made.Base->drop();
        return made.Node;
    }
    // The node is detached from its parent before the last drop, so a failed load leaves nothing
    // in the tree.
    made.Base->remove();
    made.Base->drop();
    return nullptr;
}

ITerrainSceneNode* CSceneManager::addTerrainSceneNode(const c8* heightMapFileName, ISceneNode* parent, s32 id,
                                                      const core::vector3df& position, const core::vector3df& rotation,
                                                      const core::vector3df& scale, video::SColor vertexColor,
                                                      s32 maxLOD, E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
                                                      bool addEvenWithoutHeightMap)
{
    // A null file is passed on only when addEvenWithoutHeightMap allows it. The stream overload
    // does not drop the file, so this overload drops its own reference after the call.
    io::IReadFile* file =
        (heightMapFileName && m_fileSystem) ? m_fileSystem->createAndOpenFile(heightMapFileName) : nullptr;
    if (!file && !addEvenWithoutHeightMap)
    {
        os::Printer::log(TERRAIN_NOT_OPENED, heightMapFileName ? heightMapFileName : "", ELL_ERROR);
        return nullptr;
    }
    ITerrainSceneNode* terrain = addTerrainSceneNode(file, parent, id, position, rotation, scale, vertexColor, maxLOD,
                                                     patchSize, smoothFactor, addEvenWithoutHeightMap);
    if (file)
        file->drop();
    return terrain;
}

ISceneNode* CSceneManager::addQuake3SceneNode(IMeshBuffer* meshBuffer, const quake3::SShader* shader,
                                              ISceneNode* parent, s32 id)
{
    if (!shader)
        return nullptr;
    // A null shader returns null before the registry is asked. The maker attaches the node to the
    // parent, or to the manager when there is none.
    return keepAttached(
        registry::createQuake3SceneNode(parent ? parent : this, this, id, m_fileSystem, meshBuffer, shader));
}

ITextSceneNode* CSceneManager::addTextSceneNode(gui::IGUIFont* font, const wchar_t* text, video::SColor color,
                                                ISceneNode* parent, const core::vector3df& position, s32 id)
{
    if (!font)
        return nullptr;
    // A null font returns null. The collision manager goes to the text node's maker along with the
    // position and colour.
    return attachMade(this, registry::createTextSceneNode(id, font, m_collisionManager, position, text, color), parent);
}

ITextSceneNode* CSceneManager::addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text, ISceneNode* parent,
                                                         const core::dimension2df& size,
                                                         const core::vector3df& position, s32 id,
                                                         video::SColor colorTop, video::SColor colorBottom)
{
    if (!font)
        return nullptr;
    return attachMade(
        this, registry::createBillboardTextSceneNode(id, font, text, position, size, colorTop, colorBottom), parent);
}

IVolumeLightSceneNode* CSceneManager::addVolumeLightSceneNode(ISceneNode* parent, s32 id, u32 subdivU, u32 subdivV,
                                                              video::SColor foot, video::SColor tail,
                                                              const core::vector3df& position,
                                                              const core::vector3df& rotation,
                                                              const core::vector3df& scale)
{
    return attachMade(this,
                      registry::createVolumeLightSceneNode(id, subdivU, subdivV, foot, tail, position, rotation, scale),
                      parent);
}

// ---- Animators -------------------------------------------------------------------------------

ISceneNodeAnimator* CSceneManager::createRotationAnimator(const core::vector3df& rotationPerSecond)
{
    // Each timed animator takes its start time from os::Timer::getTime when it is created, not
    // when it is added to a node.
    return registry::createRotationAnimator(os::Timer::getTime(), core::quaternion(rotationPerSecond));
}

ISceneNodeAnimator* CSceneManager::createFlyCircleAnimator(const core::vector3df& center, f32 radius, f32 speed,
                                                           const core::vector3df& direction)
{
    return registry::createFlyCircleAnimator(os::Timer::getTime(), center, radius, speed, direction);
}

ISceneNodeAnimator* CSceneManager::createFlyStraightAnimator(const core::vector3df& startPoint,
                                                             const core::vector3df& endPoint, u32 timeForWay, bool loop)
{
    return registry::createFlyStraightAnimator(startPoint, endPoint, timeForWay, loop, os::Timer::getTime());
}

ISceneNodeAnimator* CSceneManager::createTextureAnimator(const core::array<video::ITexture*>& textures,
                                                         s32 timePerFrame, bool loop)
{
    return registry::createTextureAnimator(textures, timePerFrame, loop, os::Timer::getTime());
}

ISceneNodeAnimator* CSceneManager::createDeleteAnimator(u32 timeMs)
{
    // The deletion time is absolute. For example, created at 5000 ms with timeMs 2000, the node is
    // due at 7000 ms.
    return registry::createDeleteAnimator(this, os::Timer::getTime() + timeMs);
}

ISceneNodeAnimatorCollisionResponse* CSceneManager::createCollisionResponseAnimator(
    ITriangleSelector* world, ISceneNode* sceneNode, const core::vector3df& ellipsoidRadius,
    const core::vector3df& gravityPerSecond, const core::vector3df& ellipsoidTranslation, f32 slidingValue)
{
    return registry::createCollisionResponseAnimator(this, world, sceneNode, ellipsoidRadius, gravityPerSecond,
                                                     ellipsoidTranslation, slidingValue);
}

ISceneNodeAnimator* CSceneManager::createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points,
                                                              f32 speed, f32 tightness)
{
    // The only animator here that takes its start time from the caller instead of the timer.
    return registry::createFollowSplineAnimator(startTime, points, speed, tightness);
}

// ---- Triangle selectors ----------------------------------------------------------------------

ITriangleSelector* CSceneManager::createTriangleSelector(IMesh* mesh, ISceneNode* node)
{
    // A null mesh or node returns null without asking the registry.
    return (mesh && node) ? registry::createTriangleSelector(mesh, node) : nullptr;
}

ITriangleSelector* CSceneManager::createTriangleSelectorFromBoundingBox(ISceneNode* node)
{
    return node ? registry::createTriangleBBSelector(node) : nullptr;
}

ITriangleSelector* CSceneManager::createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node, s32 minimalPolysPerNode)
{
    return (mesh && node) ? registry::createOctTreeTriangleSelector(mesh, node, minimalPolysPerNode) : nullptr;
}

IMetaTriangleSelector* CSceneManager::createMetaTriangleSelector()
{
    // The meta and terrain selectors go straight to the registry with no checks here.
    return registry::createMetaTriangleSelector();
}

ITriangleSelector* CSceneManager::createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD)
{
    return registry::createTerrainTriangleSelector(node, LOD);
}
} // namespace scene
} // namespace irr
