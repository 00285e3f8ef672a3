// The scene manager's interface: how the framework, the game, the node kinds and the loaders reach
// the scene graph.
#pragma once

#include "AABBox3d.h"
#include "CoreArray.h"
#include "CoreString.h"
#include "Dimension2d.h"
#include "ECullingTypes.h"
#include "ESceneNodeAnimatorTypes.h"
#include "ESceneNodeTypes.h"
#include "IReferenceCounted.h"
#include "SColor.h"
#include "Vector3d.h"

namespace irr
{
struct SEvent;
struct SKeyMap;

namespace io
{
class IAttributes;
class IReadFile;
class IWriteFile;
} // namespace io

namespace gui
{
class IGUIEnvironment;
class IGUIFont;
} // namespace gui

namespace video
{
class IImage;
class ITexture;
class IVideoDriver;
class SMaterial;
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
class ICameraSceneNode;
class IDummyTransformationSceneNode;
class ILightSceneNode;
class IMesh;
class IMeshBuffer;
class IMeshCache;
class IMeshLoader;
class IMeshManipulator;
class IMeshSceneNode;
class IMeshWriter;
class IMetaTriangleSelector;
class IParticleSystemSceneNode;
class ISceneCollisionManager;
class ISceneNode;
class ISceneNodeAnimator;
class ISceneNodeAnimatorCollisionResponse;
class ISceneNodeAnimatorFactory;
class ISceneNodeFactory;
class ISceneUserDataSerializer;
class ITerrainSceneNode;
class ITextSceneNode;
class ITriangleSelector;
class IVolumeLightSceneNode;

//! Mesh writer type code (four characters, the first in the lowest byte); defined with the writers,
//! which must keep this underlying type.
enum EMESH_WRITER_TYPE : u32;

//! Terrain patch size in vertices per side; defined with the terrain node, which must keep this
//! underlying type.
enum E_TERRAIN_PATCH_SIZE : s32;

//! The passes a node registers in, drawn in this order after the camera and light passes.
enum E_SCENE_NODE_RENDER_PASS : s32
{
    ESNRP_CAMERA = 0,
    ESNRP_LIGHT = 1,
    ESNRP_SKY_BOX = 2,
    //! Solid or transparent, sorted by distance.
    ESNRP_AUTOMATIC = 3,
    ESNRP_SOLID = 4,
    ESNRP_SHADOW = 5,
    ESNRP_TRANSPARENT = 6,
    ESNRP_NONE = 7
};

//! The time value of update that makes the manager take the engine clock's time.
const f32 SCENE_MANAGER_ENGINE_TIME = -123456.0f;

//! The layer value of registerNodeForRendering that asks the node for its own layer.
const s32 SCENE_NODE_OWN_LAYER = 0x7FFFFFFF;

//! A null parent or start node means the root. Rotations are Euler angles in radians. Nodes returned
//! by the add operations belong to their parent; objects from create operations belong to the caller;
//! meshes belong to the mesh cache.
class ISceneManager : public virtual IReferenceCounted
{
public:
    ~ISceneManager() override {}

    //! The cached mesh of that name, or the mesh loaded from the file.
    virtual IAnimatedMesh* getMesh(const c8* filename) = 0;
    virtual IAnimatedMesh* getMesh(io::IReadFile* file) = 0;

    //! Builds a scene from a binary scene file; its root node, or null.
    virtual ISceneNode* loadColladaScene(const c8* filename) = 0;
    virtual ISceneNode* loadColladaScene(io::IReadFile* file) = 0;

    virtual IMeshCache* getMeshCache() = 0;
    virtual video::IVideoDriver* getVideoDriver() = 0;
    //! May be null.
    virtual gui::IGUIEnvironment* getGUIEnvironment() = 0;

