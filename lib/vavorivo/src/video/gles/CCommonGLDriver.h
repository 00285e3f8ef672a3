// The OpenGL ES 1.x fixed-function driver shared by the GL drivers: start-up, the frame, the cache
// of every GL state it sets, the material path through the material renderers, texture binding,
// transforms with the screen orientation, lights and fog (CCommonGLDriver.cpp); drawing and the
// dynamic batching of small draws into one (CCommonGLDriverDraw.cpp); 2D mode and 2D drawing
// (CCommonGLDriver2D.cpp); viewport, scissor, clip planes, render targets, screenshots and the
// post-process hooks (CCommonGLDriverTargets.cpp); hardware buffers, process buffers and compile
// mode (CCommonGLDriverBuffers.cpp). It is abstract: the API-level driver supplies the texture
// factories, the stencil shadows and the material renderers.
#pragma once

#include "IMaterialRendererServices.h"
#include "S3DVertexComponentArrays.h"
#include "SMaterial.h"
#include "video/CNullDriver.h"
#include "video/gles/CCommonGLExtensionHandler.h"
#include "video/gles/IBatchBinding.h"
#include "video/gles/SProcessBufferBindingBase.h"

namespace irr
{
class CIrrDeviceIPhoneOS;

namespace scene
{
class CBatchBuffer;
}

namespace video
{

class CCommonGLDriver;
class CCompileData;
class ICompileTarget;

class CCommonGLDriver : public CNullDriver, public IMaterialRendererServices, public CCommonGLExtensionHandler
{
public:
    //! What GL currently draws for: nothing yet, 2D or 3D.
    enum E_RENDER_MODE
    {
        ERM_NONE = 0,
        ERM_2D,
        ERM_3D
    };

    //! Bits of ChangedMatrices: matrices not yet sent to GL.
    enum E_CHANGED_MATRIX : u32
    {
        ECM_VIEW = 1,
        ECM_WORLD = 2,
        ECM_PROJECTION = 4,
        //! Texture matrix of unit 0; unit u is this bit shifted left by u.
        ECM_TEXTURE_0 = 8,
        ECM_ALL_TEXTURES = 8 | 16 | 32 | 64,
        //! Every texture matrix was loaded as the identity for a batch flush.
        ECM_TEXTURES_FLUSHED = 128
    };

    //! A vertex of the 2D quad: float position, float texture coordinates, colour; 24 bytes.
    struct S2DQuadVertex
    {
        f32 Pos[3];
        f32 TCoords[2];
        SColor Color;
    };

    //! The texture environment last sent on one texture unit.
    struct STexEnvCache
    {
        STexEnvCache();

        //! GL_TEXTURE_ENV_MODE, combine RGB and alpha, sources 0-2 RGB and alpha, operands 0-2 RGB
        //! and alpha, in this order.
        s32 Values[15];
        f32 RGBScale;
        //! The GL parameter of each entry of Values.
        static const u32 Parameters[15];
        //! The entry of Values that holds a GL parameter, or -1.
        static s32 slotOf(u32 parameter);
        f32 AlphaScale;
        f32 LODBias;
    };

    //! The material colours last sent with glMaterial.
    struct SMaterialColorCache
    {
        SColor Ambient;
        SColor Diffuse;
        SColor Specular;
        SColor Emissive;
        f32 Shininess;
    };

    //! A mesh buffer's GL buffer objects (0: none) and the bytes last given to glBufferData.
    struct SHWBufferLink_opengl : public SHWBufferLink
    {
        explicit SHWBufferLink_opengl(const scene::IMeshBuffer* meshBuffer) : SHWBufferLink(meshBuffer) {}

        u32 VertexBufferName = 0;
        u32 IndexBufferName = 0;
        u32 VertexBufferSize = 0;
        u32 IndexBufferSize = 0;
    };

