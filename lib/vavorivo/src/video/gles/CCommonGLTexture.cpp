/*
 * Wraps an OpenGL ES 1.x texture behind ITexture and creates it from a decoded image, from a
 * native texture container file, or as an empty render target backed by a framebuffer object with
 * a 16-bit depth renderbuffer. Pixels reach the GPU through copyTexture or copyNativeTexture and
 * come back for lock() from a framebuffer read, or from a CPU image kept because the GL cannot
 * return it (alpha-only uploads and native level 0). Each GL-touching method notes the texture
 * bound on the driver's active unit and rebinds it afterwards. lock() must be paired with
 * unlock(), and bindRTT() with unbindRTT(), because each pair shares saved state.
 */
#include "video/gles/CCommonGLTexture.h"

#include "IReadFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "ProcessBuffer.h"
#include "host/FramebufferOES.h"
#include "video/gles/CCommonGLDriver.h"
#include "video/gles/CNativeTextureFile.h"
#include "video/gles/GLFormatAdapter.h"
#include "video/gles/GLHeaders.h"
#include "video/images/CImage.h"

#include <cstdio>
#include <cstring>

namespace irr
{
namespace video
{

namespace
{

// Indexed by the filter value stored on the texture: entries 0 to 5 map in order, and filterOf
// sends any larger value to GL_LINEAR.
const GLint kFilters[] = {GL_NEAREST,
                          GL_LINEAR,
                          GL_NEAREST_MIPMAP_NEAREST,
                          GL_LINEAR_MIPMAP_NEAREST,
                          GL_NEAREST_MIPMAP_LINEAR,
                          GL_LINEAR_MIPMAP_LINEAR};

// Index 0 repeats, indices 1, 2 and 3 all clamp to the edge, and index 4 mirrors; wrapOf turns any
// index from 5 up into GL_REPEAT.
const GLint kWrapModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT_OES};

GLint filterOf(u8 filter)
{
    // The bound is the table's element count, six, so a value such as 6 or 255 yields GL_LINEAR
    // instead of reading past the table.
    return filter < sizeof(kFilters) / sizeof(kFilters[0]) ? kFilters[filter] : GL_LINEAR;
}

GLint wrapOf(u8 mode)
{
    // With five entries, a mode of 4 gives GL_MIRRORED_REPEAT_OES and a mode of 5 falls back to
    // GL_REPEAT.
    return mode < sizeof(kWrapModes) / sizeof(kWrapModes[0]) ? kWrapModes[mode] : GL_REPEAT;
}

//! The GL name of a texture the driver has bound; every texture of the GL drivers is one of these.
u32 glTextureName(const ITexture* texture)
{
    // A null texture gives name 0, so restoreBinding then unbinds the unit.
    return texture ? static_cast<const CCommonGLTexture*>(texture)->getOpenGLTextureName() : 0;
}

//! The framebuffer-object entry points, looked up once a context exists; null without them.
const host::FramebufferOES* framebufferFunctions()
{
    return host::FramebufferOES::shared();
}

//! The smallest power of two not below n (n at most 2^30).
s32 powerOfTwoAtLeast(s32 n)
{
    // Doubling from 1: n = 300 goes 1, 2, 4 and on to 512, while n = 1 or any n at or below zero
    // gives 1. getImageData rejects sizes above 2^30, so p cannot overflow s32.
    s32 p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

//! Reverses the order of an image's rows in place.
void reverseRows(IImage* image)
{
    const u32 pitch = image->getPitch();
    const s32 height = image->getDimension().Height;
    u8* data = static_cast<u8*>(image->lock());
    // One row of scratch memory is enough for a three-copy swap. With a zero pitch or a failed
    // allocation the rows stay as they were, but the image is still unlocked below.
    void* scratch = pitch ? allocProcessBuffer(static_cast<s32>(pitch)) : nullptr;
    if (data && scratch)
    {
        // Swaps row k with its mirror row. For height 5 that is 0 with 4 and 1 with 3, and row 2
        // stays in place. For height 4 it is 0 with 3 and 1 with 2.
        for (s32 k = 0; k < height / 2; ++k)
        {
            u8* a = data + u64(k) * pitch;
            u8* b = data + u64(height - 1 - k) * pitch;
            std::memcpy(scratch, a, pitch);
            std::memcpy(a, b, pitch);
            std::memcpy(b, scratch, pitch);
        }
    }
    if (scratch)
        releaseProcessBuffer(scratch);
    image->unlock();
}

// Gives null for the complete status and for any status not listed, so checkFBOStatus then logs
// only its generic line.
const c8* fboStatusMessage(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES:
        return "FBO has one or several incomplete image attachments";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_OES:
        return "FBO missing an image attachment";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_OES:
        return "FBO has one or several image attachments with different dimensions";
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_OES:
        return "FBO has one or several image attachments with different internal formats";
    case GL_FRAMEBUFFER_UNSUPPORTED_OES:
        return "FBO format unsupported";
    default:
        return nullptr;
    }
}

} // namespace

// The target constructors delegate here for defaults: RGBA with unsigned bytes, zero sizes, and no
// GL names. The pixel format is the only value the callers pass in.
CCommonGLTexture::CCommonGLTexture(const c8* name, CCommonGLDriver* driver, u32 pixelFormat)
    : ITexture(name), m_internalFormat(GL_RGBA), m_pixelFormat(pixelFormat), m_pixelType(GL_UNSIGNED_BYTE),
      m_originalSize(0, 0), m_textureSize(0, 0), m_driver(driver), m_image(nullptr), m_keptImage(nullptr),
      m_nativePixelType(0), m_lockedPitch(0), m_wasLocked(false), m_textureName(0), m_frameBuffer(0), m_depthBuffer(0),
      m_savedFrameBuffer(0), m_automaticMipMaps(false), m_readOnlyLock(false), m_nativeMipLevels(false)
{
}

CCommonGLTexture::CCommonGLTexture(IImage* image, const c8* name, CCommonGLDriver* driver)
    : CCommonGLTexture(name, driver, GL_BGRA_EXT)
{
    // Captured before anything is bound, so the caller's binding comes back at the end whether or
    // not the upload happened.
    const ITexture* bound = boundTexture();
    IImage* upload = getImageData(image);
    // Set before copyTexture, which reads hasMipMaps() for a new texture to choose automatic
    // mip-map generation and the minifying filter.
    if (m_driver->getOption(EDO_CREATE_MIP_MAPS))
        setFlag(ETFLAG_HAS_MIPMAPS, true);
    if (upload)
    {
        // The texture size is the converted image's size. This may be the power-of-two stretch,
        // while m_originalSize, set by getImageData, keeps the source's size.
        m_textureSize = upload->getDimension();
        glGenTextures(1, &m_textureName);
        copyTexture(upload, true);
        // A framebuffer cannot hold alpha alone: those pixels stay on the CPU for lock().
        if (upload->getColorFormat() == ECF_A8)
        {
            m_keptImage = upload;
            m_keptImage->grab();
        }
        // Releases the reference getImageData returned, which is either a new converted image or
        // the grabbed source. The kept alpha image holds its own grab.
        upload->drop();
    }
    restoreBinding(bound);
}

CCommonGLTexture::CCommonGLTexture(io::IReadFile* file, const c8* name, CCommonGLDriver* driver)
    : CCommonGLTexture(name, driver, GL_BGRA_EXT)
{
    const ITexture* bound = boundTexture();
    // Nearest filters and repeat wrapping are set first and stay in force when the file is not a
    // native container. In that case no texture name is made.
    setMinFilter(ETF_NEAREST);
    setMagFilter(ETF_NEAREST);
    setWrapS(ETW_REPEAT);
    setWrapT(ETW_REPEAT);
    if (m_driver->getOption(EDO_CREATE_MIP_MAPS))
        setFlag(ETFLAG_HAS_MIPMAPS, true);

    // The tag is consumed here, so loadNativeTexture is told to read the rest of the file starting
    // after CONTAINER_TAG_SIZE bytes.
    u8 tag[CNativeTextureFile::CONTAINER_TAG_SIZE];
    if (file && file->read(tag, sizeof(tag)) == static_cast<s32>(sizeof(tag)) &&
        CNativeTextureFile::isContainerTag(tag))
    {
        u32 levelCount = 0;
        m_textureName = loadNativeTexture(file, levelCount);
        // A file with a single level, or none after a failed load, cannot be mip-mapped, so the
        // flag from the driver option is withdrawn.
        if (levelCount < 2)
            setFlag(ETFLAG_HAS_MIPMAPS, false);
    }

    if (m_textureName)
    {
        setMagFilter(ETF_LINEAR);
        setMinFilter(hasMipMaps() ? ETF_LINEAR_MIPMAP_NEAREST : ETF_LINEAR);
        // Applies the dirty filters and wraps to the texture loadNativeTexture left bound, before
        // the binding is restored.
        updateParameters();
        forceCommitToVRAM();
    }
    restoreBinding(bound);
}

CCommonGLTexture::CCommonGLTexture(const core::dimension2d<s32>& size, const c8* name, CCommonGLDriver* driver)
    : CCommonGLTexture(name, driver, GL_RGBA)
{
    setFlag(ETFLAG_RENDER_TARGET, true);
    // A non-positive size leaves only the render-target flag set, with no texture, framebuffer or
    // depth buffer. lock() then reads into an empty image, and bindRTT only sets the viewport.
    if (size.Width <= 0 || size.Height <= 0)
        return;
    m_originalSize = size;
    m_textureSize = size;
    const ITexture* bound = boundTexture();
    GLint outerFrameBuffer = 0;
    // Saved so the framebuffer in use before this constructor is bound again afterwards, whatever
    // binding the framebuffer calls below leave.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &outerFrameBuffer);

    const host::FramebufferOES* fbo = framebufferFunctions();
    if (fbo)
    {
        fbo->genRenderbuffers(1, &m_depthBuffer);
        fbo->bindRenderbuffer(GL_RENDERBUFFER_OES, m_depthBuffer);
        fbo->renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, size.Width, size.Height);
        fbo->genFramebuffers(1, &m_frameBuffer);
        fbo->bindFramebuffer(GL_FRAMEBUFFER_OES, m_frameBuffer);
    }

