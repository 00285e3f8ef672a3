// The common GL driver's screen-level operations: viewport, scissor with the screen orientation,
// colour mask and depth range, user clip planes, render-target textures, screenshots, and the
// hooks through which the bloom effect is driven.
#include "video/gles/CCommonGLDriver.h"

#include "IImage.h"
#include "MemHint.h"
#include "OsServices.h"
#include "ProcessBuffer.h"
#include "video/CTextureManager.h"
#include "video/gles/CCommonGLTexture.h"
#include "video/gles/GLFormatAdapter.h"
#include "video/gles/GLHeaders.h"
#include "video/gles/LibEffects.h"

#include <cstring>

namespace irr
{
namespace video
{

namespace
{

s32 clampNonNegative(s32 v)
{
    return v < 0 ? 0 : v;
}

} // namespace

// Viewport, scissor, masks.

void CCommonGLDriver::setViewPort(const core::rect<s32>& area)
{
    flush();
    const core::dimension2d<s32>& size = getCurrentRenderTargetSize();
    const s32 bottom = core::min_(area.LowerRightCorner.Y, size.Height);
    const s32 top = core::min_(core::max_(area.UpperLeftCorner.Y, 0), bottom);
    const s32 right = core::min_(area.LowerRightCorner.X, size.Width);
    const s32 left = core::min_(core::max_(area.UpperLeftCorner.X, 0), right);
    if (bottom - top > 0 && right - left > 0)
        glViewport(left, size.Height - bottom, right - left, bottom - top);
    m_viewPort = core::rect<s32>(left, top, right, bottom);
}

void CCommonGLDriver::OnResize(const core::dimension2d<s32>& size)
{
    flush();
    CNullDriver::OnResize(size);
    glViewport(0, 0, size.Width, size.Height);
}

void CCommonGLDriver::setScissor(const core::rect<s32>& area)
{
    flush();
    glEnable(GL_SCISSOR_TEST);
    const core::dimension2d<s32>& size = getCurrentRenderTargetSize();
    const s32 left = area.UpperLeftCorner.X;
    const s32 top = area.UpperLeftCorner.Y;
    const s32 right = area.LowerRightCorner.X;
    const s32 bottom = area.LowerRightCorner.Y;
    const s32 w = right - left;
    const s32 h = bottom - top;
    // The GL box (x, y, width, height) by 3D orientation: the rectangle is given in the turned
    // screen's coordinates. Unknown orientations take the first row.
    const s32 boxes[4][4] = {{left, size.Height - bottom, w, h},
                             {top, left, h, w},
                             {size.Width - right, top, w, h},
                             {size.Width - bottom, size.Height - right, h, w}};
    const s32* box = boxes[Orientation3D >= EOO_0 && Orientation3D <= EOO_270 ? Orientation3D : EOO_0];
    // GL keeps the previous box for a negative size: an inverted rectangle lets nothing through.
    glScissor(box[0], box[1], clampNonNegative(box[2]), clampNonNegative(box[3]));
}

void CCommonGLDriver::resetScissor()
{
    flush();
    glDisable(GL_SCISSOR_TEST);
}

void CCommonGLDriver::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    flush();
    glColorMask(red, green, blue, alpha);
}

void CCommonGLDriver::setDepthRange(f32 zNear, f32 zFar)
{
    flush();
    glDepthRangef(zNear, zFar);
}

// User clip planes.

bool CCommonGLDriver::setClipPlane(u32 index, const core::plane3df& plane, bool enable)
{
    if (index >= MaxUserClipPlanes || index >= UserClipPlanes.size())
        return false;
    UserClipPlanes[index] = plane;
    enableClipPlane(index, enable);
    return true;
}

void CCommonGLDriver::enableClipPlane(u32 index, bool enable)
{
    if (index >= MaxUserClipPlanes || index >= ClipPlaneEnabled.size())
        return;
    flush();
    const GLenum id = GL_CLIP_PLANE0 + static_cast<GLenum>(index);
    if (enable)
    {
        if (!ClipPlaneEnabled[index])
        {
            // GL takes the plane through the current model-view.
            applyMatricesChanges(false);
            const core::plane3df& p = UserClipPlanes[index];
            const GLfloat equation[4] = {p.Normal.X, p.Normal.Y, p.Normal.Z, p.D};
            glClipPlanef(id, equation);
            glEnable(id);
        }
    }
    else
        glDisable(id);
    ClipPlaneEnabled[index] = enable;
}

// Render targets.

bool CCommonGLDriver::setRenderTarget(ITexture* texture, s32 clearFlags)
{
    flush();
    CCommonGLTexture* target = texture ? dynamic_cast<CCommonGLTexture*>(texture) : nullptr;
    if (texture && (texture->getDriverType() != getDriverType() || !target))
    {
        os::Printer::log("Fatal Error: Tried to set a texture not owned by this driver.", ELL_ERROR);
        return false;
    }
    setTexture(0, nullptr);
    ResetRenderStates = true;

    if (RenderTargetTexture)
        static_cast<CCommonGLTexture*>(RenderTargetTexture)->unbindRTT();

    if (target)
    {
        RenderTargetTexture = target;
        target->bindRTT();
        target->setIsRenderTarget(true);
        RenderTargetSize = target->getSize();
    }
    else
    {
        glViewport(0, 0, m_screenSize.Width, m_screenSize.Height);
        RenderTargetTexture = nullptr;
        RenderTargetSize = core::dimension2d<s32>(0, 0);
    }

    if (clearFlags)
        clearBuffers(clearFlags);
    return true;
}

ITexture* CCommonGLDriver::addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT)
{
    return addRenderTargetTexture(size, name, true, false);
}

