// Doubles for the mesh node and factory tests: a null driver that records what is drawn and with
// which material, and a scene manager that records the add operations it is asked for, keeps a real
// mesh cache and records the render pass registrations.
#pragma once

#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "scene/CMeshCache.h"
#include "video/CNullDriver.h"

#include <string>
#include <vector>

namespace meshnode_test
{
using namespace irr;

//! A null driver whose material types 13 to 17 blend and which makes textures. It records every
//! mesh buffer draw with the material and world matrix then in force, and every box.
class DrawRecorder : public video::CNullDriver
{
public:
    // One drawMeshBuffer call, together with the state set before it.
    struct Draw
    {
        // The pointer passed to drawMeshBuffer, stored without taking a reference. It tells which
        // buffer was drawn but keeps nothing alive.
        const scene::IMeshBuffer* buffer;
        // Type of the material last passed to setMaterial, not of the buffer's own material.
        video::E_MATERIAL_TYPE type;
        // The EMF_WIREFRAME flag of that same material.
        bool wireframe;
        // The EMF_LIGHTING flag of that same material.
        bool lighting;
        // Copy of the world matrix last set, or m_world's default value if none was set.
        core::matrix4 world;
    };
    // One draw3DBox call.
    struct Box
    {
        core::aabbox3df box;
        // The colour as 32-bit ARGB, for example 0xFFFF0000 for opaque red.
        u32 color;
    };

    // Gives the null driver a 320 x 480 screen and installs one stub renderer per built-in
    // material type.
    DrawRecorder();

    // Stores the material without forwarding it.
    void setMaterial(const video::SMaterial& material) override;
    // Captures ETS_WORLD, then forwards every state to the base.
    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override;
    // Records a Draw and draws nothing.
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override;
    // Records the box and its colour; nothing is drawn.
    void draw3DBox(const core::aabbox3df& box, video::SColor color) override;
    // Logs the name, then fails or defers to the base depending on refuseTextures.
    video::ITexture* addTexture(const c8* name, video::IImage* image) override;
    using video::CNullDriver::addTexture;
    //! A memory texture of the image's size (the null driver makes none).
    video::ITexture* createDeviceDependentTexture(video::IImage* image, const c8* name) override;

    // Empties the draw and box records, for example between phases of one test. textureNames and
    // refuseTextures are left as they are.
    void clearRecord()
    {
        draws.clear();
        boxes.clear();
    }

    // In the order drawMeshBuffer was called.
    std::vector<Draw> draws;
    // In the order draw3DBox was called.
    std::vector<Box> boxes;
    //! When set, addTexture(name, image) fails.
    bool refuseTextures = false;
    //! The names addTexture(name, image) was asked for.
    std::vector<std::string> textureNames;

private:
    // The last material given to setMaterial. Its type and flags are copied into each Draw.
    video::SMaterial m_current;
    // The last ETS_WORLD matrix, copied into each Draw.
    core::matrix4 m_world;
};

//! A registration the node made.
struct Registration
{
    // The node that called registerNodeForRendering. No reference is taken on it.
    scene::ISceneNode* node;
    // The pass the node asked for. drawFrame renders only ESNRP_SOLID and ESNRP_TRANSPARENT
    // entries.
    scene::E_SCENE_NODE_RENDER_PASS pass;
    // Kept for inspection; drawFrame does not read it.
    s32 layer;
};

//! The scene manager double. Its root is an empty node; the node add operations record their call
//! as text and, where a node kind of the engine exists, make that node under the parent.
class FakeSceneManager : public scene::ISceneManager
{
public:
    // Creates the recorder, the mesh cache and the root node, each held by one reference that the
    // manager owns.
    FakeSceneManager();
    // Detaches the root's children, then releases the root, the cache and the driver.
    ~FakeSceneManager() override;

    // The recorder is made in the constructor and released in the destructor, so the reference
    // stays valid for the manager's lifetime.
    DrawRecorder& driver() { return *m_driver; }
    const DrawRecorder& driver() const { return *m_driver; }