    //! What a mesh buffer or a caller keeps for this driver: the compiled draw that holds its
    //! vertices (compile mode) and its persistent process-buffer storage.
    struct SBinding : public SProcessBufferBindingBase<SBinding, IBatchBinding>
    {
        explicit SBinding(CCommonGLDriver* driver) : Driver(driver) {}
        //! Frees persistent storage; it is the general heap's, so the driver may be gone already.
        ~SBinding() override;

        SBinding(const SBinding&) = delete;
        SBinding& operator=(const SBinding&) = delete;

        E_DRIVER_TYPE getDriverType() const override { return EDT_COMMON_GL; }

        ICompileTarget* CompileTarget = nullptr;
        s32 BatchId = 0;
        u32 DrawHandle = 0;
        CCommonGLDriver* Driver;
    };

    //! Results of getProcessBuffer.
    enum E_PROCESS_BUFFER_RESULT : u32
    {
        //! No storage could be had; the arrays are unchanged.
        EPBR_FAILED = 0,
        //! The arrays point into storage for the range; the caller fills it.
        EPBR_STORAGE = 4,
        //! The arrays point into a compiled batch's vertices.
        EPBR_COMPILED = 5,
        //! Nothing was needed (empty range or no components); the arrays are unchanged.
        EPBR_NOTHING = 8,
        //! The binding holds storage for another range or component set and none may be made.
        EPBR_OTHER_STORAGE = 9,
        //! Temporary: the binding already carries the data. Persistent: none held, none may be made.
        EPBR_HELD = 16
    };

    //! The largest batch vertex stride times the largest batch vertex count.
    static constexpr u32 MAX_BATCH_VERTEX_BYTES = 44 * 65535;

    //! screenSize is the window size; the device is told after each frame is presented.
    CCommonGLDriver(const core::dimension2d<s32>& screenSize, io::IFileSystem* io, CIrrDeviceIPhoneOS* device);
    ~CCommonGLDriver() override;

    CCommonGLDriver(const CCommonGLDriver&) = delete;
    CCommonGLDriver& operator=(const CCommonGLDriver&) = delete;

    //! Runs the start-up; true when it succeeded.
    bool initDriver(const core::dimension2d<s32>& screenSize, bool stencilBuffer);
    //! The GL start-up sequence: probe, default states, batch buffer, material renderers.
    bool genericDriverInit(const core::dimension2d<s32>& screenSize, bool stencilBuffer);

    // Frame (CCommonGLDriver.cpp).

    //! Also lends the batch its storage for the frame.
    bool beginScene() override;
    //! Draws the pending batch, registers the frame and gives the batch storage back.
    bool endScene() override;
    //! The device's flush, then a clear when flags are given.
    bool swapBuffers(s32 clearFlags) override;
    void clearBuffers(s32 clearFlags) override;
    void setClearColor(const SColor& color) override;
    SColor getClearColor() const override;
    void setClearDepth(f32 depth) override;
    f32 getClearDepth() const override;
    //! Returns the batch storage to the process-buffer heap and detaches it; the outputs (when
    //! given) receive the byte sizes that were attached.
    void releaseDynamicBatch(u32* vertexBytesOut, u32* indexBytesOut);

    // Materials and render states (CCommonGLDriver.cpp).

    void setMaterial(const SMaterial& material) override;
    //! Makes a material current: the batch is drawn first when it holds another material, and the
    //! batch layout follows the material's vertex components.
    void setCurrentMaterial(const SMaterial& material);
    void setBasicRenderStates(const SMaterial& material, const SMaterial& lastMaterial,
                              bool resetAllRenderstates) override;
    //! Switches GL to the current material for 3D drawing.
    void setRenderStates3DMode();
    //! Turning batching off draws what is pending.
    void setOption(u32 mask, bool value) override;

    //! Whether two materials may share one batch: every field but the texture matrices equal, the
    //! diffuse colour ignored under colour material.
    static bool isBatchCompatible(const SMaterial& a, const SMaterial& b);
    //! Lays the batch out for the current material's vertex components and updates the batch
    //! vertex limit; the batch must be empty when the layout changes.
    void commitBatchComponents();

    // Textures (CCommonGLDriver.cpp).