    setWrapS(ETW_CLAMP);
    setWrapT(ETW_CLAMP);
    glGenTextures(1, &m_textureName);
    glBindTexture(GL_TEXTURE_2D, m_textureName);
    // Null data allocates level 0 storage at the full size without filling it; the framebuffer
    // draws into it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.Width, size.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setMinFilter(ETF_LINEAR);
    // Sent straight to GL as well, since no updateParameters call follows here for the bound
    // texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

    if (fbo)
    {
        fbo->framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, m_textureName, 0);
        fbo->framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_depthBuffer);
        // On an incomplete framebuffer only the colour texture survives. With m_frameBuffer at
        // zero, bindRTT leaves the current framebuffer in place, and unbindRTT copies the colour
        // buffer into the texture.
        if (!checkFBOStatus(m_driver))
        {
            // The stencil column is always printed as 0, because no stencil buffer is made.
            std::printf("FBO=%u, Color=%u, Depth=%u, Stencil=%u\n", m_frameBuffer, m_textureName, m_depthBuffer, 0u);
            fbo->deleteFramebuffers(1, &m_frameBuffer);
            fbo->deleteRenderbuffers(1, &m_depthBuffer);
            m_frameBuffer = 0;
            m_depthBuffer = 0;
        }
        // Back to the framebuffer drawn into before (the view's), not to the window-system one.
        fbo->bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(outerFrameBuffer));
    }
    restoreBinding(bound);
}