    //! Draws one frame the way the manager does for the passes these tests need: every node
    //! registers, then every registration is drawn in solid, then transparent order.
    void drawFrame(scene::ISceneNode* node);

    // Cleared at the start of each drawFrame. Registrations made outside drawFrame pile up until
    // then.
    std::vector<Registration> registrations;
    // One line per getMesh, addArrowMesh and node add call, in call order. The class itself does
    // not clear it.
    std::vector<std::string> calls;

    // What the tests need of the interface.
    scene::IAnimatedMesh* getMesh(const c8* filename) override;
    // The same cache that getMesh reads and addArrowMesh fills.
    scene::IMeshCache* getMeshCache() override { return m_cache; }
    // The recorder, seen through the driver interface, so nodes' draws land in its record.
    video::IVideoDriver* getVideoDriver() override { return m_driver; }
    // The empty root node that attach uses when no parent is given.
    scene::ISceneNode* getRootSceneNode() override { return m_root; }
    // Appends a Registration and returns 1. drawFrame decides which registrations are rendered.
    u32 registerNodeForRendering(scene::ISceneNode* node, const video::SMaterial* material, void* renderData,
                                 scene::E_SCENE_NODE_RENDER_PASS pass, const core::vector3df* absPos,
                                 s32 layer) override;
    // ESNRP_NONE outside drawFrame, unless a caller set another pass.
    scene::E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const override { return m_pass; }
    // Returns the previous pass.
    scene::E_SCENE_NODE_RENDER_PASS setSceneNodeRenderPass(scene::E_SCENE_NODE_RENDER_PASS pass) override;
    // Builds and caches an arrow under name unless that name is taken. The result belongs to the
    // cache.
    scene::IAnimatedMesh* addArrowMesh(const c8* name, video::SColor vtxColor0, video::SColor vtxColor1,
                                       u32 tesselationCylinder, u32 tesselationCone, f32 height, f32 cylinderHeight,
                                       f32 width0, f32 width1) override;

