// The engine's scene manager: the root node of the scene graph, the per-frame drawing in render
// passes, the creation of nodes, meshes and animators, and the scene files.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IMeshWriter.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "IXMLReader.h"

namespace irr
{
namespace io
{
// These types appear here only as pointers, so forward declarations are enough.
class CAttributes;
class IFileSystem;
class IXMLWriter;
} // namespace io

namespace gui
{
class ICursorControl;
} // namespace gui

namespace scene
{
// The manager object is itself the root of the scene graph, so getRootSceneNode returns this.
class CSceneManager : public ISceneManager, public ISceneNode
{
public:
    //! The manager's own node type.
    static constexpr ESCENE_NODE_TYPE ESNT_SCENE_MANAGER =
        static_cast<ESCENE_NODE_TYPE>(MAKE_IRR_ID('s', 'm', 'g', 'r'));

    //! Deepest nesting of nodes a scene file may have below its root element.
    static constexpr u32 MAX_SCENE_FILE_DEPTH = 256;

    //! Holds a reference to each object given. Without a mesh cache the manager makes its own; the
    //! cursor control and the GUI environment may be null.
    CSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem, gui::ICursorControl* cursorControl,
                  IMeshCache* meshCache = nullptr, gui::IGUIEnvironment* guiEnvironment = nullptr);

    // Releases every reference the constructor took, together with the factories, loaders, camera
    // and remaining nodes.
    ~CSceneManager() override;

    // ISceneManager, in its order.