    //! Binds a texture (none: unbinds) to a texture unit; false for a unit beyond the unit count or
    //! a texture of another driver.
    bool setTexture(u32 unit, const ITexture* texture);
    //! Unbinds every unit from firstUnit up; true when every unbinding succeeded.
    bool disableTextures(u32 firstUnit = 0);
    //! The texture bound on a unit as far as the driver knows (none beyond the unit count).
    const ITexture* getCurrentTexture(u32 unit) const;
    //! Makes a texture unit (an index, or an enum from GL_TEXTURE0 up) the active one.
    void setActiveTexture(u32 unit);
    //! Makes a texture unit (an index, or an enum from GL_TEXTURE0 up) the client-active one.
    void setClientActiveTexture(u32 unit);
    //! Texture environment parameters of the active unit, sent only when they differ from the record.
    void setTexEnvi(u32 parameter, s32 value);
    void setTexEnvf(u32 parameter, f32 value);

    // Transforms (CCommonGLDriver.cpp).

    void setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat) override;
    const core::matrix4& getTransform(E_TRANSFORMATION_STATE state) const override;
    //! Sends the changed matrices to GL (all of them with force).
    void applyMatricesChanges(bool force);
    void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) override;
    E_ORTHO_ORIENTATION getOrthoOrientation() const override;
    void setOrientation3D(E_ORTHO_ORIENTATION orientation) override;
    E_ORTHO_ORIENTATION getOrientation3D() const override;

    // Lights and fog (CCommonGLDriver.cpp).

    void addDynamicLight(const SLight& light) override;
    void deleteAllDynamicLights() override;
    u32 getMaximalDynamicLightAmount() const override;
    void setAmbientLight(const SColorf& color) override;
    void setFog(SColor color = SColor(0, 255, 255, 255), bool linearFog = true, f32 start = 50.0f, f32 end = 100.0f,
                f32 density = 0.01f, bool pixelFog = false, bool rangeFog = false) override;

    // Information (CCommonGLDriver.cpp).

    const wchar_t* getName() const override;
    core::stringc getVendorInfo() override;
    E_DRIVER_TYPE getDriverType() const override;
    ECOLOR_FORMAT getColorFormat() const override;
    u32 getMaximalPrimitiveCount() const override;
    bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const override;
    const core::dimension2d<s32>& getCurrentRenderTargetSize() const override;
    //! No GL error check is made: always false.
    bool testGLError();
    //! Whether the implementation draws 32-bit indices.
    bool hasElementIndexUint() const { return ElementIndexUint; }

    // Shaders are not supported: these only log.

    IShaderProgrammingServices* getGPUProgrammingServices() override;
    s32 addShaderMaterial(const c8* vertexShaderProgram, const c8* pixelShaderProgram,
                          E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addHighLevelShaderMaterial(const c8* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                   u32 vsCompileTarget, const c8* pixelShaderProgram,
                                   const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    void setVertexShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) override;
    void setPixelShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) override;
    bool setVertexShaderConstant(const c8* name, const f32* floats, int count) override;
    bool setPixelShaderConstant(const c8* name, const f32* floats, int count) override;
    IVideoDriver* getVideoDriver() override;

    // Drawing and batching (CCommonGLDriverDraw.cpp).