CCommonGLTexture::~CCommonGLTexture()
{
    // The framebuffer functions are looked up only when there is a name to delete.
    const host::FramebufferOES* fbo = (m_frameBuffer || m_depthBuffer) ? framebufferFunctions() : nullptr;
    if (fbo && m_frameBuffer)
        fbo->deleteFramebuffers(1, &m_frameBuffer);
    if (fbo && m_depthBuffer)
        fbo->deleteRenderbuffers(1, &m_depthBuffer);
    if (m_textureName)
        glDeleteTextures(1, &m_textureName);
    if (m_image)
        m_image->drop();
    if (m_keptImage)
        m_keptImage->drop();
}

void* CCommonGLTexture::lock(bool readOnly)
{
    // Sticky until unlock: if any lock of the pair asked for read-only access, unlock skips the
    // upload.
    m_readOnlyLock = m_readOnlyLock || readOnly;
    if (isRenderTarget())
    {
        // A render target reads its framebuffer again on every lock into m_image, allocating it on
        // the first lock.
        if (!readRenderTarget())
            return nullptr;
    }
    else if (!m_image && m_keptImage)
    {
        // The kept image is shared, not copied: lock grabs it and unlock drops that grab, so the
        // texture's own reference lives on.
        m_image = m_keptImage;
        m_image->grab();
    }
    else if (!m_image)
        m_image = readTexture();
    if (!m_image)
        return nullptr;
    // From now on getSize reports the uploaded size, which may be the power-of-two stretch,
    // instead of the source's size.
    m_wasLocked = true;
    m_lockedPitch = m_image->getPitch();
    // The returned pointer is valid until unlock, which releases m_image.
    return m_image->lock();
}

void CCommonGLTexture::unlock()
{
    // Without an image, lock failed or was never called, so only the read-only state is reset.
    if (!m_image)
    {
        m_readOnlyLock = false;
        return;
    }
    m_image->unlock();
    if (!m_readOnlyLock)
    {
        const ITexture* bound = boundTexture();
        // A render target's rows lie bottom row first in GL; the held image is top row first.
        if (isRenderTarget())
            reverseRows(m_image);
        // A native-file texture is packed back into its file pixel type. Any other texture gets a
        // sub-image upload in the formats set from the image.
        if (m_nativePixelType)
            copyNativeTexture(m_image);
        else
            copyTexture(m_image, false);
        // Turned back because the image can be the kept image, which must stay top row first for
        // the next lock.
        if (isRenderTarget())
            reverseRows(m_image);
        restoreBinding(bound);
    }
    m_readOnlyLock = false;
    // Nothing stays on the CPU between locks but the pixels the GL cannot hand back.
    m_image->drop();
    m_image = nullptr;
}

