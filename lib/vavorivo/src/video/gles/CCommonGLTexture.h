// The OpenGL ES texture: made from a software image, from a native texture file (all its mip
// levels, PVRTC data uploaded as stored) or as a render target backed by a framebuffer object.
// A texture made from an image keeps no pixels on the CPU: lock() reads the texture back through a
// framebuffer (as it reads a render target) and unlock() uploads the edits. Only pixels the GL
// cannot hand back are kept: level 0 of a native file, and alpha-only images.
#pragma once

#include "ITexture.h"
#include "Matrix4.h"

namespace irr
{
namespace io
{
class IReadFile;
}

namespace video
{
class CCommonGLDriver;
class IImage;

class CCommonGLTexture : public ITexture
{
public:
    //! A texture from a software image, converted to the stored colour format and stretched to
    //! powers of two when the driver needs them. Check isValid() afterwards.
    CCommonGLTexture(IImage* image, const c8* name, CCommonGLDriver* driver);

    //! A texture from a native texture file opened at its start; check isValid() afterwards.
    CCommonGLTexture(io::IReadFile* file, const c8* name, CCommonGLDriver* driver);

    //! A render target of the given size: colour texture plus depth renderbuffer in a framebuffer.
    CCommonGLTexture(const core::dimension2d<s32>& size, const c8* name, CCommonGLDriver* driver);

    ~CCommonGLTexture() override;

    CCommonGLTexture(const CCommonGLTexture&) = delete;
    CCommonGLTexture& operator=(const CCommonGLTexture&) = delete;

    //! The texture's pixels (the uploaded, possibly stretched ones) in its colour format, or a
    //! render target's current contents, top row first; null when they cannot be read. Edits go up
    //! with unlock unless readOnly, in the texture's own format; the pixels are let go at unlock.
    void* lock(bool readOnly = false) override;
    void unlock() override;
    const core::dimension2d<s32>& getOriginalSize() const override { return m_originalSize; }
    //! The stored size once the texture was locked, else the original size.
    const core::dimension2d<s32>& getSize() const override;
    E_DRIVER_TYPE getDriverType() const override { return EDT_COMMON_GL; }
    //! The pitch of the last lock's pixels, 0 before the first lock.
    u32 getPitch() const override;
    //! Nothing to do: mip-mapped textures have their levels made by the GPU.
    void regenerateMipMapLevels() override;
    //! Copies an area of the colour buffer into the texture (redefining it with that size).
    void copyPixelsFromColorBuffer(const core::rect<s32>& area) override;

    u32 getOpenGLTextureName() const { return m_textureName; }
    bool isValid() const { return m_textureName != 0; }

    //! The colour format stored for an image of the given format, under the driver's options.
    ECOLOR_FORMAT getBestColorFormat(ECOLOR_FORMAT format) const;

    //! Applies the pending sampler state to the texture bound on the active unit.
    void updateParameters();

    void setIsRenderTarget(bool isTarget) { setFlag(ETFLAG_RENDER_TARGET, isTarget); }
    //! Viewport to the texture's size and, with a framebuffer, draws into it.
    void bindRTT();
    //! Back to the framebuffer bound before; without own framebuffer, copies the colour buffer.
    void unbindRTT();

    //! Whether the GPU makes the mip levels (GL_GENERATE_MIPMAP).
    bool hasAutomaticMipMaps() const { return m_automaticMipMaps; }

protected:
    //! GL formats of the texture as described to the engine (see COpenGLESTexture::getColorFormat).
    u32 m_internalFormat;
    u32 m_pixelFormat;
    u32 m_pixelType;

private:
    //! Fields at their defaults, nothing made in GL yet.
    CCommonGLTexture(const c8* name, CCommonGLDriver* driver, u32 pixelFormat);

    //! The texture the driver has bound on its active unit, which GL work here binds over.
    const ITexture* boundTexture() const;
    //! Binds that texture on the active unit again, so that the driver's record stays true.
    void restoreBinding(const ITexture* bound);
    //! The image to upload for the source: the source itself (grabbed) when it needs no change,
    //! else a converted or stretched copy; null for an unusable source.
    IImage* getImageData(IImage* source);
    //! Uploads an image: a new texture (level 0 defined) or an update of level 0. False, with a
    //! logged line, when the GL refused it.
    bool copyTexture(IImage* image, bool newTexture);
    //! Uploads an edited level 0 of a native texture, converted back to the file's pixel type.
    bool copyNativeTexture(IImage* image);
    //! Reads the texture back through a framebuffer into a new image of its colour format.
    IImage* readTexture();
    //! The GL formats of an image's colour format (unchanged, with a log line, for others).
    void setFormatsFromImage(ECOLOR_FORMAT format);
    //! Uploads every level of a native texture file; the GL name, or 0 when refused.
    u32 loadNativeTexture(io::IReadFile* file, u32& levelCount);
    //! Reads a render target's framebuffer into the held image, top row first.
    bool readRenderTarget();
    core::dimension2d<s32> m_originalSize;
    //! The size of level 0 as stored (stretched to powers of two where needed).
    core::dimension2d<s32> m_textureSize;
    CCommonGLDriver* m_driver;
    //! The image handed out by lock; null outside a lock.
    IImage* m_image;
    //! Pixels the GL cannot hand back (level 0 of a native file, an alpha-only image), kept for
    //! lock; null for every other texture.
    IImage* m_keptImage;
    //! The native file's pixel type, 0 for other textures.
    u32 m_nativePixelType;
    //! Pitch of the last lock's pixels, and whether there was one.
    u32 m_lockedPitch;
    bool m_wasLocked;
    u32 m_textureName;
    u32 m_frameBuffer;
    u32 m_depthBuffer;
    s32 m_savedFrameBuffer;
    bool m_automaticMipMaps;
    bool m_readOnlyLock;
    //! More than one mip level was uploaded from a native file.
    bool m_nativeMipLevels;
};

//! The texture matrix that turns a render target's coordinates upside down (v to 1 - v): its rows
//! lie bottom row first. Applied after the material's own texture matrix.
const core::matrix4& getRenderTargetFlipMatrix();

//! Sends nothing to the framebuffer but makes the GPU take the bound texture now rather than at
//! its first draw: one invisible point is drawn with it, every touched GL state restored.
void forceCommitToVRAM();

//! True when the bound framebuffer is complete; otherwise logs why, then "FBO error".
bool checkFBOStatus(CCommonGLDriver* driver);

} // namespace video
} // namespace irr