    //! Joins the draw to the batch when batching is on and the draw fits, else draws it directly.
    void drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart, u32 vertexEnd,
                                 u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType, IDriverBinding** binding) override;
    //! The direct GL draw; fromHardwareBuffer: the arrays are offsets into bound buffer objects.
    void drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart, u32 vertexEnd,
                                 u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType, bool fromHardwareBuffer);
    //! Draws and empties the batch.
    void flush() override;
    //! Sets the GL vertex arrays for the components of flags; returns the components enabled.
    u32 setupArrays(u32 flags, const S3DVertexComponentArrays& arrays, bool fromHardwareBuffer,
                    bool* usedTextureMatrixOut);
    //! Enables exactly the client arrays of flags, for callers that set their own pointers.
    void setupArrayEnables(u32 flags);
    void draw3DLine(const core::vector3df& start, const core::vector3df& end,
                    SColor color = SColor(255, 255, 255, 255)) override;

    // 2D mode and 2D drawing (CCommonGLDriver2D.cpp).

    bool beginScene2D() override;
    bool endScene2D() override;
    //! Makes a caller's material the current 2D material; the material is adjusted for 2D in place.
    void set2DMaterial(SMaterial& material) override;
    void set2DTexture(const ITexture* texture, bool useAlphaChannel) override;
    void set2DUseVertexAlpha(bool useVertexAlpha) override;
    //! Switches GL to the current material for a 2D draw.
    void setRenderStates2DMode();
    //! The textured quad every 2D image and rectangle is drawn with. Colours: top-left, bottom-left,
    //! bottom-right, top-right.
    void draw2DRectangle(const core::rect<s32>& destRect, const core::rect<s32>& sourceRect, const SColor* colors,
                         const core::rect<s32>* clip = nullptr) override;
    // The whole-texture and kerning forms of draw2DImage are the base's.
    using CNullDriver::draw2DImage;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, SColor color = SColor(255, 255, 255, 255),
                     bool useAlphaChannelOfTexture = false) override;
    void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, const SColor* const colors = nullptr,
                     bool useAlphaChannelOfTexture = false) override;
    //! A row of source rectangles side by side from pos; stops at the first invalid rectangle.
    virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                             const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                             const core::rect<s32>* clipRect, SColor color, bool useAlphaChannelOfTexture);
    void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = nullptr) override;
    //! The colours in this order: top-left, bottom-left, top-right, bottom-right.
    void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorLeftDown, SColor colorRightUp,
                         SColor colorRightDown, const core::rect<s32>* clip = nullptr) override;
    void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
                    SColor color = SColor(255, 255, 255, 255)) override;

    // What the API-level driver supplies.

    ITexture* createDeviceDependentTexture(IImage* image, const c8* name) override = 0;
    ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag) override;
    //! A render-target texture of the device.
    virtual ITexture* createDeviceDependentRTTexture(const core::dimension2d<s32>& size, const c8* name, bool flag1,
                                                     bool flag2) = 0;
    //! Registers the built-in material renderers as material types 0-26.
    virtual void createMaterialRenderers() = 0;
    void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail) override = 0;
    void drawStencilShadow(bool clearStencilBuffer = false, SColor leftUpEdge = SColor(255, 0, 0, 0),
                           SColor rightUpEdge = SColor(255, 0, 0, 0), SColor leftDownEdge = SColor(255, 0, 0, 0),
                           SColor rightDownEdge = SColor(255, 0, 0, 0)) override = 0;

    // Viewport, scissor, clip planes, render targets, screenshots, post-process (CCommonGLDriverTargets.cpp).

    //! Clipped to the current render target; no GL viewport for an empty rectangle.
    void setViewPort(const core::rect<s32>& area) override;
    void OnResize(const core::dimension2d<s32>& size) override;
    //! The rectangle in the 3D orientation's screen coordinates.
    void setScissor(const core::rect<s32>& area) override;
    void resetScissor() override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;
    void setDepthRange(f32 zNear, f32 zFar) override;
    //! False for an index beyond the user clip planes (every index in this driver).
    bool setClipPlane(u32 index, const core::plane3df& plane, bool enable = false) override;
    void enableClipPlane(u32 index, bool enable) override;
    //! Draws into a render-target texture from now on (none: the screen). The driver does not
    //! keep a reference: the caller keeps the texture alive while it is the target.
    bool setRenderTarget(ITexture* texture, s32 clearFlags = ECBF_COLOR | ECBF_DEPTH) override;
    //! The colour format is not used.
    ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr,
                                     ECOLOR_FORMAT format = ECF_A8R8G8B8) override;
    //! A framebuffer-object texture registered with the driver (the caller gets no reference), or
    //! without framebuffer objects a plain texture filled from the colour buffer, one reference
    //! for the caller. The flags are not used.
    ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name, bool flag1, bool flag2);
    //! The screen's pixels, top row first, as R8G8B8; one reference for the caller.
    IImage* createScreenShot() override;
    void createPostProcess() override;
    void destroyPostProcess() override;
    //! Clears colour and depth and redirects the scene into the effect.
    void beginPostProcess() override;
    //! Composes the effect onto the screen, then resets the driver's record of GL state.
    void endPostProcess() override;
    LibEffects::Manager* getPostProcess() override;
    //! Puts GL back into the state the driver's caches record after code that used GL directly:
    //! textures unbound and texture environments at GL's defaults on every unit, unit 0 active,
    //! blending off, the cached depth mask, only the vertex array enabled; the next material and
    //! matrices are sent in full.
    void resetGLStateCache();

    // Hardware buffers, process buffers, compile mode (CCommonGLDriverBuffers.cpp).

    //! The hardware-buffer draw of a mapped mesh buffer, else the batched or direct draw; in
    //! compile mode always the latter, and the compile target learns the mesh buffer.
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override;
    SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb) override;
    bool updateHardwareBuffer(SHWBufferLink* link) override;
    //! Uploads the interleaved vertex records; false on a GL error or a layout that is not interleaved.
    bool updateVertexHardwareBuffer(SHWBufferLink_opengl* link);
    bool updateIndexHardwareBuffer(SHWBufferLink_opengl* link);
    //! Never batched; does not flush the pending batch.
    void drawHardwareBuffer(SHWBufferLink* link) override;
    void deleteHardwareBuffer(SHWBufferLink* link) override;
    //! One of E_PROCESS_BUFFER_RESULT.
    u32 getProcessBuffer(u32 vertexStart, u32 vertexEnd, u32 componentFlags, E_PROCESS_BUFFER_TYPE type,
                         S3DVertexComponentArrays& arrays, IDriverBinding** binding, bool allowCreate) override;
    //! Temporary: data is the base getProcessBuffer gave out. Persistent: data is the SBinding.
    void releaseProcessBuffer(E_PROCESS_BUFFER_TYPE type, void* data, u32 vertexStart, u32 stride) override;
    IDriverBinding* createBinding() override;
    //! data must be a CCompileData naming a target; otherwise compile mode is refused with a log line.
    void beginCompile(ICompileData* data) override;
    void endCompile() override;
    bool isCompiling() const { return CompileData != nullptr; }
    //! Compile mode: tells the target of a draw just appended to the batch (the batch vertex and
    //! index positions append returned) and gives the caller's binding slot the compiled draw.
    void recordCompiledDraw(u32 firstBatchVertex, u32 vertexCount, u32 firstIndex, u32 primitiveCount,
                            IDriverBinding** binding);
    //! Compile mode's flush: hands a copy of the batch to the target when it wants it; the batch
    //! is emptied without drawing either way.
    void flushCompiled();

    //! The batch the driver gathers draws in; its material is the current material.
    scene::CBatchBuffer* getBatchBuffer() const { return BatchBuffer; }

    //! Texture units whose coordinates the driver generates in software (bit u for unit u), and
    //! per unit the mode: 1 sphere map from positions and normals, 2 simple sphere map from normals.
    //! Written by the sphere-map material renderers.
    u32 SoftTexGenUnits;
    u32 SoftTexGenMode[4];

