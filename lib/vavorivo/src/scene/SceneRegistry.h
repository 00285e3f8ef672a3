// Where the scene manager gets the objects that other parts of the engine build: mesh loaders and
// writers, the collision manager, the default animator factory, the node kinds, animators and
// triangle selectors outside the scene core, and the binary scene construction.
//
// Each function is the one place that constructs its object. A maker may still give null (or false),
// and the scene manager treats that as "not available": the add and create operations return null,
// and no loader is appended.
#pragma once

#include "CoreArray.h"
#include "Dimension2d.h"
#include "Quaternion.h"
#include "SColor.h"
#include "Vector3d.h"

namespace irr
{
struct SKeyMap;

namespace io
{
class IAttributes;
class IFileSystem;
class IReadFile;
} // namespace io

namespace gui
{
class ICursorControl;
class IGUIFont;
} // namespace gui

namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video

namespace scene
{
namespace quake3
{
struct SShader;
} // namespace quake3

class IAnimatedMesh;
class IAnimatedMeshSceneNode;
class IBillboardSceneNode;
class IMesh;
class IMeshBuffer;
class IMeshLoader;
class IMeshSceneNode;
class IMeshWriter;
class IMetaTriangleSelector;
class IParticleSystemSceneNode;
class ISceneCollisionManager;
class ISceneManager;
class ISceneNode;
class ISceneNodeAnimator;
class ISceneNodeAnimatorCollisionResponse;
class ISceneNodeAnimatorFactory;
class ITerrainSceneNode;
class ITextSceneNode;
class ITriangleSelector;
class IVolumeLightSceneNode;
enum E_TERRAIN_PATCH_SIZE : s32;

namespace registry
{
//! A new node seen through its kind's interface and as a scene node (the same object). Both are
//! null when nothing was made. The creation reference goes to the scene manager.
template <class T> struct SMadeNode
{
    T* Node = nullptr;
    ISceneNode* Base = nullptr;
};

//! The built-in mesh loaders, in the order the scene manager appends them (and so asks them last to
//! first).
enum E_BUILT_IN_MESH_LOADER : u32
{
    EBML_IRR_MESH = 0,
    EBML_BSP,
    EBML_MD2,
    EBML_MS3D,
    EBML_3DS,
    EBML_X,
    EBML_OCT,
    EBML_CSM,
    EBML_LMTS,
    EBML_MY3D,
    EBML_BINARY_SCENE,
    EBML_DMF,
    EBML_OGRE,
    EBML_OBJ,
    EBML_MD3,
    EBML_B3D,
    EBML_STL,
    EBML_COUNT
};

//! What the built-in loaders are made with.
struct SLoaderServices
{
    ISceneManager* Manager;
    io::IFileSystem* FileSystem;
    video::IVideoDriver* Driver;
    //! The manager's parameters.
    io::IAttributes* Parameters;
};

// ---- Scene manager parts --------------------------------------------------------------------

//! A new loader of that kind with one reference, or null.
IMeshLoader* createBuiltInMeshLoader(E_BUILT_IN_MESH_LOADER kind, const SLoaderServices& services);

IMeshWriter* createIrrMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem);
IMeshWriter* createColladaMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem);
IMeshWriter* createSTLMeshWriter(ISceneManager* manager);

ISceneCollisionManager* createSceneCollisionManager(ISceneManager* manager, video::IVideoDriver* driver);

ISceneNodeAnimatorFactory* createDefaultSceneNodeAnimatorFactory(ISceneManager* manager,
                                                                 gui::ICursorControl* cursorControl);

//! Loads a binary scene file and builds its nodes with the scene module's default factory (with its
//! animation animator on the root); the scene's root node, or null.
ISceneNode* constructBinaryScene(io::IReadFile* file);

// ---- Node kinds -----------------------------------------------------------------------------
// Each returns a new node with one reference. Those given a parent and a manager attach
// themselves to that parent; the others have no parent yet.

IMeshSceneNode* createCubeSceneNode(f32 size, s32 id, const core::vector3df& position, const core::vector3df& rotation,
                                    const core::vector3df& scale);

IMeshSceneNode* createSphereSceneNode(f32 radius, u32 horizontalSegments, u32 verticalSegments, ISceneNode* parent,
                                      ISceneManager* manager, s32 id, const core::vector3df& position,
                                      const core::vector3df& rotation, const core::vector3df& scale);

SMadeNode<IAnimatedMeshSceneNode> createAnimatedMeshSceneNode(IAnimatedMesh* mesh, s32 id,
                                                              const core::vector3df& position,
                                                              const core::quaternion& rotation,
                                                              const core::vector3df& scale);

ISceneNode* createWaterSurfaceSceneNode(f32 waveHeight, f32 waveSpeed, f32 waveLength, IMesh* mesh, ISceneNode* parent,
                                        ISceneManager* manager, s32 id, const core::vector3df& position,
                                        const core::vector3df& rotation, const core::vector3df& scale);

//! An octree node; with a mesh it also builds its tree from it.
ISceneNode* createOctTreeSceneNode(s32 id, s32 minimalPolysPerNode, IMesh* mesh);

SMadeNode<IBillboardSceneNode> createBillboardSceneNode(s32 id, const core::vector3df& position,
                                                        const core::dimension2df& size, video::SColor colorTop,
                                                        video::SColor colorBottom);

ISceneNode* createSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                  video::ITexture* right, video::ITexture* front, video::ITexture* back, s32 id);