const core::dimension2d<s32>& CCommonGLTexture::getSize() const
{
    // Example: a 300x200 image on a driver without NPOT support reports 300x200 until the first
    // lock, and 512x256 from then on.
    return m_wasLocked ? m_textureSize : m_originalSize;
}

u32 CCommonGLTexture::getPitch() const
{
    // Zero until the first lock, then the pitch of the last locked image.
    return m_lockedPitch;
}

void CCommonGLTexture::regenerateMipMapLevels()
{
    // Textures with mip-maps have the GPU generate them (GL_GENERATE_MIPMAP); nothing is done here.
}

void CCommonGLTexture::copyPixelsFromColorBuffer(const core::rect<s32>& area)
{
    const ITexture* bound = boundTexture();
    glBindTexture(GL_TEXTURE_2D, m_textureName);
    // glCopyTexImage2D redefines level 0 at the area's size, so the texture takes the area's width
    // and height, copied from the current read framebuffer.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, m_internalFormat, area.UpperLeftCorner.X, area.UpperLeftCorner.Y,
                     area.getWidth(), area.getHeight(), 0);
    restoreBinding(bound);
}

ECOLOR_FORMAT CCommonGLTexture::getBestColorFormat(ECOLOR_FORMAT format) const
{
    ECOLOR_FORMAT result;
    switch (format)
    {
    case ECF_A1R5G5B5:
    case ECF_R5G6B5:
        // Example: an R5G6B5 source becomes A1R5G5B5, or A8R8G8B8 if the 32-bit option is on. With
        // EDO_NO_ALPHA_CHANNEL set below, the 16-bit result turns back into R5G6B5.
        result = m_driver->getOption(EDO_TEXTURE_ALWAYS_32_BIT) ? ECF_A8R8G8B8 : ECF_A1R5G5B5;
        break;
    case ECF_R8G8B8:
    case ECF_A8R8G8B8:
        result = m_driver->getOption(EDO_TEXTURE_ALWAYS_16_BIT | EDO_TEXTURE_OPTIMIZED_FOR_SPEED) ? ECF_A1R5G5B5
                                                                                                  : ECF_A8R8G8B8;
        break;
    // Alpha-only images keep their format; the no-alpha option below does not touch ECF_A8.
    case ECF_A8:
        result = ECF_A8;
        break;
    default:
        // Any other source format is converted to 32-bit ARGB.
        result = ECF_A8R8G8B8;
        break;
    }
    if (m_driver->getOption(EDO_NO_ALPHA_CHANNEL))
    {
        if (result == ECF_A1R5G5B5)
            result = ECF_R5G6B5;
        else if (result == ECF_A8R8G8B8)
            result = ECF_R8G8B8;
    }
    return result;
}

void CCommonGLTexture::updateParameters()
{
    // Only the settings changed since the last call are sent, and they go to whichever texture is
    // bound to GL_TEXTURE_2D, so the caller binds this texture first.
    const u32 dirty = getDirtyFlags();
    if (dirty & ETFLAG_DIRTY_MIN_FILTER)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterOf(m_minFilter));
    if (dirty & ETFLAG_DIRTY_MAG_FILTER)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterOf(m_magFilter));
    if (dirty & ETFLAG_DIRTY_WRAP_S)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapOf(m_wrapS));
    if (dirty & ETFLAG_DIRTY_WRAP_T)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapOf(m_wrapT));
    // Clamped to the driver's maximum: asking for 16 where the maximum is 8 sends 8. Without the
    // extension the request is still cleared as dirty below.
    if ((dirty & ETFLAG_DIRTY_ANISOTROPY) && m_driver->AnisotropyExtension)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        m_anisotropy < m_driver->MaxAnisotropy ? m_anisotropy : m_driver->MaxAnisotropy);
    // The level-of-detail bias is state of the texture unit, not of the texture: the driver sends
    // it, against its record of the unit, whenever a texture is set on the unit.
    clearDirtyFlags();
}

void CCommonGLTexture::bindRTT()
{
    const core::dimension2d<s32>& size = getSize();
    // The viewport covers the whole texture size, starting at the lower-left corner.
    glViewport(0, 0, size.Width, size.Height);
    if (m_frameBuffer)
    {
        // Held in the texture for unbindRTT, so a second bindRTT before an unbindRTT overwrites
        // the saved binding.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &m_savedFrameBuffer);
        framebufferFunctions()->bindFramebuffer(GL_FRAMEBUFFER_OES, m_frameBuffer);
    }
}

