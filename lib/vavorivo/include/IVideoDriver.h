// The one interface through which the scene, the GUI, the loaders and the game draw and manage
// textures, images, lights, materials and frame state. The operations keep a fixed order.
#pragma once

#include "AABBox3d.h"
#include "CoreArray.h"
#include "CoreString.h"
#include "Dimension2d.h"
#include "EDriverFeatures.h"
#include "EDriverTypes.h"
#include "EOrthoOrientation.h"
#include "EPrimitiveTypes.h"
#include "ETransformationState.h"
#include "IReferenceCounted.h"
#include "Matrix4.h"
#include "Plane3d.h"
#include "Position2d.h"
#include "Rect.h"
#include "S3DVertex.h"
#include "SColor.h"
#include "Triangle3d.h"

namespace LibEffects
{
class Manager;
}

namespace irr
{
namespace io
{
class IAttributes;
class IReadFile;
} // namespace io

namespace scene
{
class IMeshBuffer;
class IMeshManipulator;
} // namespace scene

namespace video
{
class IDriverBinding;
class IImage;
class IImageLoader;
class IImageWriter;
class IMaterialRenderer;
class IShaderProgrammingServices;
class ITexture;
class SMaterial;
struct S3DVertexComponentArrays;
struct SLight;

//! Bits of the driver's option word (getOption, setOption).
enum E_DRIVER_OPTION : s32
{
    //! New textures always 16-bit.
    EDO_TEXTURE_ALWAYS_16_BIT = 1,
    //! New textures always 32-bit.
    EDO_TEXTURE_ALWAYS_32_BIT = 2,
    //! New textures optimised for quality.
    EDO_TEXTURE_OPTIMIZED_FOR_QUALITY = 4,
    //! New textures optimised for speed (treated like 16-bit).
    EDO_TEXTURE_OPTIMIZED_FOR_SPEED = 8,
    //! The four bits above are one choice: setting one clears the others.
    EDO_TEXTURE_BIT_CHOICE = 0xF,
    //! New textures get mip-maps.
    EDO_CREATE_MIP_MAPS = 16,
    //! New textures get no alpha channel.
    EDO_NO_ALPHA_CHANNEL = 32,
    //! Depth writes stay on for transparent materials.
    EDO_ALLOW_ZWRITE_ON_TRANSPARENT = 64,
    //! Dynamic batching of draw calls.
    EDO_BATCHING = 128,
    //! Draws that cannot be batched do not flush the pending batch.
    EDO_UNBATCHABLE_KEEPS_BATCH = 256,

    //! Options of a new driver: 32-bit textures with mip-maps.
    EDO_DEFAULT = EDO_TEXTURE_ALWAYS_32_BIT | EDO_CREATE_MIP_MAPS
};

//! Flags of clearBuffers and swapBuffers.
enum E_CLEAR_FLAG : s32
{
    ECBF_COLOR = 1,
    ECBF_DEPTH = 2
};

//! Kinds of vertex storage handed out by getProcessBuffer.
enum E_PROCESS_BUFFER_TYPE : s32
{
    //! Scratch storage from the process-buffer heap, for this frame.
    EPBT_TEMPORARY = 0,
    //! Storage kept in the caller's binding.
    EPBT_PERSISTENT = 1
};

//! Device handles; all zero in every driver of this engine.
struct SExposedVideoData
{
    SExposedVideoData() : Display(nullptr), Context(nullptr), Window(nullptr) {}

    void* Display;
    void* Context;
    void* Window;
};

class IVideoDriver : public virtual IReferenceCounted
{
public:
    //! What beginCompile is given: how much vertex and index storage the compiled batches may use.
    class ICompileData
    {
    public:
        virtual ~ICompileData() {}
        //! Bytes of vertex storage to reserve.
        virtual u32 getVertexBufferSize() const = 0;
        //! Bytes of index storage to reserve.
        virtual u32 getIndexBufferSize() const = 0;
    };

    // Frame and clear values.

