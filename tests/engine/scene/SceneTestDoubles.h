// Stand-ins for the scene node tests: a scene manager that records registrations, a driver that
// records what nodes hand to it, an animator that counts its calls and a minimal node kind.
#pragma once

#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "video/CNullDriver.h"

#include <string>
#include <vector>

namespace scene_test
{
using namespace irr;
using namespace irr::scene;

//! A scene manager that only keeps a driver, an active camera and the registrations it receives.
class TestSceneManager : public ISceneManager
{
public:
    struct Registration
    {
        ISceneNode* node;
        E_SCENE_NODE_RENDER_PASS pass;
        s32 layer;
    };

    explicit TestSceneManager(video::IVideoDriver* driver = nullptr) : m_driver(driver), m_activeCamera(nullptr) {}

    std::vector<Registration> registrations;

    IAnimatedMesh* getMesh(const c8* /*filename*/) override { return nullptr; }
    IAnimatedMesh* getMesh(io::IReadFile* /*file*/) override { return nullptr; }
    ISceneNode* loadColladaScene(const c8* /*filename*/) override { return nullptr; }
    ISceneNode* loadColladaScene(io::IReadFile* /*file*/) override { return nullptr; }
    IMeshCache* getMeshCache() override { return nullptr; }
    video::IVideoDriver* getVideoDriver() override { return m_driver; }
    gui::IGUIEnvironment* getGUIEnvironment() override { return nullptr; }
    IVolumeLightSceneNode* addVolumeLightSceneNode(ISceneNode* /*parent*/, s32 /*id*/, u32 /*subdivU*/, u32 /*subdivV*/,
                                                   video::SColor /*foot*/, video::SColor /*tail*/,
                                                   const core::vector3df& /*position*/,
                                                   const core::vector3df& /*rotation*/,
                                                   const core::vector3df& /*scale*/) override
    {
        return nullptr;
    }
    IMeshSceneNode* addCubeSceneNode(f32 /*size*/, ISceneNode* /*parent*/, s32 /*id*/,
                                     const core::vector3df& /*position*/, const core::vector3df& /*rotation*/,
                                     const core::vector3df& /*scale*/) override
    {
        return nullptr;
    }
    IMeshSceneNode* addSphereSceneNode(f32 /*radius*/, s32 /*polyCount*/, ISceneNode* /*parent*/, s32 /*id*/,
                                       const core::vector3df& /*position*/, const core::vector3df& /*rotation*/,
                                       const core::vector3df& /*scale*/) override
    {
        return nullptr;
    }
    IAnimatedMeshSceneNode* addAnimatedMeshSceneNode(IAnimatedMesh* /*mesh*/, ISceneNode* /*parent*/, s32 /*id*/,
                                                     const core::vector3df& /*position*/,
                                                     const core::vector3df& /*rotation*/,
                                                     const core::vector3df& /*scale*/,
                                                     bool /*addEvenWithoutMesh*/) override
    {
        return nullptr;
    }
    IMeshSceneNode* addMeshSceneNode(IMesh* /*mesh*/, ISceneNode* /*parent*/, s32 /*id*/,
                                     const core::vector3df& /*position*/, const core::vector3df& /*rotation*/,
                                     const core::vector3df& /*scale*/, bool /*addEvenWithoutMesh*/) override
    {
        return nullptr;
    }
    ISceneNode* addWaterSurfaceSceneNode(IMesh* /*mesh*/, f32 /*waveHeight*/, f32 /*waveSpeed*/, f32 /*waveLength*/,
                                         ISceneNode* /*parent*/, s32 /*id*/, const core::vector3df& /*position*/,
                                         const core::vector3df& /*rotation*/, const core::vector3df& /*scale*/) override
    {
        return nullptr;
    }
    ISceneNode* addOctTreeSceneNode(IAnimatedMesh* /*mesh*/, ISceneNode* /*parent*/, s32 /*id*/,
                                    s32 /*minimalPolysPerNode*/, bool /*addEvenWithoutMesh*/) override
    {
        return nullptr;
    }
    ISceneNode* addOctTreeSceneNode(IMesh* /*mesh*/, ISceneNode* /*parent*/, s32 /*id*/, s32 /*minimalPolysPerNode*/,
                                    bool /*addEvenWithoutMesh*/) override
    {
        return nullptr;
    }
    ICameraSceneNode* addCameraSceneNode(ISceneNode* /*parent*/, const core::vector3df& /*position*/,
                                         const core::vector3df& /*lookat*/, s32 /*id*/) override
    {
        return nullptr;
    }
    ICameraSceneNode* addCameraSceneNodeTargetTraker(ISceneNode* /*parent*/, const core::vector3df& /*position*/,
                                                     const ISceneNode* /*target*/, s32 /*id*/) override
    {
        return nullptr;
    }
    ICameraSceneNode* addCameraSceneNodeMaya(ISceneNode* /*parent*/, f32 /*rotateSpeed*/, f32 /*zoomSpeed*/,
                                             f32 /*translationSpeed*/, s32 /*id*/) override
    {
        return nullptr;
    }
    ICameraSceneNode* addCameraSceneNodeFPS(ISceneNode* /*parent*/, f32 /*rotateSpeed*/, f32 /*moveSpeed*/, s32 /*id*/,
                                            SKeyMap* /*keyMapArray*/, s32 /*keyMapSize*/, bool /*noVerticalMovement*/,
                                            f32 /*jumpSpeed*/) override
    {
        return nullptr;
    }
    ILightSceneNode* addLightSceneNode(ISceneNode* /*parent*/, const core::vector3df& /*position*/,
                                       video::SColorf /*color*/, f32 /*radius*/, s32 /*id*/) override
    {
        return nullptr;
    }
    IBillboardSceneNode* addBillboardSceneNode(ISceneNode* /*parent*/, const core::dimension2df& /*size*/,
                                               const core::vector3df& /*position*/, s32 /*id*/,
                                               video::SColor /*colorTop*/, video::SColor /*colorBottom*/) override
    {
        return nullptr;
    }
    ISceneNode* addSkyBoxSceneNode(video::ITexture* /*top*/, video::ITexture* /*bottom*/, video::ITexture* /*left*/,
                                   video::ITexture* /*right*/, video::ITexture* /*front*/, video::ITexture* /*back*/,
                                   ISceneNode* /*parent*/, s32 /*id*/) override
    {
        return nullptr;
    }
    ISceneNode* addSkyDomeSceneNode(video::ITexture* /*texture*/, u32 /*horiRes*/, u32 /*vertRes*/,
                                    f64 /*texturePercentage*/, f64 /*spherePercentage*/, ISceneNode* /*parent*/,
                                    s32 /*id*/) override
    {
        return nullptr;
    }
    IParticleSystemSceneNode* addParticleSystemSceneNode(bool /*withDefaultEmitter*/, ISceneNode* /*parent*/,
                                                         s32 /*id*/, const core::vector3df& /*position*/,
                                                         const core::vector3df& /*rotation*/,
                                                         const core::vector3df& /*scale*/) override
    {
        return nullptr;
    }
    ITerrainSceneNode* addTerrainSceneNode(const c8* /*heightMapFileName*/, ISceneNode* /*parent*/, s32 /*id*/,
                                           const core::vector3df& /*position*/, const core::vector3df& /*rotation*/,
                                           const core::vector3df& /*scale*/, video::SColor /*vertexColor*/,
                                           s32 /*maxLOD*/, E_TERRAIN_PATCH_SIZE /*patchSize*/, s32 /*smoothFactor*/,
                                           bool /*addEvenWithoutHeightMap*/) override
    {
        return nullptr;
    }
    ITerrainSceneNode* addTerrainSceneNode(io::IReadFile* /*heightMapFile*/, ISceneNode* /*parent*/, s32 /*id*/,
                                           const core::vector3df& /*position*/, const core::vector3df& /*rotation*/,
                                           const core::vector3df& /*scale*/, video::SColor /*vertexColor*/,
                                           s32 /*maxLOD*/, E_TERRAIN_PATCH_SIZE /*patchSize*/, s32 /*smoothFactor*/,
                                           bool /*addEvenWithoutHeightMap*/) override
    {
        return nullptr;
    }
    ISceneNode* addQuake3SceneNode(IMeshBuffer* /*meshBuffer*/, const quake3::SShader* /*shader*/,
                                   ISceneNode* /*parent*/, s32 /*id*/) override
    {
        return nullptr;
    }
    ISceneNode* addEmptySceneNode(ISceneNode* /*parent*/, s32 /*id*/) override { return nullptr; }
    IDummyTransformationSceneNode* addDummyTransformationSceneNode(ISceneNode* /*parent*/, s32 /*id*/) override
    {
        return nullptr;
    }
    ITextSceneNode* addTextSceneNode(gui::IGUIFont* /*font*/, const wchar_t* /*text*/, video::SColor /*color*/,
                                     ISceneNode* /*parent*/, const core::vector3df& /*position*/, s32 /*id*/) override
    {
        return nullptr;
    }
    ITextSceneNode* addBillboardTextSceneNode(gui::IGUIFont* /*font*/, const wchar_t* /*text*/, ISceneNode* /*parent*/,
                                              const core::dimension2df& /*size*/, const core::vector3df& /*position*/,
                                              s32 /*id*/, video::SColor /*colorTop*/,
                                              video::SColor /*colorBottom*/) override
    {
        return nullptr;
    }
    IAnimatedMesh* addHillPlaneMesh(const c8* /*name*/, const core::dimension2df& /*tileSize*/,
                                    const core::dimension2du& /*tileCount*/, video::SMaterial* /*material*/,
                                    f32 /*hillHeight*/, const core::dimension2df& /*countHills*/,
                                    const core::dimension2df& /*textureRepeatCount*/) override
    {
        return nullptr;
    }
    IAnimatedMesh* addTerrainMesh(const c8* /*meshname*/, video::IImage* /*texture*/, video::IImage* /*heightmap*/,
                                  const core::dimension2df& /*stretchSize*/, f32 /*maxHeight*/,
                                  const core::dimension2di& /*defaultVertexBlockSize*/) override
    {
        return nullptr;
    }
    IAnimatedMesh* addArrowMesh(const c8* /*name*/, video::SColor /*vtxColor0*/, video::SColor /*vtxColor1*/,
                                u32 /*tesselationCylinder*/, u32 /*tesselationCone*/, f32 /*height*/,
                                f32 /*cylinderHeight*/, f32 /*width0*/, f32 /*width1*/) override
    {
        return nullptr;
    }
    IAnimatedMesh* addSphereMesh(const c8* /*name*/, f32 /*radius*/, u32 /*polyCountX*/, u32 /*polyCountY*/) override
    {
        return nullptr;
    }
    ISceneNode* getRootSceneNode() override { return nullptr; }
    ISceneNode* getSceneNodeFromId(s32 /*id*/, ISceneNode* /*start*/) override { return nullptr; }
    ISceneNode* getSceneNodeFromUID(const c8* /*uid*/, ISceneNode* /*start*/) override { return nullptr; }
    ISceneNode* getSceneNodeFromName(const c8* /*name*/, ISceneNode* /*start*/) override { return nullptr; }
    ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE /*type*/, ISceneNode* /*start*/) override { return nullptr; }
    void getSceneNodesFromType(ESCENE_NODE_TYPE /*type*/, core::array<ISceneNode*>& /*outNodes*/,
                               ISceneNode* /*start*/) override
    {
    }
    ICameraSceneNode* getActiveCamera() override { return m_activeCamera; }
    void setActiveCamera(ICameraSceneNode* camera) override { m_activeCamera = camera; }
    void setShadowColor(video::SColor /*color*/) override {}
    video::SColor getShadowColor() const override { return {}; }
    u32 registerNodeForRendering(ISceneNode* node, const video::SMaterial* /*material*/, void* /*renderData*/,
                                 E_SCENE_NODE_RENDER_PASS pass, const core::vector3df* /*absPos*/, s32 layer) override
    {
        registrations.push_back({node, pass, layer});
        return 1;
    }
    void drawAll(ISceneNode* /*start*/) override {}
    void update(f32 /*timeMs*/, bool /*updateTime*/) override {}
    void enableCulling() override {}
    void disableCulling() override {}
    bool isCullingEnabled() const override { return false; }
    ISceneNodeAnimator* createRotationAnimator(const core::vector3df& /*rotationPerSecond*/) override
    {
        return nullptr;
    }
    ISceneNodeAnimator* createFlyCircleAnimator(const core::vector3df& /*center*/, f32 /*radius*/, f32 /*speed*/,
                                                const core::vector3df& /*direction*/) override
    {
        return nullptr;
    }
    ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& /*startPoint*/,
                                                  const core::vector3df& /*endPoint*/, u32 /*timeForWay*/,
                                                  bool /*loop*/) override
    {
        return nullptr;
    }
    ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& /*textures*/, s32 /*timePerFrame*/,
                                              bool /*loop*/) override
    {
        return nullptr;
    }
    ISceneNodeAnimator* createDeleteAnimator(u32 /*timeMs*/) override { return nullptr; }
    ISceneNodeAnimatorCollisionResponse*
    createCollisionResponseAnimator(ITriangleSelector* /*world*/, ISceneNode* /*sceneNode*/,
                                    const core::vector3df& /*ellipsoidRadius*/,
                                    const core::vector3df& /*gravityPerSecond*/,
                                    const core::vector3df& /*ellipsoidTranslation*/, f32 /*slidingValue*/) override
    {
        return nullptr;
    }
    ISceneNodeAnimator* createFollowSplineAnimator(s32 /*startTime*/, const core::array<core::vector3df>& /*points*/,
                                                   f32 /*speed*/, f32 /*tightness*/) override
    {
        return nullptr;
    }
    ITriangleSelector* createTriangleSelector(IMesh* /*mesh*/, ISceneNode* /*node*/) override { return nullptr; }
    ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* /*node*/) override { return nullptr; }
    ITriangleSelector* createOctTreeTriangleSelector(IMesh* /*mesh*/, ISceneNode* /*node*/,
                                                     s32 /*minimalPolysPerNode*/) override
    {
        return nullptr;
    }
    IMetaTriangleSelector* createMetaTriangleSelector() override { return nullptr; }
    ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* /*node*/, s32 /*LOD*/) override
    {
        return nullptr;
    }
    void addExternalMeshLoader(IMeshLoader* /*externalLoader*/) override {}
    ISceneCollisionManager* getSceneCollisionManager() override { return nullptr; }
    IMeshManipulator* getMeshManipulator() override { return nullptr; }
    void addToDeletionQueue(ISceneNode* /*node*/) override {}
    bool postEventFromUser(const SEvent& /*event*/) override { return false; }
    void clear() override {}
    io::IAttributes* getParameters() override { return nullptr; }
    E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const override { return ESNRP_NONE; }
    E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS /*pass*/) override { return ESNRP_NONE; }
    ISceneNodeFactory* getDefaultSceneNodeFactory() override { return nullptr; }
    void registerSceneNodeFactory(ISceneNodeFactory* /*factoryToAdd*/) override {}
    u32 getRegisteredSceneNodeFactoryCount() const override { return 0; }
    ISceneNodeFactory* getSceneNodeFactory(u32 /*index*/) override { return nullptr; }
    ISceneNodeAnimatorFactory* getDefaultSceneNodeAnimatorFactory() override { return nullptr; }
    void registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* /*factoryToAdd*/) override {}
    u32 getRegisteredSceneNodeAnimatorFactoryCount() const override { return 0; }
    ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(u32 /*index*/) override { return nullptr; }
    const c8* getSceneNodeTypeName(ESCENE_NODE_TYPE /*type*/) override { return nullptr; }
    ISceneNode* addSceneNode(const c8* /*sceneNodeTypeName*/, ISceneNode* /*parent*/) override { return nullptr; }
    ISceneManager* createNewSceneManager(bool /*cloneContent*/) override { return nullptr; }
    bool saveScene(const c8* /*filename*/, ISceneUserDataSerializer* /*userDataSerializer*/) override { return false; }
    bool saveScene(io::IWriteFile* /*file*/, ISceneUserDataSerializer* /*userDataSerializer*/) override
    {
        return false;
    }
    bool loadScene(const c8* /*filename*/, ISceneUserDataSerializer* /*userDataSerializer*/) override { return false; }
    bool loadScene(io::IReadFile* /*file*/, ISceneUserDataSerializer* /*userDataSerializer*/) override { return false; }
    IMeshWriter* createMeshWriter(EMESH_WRITER_TYPE /*type*/) override { return nullptr; }
    void setAmbientLight(const video::SColorf& /*ambientColor*/) override {}
    const video::SColorf& getAmbientLight() const override { return m_ambient; }
    bool isCulled(const ISceneNode* /*node*/) override { return false; }
    bool isCulled(const core::aabbox3df& /*box*/, E_CULLING_TYPE /*cullingType*/) override { return false; }
    ISceneNode* getCurrentRenderedNode(void** /*renderData*/, s32* /*layer*/) const override { return nullptr; }
    ISceneNode* getNextRenderedNode(void** /*renderData*/, s32* /*layer*/) const override { return nullptr; }
    bool isTransparentPassRegisteredAsSolid() const override { return false; }
    void setRegisterTransparentPassAsSolid(bool /*value*/) override {}