void CCommonGLTexture::unbindRTT()
{
    if (m_frameBuffer)
    {
        // The framebuffer path needs no copy, because drawing went straight into the attached
        // texture.
        framebufferFunctions()->bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_savedFrameBuffer));
        return;
    }
    const ITexture* bound = boundTexture();
    const core::dimension2d<s32>& size = getSize();
    glBindTexture(GL_TEXTURE_2D, m_textureName);
    // The fallback copies the lower-left area of the current colour buffer, at the texture's size,
    // into level 0 as RGB.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, size.Width, size.Height, 0);
    restoreBinding(bound);
}

const ITexture* CCommonGLTexture::boundTexture() const
{
    // ActiveTextureUnit holds a GL enum, so subtracting GL_TEXTURE0 gives the unit index:
    // GL_TEXTURE1 gives 1.
    return m_driver->getCurrentTexture(m_driver->ActiveTextureUnit - GL_TEXTURE0);
}

void CCommonGLTexture::restoreBinding(const ITexture* bound)
{
    glBindTexture(GL_TEXTURE_2D, glTextureName(bound));
}

IImage* CCommonGLTexture::getImageData(IImage* source)
{
    // Every non-null result belongs to the caller, who must drop it: a new stretched or converted
    // image, or the source with an extra grab.
    if (!source)
    {
        os::Printer::log("No image for OpenGL texture.", ELL_ERROR);
        return nullptr;
    }
    m_originalSize = source->getDimension();
    // The 2^30 limit keeps powerOfTwoAtLeast within s32.
    if (m_originalSize.Width <= 0 || m_originalSize.Height <= 0 || m_originalSize.Width > (1 << 30) ||
        m_originalSize.Height > (1 << 30))
    {
        os::Printer::log("Invalid size of image for OpenGL Texture.", ELL_ERROR);
        return nullptr;
    }

    core::dimension2d<s32> target(m_originalSize);
    if (!m_driver->queryFeature(EVDF_TEXTURE_NPOT))
        target = core::dimension2d<s32>(powerOfTwoAtLeast(target.Width), powerOfTwoAtLeast(target.Height));

    const ECOLOR_FORMAT format = getBestColorFormat(source->getColorFormat());
    // Example: a 300x200 source without NPOT support is scaled into a new 512x256 image in the
    // chosen format. With NPOT support the stretch is skipped, and only a format change forces a
    // copy.
    if (target != m_originalSize)
    {
        IImage* stretched = new (MemHint(0)) CImage(format, target);
        source->copyToScaling(stretched);
        return stretched;
    }
    if (format != source->getColorFormat())
        return new (MemHint(0)) CImage(format, source);
    // Uploaded as it is: no copy.
    source->grab();
    return source;
}

bool CCommonGLTexture::copyTexture(IImage* image, bool newTexture)
{
    glBindTexture(GL_TEXTURE_2D, m_textureName);
    if (!image)
    {
        os::Printer::log("No image for OpenGL texture to upload", ELL_ERROR);
        return false;
    }
    // The GL formats come from the image, so a sub-image upload after a lock uses the same formats
    // as the first upload.
    setFormatsFromImage(image->getColorFormat());
    const core::dimension2d<s32>& size = image->getDimension();
    const void* pixels = image->lock();

    // Errors of earlier calls must not count against this upload.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    if (newTexture)
    {
        // Automatic generation needs the driver feature; without it regenerateMipMapLevels is
        // called, and that does nothing.
        if (hasMipMaps() && m_driver->queryFeature(EVDF_MIP_MAP_AUTO_UPDATE))
        {
            glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
            m_automaticMipMaps = true;
        }
        else
        {
            m_automaticMipMaps = false;
            regenerateMipMapLevels();
        }
        setMinFilter(hasMipMaps() ? ETF_LINEAR_MIPMAP_NEAREST : ETF_LINEAR);
        setMagFilter(ETF_LINEAR);
        // Level 0 is defined at the image's size with the internal format chosen above. Later
        // unlocks only replace its pixels through texSubImage2D at the same size.
        glformat::texImage2D(0, m_internalFormat, size.Width, size.Height, m_pixelFormat, m_pixelType, pixels);
    }
    else
        glformat::texSubImage2D(0, size.Width, size.Height, m_pixelFormat, m_pixelType, pixels);
    const bool uploaded = glGetError() == GL_NO_ERROR;
    if (!uploaded)
        os::Printer::log("Could not upload the texture's pixels", getName().c_str(), ELL_ERROR);
    // Drawn while the texture is still bound, before the image is unlocked.
    forceCommitToVRAM();
    image->unlock();
    return uploaded;
}