    //! Starts a frame.
    virtual bool beginScene() = 0;
    //! Ends a frame: pending batch drawn, statistics registered, hardware buffers aged.
    virtual bool endScene() = 0;
    //! Presents the frame and clears for the next one (E_CLEAR_FLAG bits).
    virtual bool swapBuffers(s32 clearFlags) = 0;
    //! Clears colour and/or depth (E_CLEAR_FLAG bits).
    virtual void clearBuffers(s32 clearFlags) = 0;
    virtual void setClearColor(const SColor& color) = 0;
    virtual SColor getClearColor() const = 0;
    virtual void setClearDepth(f32 depth) = 0;
    virtual f32 getClearDepth() const = 0;
    virtual void setClearStencil(s32 stencil) = 0;
    virtual s32 getClearStencil() const = 0;
    //! Enters 2D mode: screen-space orthographic drawing.
    virtual bool beginScene2D() = 0;
    //! Leaves 2D mode, restoring transforms and options.
    virtual bool endScene2D() = 0;
    virtual bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const = 0;
    //! Records the feature as disabled (flag true) or enabled.
    virtual void disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag = true) = 0;
    virtual bool checkDriverReset() = 0;

    // Transforms and materials.

    virtual void setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat) = 0;
    virtual const core::matrix4& getTransform(E_TRANSFORMATION_STATE state) const = 0;
    //! Material for the following 3D draws.
    virtual void setMaterial(const SMaterial& material) = 0;
    //! Material for the following 2D draws.
    virtual void set2DMaterial(SMaterial& material) = 0;
    //! Texture for the following 2D draws.
    virtual void set2DTexture(const ITexture* texture, bool useAlphaChannel) = 0;
    //! Whether the following 2D draws take alpha from the vertex colours.
    virtual void set2DUseVertexAlpha(bool useVertexAlpha) = 0;

    // Textures.

