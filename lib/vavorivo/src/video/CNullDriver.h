// The driver base: everything of IVideoDriver that touches no graphics device. Alone it is the
// null driver; every real driver derives from it.
#pragma once

#include "CoreArray.h"
#include "CoreMap.h"
#include "EHardwareBufferFlags.h"
#include "IMaterialRenderer.h"
#include "IShaderProgrammingServices.h"
#include "IVideoDriver.h"
#include "SLight.h"
#include "video/CFPSCounter.h"

namespace irr
{
namespace io
{
class IFileSystem;
class IWriteFile;
} // namespace io

namespace video
{
class CTextureManager;

class CNullDriver : public IVideoDriver, public IShaderProgrammingServices
{
public:
    //! The record of one mesh buffer's device copy; drivers derive their own with device fields.
    struct SHWBufferLink
    {
        //! Takes a reference on the mesh buffer and copies its hints and change ids.
        explicit SHWBufferLink(const scene::IMeshBuffer* meshBuffer);
        virtual ~SHWBufferLink();

        SHWBufferLink(const SHWBufferLink&) = delete;
        SHWBufferLink& operator=(const SHWBufferLink&) = delete;

        const scene::IMeshBuffer* MeshBuffer;
        u32 ChangedID_Vertex;
        u32 ChangedID_Index;
        //! Frames since the link was last drawn; raised by endScene, reset by the drawing driver.
        u32 LastUsed;
        scene::E_HARDWARE_MAPPING Mapped_Vertex;
        scene::E_HARDWARE_MAPPING Mapped_Index;
    };

    //! A link not drawn for more frames than this is freed.
    static const u32 HARDWARE_BUFFER_MAX_IDLE_FRAMES = 20000;

    //! Keeps a reference on the file system, through which it opens files (null: plain files).
    CNullDriver(io::IFileSystem* fileSystem, const core::dimension2d<s32>& screenSize);
    ~CNullDriver() override;

    // IVideoDriver, in its order.

    bool beginScene() override;
    bool endScene() override;
    bool swapBuffers(s32 clearFlags) override;
    void clearBuffers(s32 clearFlags) override;
    void setClearColor(const SColor& color) override;
    SColor getClearColor() const override;
    void setClearDepth(f32 depth) override;
    f32 getClearDepth() const override;
    void setClearStencil(s32 stencil) override;
    s32 getClearStencil() const override;
    bool beginScene2D() override;
    bool endScene2D() override;
    bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const override;
    void disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag = true) override;
    bool checkDriverReset() override;

    void setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat) override;
    const core::matrix4& getTransform(E_TRANSFORMATION_STATE state) const override;
    void setMaterial(const SMaterial& material) override;
    void set2DMaterial(SMaterial& material) override;
    void set2DTexture(const ITexture* texture, bool useAlphaChannel) override;
    void set2DUseVertexAlpha(bool useVertexAlpha) override;