bool CCommonGLTexture::copyNativeTexture(IImage* image)
{
    const core::dimension2d<s32>& size = image->getDimension();
    const u32 bytes = CNativeTextureFile::getBytesPerPixel(m_nativePixelType);
    // Computed in 64 bits: 256x256 at 2 bytes is 131072. The limit below keeps the size within the
    // s32 the process buffer takes.
    const u64 total = u64(size.Width) * u64(size.Height) * bytes;
    void* packed = total && total < 0x7FFFFFFF ? allocProcessBuffer(static_cast<s32>(total)) : nullptr;
    bool uploaded = false;
    if (packed && CNativeTextureFile::packImage(m_nativePixelType, image, static_cast<u8*>(packed)))
    {
        glBindTexture(GL_TEXTURE_2D, m_textureName);
        while (glGetError() != GL_NO_ERROR)
        {
        }
        // The levels read from the file follow the new top level.
        if (m_nativeMipLevels && !m_automaticMipMaps)
        {
            glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
            m_automaticMipMaps = true;
        }
        // The pixel format and type are the ones loadNativeTexture took from the file.
        glformat::texSubImage2D(0, size.Width, size.Height, m_pixelFormat, m_pixelType, packed);
        uploaded = glGetError() == GL_NO_ERROR;
        forceCommitToVRAM();
    }
    if (packed)
        releaseProcessBuffer(packed);
    if (!uploaded)
        os::Printer::log("Could not upload the texture's pixels", getName().c_str(), ELL_ERROR);
    return uploaded;
}

IImage* CCommonGLTexture::readTexture()
{
    const host::FramebufferOES* fbo = framebufferFunctions();
    // Needs framebuffer objects and a texture with a size; otherwise lock() gets null.
    if (!fbo || !m_textureName || m_textureSize.Width <= 0 || m_textureSize.Height <= 0)
        return nullptr;
    GLint outer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &outer);
    GLuint frameBuffer = 0;
    // A temporary framebuffer with this texture as its colour attachment lets glReadPixels-style
    // reading work on a texture. It is deleted after the outer binding comes back.
    fbo->genFramebuffers(1, &frameBuffer);
    fbo->bindFramebuffer(GL_FRAMEBUFFER_OES, frameBuffer);
    fbo->framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, m_textureName, 0);
    IImage* argb = nullptr;
    if (fbo->checkFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES)
    {
        argb = new (MemHint(0)) CImage(ECF_A8R8G8B8, m_textureSize);
        // Level 0 was uploaded top row first, so the texture's rows are already in image order.
        if (!glformat::readFramebuffer(argb, false))
        {
            argb->drop();
            argb = nullptr;
        }
    }
    fbo->bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(outer));
    fbo->deleteFramebuffers(1, &frameBuffer);
    if (!argb)
    {
        os::Printer::log("Could not read the texture's pixels", getName().c_str(), ELL_ERROR);
        return nullptr;
    }
    const ECOLOR_FORMAT format = getColorFormat();
    // Only the 16-bit formats and R8G8B8 are converted. ARGB and any other format are returned as
    // read.
    if (format == ECF_A8R8G8B8 || (format != ECF_A1R5G5B5 && format != ECF_R5G6B5 && format != ECF_R8G8B8))
        return argb;
    IImage* converted = new (MemHint(0)) CImage(format, argb);
    argb->drop();
    return converted;
}

void CCommonGLTexture::setFormatsFromImage(ECOLOR_FORMAT format)
{
    switch (format)
    {
    case ECF_A1R5G5B5:
        m_internalFormat = GL_RGBA;
        m_pixelFormat = GL_BGRA_EXT;
        m_pixelType = GL_UNSIGNED_SHORT_5_5_5_1;
        break;
    case ECF_R5G6B5:
        m_internalFormat = GL_RGB;
        m_pixelFormat = GL_RGB;
        m_pixelType = GL_UNSIGNED_SHORT_5_6_5;
        break;
    case ECF_R8G8B8:
        m_internalFormat = GL_RGB;
        m_pixelFormat = GL_RGB;
        m_pixelType = GL_UNSIGNED_BYTE;
        break;
    case ECF_A8R8G8B8:
        m_internalFormat = GL_RGBA;
        m_pixelFormat = GL_BGRA_EXT;
        m_pixelType = GL_UNSIGNED_BYTE;
        break;
    // Only the internal and pixel formats change for alpha-only images.
    case ECF_A8:
        m_internalFormat = GL_ALPHA;
        m_pixelFormat = GL_ALPHA;
        break;
    default:
        os::Printer::log("Unsupported texture format", ELL_ERROR);
        break;
    }
}