protected:
    //! Runs the renderer calls of a material switch for the current material (shared by 2D and 3D).
    void applyCurrentMaterial();
    //! The renderer of a material type, or null when none is registered.
    IMaterialRenderer* getRendererOf(E_MATERIAL_TYPE type);
    //! BatchVertexLimit for the batch's current storage and stride.
    void updateBatchVertexLimit();
    //! Gives the batch storage of the sizes from the process-buffer heap (vertex bytes limited to
    //! MAX_BATCH_VERTEX_BYTES; a size of 0 takes none) and updates BatchVertexLimit.
    void attachBatchStorage(u32 vertexBytes, u32 indexBytes);
    //! Software sphere-map coordinates for the units, in process buffers listed in buffers (one
    //! slot per unit, released by the caller after the draw).
    void softTexGen(u32 units, void* (&buffers)[4], S3DVertexComponentArrays& arrays, u32 vertexStart, u32 vertexEnd);
    //! Issues the GL draw of a primitive list whose arrays are set up.
    void drawPrimitives(const void* indices, u32 primitiveCount, scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType,
                        bool fromHardwareBuffer);
    //! The material colours of setBasicRenderStates.
    void setMaterialColors(const SMaterial& material, bool resetAllRenderstates);
    //! glMaterialfv of one colour on both faces.
    void sendMaterialColor(u32 parameter, const SColor& color);
    //! Draws one line of a flat colour from a two-point array; the draw's states must be set.
    void drawLine(const core::vector3df& start, const core::vector3df& end, SColor color);

    core::matrix4 Matrices[ETS_COUNT];
    u32 ChangedMatrices;
    //! Projection, world and view saved by beginScene2D.
    core::matrix4 Saved2DMatrices[3];
    E_RENDER_MODE CurrentRenderMode;
    E_ORTHO_ORIENTATION OrthoOrientation;
    E_ORTHO_ORIENTATION Orientation3D;
    SColor ClearColor;
    f32 ClearDepth;
    //! The next material switch resends every state.
    bool ResetRenderStates;
    bool SavedBatchingOption2D;
    bool InFlush;
    bool LastInFlush;
    scene::CBatchBuffer* BatchBuffer;
    //! Greatest vertex span of one batched draw, and that span limited by the batch's room.
    u32 MaxBatchVertices;
    u32 BatchVertexLimit;
    //! Bytes of process-buffer storage taken for the batch each frame.
    u32 BatchVertexBytes;
    u32 BatchIndexBytes;
    //! The material whose states GL holds.
    SMaterial LastMaterial;
    //! The texture bound on each unit; the driver holds a reference while it is bound.
    const ITexture* CurrentTexture[4];
    STexEnvCache TexEnvCache[4];
    SMaterialColorCache MaterialColorCache;
    bool ColorMaterialEnabled;
    bool DepthMaskEnabled;
    u32 BoundArrayBuffer;
    u32 BoundElementBuffer;
    //! Client vertex arrays enabled in GL (E_VERTEX_ATTRIBUTE bits).
    u32 ClientArrayFlags;
    s32 LastSetLight;
    core::array<core::plane3df> UserClipPlanes;
    core::array<bool> ClipPlaneEnabled;
    //! Maps (u, v) to (u, 1 - v): render targets are stored bottom row first.
    core::matrix4 FlipVTextureMatrix;
    S2DQuadVertex QuadVertices[4];
    S3DVertexComponentArrays QuadArrays;
    S3DVertexComponentArrays ScratchArrays;
    core::stringw Name;
    core::stringc VendorName;
    ITexture* RenderTargetTexture;
    core::dimension2d<s32> RenderTargetSize;
    LibEffects::Manager* PostProcess;
    //! Set by beginPostProcess, cleared by endPostProcess and beginScene: an end without a begin
    //! in the same frame has nothing captured to draw and is ignored.
    bool PostProcessBegun = false;
    CIrrDeviceIPhoneOS* EngineDevice;
    //! GL_OES_element_index_uint: 32-bit indices can be drawn.
    bool ElementIndexUint;

    // Compile mode (CCommonGLDriverBuffers.cpp): the compile data (null outside compile mode),
    // the target's open batch (-1: none), the last recorded draw, and what beginCompile saved.
    const CCompileData* CompileData = nullptr;
    s32 CompileBatchId = -1;
    u32 LastDrawHandle = 0;
    bool LastDrawRecorded = false;
    bool SavedCompileBatching = false;
    u32 SavedMaxBatchVertices = 65536;
    u32 SavedBatchVertexBytes = 0;
    u32 SavedBatchIndexBytes = 0;
};

} // namespace video
} // namespace irr