    IAnimatedMesh* getMesh(const c8* filename) override;
    // Both getMesh overloads look in the cache first; this overload keys the lookup by the file's
    // own name.
    IAnimatedMesh* getMesh(io::IReadFile* file) override;
    ISceneNode* loadColladaScene(const c8* filename) override;
    ISceneNode* loadColladaScene(io::IReadFile* file) override;
    // Returned without a new reference; the manager keeps its own, given or self-made.
    IMeshCache* getMeshCache() override { return m_meshCache; }
    // Returned without grabbing. The manager's own reference lasts until its destruction.
    video::IVideoDriver* getVideoDriver() override { return m_driver; }
    gui::IGUIEnvironment* getGUIEnvironment() override { return m_guiEnvironment; }
    IVolumeLightSceneNode* addVolumeLightSceneNode(ISceneNode* parent, s32 id, u32 subdivU, u32 subdivV,
                                                   video::SColor foot, video::SColor tail,
                                                   const core::vector3df& position, const core::vector3df& rotation,
                                                   const core::vector3df& scale) override;
    IMeshSceneNode* addCubeSceneNode(f32 size, ISceneNode* parent, s32 id, const core::vector3df& position,
                                     const core::vector3df& rotation, const core::vector3df& scale) override;
    IMeshSceneNode* addSphereSceneNode(f32 radius, s32 polyCount, ISceneNode* parent, s32 id,
                                       const core::vector3df& position, const core::vector3df& rotation,
                                       const core::vector3df& scale) override;
    IAnimatedMeshSceneNode* addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id,
                                                     const core::vector3df& position, const core::vector3df& rotation,
                                                     const core::vector3df& scale, bool addEvenWithoutMesh) override;
    IMeshSceneNode* addMeshSceneNode(IMesh* mesh, ISceneNode* parent, s32 id, const core::vector3df& position,
                                     const core::vector3df& rotation, const core::vector3df& scale,
                                     bool addEvenWithoutMesh) override;
    ISceneNode* addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight, f32 waveSpeed, f32 waveLength, ISceneNode* parent,
                                         s32 id, const core::vector3df& position, const core::vector3df& rotation,
                                         const core::vector3df& scale) override;
    ISceneNode* addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id, s32 minimalPolysPerNode,
                                    bool addEvenWithoutMesh) override;
    ISceneNode* addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent, s32 id, s32 minimalPolysPerNode,
                                    bool addEvenWithoutMesh) override;
    ICameraSceneNode* addCameraSceneNode(ISceneNode* parent, const core::vector3df& position,
                                         const core::vector3df& lookat, s32 id) override;
    ICameraSceneNode* addCameraSceneNodeTargetTraker(ISceneNode* parent, const core::vector3df& position,
                                                     const ISceneNode* target, s32 id) override;
    ICameraSceneNode* addCameraSceneNodeMaya(ISceneNode* parent, f32 rotateSpeed, f32 zoomSpeed, f32 translationSpeed,
                                             s32 id) override;
    ICameraSceneNode* addCameraSceneNodeFPS(ISceneNode* parent, f32 rotateSpeed, f32 moveSpeed, s32 id,
                                            SKeyMap* keyMapArray, s32 keyMapSize, bool noVerticalMovement,
                                            f32 jumpSpeed) override;
    ILightSceneNode* addLightSceneNode(ISceneNode* parent, const core::vector3df& position, video::SColorf color,
                                       f32 radius, s32 id) override;
    IBillboardSceneNode* addBillboardSceneNode(ISceneNode* parent, const core::dimension2df& size,
                                               const core::vector3df& position, s32 id, video::SColor colorTop,
                                               video::SColor colorBottom) override;
    ISceneNode* addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                   video::ITexture* right, video::ITexture* front, video::ITexture* back,
                                   ISceneNode* parent, s32 id) override;
    ISceneNode* addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f64 texturePercentage,
                                    f64 spherePercentage, ISceneNode* parent, s32 id) override;
    IParticleSystemSceneNode* addParticleSystemSceneNode(bool withDefaultEmitter, ISceneNode* parent, s32 id,
                                                         const core::vector3df& position,
                                                         const core::vector3df& rotation,
                                                         const core::vector3df& scale) override;
    ITerrainSceneNode* addTerrainSceneNode(const c8* heightMapFileName, ISceneNode* parent, s32 id,
                                           const core::vector3df& position, const core::vector3df& rotation,
                                           const core::vector3df& scale, video::SColor vertexColor, s32 maxLOD,
                                           E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
                                           bool addEvenWithoutHeightMap) override;
    ITerrainSceneNode* addTerrainSceneNode(io::IReadFile* heightMapFile, ISceneNode* parent, s32 id,
                                           const core::vector3df& position, const core::vector3df& rotation,
                                           const core::vector3df& scale, video::SColor vertexColor, s32 maxLOD,
                                           E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
                                           bool addEvenWithoutHeightMap) override;
    ISceneNode* addQuake3SceneNode(IMeshBuffer* meshBuffer, const quake3::SShader* shader, ISceneNode* parent,
                                   s32 id) override;
    ISceneNode* addEmptySceneNode(ISceneNode* parent, s32 id) override;
    IDummyTransformationSceneNode* addDummyTransformationSceneNode(ISceneNode* parent, s32 id) override;
    ITextSceneNode* addTextSceneNode(gui::IGUIFont* font, const wchar_t* text, video::SColor color, ISceneNode* parent,
                                     const core::vector3df& position, s32 id) override;
    ITextSceneNode* addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text, ISceneNode* parent,
                                              const core::dimension2df& size, const core::vector3df& position, s32 id,
                                              video::SColor colorTop, video::SColor colorBottom) override;
    IAnimatedMesh* addHillPlaneMesh(const c8* name, const core::dimension2df& tileSize,
                                    const core::dimension2du& tileCount, video::SMaterial* material, f32 hillHeight,
                                    const core::dimension2df& countHills,
                                    const core::dimension2df& textureRepeatCount) override;
    IAnimatedMesh* addTerrainMesh(const c8* meshname, video::IImage* texture, video::IImage* heightmap,
                                  const core::dimension2df& stretchSize, f32 maxHeight,
                                  const core::dimension2di& defaultVertexBlockSize) override;
    IAnimatedMesh* addArrowMesh(const c8* name, video::SColor vtxColor0, video::SColor vtxColor1,
                                u32 tesselationCylinder, u32 tesselationCone, f32 height, f32 cylinderHeight,
                                f32 width0, f32 width1) override;
    IAnimatedMesh* addSphereMesh(const c8* name, f32 radius, u32 polyCountX, u32 polyCountY) override;
    // The manager is the root, so a node attached with a null parent ends up directly under this
    // object.
    ISceneNode* getRootSceneNode() override { return this; }
    // A null start makes the single-node lookups begin at the root.
    ISceneNode* getSceneNodeFromId(s32 id, ISceneNode* start) override;
    ISceneNode* getSceneNodeFromUID(const c8* uid, ISceneNode* start) override;
    ISceneNode* getSceneNodeFromName(const c8* name, ISceneNode* start) override;
    ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start) override;
    // Collects every node of the type below start, or below the root when start is null, into
    // outNodes.
    void getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes, ISceneNode* start) override;
    // The manager holds a reference to the active camera. The destructor releases it, and
    // removeAll clears it.
    ICameraSceneNode* getActiveCamera() override { return m_activeCamera; }
    void setActiveCamera(ICameraSceneNode* camera) override;
    void setShadowColor(video::SColor color) override { m_shadowColor = color; }
    video::SColor getShadowColor() const override { return m_shadowColor; }
    u32 registerNodeForRendering(ISceneNode* node, const video::SMaterial* material, void* renderData,
                                 E_SCENE_NODE_RENDER_PASS pass, const core::vector3df* absPos, s32 layer) override;
    void drawAll(ISceneNode* start) override;
    void update(f32 timeMs, bool updateTime) override;
    // enableCulling and disableCulling only set the flag, which starts out true.
    void enableCulling() override { m_cullingEnabled = true; }
    void disableCulling() override { m_cullingEnabled = false; }
    bool isCullingEnabled() const override { return m_cullingEnabled; }
    ISceneNodeAnimator* createRotationAnimator(const core::vector3df& rotationPerSecond) override;
    ISceneNodeAnimator* createFlyCircleAnimator(const core::vector3df& center, f32 radius, f32 speed,
                                                const core::vector3df& direction) override;
    ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& startPoint, const core::vector3df& endPoint,
                                                  u32 timeForWay, bool loop) override;
    ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& textures, s32 timePerFrame,
                                              bool loop) override;
    ISceneNodeAnimator* createDeleteAnimator(u32 timeMs) override;
    ISceneNodeAnimatorCollisionResponse*
    createCollisionResponseAnimator(ITriangleSelector* world, ISceneNode* sceneNode,
                                    const core::vector3df& ellipsoidRadius, const core::vector3df& gravityPerSecond,
                                    const core::vector3df& ellipsoidTranslation, f32 slidingValue) override;
    ISceneNodeAnimator* createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points, f32 speed,
                                                   f32 tightness) override;
    ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node) override;
    ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* node) override;
    ITriangleSelector* createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node, s32 minimalPolysPerNode) override;
    IMetaTriangleSelector* createMetaTriangleSelector() override;
    ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD) override;
    void addExternalMeshLoader(IMeshLoader* externalLoader) override;
    ISceneCollisionManager* getSceneCollisionManager() override { return m_collisionManager; }
    IMeshManipulator* getMeshManipulator() override;
    void addToDeletionQueue(ISceneNode* node) override;
    bool postEventFromUser(const SEvent& event) override;
    void clear() override;
    io::IAttributes* getParameters() override;
    E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const override { return m_currentRenderPass; }
    E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass) override;
    // Index 0 holds the default node factory, which the constructor registers before any other.
    ISceneNodeFactory* getDefaultSceneNodeFactory() override { return getSceneNodeFactory(0); }
    void registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd) override;
    u32 getRegisteredSceneNodeFactoryCount() const override { return m_sceneNodeFactories.size(); }
    ISceneNodeFactory* getSceneNodeFactory(u32 index) override;
    // Null when the registry gave the constructor no animator factory; otherwise the factory it
    // gave, registered first.
    ISceneNodeAnimatorFactory* getDefaultSceneNodeAnimatorFactory() override { return getSceneNodeAnimatorFactory(0); }
    void registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd) override;
    u32 getRegisteredSceneNodeAnimatorFactoryCount() const override { return m_sceneNodeAnimatorFactories.size(); }
    ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(u32 index) override;
    const c8* getSceneNodeTypeName(ESCENE_NODE_TYPE type) override;
    ISceneNode* addSceneNode(const c8* sceneNodeTypeName, ISceneNode* parent) override;
    ISceneManager* createNewSceneManager(bool cloneContent) override;
    bool saveScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer) override;
    bool saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer) override;
    bool loadScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer) override;
    bool loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer) override;
    IMeshWriter* createMeshWriter(EMESH_WRITER_TYPE type) override;
    // Stored here and saved and restored by the attribute methods under "AmbientLight".
    void setAmbientLight(const video::SColorf& ambientColor) override { m_ambientLight = ambientColor; }
    const video::SColorf& getAmbientLight() const override { return m_ambientLight; }
    bool isCulled(const ISceneNode* node) override;
    bool isCulled(const core::aabbox3df& box, E_CULLING_TYPE cullingType) override;
    ISceneNode* getCurrentRenderedNode(void** renderData, s32* layer) const override;
    ISceneNode* getNextRenderedNode(void** renderData, s32* layer) const override;
    // The flag starts false and is only stored and returned here.
    bool isTransparentPassRegisteredAsSolid() const override { return m_transparentPassAsSolid; }
    void setRegisterTransparentPassAsSolid(bool value) override { m_transparentPassAsSolid = value; }

    // The root node.

    //! The root draws nothing itself.
    void render(void* /*renderData*/) override {}
    //! An empty box: the root's own extent is never asked for.
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    //! A visible root lets every child register.
    void OnRegisterSceneNode() override { ISceneNode::OnRegisterSceneNode(); }
    //! Removes every child of the root and clears the active camera.
    void removeAll() override;
    // Returns the manager's own type tag declared above.
    ESCENE_NODE_TYPE getType() const override { return ESNT_SCENE_MANAGER; }
    //! "Name" and "Id" of the root, and "AmbientLight".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads those three, then puts the root back at the origin, visible, with box culling.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The animator factories' name for the type (the first registered asked first), or null.
    const c8* getAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const;

    //! Removes and releases every node queued with addToDeletionQueue.
    void clearDeletionList();

    // Entries of the render pass lists.

    //! Camera, sky-box and shadow lists.
    struct SUnsortedNodeEntry
    {
        // The node that registered for the pass; the entry does not hold a reference to it.
        ISceneNode* Node = nullptr;
        // Opaque data the node passed when registering, kept alongside it.
        void* RenderData = nullptr;
    };

    //! Light list: the nearest first.
    struct SDistanceNodeEntry
    {
        // Orders by ascending distance, so sorting puts the nearest light first.
        bool operator<(const SDistanceNodeEntry& other) const { return Distance < other.Distance; }

        ISceneNode* Node = nullptr;
        void* RenderData = nullptr;
        f64 Distance = 0.0;
    };

    //! Solid list: higher layer first, then grouped by material (textures by name), then by vertex
    //! count, then in the order of registration.
    struct SDefaultNodeEntry
    {
        bool operator<(const SDefaultNodeEntry& other) const;

        ISceneNode* Node = nullptr;
        void* RenderData = nullptr;
        // Material pointer used only as a sort key; the entry does not own it.
        const video::SMaterial* Material = nullptr;
        // Higher layers sort earlier.
        s32 Layer = 0;
        //! Place in the order of registration, which decides between entries equal in every key.
        u32 Order = 0;
    };

    //! Transparent list: higher layer first, then the farthest first, then as the solid list.
    struct STransparentNodeEntry
    {
        bool operator<(const STransparentNodeEntry& other) const;

        ISceneNode* Node = nullptr;
        void* RenderData = nullptr;
        const video::SMaterial* Material = nullptr;
        s32 Layer = 0;
        // Within a layer, larger distances sort earlier.
        f32 Distance = 0.0f;
        //! Place in the order of registration.
        u32 Order = 0;
    };