u32 CCommonGLTexture::loadNativeTexture(io::IReadFile* file, u32& levelCount)
{
    levelCount = 0;
    CNativeTextureFile native;
    // The file position is already past the tag, whose size is passed so the container reads on
    // from there.
    if (!native.read(file, CNativeTextureFile::CONTAINER_TAG_SIZE))
        return 0;
    // Compressed containers need the PVRTC extension. Otherwise loading stops before any GL name
    // is made.
    if (native.isCompressed() && !glformat::hasPVRTC())
    {
        os::Printer::log("PVRTC compressed textures are not supported by this OpenGL ES implementation",
                         file->getFileName(), ELL_WARNING);
        return 0;
    }

    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name)
        return 0;
    glBindTexture(GL_TEXTURE_2D, name);
    // Errors of earlier calls must not count against this upload.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    // Each level i of the file becomes mip level i. Compressed levels pass their byte size, and
    // the others go through the format adapter.
    for (u32 i = 0; i < native.getLevelCount(); ++i)
    {
        const CNativeTextureFile::SLevel& level = native.getLevel(i);
        const GLsizei width = static_cast<GLsizei>(level.Width);
        const GLsizei height = static_cast<GLsizei>(level.Height);
        if (native.isCompressed())
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), native.getInternalFormat(), width, height, 0,
                                   static_cast<GLsizei>(level.Size), level.Data);
        else
            glformat::texImage2D(static_cast<s32>(i), native.getInternalFormat(), width, height,
                                 native.getPixelFormat(), native.getGLPixelType(), level.Data);
    }
    // GL errors stay pending until they are read, so one check after the loop catches a refusal of
    // any level.
    if (glGetError() != GL_NO_ERROR)
    {
        // The implementation refused a level (too large, say): no texture rather than a broken one.
        glDeleteTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, 0);
        return 0;
    }

    // Set only after the upload succeeded, so a failed load leaves the sizes at zero and
    // levelCount at 0.
    m_originalSize = core::dimension2d<s32>(static_cast<s32>(native.getWidth()), static_cast<s32>(native.getHeight()));
    m_internalFormat = native.getInternalFormat();
    m_pixelFormat = native.getPixelFormat();
    m_pixelType = native.getGLPixelType();
    levelCount = native.getLevelCount();
    m_nativeMipLevels = levelCount > 1;
    m_nativePixelType = native.getPixelType();
    m_textureSize = m_originalSize;
    // Level 0 is kept on the CPU for lock(). The texture owns this reference, which the destructor
    // drops.
    m_keptImage = native.createImageOfLevel0();
    return name;
}

bool CCommonGLTexture::readRenderTarget()
{
    if (!m_image)
        m_image = new (MemHint(0)) CImage(ECF_A8R8G8B8, m_originalSize);
    // Without an own framebuffer there is nothing to read from.
    if (!m_frameBuffer)
        return true;
    GLint outer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &outer);
    const host::FramebufferOES* fbo = framebufferFunctions();
    fbo->bindFramebuffer(GL_FRAMEBUFFER_OES, m_frameBuffer);
    // Reads with the render target's own framebuffer bound, then binds back the framebuffer in use
    // before.
    const bool read = glformat::readFramebuffer(m_image, true);
    fbo->bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(outer));
    return read;
}

const core::matrix4& getRenderTargetFlipMatrix()
{
    // The identity except element 5 is −1 and element 9 is 1, so the second coordinate is negated
    // and then shifted.
    static const f32 flip[16] = {1.f, 0.f, 0.f, 0.f, 0.f, -1.f, 0.f, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f};
    // Built on the first call only; every caller gets a reference to the same matrix.
    static const core::matrix4 matrix = []
    {
        core::matrix4 m;
        m.setM(flip);
        return m;
    }();
    return matrix;
}