ITexture* CCommonGLDriver::addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name, bool flag1,
                                                  bool flag2)
{
    const bool mipMaps = getOption(EDO_CREATE_MIP_MAPS);
    CNullDriver::setOption(EDO_CREATE_MIP_MAPS, false);
    if (!name)
        name = "rt";

    ITexture* texture = nullptr;
    if (queryFeature(EVDF_FRAMEBUFFER_OBJECT))
    {
        texture = createDeviceDependentRTTexture(size, name, flag1, flag2);
        const CCommonGLTexture* gl = dynamic_cast<const CCommonGLTexture*>(texture);
        if (texture && gl && !gl->isValid())
        {
            // An empty size makes no GL texture: nothing to draw into.
            texture->drop();
            texture = nullptr;
        }
        if (texture && m_textureManager)
        {
            // The driver's texture list keeps it; the caller gets it without a reference.
            m_textureManager->addTexture(texture);
            texture->drop();
        }
    }
    else
    {
        texture = addTexture(size, name, ECF_A8R8G8B8);
        if (texture)
        {
            texture->grab();
            if (CCommonGLTexture* gl = dynamic_cast<CCommonGLTexture*>(texture))
                gl->setIsRenderTarget(true);
        }
    }

    CNullDriver::setOption(EDO_CREATE_MIP_MAPS, mipMaps);
    return texture;
}

// Screenshots.

IImage* CCommonGLDriver::createScreenShot()
{
    flush();
    const s32 width = m_screenSize.Width;
    const s32 height = m_screenSize.Height;
    if (width <= 0 || height <= 0 || u64(width) * u64(height) * 4 > 0x7FFFFFFF)
        return nullptr;
    IImage* image = createImage(ECF_R8G8B8, m_screenSize);
    if (!image)
        return nullptr;
    // OpenGL ES reads RGBA reliably (RGB only where the implementation offers it, and then with
    // padded rows): the screen is read as RGBA and the rows written top first.
    if (!glformat::readFramebuffer(image, true))
    {
        image->drop();
        return nullptr;
    }
    return image;
}

// Post-process hooks.

void CCommonGLDriver::createPostProcess()
{
    destroyPostProcess();
    PostProcess = new (MemHint(0)) LibEffects::Manager();
}

void CCommonGLDriver::destroyPostProcess()
{
    delete PostProcess;
    PostProcess = nullptr;
}

void CCommonGLDriver::beginPostProcess()
{
    if (!PostProcess)
        return;
    flush();
    clearBuffers(ECBF_COLOR | ECBF_DEPTH);
    PostProcess->Begin();
    PostProcessBegun = true;
    // The effect switched depth testing on behind the material's back.
    ResetRenderStates = true;
}

void CCommonGLDriver::endPostProcess()
{
    if (!PostProcess || !PostProcessBegun)
        return;
    PostProcessBegun = false;
    flush();
    PostProcess->Render();
    resetGLStateCache();
    setViewPort(m_viewPort);
}

LibEffects::Manager* CCommonGLDriver::getPostProcess()
{
    return PostProcess;
}

void CCommonGLDriver::resetGLStateCache()
{
    const u32 units = MaxTextureUnits < 4 ? MaxTextureUnits : 4;
    for (u32 unit = 0; unit < units; ++unit)
    {
        const GLenum unitEnum = GL_TEXTURE0 + unit;
        glActiveTexture(unitEnum);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (CurrentTexture[unit])
            CurrentTexture[unit]->drop();
        CurrentTexture[unit] = nullptr;

        // The level-of-detail bias is not touched by direct GL users: its record stays.
        const f32 lodBias = TexEnvCache[unit].LODBias;
        TexEnvCache[unit] = STexEnvCache();
        TexEnvCache[unit].LODBias = lodBias;
        for (u32 i = 0; i < 15; ++i)
            glTexEnvi(GL_TEXTURE_ENV, STexEnvCache::Parameters[i], TexEnvCache[unit].Values[i]);
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, TexEnvCache[unit].RGBScale);
        glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, TexEnvCache[unit].AlphaScale);

        glClientActiveTexture(unitEnum);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glActiveTexture(GL_TEXTURE0);
    ActiveTextureUnit = GL_TEXTURE0;
    glClientActiveTexture(GL_TEXTURE0);
    ClientActiveTextureUnit = GL_TEXTURE0;

    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    ClientArrayFlags = EVA_POSITION;

    glDisable(GL_BLEND);
    glDepthMask(DepthMaskEnabled ? GL_TRUE : GL_FALSE);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    ResetRenderStates = true;
    ChangedMatrices |= ECM_VIEW | ECM_WORLD | ECM_PROJECTION | ECM_ALL_TEXTURES;
}

} // namespace video
} // namespace irr