    ITexture* getTexture(const c8* filename) override;
    ITexture* getTexture(const core::stringc& filename) override;
    ITexture* getTexture(io::IReadFile* file, bool flag = false) override;
    ITexture* getTextureByIndex(u32 index) override;
    u32 getTextureCount() const override;
    void renameTexture(ITexture* texture, const c8* newName) override;
    ITexture* addTexture(const core::dimension2d<s32>& size, const c8* name,
                         ECOLOR_FORMAT format = ECF_A8R8G8B8) override;
    ITexture* addTexture(const c8* name, IImage* image) override;
    ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr,
                                     ECOLOR_FORMAT format = ECF_A8R8G8B8) override;
    ITexture* createRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr) override;
    void removeTexture(ITexture* texture) override;
    void removeAllTextures() override;
    void removeHardwareBuffer(const scene::IMeshBuffer* mb) override;
    void removeAllHardwareBuffers() override;
    void makeColorKeyTexture(ITexture* texture, SColor color) override;
    void makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos) override;
    void makeNormalMapTexture(ITexture* texture, f32 amplitude = 1.0f) override;
    bool setRenderTarget(ITexture* texture, s32 clearFlags = ECBF_COLOR | ECBF_DEPTH) override;
    void setViewPort(const core::rect<s32>& area) override;
    ITexture* createDeviceDependentNativeTexture(const c8* name, s32 width, s32 height, s32 format,
                                                 void* data) override;
    const core::rect<s32>& getViewPort() const override;

    void drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart, u32 vertexEnd,
                                 u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType, IDriverBinding** binding) override;
    void draw3DLine(const core::vector3df& start, const core::vector3df& end,
                    SColor color = SColor(255, 255, 255, 255)) override;
    void draw3DTriangle(const core::triangle3df& triangle, SColor color = SColor(255, 255, 255, 255)) override;
    void draw3DBox(const core::aabbox3df& box, SColor color = SColor(255, 255, 255, 255)) override;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos) override;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, SColor color = SColor(255, 255, 255, 255),
                     bool useAlphaChannelOfTexture = false) override;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                     const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                     s32 kerningWidth = 0, const core::rect<s32>* clipRect = nullptr,
                     SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) override;
    void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, const SColor* const colors = nullptr,
                     bool useAlphaChannelOfTexture = false) override;
    void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = nullptr) override;
    //! Corner colours left-up, left-down, right-up, right-down.
    void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorLeftDown, SColor colorRightUp,
                         SColor colorRightDown, const core::rect<s32>* clip = nullptr) override;
    void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
                    SColor color = SColor(255, 255, 255, 255)) override;
    void draw2DPolygon(core::position2d<s32> center, f32 radius, SColor color = SColor(100, 255, 255, 255),
                       s32 vertexCount = 10) override;
    void draw2DRectangle(const core::rect<s32>& destRect, const core::rect<s32>& sourceRect, const SColor* colors,
                         const core::rect<s32>* clip = nullptr) override;
    void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail) override;
    void drawStencilShadow(bool clearStencilBuffer = false, SColor leftUpEdge = SColor(255, 0, 0, 0),
                           SColor rightUpEdge = SColor(255, 0, 0, 0), SColor leftDownEdge = SColor(255, 0, 0, 0),
                           SColor rightDownEdge = SColor(255, 0, 0, 0)) override;
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override;

    void setFog(SColor color = SColor(0, 255, 255, 255), bool linearFog = true, f32 start = 50.0f, f32 end = 100.0f,
                f32 density = 0.01f, bool pixelFog = false, bool rangeFog = false) override;
    ECOLOR_FORMAT getColorFormat() const override;
    const core::dimension2d<s32>& getScreenSize() const override;
    const core::dimension2d<s32>& getCurrentRenderTargetSize() const override;
    s32 getFPS() const override;
    u32 getPrimitiveCountDrawn(u32 mode = 0) const override;
    u32 getDrawCallCount() const override;
    u32 getDrawCall2DCount() const override;
    u32 getTextureBindingCount() const override;
    void deleteAllDynamicLights() override;
    void addDynamicLight(const SLight& light) override;
    u32 getMaximalDynamicLightAmount() const override;
    u32 getDynamicLightCount() const override;
    const SLight* getDynamicLight(u32 index) const override;
    const wchar_t* getName() const override;

    void addExternalImageLoader(IImageLoader* loader) override;
    void addExternalImageWriter(IImageWriter* writer) override;
    u32 getMaximalPrimitiveCount() const override;
    IImage* createImageFromFile(const c8* filename) override;
    IImage* createImageFromFile(io::IReadFile* file) override;
    bool writeImageToFile(IImage* image, const c8* filename, u32 param = 0) override;
    IImage* createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data,
                                bool ownForeignMemory = false, bool deleteMemory = true) override;
    IImage* createImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size) override;
    IImage* createImage(ECOLOR_FORMAT format, IImage* imageToCopy) override;
    IImage* createImage(IImage* imageToCopy, const core::position2d<s32>& pos,
                        const core::dimension2d<s32>& size) override;
    void OnResize(const core::dimension2d<s32>& size) override;
    s32 addMaterialRenderer(IMaterialRenderer* renderer, const c8* name = nullptr) override;
    IMaterialRenderer* getMaterialRenderer(u32 index) override;
    u32 getMaterialRendererCount() const override;
    const c8* getMaterialRendererName(u32 index) const override;
    void setMaterialRendererName(s32 index, const c8* name) override;
    io::IAttributes* createAttributesFromMaterial(const SMaterial& material) override;
    void fillMaterialStructureFromAttributes(SMaterial& outMaterial, io::IAttributes* attributes) override;

    const SExposedVideoData& getExposedVideoData() override;
    E_DRIVER_TYPE getDriverType() const override;
    IShaderProgrammingServices* getGPUProgrammingServices() override;
    scene::IMeshManipulator* getMeshManipulator() override;
    IImage* createScreenShot() override;
    ITexture* findTexture(const c8* filename) override;
    bool setClipPlane(u32 index, const core::plane3df& plane, bool enable = false) override;
    void enableClipPlane(u32 index, bool enable) override;
    core::stringc getVendorInfo() override;
    void setAmbientLight(const SColorf& color) override;
    void setMaxTextureSize(const core::dimension2d<s32>& size) override;
    const core::dimension2d<s32>& getMaxTextureSize() const override;

    void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) override;
    E_ORTHO_ORIENTATION getOrthoOrientation() const override;
    void setOrientation3D(E_ORTHO_ORIENTATION orientation) override;
    E_ORTHO_ORIENTATION getOrientation3D() const override;
    void Orientation3DProjectionTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) override;
    void Orientation3DViewTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) override;
    void Orientation3D_ScreenPos2Internal(s32& x, s32& y) override;
    void Orientation3D_Internal2ScreenPos(s32& x, s32& y) override;

    void setScissor(const core::rect<s32>& area) override;
    void resetScissor() override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;
    void setDepthRange(f32 zNear, f32 zFar) override;
    const SColorf& getAmbientLight() const override;
    bool getOption(u32 mask) const override;
    void setOption(u32 mask, bool value) override;
    void beginCompile(ICompileData* data) override;
    void endCompile() override;
    void beginPostProcess() override;
    void endPostProcess() override;
    void createPostProcess() override;
    void destroyPostProcess() override;
    LibEffects::Manager* getPostProcess() override;
    u32 getProcessBuffer(u32 vertexStart, u32 vertexEnd, u32 componentFlags, E_PROCESS_BUFFER_TYPE type,
                         S3DVertexComponentArrays& arrays, IDriverBinding** binding, bool allowCreate) override;
    void releaseProcessBuffer(E_PROCESS_BUFFER_TYPE type, void* data, u32 vertexStart, u32 stride) override;
    IDriverBinding* createBinding() override;

    // Operations the base adds, in their order.

    virtual void setTextureFullPathMode(bool fullPath);
    //! The device copy of a mesh buffer: the existing one, a new one, or null when none is wanted.
    virtual SHWBufferLink* getBufferLink(const scene::IMeshBuffer* mb);
    virtual bool updateHardwareBuffer(SHWBufferLink* link);
    virtual SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb);
    virtual void drawHardwareBuffer(SHWBufferLink* link);
    //! Ages every link by a frame and frees the links idle for too long.
    virtual void updateAllHardwareBuffers();
    virtual void deleteHardwareBuffer(SHWBufferLink* link);
    //! True when a mesh buffer asks for a device copy of its vertices or indices.
    virtual bool isHardwareBufferRecommend(const scene::IMeshBuffer* mb);

    s32 addHighLevelShaderMaterial(const c8* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                   u32 vsCompileTarget, const c8* pixelShaderProgram,
                                   const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addHighLevelShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* vertexShaderEntryPointName,
                                            u32 vsCompileTarget, const c8* pixelShaderProgramFileName,
                                            const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                            E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addHighLevelShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                            u32 vsCompileTarget, io::IReadFile* pixelShaderProgram,
                                            const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                            E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addShaderMaterial(const c8* vertexShaderProgram, const c8* pixelShaderProgram,
                          E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, io::IReadFile* pixelShaderProgram,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* pixelShaderProgramFileName,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;

    virtual io::IFileSystem* getFileSystem();
    //! A device texture from an image; none in the null driver.
    virtual ITexture* createDeviceDependentTexture(IImage* image, const c8* name);
    //! A device texture from a native texture file; none in the null driver.
    virtual ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag);

    // Operations that are not virtual.

    //! addMaterialRenderer without a name, then drops the caller's reference.
    s32 addAndDropMaterialRenderer(IMaterialRenderer* renderer);
    //! Drops every renderer and empties the list.
    void deleteMaterialRenders();
    //! Tells the texture manager to release every texture.
    void deleteAllTextures();
    //! True when n primitives may be drawn at once; else logs why not.
    bool checkPrimitiveCount(u32 primitiveCount) const;
    //! Logs the renderer's name.
    void printVersion();

    //! Clips a destination rectangle to a clip rectangle, cutting its texture coordinates and
    //! corner colours (left-top, left-bottom, right-bottom, right-top; may be null) in proportion.
    //! False, with nothing changed, when the two do not overlap.
    static bool clip(core::rect<s32>& destination, core::rect<f32>& textureCoordinates,
                     const core::rect<s32>& clipRectangle, SColor* colors);

protected:
    struct SMaterialRenderer
    {
        core::stringc Name;
        IMaterialRenderer* Renderer;
    };

    //! Opens a file for reading through the file system (plain platform files without one), or null.
    io::IReadFile* openFileForReading(const c8* name);
    //! Creates a file for writing through the file system (a plain platform file without one), or null.
    io::IWriteFile* openFileForWriting(const c8* name);

    //! Opens the named shader program files into the two pointers, which the caller drops (a null
    //! name opens nothing); false when a named file cannot be opened.
    bool openShaderFiles(const c8* vertexFileName, const c8* pixelFileName, io::IReadFile*& vertexFile,
                         io::IReadFile*& pixelFile);

    // Per-frame counters, zeroed by beginScene and handed to the statistics by endScene.
    u32 m_primitivesDrawn;
    u32 m_drawCalls;
    u32 m_drawCalls2D;
    u32 m_textureBindings;

    CTextureManager* m_textureManager;
    core::array<IImageLoader*> m_surfaceLoader;
    core::array<IImageWriter*> m_surfaceWriter;
    core::array<SLight> m_lights;
    core::array<SMaterialRenderer> m_materialRenderers;
    core::map<const scene::IMeshBuffer*, SHWBufferLink*> m_hwBufferMap;
    //! Referenced; may be null, when files are plain platform files.
    io::IFileSystem* m_fileSystem;
    scene::IMeshManipulator* m_meshManipulator;
    core::rect<s32> m_viewPort;
    core::dimension2d<s32> m_screenSize;
    core::matrix4 m_transformation;
    CFPSCounter m_fpsCounter;
    u32 m_options;

    SColor m_fogColor;
    bool m_linearFog;
    f32 m_fogStart;
    f32 m_fogEnd;
    f32 m_fogDensity;
    bool m_pixelFog;
    bool m_rangeFog;

    SExposedVideoData m_exposedData;
    bool m_featureEnabled[EVDF_COUNT];
    core::dimension2d<s32> m_maxTextureSize;
    SColorf m_ambientLight;
};

//! The null driver's material renderer: all defaults, no vertex components.
class CNullMaterialRenderer : public IMaterialRenderer
{
public:
    u32 getVertexAttributeMask() const override { return 0; }
};

//! A null driver for a file system and screen size, with one null renderer per built-in material type.
IVideoDriver* createNullDriver(io::IFileSystem* fileSystem, const core::dimension2d<s32>& screenSize);

} // namespace video
} // namespace irr