    // The add operations of the default factory's rows.
    scene::IMeshSceneNode* addCubeSceneNode(f32 size, scene::ISceneNode* parent, s32 id,
                                            const core::vector3df& position, const core::vector3df& rotation,
                                            const core::vector3df& scale) override;
    // Logged; returns nullptr.
    scene::IMeshSceneNode* addSphereSceneNode(f32 radius, s32 polyCount, scene::ISceneNode* parent, s32 id,
                                              const core::vector3df& position, const core::vector3df& rotation,
                                              const core::vector3df& scale) override;
    // Logged; no animated mesh node is made.
    scene::IAnimatedMeshSceneNode* addAnimatedMeshSceneNode(scene::IAnimatedMesh* mesh, scene::ISceneNode* parent,
                                                            s32 id, const core::vector3df& position,
                                                            const core::vector3df& rotation,
                                                            const core::vector3df& scale,
                                                            bool addEvenWithoutMesh) override;
    // Builds a mesh node, but only when a mesh is given or addEvenWithoutMesh is set.
    scene::IMeshSceneNode* addMeshSceneNode(scene::IMesh* mesh, scene::ISceneNode* parent, s32 id,
                                            const core::vector3df& position, const core::vector3df& rotation,
                                            const core::vector3df& scale, bool addEvenWithoutMesh) override;
    scene::ISceneNode* addWaterSurfaceSceneNode(scene::IMesh* mesh, f32 waveHeight, f32 waveSpeed, f32 waveLength,
                                                scene::ISceneNode* parent, s32 id, const core::vector3df& position,
                                                const core::vector3df& rotation, const core::vector3df& scale) override;
    // The two overloads log under different tags, and both return nullptr.
    scene::ISceneNode* addOctTreeSceneNode(scene::IAnimatedMesh* mesh, scene::ISceneNode* parent, s32 id,
                                           s32 minimalPolysPerNode, bool addEvenWithoutMesh) override;
    scene::ISceneNode* addOctTreeSceneNode(scene::IMesh* mesh, scene::ISceneNode* parent, s32 id,
                                           s32 minimalPolysPerNode, bool addEvenWithoutMesh) override;
    // Builds a real camera node, while the Maya and FPS cameras below are only logged.
    scene::ICameraSceneNode* addCameraSceneNode(scene::ISceneNode* parent, const core::vector3df& position,
                                                const core::vector3df& lookat, s32 id) override;
    scene::ICameraSceneNode* addCameraSceneNodeMaya(scene::ISceneNode* parent, f32 rotateSpeed, f32 zoomSpeed,
                                                    f32 translationSpeed, s32 id) override;
    scene::ICameraSceneNode* addCameraSceneNodeFPS(scene::ISceneNode* parent, f32 rotateSpeed, f32 moveSpeed, s32 id,
                                                   SKeyMap* keyMapArray, s32 keyMapSize, bool noVerticalMovement,
                                                   f32 jumpSpeed) override;
    // Builds a real light node.
    scene::ILightSceneNode* addLightSceneNode(scene::ISceneNode* parent, const core::vector3df& position,
                                              video::SColorf color, f32 radius, s32 id) override;
    // Logs the size, position, id and both colours in hex; returns nullptr.
    scene::IBillboardSceneNode* addBillboardSceneNode(scene::ISceneNode* parent, const core::dimension2df& size,
                                                      const core::vector3df& position, s32 id, video::SColor colorTop,
                                                      video::SColor colorBottom) override;
    // Logs whether any texture was given, not which; returns nullptr.
    scene::ISceneNode* addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                          video::ITexture* right, video::ITexture* front, video::ITexture* back,
                                          scene::ISceneNode* parent, s32 id) override;
    scene::IParticleSystemSceneNode* addParticleSystemSceneNode(bool withDefaultEmitter, scene::ISceneNode* parent,
                                                                s32 id, const core::vector3df& position,
                                                                const core::vector3df& rotation,
                                                                const core::vector3df& scale) override;
    // Logs every argument, with the colour in hex and the patch size as a number; returns nullptr.
    scene::ITerrainSceneNode* addTerrainSceneNode(const c8* heightMapFileName, scene::ISceneNode* parent, s32 id,
                                                  const core::vector3df& position, const core::vector3df& rotation,
                                                  const core::vector3df& scale, video::SColor vertexColor, s32 maxLOD,
                                                  scene::E_TERRAIN_PATCH_SIZE patchSize, s32 smoothFactor,
                                                  bool addEvenWithoutHeightMap) override;
    // Builds a real empty node under the parent or the root.
    scene::ISceneNode* addEmptySceneNode(scene::ISceneNode* parent, s32 id) override;
    // Builds a real dummy transformation node under the parent or the root.
    scene::IDummyTransformationSceneNode* addDummyTransformationSceneNode(scene::ISceneNode* parent, s32 id) override;
    // The wide text is narrowed to char for the log; returns nullptr.
    scene::ITextSceneNode* addTextSceneNode(gui::IGUIFont* font, const wchar_t* text, video::SColor color,
                                            scene::ISceneNode* parent, const core::vector3df& position,
                                            s32 id) override;