ISceneNode* createSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f64 texturePercentage,
                                   f64 spherePercentage, s32 id);

SMadeNode<IParticleSystemSceneNode> createParticleSystemSceneNode(bool withDefaultEmitter, s32 id,
                                                                  const core::vector3df& position,
                                                                  const core::vector3df& rotation,
                                                                  const core::vector3df& scale);

SMadeNode<ITerrainSceneNode> createTerrainSceneNode(io::IFileSystem* fileSystem, s32 id, s32 maxLOD,
                                                    E_TERRAIN_PATCH_SIZE patchSize, const core::vector3df& position,
                                                    const core::quaternion& rotation, const core::vector3df& scale);

//! The terrain node's height-map loading; true on success.
bool loadTerrainHeightMap(ITerrainSceneNode* terrain, io::IReadFile* file, video::SColor vertexColor, s32 smoothFactor);

ISceneNode* createQuake3SceneNode(ISceneNode* parent, ISceneManager* manager, s32 id, io::IFileSystem* fileSystem,
                                  IMeshBuffer* meshBuffer, const quake3::SShader* shader);

SMadeNode<ITextSceneNode> createTextSceneNode(s32 id, gui::IGUIFont* font, ISceneCollisionManager* collisionManager,
                                              const core::vector3df& position, const wchar_t* text,
                                              video::SColor color);

SMadeNode<ITextSceneNode> createBillboardTextSceneNode(s32 id, gui::IGUIFont* font, const wchar_t* text,
                                                       const core::vector3df& position, const core::dimension2df& size,
                                                       video::SColor colorTop, video::SColor colorBottom);

SMadeNode<IVolumeLightSceneNode> createVolumeLightSceneNode(s32 id, u32 subdivU, u32 subdivV, video::SColor foot,
                                                            video::SColor tail, const core::vector3df& position,
                                                            const core::vector3df& rotation,
                                                            const core::vector3df& scale);

// ---- Animators (one reference for the caller) -----------------------------------------------

ISceneNodeAnimator* createRotationAnimator(u32 startTime, const core::quaternion& rotation);
ISceneNodeAnimator* createFlyCircleAnimator(u32 startTime, const core::vector3df& center, f32 radius, f32 speed,
                                            const core::vector3df& direction);
ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& startPoint, const core::vector3df& endPoint,
                                              u32 timeForWay, bool loop, u32 startTime);
ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& textures, s32 timePerFrame, bool loop,
                                          u32 startTime);
//! Queues its node with the manager once the animation time passes deletionTime.
ISceneNodeAnimator* createDeleteAnimator(ISceneManager* manager, u32 deletionTime);
ISceneNodeAnimatorCollisionResponse*
createCollisionResponseAnimator(ISceneManager* manager, ITriangleSelector* world, ISceneNode* node,
                                const core::vector3df& ellipsoidRadius, const core::vector3df& gravityPerSecond,
                                const core::vector3df& ellipsoidTranslation, f32 slidingValue);
ISceneNodeAnimator* createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points, f32 speed,
                                               f32 tightness);
ISceneNodeAnimator* createCameraMayaAnimator(gui::ICursorControl* cursorControl, f32 rotateSpeed, f32 zoomSpeed,
                                             f32 translationSpeed);
ISceneNodeAnimator* createCameraFPSAnimator(gui::ICursorControl* cursorControl, f32 rotateSpeed, f32 moveSpeed,
                                            f32 jumpSpeed, SKeyMap* keyMapArray, s32 keyMapSize,
                                            bool noVerticalMovement);

// ---- Triangle selectors (one reference for the caller) --------------------------------------

ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node);
ITriangleSelector* createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node, s32 minimalPolysPerNode);
ITriangleSelector* createTriangleBBSelector(ISceneNode* node);
IMetaTriangleSelector* createMetaTriangleSelector();
ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD);
} // namespace registry
} // namespace scene
} // namespace irr