// Draws one textured point that changes neither colour nor depth, to make the GL take up the bound
// texture now instead of at its first real draw. Client arrays, buffer bindings, pointers,
// blending and texturing are saved first and put back afterwards.
void forceCommitToVRAM()
{
    // Client arrays: only positions and unit 0's coordinates may be read by the point.
    const bool normals = glIsEnabled(GL_NORMAL_ARRAY);
    if (normals)
        glDisableClientState(GL_NORMAL_ARRAY);
    const bool colors = glIsEnabled(GL_COLOR_ARRAY);
    if (colors)
        glDisableClientState(GL_COLOR_ARRAY);
    const bool vertices = glIsEnabled(GL_VERTEX_ARRAY);
    if (!vertices)
        glEnableClientState(GL_VERTEX_ARRAY);
    GLint clientActive = GL_TEXTURE0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientActive);
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // Capped at 32 because switchedOff records unit u in bit u of a 32-bit mask.
    if (units > 32)
        units = 32;
    u32 switchedOff = 0;
    for (GLint u = 1; u < units; ++u)
    {
        glClientActiveTexture(GL_TEXTURE0 + u);
        if (glIsEnabled(GL_TEXTURE_COORD_ARRAY))
        {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            // Example: if units 1 and 3 had coordinate arrays on, switchedOff becomes binary 1010,
            // and only those two are enabled again afterwards.
            switchedOff |= 1u << u;
        }
    }
    glClientActiveTexture(GL_TEXTURE0);
    const bool unit0Coords = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    if (!unit0Coords)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    // Buffer objects, and the buffers the two pointers were set with.
    GLint arrayBuffer = 0, elementBuffer = 0, vertexBuffer = 0, coordBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING, &vertexBuffer);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, &coordBuffer);
    // Unbound so the client pointers set below for the point refer to client memory.
    if (arrayBuffer)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (elementBuffer)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    GLint vSize = 4, vStride = 0, vType = GL_FLOAT, tSize = 4, tStride = 0, tType = GL_FLOAT;
    void* vPointer = nullptr;
    void* tPointer = nullptr;
    glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &vSize);
    glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &vStride);
    glGetIntegerv(GL_VERTEX_ARRAY_TYPE, &vType);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &vPointer);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_SIZE, &tSize);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &tStride);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_TYPE, &tType);
    glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &tPointer);

    // The point leaves colours and depths as they are.
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    if (!texturing)
        glEnable(GL_TEXTURE_2D);
    const bool blending = glIsEnabled(GL_BLEND);
    if (!blending)
        glEnable(GL_BLEND);
    GLint blendSrc = GL_ONE, blendDst = GL_ZERO;
    glGetIntegerv(GL_BLEND_SRC, &blendSrc);
    glGetIntegerv(GL_BLEND_DST, &blendDst);
    // With source factor zero and destination factor one, the blended point leaves the colour
    // buffer as it was. The depth write mask is cleared next for the same reason.
    glBlendFunc(GL_ZERO, GL_ONE);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    if (depthMask)
        glDepthMask(GL_FALSE);

    static const GLshort point[2] = {0, 0};
    glVertexPointer(2, GL_SHORT, 0, point);
    glTexCoordPointer(2, GL_SHORT, 0, point);
    glDrawArrays(GL_POINTS, 0, 1);

    if (depthMask)
        glDepthMask(GL_TRUE);
    // The saved blend factors are sent back only if they differ from the ones set for the point.
    if (!(blendSrc == GL_ZERO && blendDst == GL_ONE))
        glBlendFunc(static_cast<GLenum>(blendSrc), static_cast<GLenum>(blendDst));
    if (!blending)
        glDisable(GL_BLEND);
    if (!texturing)
        glDisable(GL_TEXTURE_2D);

    // Each pointer is set again with the buffer it was first set with bound, so both arrays point
    // into their own buffers. Then the array-buffer binding itself is restored.
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(vertexBuffer));
    glVertexPointer(vSize, static_cast<GLenum>(vType), vStride, vPointer);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(coordBuffer));
    glTexCoordPointer(tSize, static_cast<GLenum>(tType), tStride, tPointer);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    if (elementBuffer)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));

    if (!unit0Coords)
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    for (GLint u = 1; u < units; ++u)
    {
        if (switchedOff & (1u << u))
        {
            glClientActiveTexture(GL_TEXTURE0 + u);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    if (!vertices)
        glDisableClientState(GL_VERTEX_ARRAY);
    if (colors)
        glEnableClientState(GL_COLOR_ARRAY);
    if (normals)
        glEnableClientState(GL_NORMAL_ARRAY);
    // The client-active unit is restored last, because the loops above switch it.
    glClientActiveTexture(static_cast<GLenum>(clientActive));
}

bool checkFBOStatus(CCommonGLDriver* /*driver*/)
{
    // Checks the framebuffer bound now. Without framebuffer functions the result is false and
    // nothing is logged.
    const host::FramebufferOES* fbo = framebufferFunctions();
    if (!fbo)
        return false;
    const GLenum status = fbo->checkFramebufferStatus(GL_FRAMEBUFFER_OES);
    if (status == GL_FRAMEBUFFER_COMPLETE_OES)
        return true;
    // A listed status logs its own message before the generic line; any other incomplete status
    // logs only the generic line.
    if (const c8* message = fboStatusMessage(status))
        os::Printer::log(message, ELL_ERROR);
    os::Printer::log("FBO error", ELL_ERROR);
    return false;
}

} // namespace video
} // namespace irr