    // The rest of the interface is not used by the code under test.
    scene::IAnimatedMesh* getMesh(io::IReadFile*) override { return nullptr; }
    // These return nullptr, false or zero, or do nothing, so a caller sees an absent result.
    scene::ISceneNode* loadColladaScene(const c8*) override { return nullptr; }
    scene::ISceneNode* loadColladaScene(io::IReadFile*) override { return nullptr; }
    gui::IGUIEnvironment* getGUIEnvironment() override { return nullptr; }
    scene::IVolumeLightSceneNode* addVolumeLightSceneNode(scene::ISceneNode*, s32, u32, u32, video::SColor,
                                                          video::SColor, const core::vector3df&, const core::vector3df&,
                                                          const core::vector3df&) override
    {
        return nullptr;
    }
    scene::ICameraSceneNode* addCameraSceneNodeTargetTraker(scene::ISceneNode*, const core::vector3df&,
                                                            const scene::ISceneNode*, s32) override
    {
        return nullptr;
    }
    scene::ISceneNode* addSkyDomeSceneNode(video::ITexture*, u32, u32, f64, f64, scene::ISceneNode*, s32) override
    {
        return nullptr;
    }
    scene::ITerrainSceneNode* addTerrainSceneNode(io::IReadFile*, scene::ISceneNode*, s32, const core::vector3df&,
                                                  const core::vector3df&, const core::vector3df&, video::SColor, s32,
                                                  scene::E_TERRAIN_PATCH_SIZE, s32, bool) override
    {
        return nullptr;
    }
    scene::ISceneNode* addQuake3SceneNode(scene::IMeshBuffer*, const scene::quake3::SShader*, scene::ISceneNode*,
                                          s32) override
    {
        return nullptr;
    }
    scene::ITextSceneNode* addBillboardTextSceneNode(gui::IGUIFont*, const wchar_t*, scene::ISceneNode*,
                                                     const core::dimension2df&, const core::vector3df&, s32,
                                                     video::SColor, video::SColor) override
    {
        return nullptr;
    }
    scene::IAnimatedMesh* addHillPlaneMesh(const c8*, const core::dimension2df&, const core::dimension2du&,
                                           video::SMaterial*, f32, const core::dimension2df&,
                                           const core::dimension2df&) override
    {
        return nullptr;
    }
    scene::IAnimatedMesh* addTerrainMesh(const c8*, video::IImage*, video::IImage*, const core::dimension2df&, f32,
                                         const core::dimension2di&) override
    {
        return nullptr;
    }
    // Unlike addArrowMesh, this mesh factory builds nothing.
    scene::IAnimatedMesh* addSphereMesh(const c8*, f32, u32, u32) override { return nullptr; }
    scene::ISceneNode* getSceneNodeFromId(s32, scene::ISceneNode*) override { return nullptr; }
    scene::ISceneNode* getSceneNodeFromUID(const c8*, scene::ISceneNode*) override { return nullptr; }
    scene::ISceneNode* getSceneNodeFromName(const c8*, scene::ISceneNode*) override { return nullptr; }
    scene::ISceneNode* getSceneNodeFromType(scene::ESCENE_NODE_TYPE, scene::ISceneNode*) override { return nullptr; }
    void getSceneNodesFromType(scene::ESCENE_NODE_TYPE, core::array<scene::ISceneNode*>&, scene::ISceneNode*) override
    {
    }
    scene::ICameraSceneNode* getActiveCamera() override { return nullptr; }
    void setActiveCamera(scene::ICameraSceneNode*) override {}
    void setShadowColor(video::SColor) override {}
    video::SColor getShadowColor() const override { return video::SColor(); }
    // Does nothing; drawFrame is the way to render here.
    void drawAll(scene::ISceneNode*) override {}
    void update(f32, bool) override {}
    void enableCulling() override {}
    void disableCulling() override {}
    // Reports culling as disabled, which matches the false answers from isCulled.
    bool isCullingEnabled() const override { return false; }
    scene::ISceneNodeAnimator* createRotationAnimator(const core::vector3df&) override { return nullptr; }
    scene::ISceneNodeAnimator* createFlyCircleAnimator(const core::vector3df&, f32, f32,
                                                       const core::vector3df&) override
    {
        return nullptr;
    }
    scene::ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df&, const core::vector3df&, u32,
                                                         bool) override
    {
        return nullptr;
    }
    scene::ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>&, s32, bool) override
    {
        return nullptr;
    }
    scene::ISceneNodeAnimator* createDeleteAnimator(u32) override { return nullptr; }
    scene::ISceneNodeAnimatorCollisionResponse*
    createCollisionResponseAnimator(scene::ITriangleSelector*, scene::ISceneNode*, const core::vector3df&,
                                    const core::vector3df&, const core::vector3df&, f32) override
    {
        return nullptr;
    }
    scene::ISceneNodeAnimator* createFollowSplineAnimator(s32, const core::array<core::vector3df>&, f32, f32) override
    {
        return nullptr;
    }
    scene::ITriangleSelector* createTriangleSelector(scene::IMesh*, scene::ISceneNode*) override { return nullptr; }
    scene::ITriangleSelector* createTriangleSelectorFromBoundingBox(scene::ISceneNode*) override { return nullptr; }
    scene::ITriangleSelector* createOctTreeTriangleSelector(scene::IMesh*, scene::ISceneNode*, s32) override
    {
        return nullptr;
    }
    scene::IMetaTriangleSelector* createMetaTriangleSelector() override { return nullptr; }
    scene::ITriangleSelector* createTerrainTriangleSelector(scene::ITerrainSceneNode*, s32) override { return nullptr; }
    void addExternalMeshLoader(scene::IMeshLoader*) override {}
    scene::ISceneCollisionManager* getSceneCollisionManager() override { return nullptr; }
    scene::IMeshManipulator* getMeshManipulator() override { return nullptr; }
    void addToDeletionQueue(scene::ISceneNode*) override {}
    bool postEventFromUser(const SEvent&) override { return false; }
    void clear() override {}
    io::IAttributes* getParameters() override { return nullptr; }
    scene::ISceneNodeFactory* getDefaultSceneNodeFactory() override { return nullptr; }
    void registerSceneNodeFactory(scene::ISceneNodeFactory*) override {}
    u32 getRegisteredSceneNodeFactoryCount() const override { return 0; }
    scene::ISceneNodeFactory* getSceneNodeFactory(u32) override { return nullptr; }
    scene::ISceneNodeAnimatorFactory* getDefaultSceneNodeAnimatorFactory() override { return nullptr; }
    void registerSceneNodeAnimatorFactory(scene::ISceneNodeAnimatorFactory*) override {}
    u32 getRegisteredSceneNodeAnimatorFactoryCount() const override { return 0; }
    scene::ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(u32) override { return nullptr; }
    const c8* getSceneNodeTypeName(scene::ESCENE_NODE_TYPE) override { return nullptr; }
    scene::ISceneNode* addSceneNode(const c8*, scene::ISceneNode*) override { return nullptr; }
    scene::ISceneManager* createNewSceneManager(bool) override { return nullptr; }
    bool saveScene(const c8*, scene::ISceneUserDataSerializer*) override { return false; }
    bool saveScene(io::IWriteFile*, scene::ISceneUserDataSerializer*) override { return false; }
    bool loadScene(const c8*, scene::ISceneUserDataSerializer*) override { return false; }
    bool loadScene(io::IReadFile*, scene::ISceneUserDataSerializer*) override { return false; }
    scene::IMeshWriter* createMeshWriter(scene::EMESH_WRITER_TYPE) override { return nullptr; }
    void setAmbientLight(const video::SColorf&) override {}
    // Returns m_ambient, which setAmbientLight does not change.
    const video::SColorf& getAmbientLight() const override { return m_ambient; }
    bool isCulled(const scene::ISceneNode*) override { return false; }
    bool isCulled(const core::aabbox3df&, scene::E_CULLING_TYPE) override { return false; }
    scene::ISceneNode* getCurrentRenderedNode(void**, s32*) const override { return nullptr; }
    scene::ISceneNode* getNextRenderedNode(void**, s32*) const override { return nullptr; }
    bool isTransparentPassRegisteredAsSolid() const override { return false; }
    void setRegisterTransparentPassAsSolid(bool) override {}

private:
    //! Hands the new node to the parent (the root when null) and returns it.
    template <class N> N* attach(N* node, scene::ISceneNode* parent);

    // Owned; released last in the destructor.
    DrawRecorder* m_driver;
    // Owned; filled by addArrowMesh and read by getMesh.
    scene::CMeshCache* m_cache;
    // Owned; the parent of every node that attach adds without an explicit parent.
    scene::ISceneNode* m_root;
    // The pass drawFrame is rendering, or whatever setSceneNodeRenderPass last set.
    scene::E_SCENE_NODE_RENDER_PASS m_pass;
    // Default-constructed and not written afterwards.
    video::SColorf m_ambient;
};

//! Text of a vector for the recorded calls: "(x,y,z)" with the shortest float forms.
std::string text(const core::vector3df& v);
// Formats with %g, so 1.0f becomes "1" and 0.25f becomes "0.25".
std::string text(f32 f);

} // namespace meshnode_test