    //! Finds a loaded texture by name or loads it.
    virtual ITexture* getTexture(const c8* filename) = 0;
    virtual ITexture* getTexture(const core::stringc& filename) = 0;
    //! Finds a texture by the file's name or loads it from the open file.
    virtual ITexture* getTexture(io::IReadFile* file, bool flag = false) = 0;
    virtual ITexture* getTextureByIndex(u32 index) = 0;
    virtual u32 getTextureCount() const = 0;
    virtual void renameTexture(ITexture* texture, const c8* newName) = 0;
    //! A new empty texture.
    virtual ITexture* addTexture(const core::dimension2d<s32>& size, const c8* name,
                                 ECOLOR_FORMAT format = ECF_A8R8G8B8) = 0;
    //! A new texture from an image.
    virtual ITexture* addTexture(const c8* name, IImage* image) = 0;
    virtual ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr,
                                             ECOLOR_FORMAT format = ECF_A8R8G8B8) = 0;
    //! Older form of addRenderTargetTexture; the result carries one extra reference for the caller.
    virtual ITexture* createRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr) = 0;
    virtual void removeTexture(ITexture* texture) = 0;
    virtual void removeAllTextures() = 0;
    //! Frees the device copy of a mesh buffer.
    virtual void removeHardwareBuffer(const scene::IMeshBuffer* mb) = 0;
    virtual void removeAllHardwareBuffers() = 0;
    //! Pixels of that colour become transparent, all others opaque.
    virtual void makeColorKeyTexture(ITexture* texture, SColor color) = 0;
    //! Same, with the colour of the pixel at that position.
    virtual void makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos) = 0;
    //! Turns a height map into a normal map.
    virtual void makeNormalMapTexture(ITexture* texture, f32 amplitude = 1.0f) = 0;
    //! Draws into the texture from now on (none: the screen); false on failure.
    virtual bool setRenderTarget(ITexture* texture, s32 clearFlags = ECBF_COLOR | ECBF_DEPTH) = 0;
    virtual void setViewPort(const core::rect<s32>& area) = 0;
    //! A texture from device-native data.
    virtual ITexture* createDeviceDependentNativeTexture(const c8* name, s32 width, s32 height, s32 format,
                                                         void* data) = 0;
    virtual const core::rect<s32>& getViewPort() const = 0;

    // Drawing.

    //! The one primitive draw call. binding may be null; the driver may leave a binding there.
    virtual void drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart, u32 vertexEnd,
                                         u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                         E_INDEX_TYPE iType, IDriverBinding** binding) = 0;
    virtual void draw3DLine(const core::vector3df& start, const core::vector3df& end,
                            SColor color = SColor(255, 255, 255, 255)) = 0;
    virtual void draw3DTriangle(const core::triangle3df& triangle, SColor color = SColor(255, 255, 255, 255)) = 0;
    virtual void draw3DBox(const core::aabbox3df& box, SColor color = SColor(255, 255, 255, 255)) = 0;
    //! The whole texture at a position.
    virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos) = 0;
    //! Part of a texture at a position.
    virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
                             const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = nullptr,
                             SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) = 0;
    //! A row of parts of a texture, left to right, kerning pixels apart.
    virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                             const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                             s32 kerningWidth = 0, const core::rect<s32>* clipRect = nullptr,
                             SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) = 0;
    //! Part of a texture scaled into a rectangle; colours: none or four corner colours.
    virtual void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
                             const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = nullptr,
                             const SColor* const colors = nullptr, bool useAlphaChannelOfTexture = false) = 0;
    //! Filled rectangle.
    virtual void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = nullptr) = 0;
    //! Filled rectangle with four corner colours, given in the order left-up, left-down, right-up,
    //! right-down (down the left side first, then down the right side).
    virtual void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorLeftDown,
                                 SColor colorRightUp, SColor colorRightDown, const core::rect<s32>* clip = nullptr) = 0;
    virtual void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
                            SColor color = SColor(255, 255, 255, 255)) = 0;
    //! Outline of a regular polygon.
    virtual void draw2DPolygon(core::position2d<s32> center, f32 radius, SColor color = SColor(100, 255, 255, 255),
                               s32 vertexCount = 10) = 0;
    //! The source part (in texels) of the current 2D texture drawn into the destination.
    virtual void draw2DRectangle(const core::rect<s32>& destRect, const core::rect<s32>& sourceRect,
                                 const SColor* colors, const core::rect<s32>* clip = nullptr) = 0;
    virtual void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail) = 0;
    virtual void drawStencilShadow(bool clearStencilBuffer = false, SColor leftUpEdge = SColor(255, 0, 0, 0),
                                   SColor rightUpEdge = SColor(255, 0, 0, 0),
                                   SColor leftDownEdge = SColor(255, 0, 0, 0),
                                   SColor rightDownEdge = SColor(255, 0, 0, 0)) = 0;
    //! Draws a mesh buffer, through its hardware copy when it has one.
    virtual void drawMeshBuffer(const scene::IMeshBuffer* mb) = 0;

    // Fog, sizes, statistics, lights.

    virtual void setFog(SColor color = SColor(0, 255, 255, 255), bool linearFog = true, f32 start = 50.0f,
                        f32 end = 100.0f, f32 density = 0.01f, bool pixelFog = false, bool rangeFog = false) = 0;
    //! Format of the screen.
    virtual ECOLOR_FORMAT getColorFormat() const = 0;
    virtual const core::dimension2d<s32>& getScreenSize() const = 0;
    virtual const core::dimension2d<s32>& getCurrentRenderTargetSize() const = 0;
    virtual s32 getFPS() const = 0;
    //! Primitives drawn: mode 0 last frame, 1 average per second, any other mode the total.
    virtual u32 getPrimitiveCountDrawn(u32 mode = 0) const = 0;
    virtual u32 getDrawCallCount() const = 0;
    virtual u32 getDrawCall2DCount() const = 0;
    virtual u32 getTextureBindingCount() const = 0;
    virtual void deleteAllDynamicLights() = 0;
    virtual void addDynamicLight(const SLight& light) = 0;
    virtual u32 getMaximalDynamicLightAmount() const = 0;
    virtual u32 getDynamicLightCount() const = 0;
    //! The light at an index, or null.
    virtual const SLight* getDynamicLight(u32 index) const = 0;
    virtual const wchar_t* getName() const = 0;

    // Images and material renderers.

    virtual void addExternalImageLoader(IImageLoader* loader) = 0;
    virtual void addExternalImageWriter(IImageWriter* writer) = 0;
    virtual u32 getMaximalPrimitiveCount() const = 0;
    virtual IImage* createImageFromFile(const c8* filename) = 0;
    virtual IImage* createImageFromFile(io::IReadFile* file) = 0;
    //! Writes the image with the first writer that accepts the name; false when none succeeded.
    virtual bool writeImageToFile(IImage* image, const c8* filename, u32 param = 0) = 0;
    virtual IImage* createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data,
                                        bool ownForeignMemory = false, bool deleteMemory = true) = 0;
    virtual IImage* createImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size) = 0;
    //! A copy converted to a format.
    virtual IImage* createImage(ECOLOR_FORMAT format, IImage* imageToCopy) = 0;
    //! A copy of a part.
    virtual IImage* createImage(IImage* imageToCopy, const core::position2d<s32>& pos,
                                const core::dimension2d<s32>& size) = 0;
    //! The screen changed size.
    virtual void OnResize(const core::dimension2d<s32>& size) = 0;
    //! Registers a renderer; the result is its material type, -1 on failure.
    virtual s32 addMaterialRenderer(IMaterialRenderer* renderer, const c8* name = nullptr) = 0;
    virtual IMaterialRenderer* getMaterialRenderer(u32 index) = 0;
    virtual u32 getMaterialRendererCount() const = 0;
    virtual const c8* getMaterialRendererName(u32 index) const = 0;
    virtual void setMaterialRendererName(s32 index, const c8* name) = 0;
    //! A new attribute list describing the material (the caller drops it).
    virtual io::IAttributes* createAttributesFromMaterial(const SMaterial& material) = 0;
    virtual void fillMaterialStructureFromAttributes(SMaterial& outMaterial, io::IAttributes* attributes) = 0;

    // Miscellaneous.

    virtual const SExposedVideoData& getExposedVideoData() = 0;
    virtual E_DRIVER_TYPE getDriverType() const = 0;
    virtual IShaderProgrammingServices* getGPUProgrammingServices() = 0;
    virtual scene::IMeshManipulator* getMeshManipulator() = 0;
    //! The screen as a new image, or null.
    virtual IImage* createScreenShot() = 0;
    //! Lookup without loading.
    virtual ITexture* findTexture(const c8* filename) = 0;
    virtual bool setClipPlane(u32 index, const core::plane3df& plane, bool enable = false) = 0;
    virtual void enableClipPlane(u32 index, bool enable) = 0;
    virtual core::stringc getVendorInfo() = 0;
    virtual void setAmbientLight(const SColorf& color) = 0;
    virtual void setMaxTextureSize(const core::dimension2d<s32>& size) = 0;
    virtual const core::dimension2d<s32>& getMaxTextureSize() const = 0;

    // Screen orientation.

    //! Rotation of 2D drawing.
    virtual void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) = 0;
    virtual E_ORTHO_ORIENTATION getOrthoOrientation() const = 0;
    //! Rotation of the 3D view.
    virtual void setOrientation3D(E_ORTHO_ORIENTATION orientation) = 0;
    virtual E_ORTHO_ORIENTATION getOrientation3D() const = 0;
    //! Adapts the 16 floats of a projection matrix to the rotation.
    virtual void Orientation3DProjectionTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) = 0;
    //! Rotates the 16 floats of a view matrix.
    virtual void Orientation3DViewTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) = 0;
    //! Screen point to unrotated point.
    virtual void Orientation3D_ScreenPos2Internal(s32& x, s32& y) = 0;
    //! Unrotated point to screen point.
    virtual void Orientation3D_Internal2ScreenPos(s32& x, s32& y) = 0;

    // Render state, options, batching, post process, process buffers.

    virtual void setScissor(const core::rect<s32>& area) = 0;
    virtual void resetScissor() = 0;
    virtual void setColorMask(bool red, bool green, bool blue, bool alpha) = 0;
    virtual void setDepthRange(f32 zNear, f32 zFar) = 0;
    virtual const SColorf& getAmbientLight() const = 0;
    //! True when any bit of the mask is set (E_DRIVER_OPTION bits).
    virtual bool getOption(u32 mask) const = 0;
    virtual void setOption(u32 mask, bool value) = 0;
    //! Draws the pending batch now.
    virtual void flush() {}
    //! Following batches go into bindings instead of the screen.
    virtual void beginCompile(ICompileData* data) = 0;
    virtual void endCompile() = 0;
    virtual void beginPostProcess() = 0;
    virtual void endPostProcess() = 0;
    virtual void createPostProcess() = 0;
    virtual void destroyPostProcess() = 0;
    //! The bloom effect's state, or null.
    virtual LibEffects::Manager* getPostProcess() = 0;
    //! Vertex storage for software-processed geometry; the result is a code of the driver.
    virtual u32 getProcessBuffer(u32 vertexStart, u32 vertexEnd, u32 componentFlags, E_PROCESS_BUFFER_TYPE type,
                                 S3DVertexComponentArrays& arrays, IDriverBinding** binding, bool allowCreate) = 0;
    virtual void releaseProcessBuffer(E_PROCESS_BUFFER_TYPE type, void* data, u32 vertexStart, u32 stride) = 0;
    virtual IDriverBinding* createBinding() = 0;

    virtual ~IVideoDriver() {}
};

//! True when the driver's renderer for the material's type blends (draws in the transparent pass);
//! false without a driver or renderer.
bool isTransparentMaterial(IVideoDriver* driver, const SMaterial& material);

} // namespace video
} // namespace irr