    virtual IVolumeLightSceneNode*
    addVolumeLightSceneNode(ISceneNode* parent, s32 id, u32 subdivU, u32 subdivV, video::SColor foot,
                            video::SColor tail, const core::vector3df& position = core::vector3df(0, 0, 0),
                            const core::vector3df& rotation = core::vector3df(0, 0, 0),
                            const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;

    virtual IMeshSceneNode* addCubeSceneNode(f32 size = 10.0f, ISceneNode* parent = nullptr, s32 id = -1,
                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                             const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                             const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;

    virtual IMeshSceneNode* addSphereSceneNode(f32 radius = 5.0f, s32 polyCount = 16, ISceneNode* parent = nullptr,
                                               s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
                                               const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                               const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;

    //! Null when there is no mesh and addEvenWithoutMesh is false.
    virtual IAnimatedMeshSceneNode*
    addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                             const core::vector3df& position = core::vector3df(0, 0, 0),
                             const core::vector3df& rotation = core::vector3df(0, 0, 0),
                             const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
                             bool addEvenWithoutMesh = false) = 0;

    //! Null when there is no mesh and addEvenWithoutMesh is false.
    virtual IMeshSceneNode* addMeshSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                             const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                             const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
                                             bool addEvenWithoutMesh = false) = 0;

    //! Null without a mesh.
    virtual ISceneNode* addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight = 2.0f, f32 waveSpeed = 300.0f,
                                                 f32 waveLength = 10.0f, ISceneNode* parent = nullptr, s32 id = -1,
                                                 const core::vector3df& position = core::vector3df(0, 0, 0),
                                                 const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                                 const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;

    //! An octree node of the mesh's first frame.
    virtual ISceneNode* addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                            s32 minimalPolysPerNode = 128, bool addEvenWithoutMesh = false) = 0;
    virtual ISceneNode* addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                            s32 minimalPolysPerNode = 128, bool addEvenWithoutMesh = false) = 0;

    // The camera operations make the new camera the active one.

    virtual ICameraSceneNode* addCameraSceneNode(ISceneNode* parent = nullptr,
                                                 const core::vector3df& position = core::vector3df(0, 0, 0),
                                                 const core::vector3df& lookat = core::vector3df(0, 0, 100),
                                                 s32 id = -1) = 0;

    //! A camera whose target follows the given node.
    virtual ICameraSceneNode* addCameraSceneNodeTargetTraker(ISceneNode* parent = nullptr,
                                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                                             const ISceneNode* target = nullptr, s32 id = -1) = 0;

    virtual ICameraSceneNode* addCameraSceneNodeMaya(ISceneNode* parent = nullptr, f32 rotateSpeed = -1500.0f,
                                                     f32 zoomSpeed = 200.0f, f32 translationSpeed = 1500.0f,
                                                     s32 id = -1) = 0;

    virtual ICameraSceneNode* addCameraSceneNodeFPS(ISceneNode* parent = nullptr, f32 rotateSpeed = 100.0f,
                                                    f32 moveSpeed = 500.0f, s32 id = -1, SKeyMap* keyMapArray = nullptr,
                                                    s32 keyMapSize = 0, bool noVerticalMovement = false,
                                                    f32 jumpSpeed = 0.0f) = 0;

    virtual ILightSceneNode* addLightSceneNode(ISceneNode* parent = nullptr,
                                               const core::vector3df& position = core::vector3df(0, 0, 0),
                                               video::SColorf color = video::SColorf(1.0f, 1.0f, 1.0f),
                                               f32 radius = 100.0f, s32 id = -1) = 0;

    virtual IBillboardSceneNode* addBillboardSceneNode(
        ISceneNode* parent = nullptr, const core::dimension2df& size = core::dimension2df(10.0f, 10.0f),
        const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1,
        video::SColor colorTop = video::SColor(0xFFFFFFFF), video::SColor colorBottom = video::SColor(0xFFFFFFFF)) = 0;

    virtual ISceneNode* addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                           video::ITexture* right, video::ITexture* front, video::ITexture* back,
                                           ISceneNode* parent = nullptr, s32 id = -1) = 0;