private:
    video::IVideoDriver* m_driver;
    ICameraSceneNode* m_activeCamera;
    video::SColorf m_ambient;
};

//! The null driver, recording the calls that cameras and lights make.
class RecordingDriver : public video::CNullDriver
{
public:
    RecordingDriver(const core::dimension2d<s32>& screenSize = core::dimension2d<s32>(480, 320))
        : video::CNullDriver(nullptr, screenSize)
    {
    }

    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override;
    void setMaterial(const video::SMaterial& material) override;
    void draw3DLine(const core::vector3df& start, const core::vector3df& end, video::SColor color) override;
    void draw3DBox(const core::aabbox3df& box, video::SColor color) override;
    void addDynamicLight(const video::SLight& light) override;

    //! One line per call, in order, e.g. "transform 2", "material lighting=0", "box", "line", "light".
    std::vector<std::string> calls;
    std::vector<core::matrix4> transforms;
    std::vector<core::aabbox3df> boxes;
    std::vector<core::line3df> lines;
    std::vector<video::SColor> colours;
    std::vector<video::SLight> lights;
};

//! An animator that counts its calls, optionally moves its node and takes events.
class TestAnimator : public ISceneNodeAnimator
{
public:
    explicit TestAnimator(std::vector<std::string>* log = nullptr, const char* name = "a") : m_log(log), m_name(name) {}

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void updateTime(u32 timeMs) override;
    ISceneNodeAnimator* createClone() override;
    bool isEventReceiverEnabled() const override { return takesEvents; }
    bool OnEvent(const SEvent& event) override;
    void onBind(ISceneNode* node) override;
    void onUnbind(ISceneNode* node) override;