protected:
    // Only forwards to the node base class.
    void onDelete() override { ISceneNode::onDelete(); }

private:
    //! The entry being drawn or the one after it.
    struct SRenderedEntry
    {
        ISceneNode* Node = nullptr;
        void* RenderData = nullptr;
        s32 Layer = 0;
    };

    // Drawing.
    template <class Entry> void drawList(core::array<Entry>& list, E_SCENE_NODE_RENDER_PASS pass);
    void addSolidEntry(ISceneNode* node, const video::SMaterial* material, void* renderData, s32 layer);
    void addTransparentEntry(ISceneNode* node, const video::SMaterial* material, void* renderData,
                             const core::vector3df* absPos, s32 layer);
    bool isTransparentMaterial(const video::SMaterial* material) const;

    // Creation.
    //! Attaches a new node to the parent (the root when null) and gives up the creation reference.
    void attachNew(ISceneNode* node, ISceneNode* parent);
    //! Attaches the camera, adds its animator, and makes it the active camera.
    ICameraSceneNode* addCamera(ICameraSceneNode* camera, ISceneNode* parent, ISceneNodeAnimator* animator);
    //! The cached mesh of that name, or the generated one wrapped and entered in the cache.
    template <class MakeMesh> IAnimatedMesh* addNamedMesh(const c8* name, MakeMesh makeMesh);
    //! Asks the loaders from the last to the first; the first mesh made is entered in the cache.
    IAnimatedMesh* loadMesh(io::IReadFile* file, const c8* name);

    // Scene files.
    bool readSceneNode(io::IXMLReader* reader, ISceneNode* parent, ISceneUserDataSerializer* serializer, u32 depth);
    void readMaterials(io::IXMLReader* reader, ISceneNode* node);
    void readAnimators(io::IXMLReader* reader, ISceneNode* node);
    void readUserData(io::IXMLReader* reader, ISceneNode* node, ISceneUserDataSerializer* serializer);
    void writeSceneNode(io::IXMLWriter* writer, ISceneNode* node, ISceneUserDataSerializer* serializer);
    //! The bool parameter's value, which is then set to value.
    bool swapBoolParameter(const c8* name, bool value);

    // Grabbed in the constructor and dropped in the destructor, after the nodes and animators have
    // been removed.
    video::IVideoDriver* m_driver;
    // Grabbed when given; the destructor drops it and nulls the pointer.
    io::IFileSystem* m_fileSystem;
    // May be null; grabbed only when given and dropped by the destructor.
    gui::IGUIEnvironment* m_guiEnvironment;
    // May be null; it is also passed to the default animator factory.
    gui::ICursorControl* m_cursorControl;
    // Made by the registry in the constructor and dropped in the destructor.
    ISceneCollisionManager* m_collisionManager;

    // One list per pass; each entry type above defines its own ordering.
    core::array<SUnsortedNodeEntry> m_cameraList;
    // Sorted with SDistanceNodeEntry's operator<, nearest first.
    core::array<SDistanceNodeEntry> m_lightList;
    core::array<SUnsortedNodeEntry> m_shadowList;
    core::array<SUnsortedNodeEntry> m_skyBoxList;
    // Sorted by SDefaultNodeEntry's keys, with Order breaking ties.
    core::array<SDefaultNodeEntry> m_solidList;
    // Sorted by layer, then farthest first, then as the solid list.
    core::array<STransparentNodeEntry> m_transparentList;

    SRenderedEntry m_currentRendered;
    SRenderedEntry m_nextRendered;

    // Built-in loaders in registry order, followed by external loaders appended later. loadMesh
    // walks it from the end.
    core::array<IMeshLoader*> m_meshLoaders;
    // Nodes queued by addToDeletionQueue. clearDeletionList empties it, and the destructor calls
    // that first.
    core::array<ISceneNode*> m_deletionList;
    // Each factory holds the reference taken when it was registered, dropped in the destructor.
    // Index 0 is the default.
    core::array<ISceneNodeFactory*> m_sceneNodeFactories;
    // Holds a reference per factory, like the node factories. Index 0 is the registry's default
    // when the registry made one.
    core::array<ISceneNodeAnimatorFactory*> m_sceneNodeAnimatorFactories;

    // Starts null and holds a reference while set.
    ICameraSceneNode* m_activeCamera;
    // Starts at the origin.
    core::vector3df m_cameraWorldPosition;
    // Set only through setShadowColor after construction.
    video::SColor m_shadowColor;
    // Starts with every component 0.
    video::SColorf m_ambientLight;
    // Kept as the concrete class. It is created in the constructor and handed to every built-in
    // loader, and getParameters exposes it as IAttributes.
    io::CAttributes* m_parameters;
    // Never null after construction: either the cache passed in or one made there.
    IMeshCache* m_meshCache;
    // Starts as ESNRP_NONE.
    E_SCENE_NODE_RENDER_PASS m_currentRenderPass;

    // These three names are set in the constructor to "irr_scene", "node" and "type".
    core::stringw m_irrSceneElementName;
    core::stringw m_nodeElementName;
    core::stringw m_typeAttributeName;

    // Starts true; enableCulling and disableCulling set it.
    bool m_cullingEnabled;
    //! The scene clock in milliseconds; a double keeps whole milliseconds for centuries of play
    //! where a float loses them after hours.
    f64 m_time;
    // Starts false.
    bool m_transparentPassAsSolid;

    core::aabbox3df m_box;
};
} // namespace scene
} // namespace irr