    virtual ISceneNode* addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f64 texturePercentage,
                                            f64 spherePercentage, ISceneNode* parent = nullptr, s32 id = -1) = 0;

    virtual IParticleSystemSceneNode*
    addParticleSystemSceneNode(bool withDefaultEmitter = true, ISceneNode* parent = nullptr, s32 id = -1,
                               const core::vector3df& position = core::vector3df(0, 0, 0),
                               const core::vector3df& rotation = core::vector3df(0, 0, 0),
                               const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;

    //! A terrain from a named height map; null when it cannot be read, unless addEvenWithoutHeightMap.
    virtual ITerrainSceneNode* addTerrainSceneNode(const c8* heightMapFileName, ISceneNode* parent, s32 id,
                                                   const core::vector3df& position, const core::vector3df& rotation,
                                                   const core::vector3df& scale, video::SColor vertexColor, s32 maxLOD,
                                                   E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
                                                   bool addEvenWithoutHeightMap) = 0;

    //! The same from an open height map.
    virtual ITerrainSceneNode* addTerrainSceneNode(io::IReadFile* heightMapFile, ISceneNode* parent, s32 id,
                                                   const core::vector3df& position, const core::vector3df& rotation,
                                                   const core::vector3df& scale, video::SColor vertexColor, s32 maxLOD,
                                                   E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
                                                   bool addEvenWithoutHeightMap) = 0;

    //! Null without a shader.
    virtual ISceneNode* addQuake3SceneNode(IMeshBuffer* meshBuffer, const quake3::SShader* shader,
                                           ISceneNode* parent = nullptr, s32 id = -1) = 0;

    virtual ISceneNode* addEmptySceneNode(ISceneNode* parent = nullptr, s32 id = -1) = 0;

    virtual IDummyTransformationSceneNode* addDummyTransformationSceneNode(ISceneNode* parent = nullptr,
                                                                           s32 id = -1) = 0;

    //! Null without a font.
    virtual ITextSceneNode* addTextSceneNode(gui::IGUIFont* font, const wchar_t* text,
                                             video::SColor color = video::SColor(100, 255, 255, 255),
                                             ISceneNode* parent = nullptr,
                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                             s32 id = -1) = 0;

    //! Null without a font.
    virtual ITextSceneNode* addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text,
                                                      ISceneNode* parent = nullptr,
                                                      const core::dimension2df& size = core::dimension2df(10.0f, 10.0f),
                                                      const core::vector3df& position = core::vector3df(0, 0, 0),
                                                      s32 id = -1, video::SColor colorTop = video::SColor(0xFFFFFFFF),
                                                      video::SColor colorBottom = video::SColor(0xFFFFFFFF)) = 0;

    // Named meshes built by the geometry creator and kept in the mesh cache.

    virtual IAnimatedMesh* addHillPlaneMesh(const c8* name, const core::dimension2df& tileSize,
                                            const core::dimension2du& tileCount, video::SMaterial* material,
                                            f32 hillHeight, const core::dimension2df& countHills,
                                            const core::dimension2df& textureRepeatCount) = 0;

    virtual IAnimatedMesh* addTerrainMesh(const c8* meshname, video::IImage* texture, video::IImage* heightmap,
                                          const core::dimension2df& stretchSize, f32 maxHeight,
                                          const core::dimension2di& defaultVertexBlockSize) = 0;

    virtual IAnimatedMesh* addArrowMesh(const c8* name, video::SColor vtxColor0, video::SColor vtxColor1,
                                        u32 tesselationCylinder, u32 tesselationCone, f32 height, f32 cylinderHeight,
                                        f32 width0, f32 width1) = 0;

    virtual IAnimatedMesh* addSphereMesh(const c8* name, f32 radius, u32 polyCountX, u32 polyCountY) = 0;

    //! The root: the manager's own node part.
    virtual ISceneNode* getRootSceneNode() = 0;

    virtual ISceneNode* getSceneNodeFromId(s32 id, ISceneNode* start = nullptr) = 0;
    virtual ISceneNode* getSceneNodeFromUID(const c8* uid, ISceneNode* start = nullptr) = 0;
    //! Ignores ASCII case.
    virtual ISceneNode* getSceneNodeFromName(const c8* name, ISceneNode* start = nullptr) = 0;
    virtual ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start = nullptr) = 0;
    //! Appends every node of the type to outNodes.
    virtual void getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes,
                                       ISceneNode* start = nullptr) = 0;

    virtual ICameraSceneNode* getActiveCamera() = 0;
    virtual void setActiveCamera(ICameraSceneNode* camera) = 0;

    //! The stencil-shadow colour.
    virtual void setShadowColor(video::SColor color) = 0;
    virtual video::SColor getShadowColor() const = 0;

    //! Adds an entry to a pass of this frame; 1 when taken, 0 when refused. Material, render data and
    //! position may be null; SCENE_NODE_OWN_LAYER asks the node for its layer.
    virtual u32 registerNodeForRendering(ISceneNode* node, const video::SMaterial* material = nullptr,
                                         void* renderData = nullptr, E_SCENE_NODE_RENDER_PASS pass = ESNRP_AUTOMATIC,
                                         const core::vector3df* absPos = nullptr, s32 layer = SCENE_NODE_OWN_LAYER) = 0;

    //! Draws a frame of the subtree (the root when null).
    virtual void drawAll(ISceneNode* start = nullptr) = 0;

    //! Advances the scene clock by timeMs (SCENE_MANAGER_ENGINE_TIME: takes the engine time) and
    //! animates the scene, or with updateTime only gives the time to the animators.
    virtual void update(f32 timeMs = SCENE_MANAGER_ENGINE_TIME, bool updateTime = false) = 0;

    virtual void enableCulling() = 0;
    virtual void disableCulling() = 0;
    virtual bool isCullingEnabled() const = 0;

    // Animators; the caller owns each.

    virtual ISceneNodeAnimator* createRotationAnimator(const core::vector3df& rotationPerSecond) = 0;
    virtual ISceneNodeAnimator* createFlyCircleAnimator(const core::vector3df& center, f32 radius, f32 speed,
                                                        const core::vector3df& direction) = 0;
    virtual ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& startPoint,
                                                          const core::vector3df& endPoint, u32 timeForWay,
                                                          bool loop = false) = 0;
    virtual ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& textures, s32 timePerFrame,
                                                      bool loop = true) = 0;
    //! Removes its node after the time.
    virtual ISceneNodeAnimator* createDeleteAnimator(u32 timeMs) = 0;
    virtual ISceneNodeAnimatorCollisionResponse*
    createCollisionResponseAnimator(ITriangleSelector* world, ISceneNode* sceneNode,
                                    const core::vector3df& ellipsoidRadius, const core::vector3df& gravityPerSecond,
                                    const core::vector3df& ellipsoidTranslation, f32 slidingValue) = 0;
    virtual ISceneNodeAnimator* createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points,
                                                           f32 speed, f32 tightness) = 0;

    // Triangle selectors; the caller owns each.

    virtual ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node) = 0;
    virtual ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* node) = 0;
    virtual ITriangleSelector* createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node,
                                                             s32 minimalPolysPerNode) = 0;
    virtual IMetaTriangleSelector* createMetaTriangleSelector() = 0;
    virtual ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD = 0) = 0;

    //! Adds a loader that is asked before all others.
    virtual void addExternalMeshLoader(IMeshLoader* externalLoader) = 0;

    virtual ISceneCollisionManager* getSceneCollisionManager() = 0;

    //! The driver's mesh manipulator.
    virtual IMeshManipulator* getMeshManipulator() = 0;

    //! Removes the node after the frame has been drawn.
    virtual void addToDeletionQueue(ISceneNode* node) = 0;

    //! Passes the event to the active camera; false without one.
    virtual bool postEventFromUser(const SEvent& event) = 0;

    //! Removes every node.
    virtual void clear() = 0;

    //! The engine-wide switches and frame statistics.
    virtual io::IAttributes* getParameters() = 0;

    //! The pass being drawn.
    virtual E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const = 0;
    //! Sets the current pass; returns the previous one.
    virtual E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass) = 0;

    // Node factories; factory 0 is the default one, later ones are asked first.

    virtual ISceneNodeFactory* getDefaultSceneNodeFactory() = 0;
    virtual void registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd) = 0;
    virtual u32 getRegisteredSceneNodeFactoryCount() const = 0;
    virtual ISceneNodeFactory* getSceneNodeFactory(u32 index) = 0;

    // Animator factories; factory 0 is the default one.

    virtual ISceneNodeAnimatorFactory* getDefaultSceneNodeAnimatorFactory() = 0;
    virtual void registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd) = 0;
    virtual u32 getRegisteredSceneNodeAnimatorFactoryCount() const = 0;
    virtual ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(u32 index) = 0;

    //! The node factories' name for a type, or null.
    virtual const c8* getSceneNodeTypeName(ESCENE_NODE_TYPE type) = 0;

    //! A node of the named type under the parent, made by the factories; null when none knows it.
    virtual ISceneNode* addSceneNode(const c8* sceneNodeTypeName, ISceneNode* parent = nullptr) = 0;

    //! A further manager sharing the mesh cache (caller owns it), optionally with a copy of the scene.
    virtual ISceneManager* createNewSceneManager(bool cloneContent = false) = 0;

    // Scene files.

    virtual bool saveScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;
    virtual bool saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;
    virtual bool loadScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;
    virtual bool loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;

    //! A mesh writer for the code (caller owns it), or null.
    virtual IMeshWriter* createMeshWriter(EMESH_WRITER_TYPE type) = 0;

    virtual void setAmbientLight(const video::SColorf& ambientColor) = 0;
    virtual const video::SColorf& getAmbientLight() const = 0;

    //! Culling test of a node with its own culling type, and of a box with the given type.
    virtual bool isCulled(const ISceneNode* node) = 0;
    virtual bool isCulled(const core::aabbox3df& box, E_CULLING_TYPE cullingType) = 0;

    //! The entry being drawn and the next entry of the current pass, with their render data and layer.
    virtual ISceneNode* getCurrentRenderedNode(void** renderData = nullptr, s32* layer = nullptr) const = 0;
    virtual ISceneNode* getNextRenderedNode(void** renderData = nullptr, s32* layer = nullptr) const = 0;

    //! Whether transparent entries are drawn in the solid pass.
    virtual bool isTransparentPassRegisteredAsSolid() const = 0;
    virtual void setRegisterTransparentPassAsSolid(bool value) = 0;
};
} // namespace scene
} // namespace irr