    u32 animated = 0;
    u32 lastTime = 0;
    u32 timeUpdates = 0;
    u32 binds = 0;
    u32 unbinds = 0;
    u32 eventsSeen = 0;
    bool takesEvents = false;
    bool usesEvents = false;
    bool clonable = true;
    //! When set, animateNode moves the node here.
    bool moves = false;
    core::vector3df moveTo;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

//! A node with a settable box, optional materials, and a copy operation that can be switched off.
class TestNode : public ISceneNode
{
public:
    explicit TestNode(s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
                      const core::quaternion& rotation = core::quaternion(),
                      const core::vector3df& scale = core::vector3df(1, 1, 1))
        : ISceneNode(id, position, rotation, scale)
    {
    }

    ~TestNode() override
    {
        if (destroyed)
            *destroyed = true;
    }

    void render(void* /*renderData*/) override {}
    const core::aabbox3df& getBoundingBox() const override { return box; }
    ISceneNode* clone() override;
    video::SMaterial& getMaterial(u32 i) override { return materials[i]; }
    u32 getMaterialCount() const override { return static_cast<u32>(materials.size()); }
    void onChangedSceneManager() override { ++sceneManagerChanges; }

    core::aabbox3df box;
    std::vector<video::SMaterial> materials;
    bool clonable = true;
    u32 sceneManagerChanges = 0;
    //! Set to true when the node is destroyed.
    bool* destroyed = nullptr;
};
} // namespace scene_test
