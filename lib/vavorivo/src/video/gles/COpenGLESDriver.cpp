// The OpenGL ES 1 driver: creation, stencil shadows, texture factories and the built-in renderers.
#include "video/gles/COpenGLESDriver.h"

#include "MemHint.h"
#include "SIrrCreationParameters.h"
#include "video/gles/CBatchBuffer.h"
#include "video/gles/CCommonGLMaterialRenderer.h"
#include "video/gles/COpenGLESTexture.h"
#include "video/gles/GLHeaders.h"

namespace irr
{
namespace video
{

namespace
{

//! The GL state the stencil shadow draws change, read before and written back after.
class CSavedShadowState
{
public:
    // The state is read when the object is made; the draw functions scope it so that the
    // destructor writes everything back before they return.
    CSavedShadowState()
    {
        for (u32 i = 0; i < Count; ++i)
            m_enabled[i] = glIsEnabled(Capabilities[i]) != GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &m_depthMask);
        glGetBooleanv(GL_COLOR_WRITEMASK, m_colorMask);
        for (u32 i = 0; i < ValueCount; ++i)
            glGetIntegerv(Values[i], &m_values[i]);
    }

    ~CSavedShadowState()
    {
        for (u32 i = 0; i < Count; ++i)
        {
            if (m_enabled[i])
                glEnable(Capabilities[i]);
            else
                glDisable(Capabilities[i]);
        }
        glDepthMask(m_depthMask);
        glColorMask(m_colorMask[0], m_colorMask[1], m_colorMask[2], m_colorMask[3]);
        // The m_values indices follow the order of Values: 0 depth function, 1 to 3 stencil
        // function, reference and mask, 4 to 6 stencil ops, 7 cull mode, 8 shade model, 9 front
        // face, 10 and 11 blend factors.
        glDepthFunc(static_cast<GLenum>(m_values[0]));
        glStencilFunc(static_cast<GLenum>(m_values[1]), m_values[2], static_cast<GLuint>(m_values[3]));
        glStencilOp(static_cast<GLenum>(m_values[4]), static_cast<GLenum>(m_values[5]),
                    static_cast<GLenum>(m_values[6]));
        glCullFace(static_cast<GLenum>(m_values[7]));
        glShadeModel(static_cast<GLenum>(m_values[8]));
        glFrontFace(static_cast<GLenum>(m_values[9]));
        glBlendFunc(static_cast<GLenum>(m_values[10]), static_cast<GLenum>(m_values[11]));
    }

    CSavedShadowState(const CSavedShadowState&) = delete;
    CSavedShadowState& operator=(const CSavedShadowState&) = delete;

private:
    static constexpr u32 Count = 6;
    static constexpr GLenum Capabilities[Count] = {GL_LIGHTING,  GL_FOG,   GL_STENCIL_TEST,
                                                   GL_CULL_FACE, GL_BLEND, GL_POLYGON_OFFSET_FILL};
    static constexpr u32 ValueCount = 12;
    static constexpr GLenum Values[ValueCount] = {GL_DEPTH_FUNC,
                                                  GL_STENCIL_FUNC,
                                                  GL_STENCIL_REF,
                                                  GL_STENCIL_VALUE_MASK,
                                                  GL_STENCIL_FAIL,
                                                  GL_STENCIL_PASS_DEPTH_FAIL,
                                                  GL_STENCIL_PASS_DEPTH_PASS,
                                                  GL_CULL_FACE_MODE,
                                                  GL_SHADE_MODEL,
                                                  GL_FRONT_FACE,
                                                  GL_BLEND_SRC,
                                                  GL_BLEND_DST};

    bool m_enabled[Count];
    GLboolean m_depthMask;
    GLboolean m_colorMask[4];
    GLint m_values[ValueCount];
};

// Out-of-class definitions of the constexpr arrays, which the loops index at run time.
constexpr GLenum CSavedShadowState::Capabilities[];
constexpr GLenum CSavedShadowState::Values[];

} // namespace

COpenGLESDriver::COpenGLESDriver(const core::dimension2d<s32>& screenSize, io::IFileSystem* io,
                                 CIrrDeviceIPhoneOS* device)
    : CCommonGLDriver(screenSize, io, device)
{
}

COpenGLESDriver::~COpenGLESDriver()
{
    deleteAllTextures();
}

E_DRIVER_TYPE COpenGLESDriver::getDriverType() const
{
    return EDT_OGLES1_DRIVER;
}

void COpenGLESDriver::drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail)
{
    // Nothing is drawn without a stencil buffer, without triangles, or for a count of zero or
    // less.
    if (!StencilBuffer || !triangles || count <= 0)
        return;
    // Pending geometry must be in the depth buffer before the volume is tested against it, and the
    // volume is drawn under the world transform the caller has just set.
    flush();
    // The active material's renderer is unset, and ResetRenderStates makes the next material apply
    // in full, since the state below changes behind its back.
    if (CurrentRenderMode == ERM_3D)
    {
        if (IMaterialRenderer* renderer = getRendererOf(BatchBuffer->Material.MaterialType))
            renderer->onUnsetMaterial();
        ResetRenderStates = true;
    }
    applyMatricesChanges(false);

    {
        CSavedShadowState saved;
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        // The depth test stays on, but depth and colour writes are off, so only the stencil buffer
        // changes.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Offsets the volume's depths by one unit of depth resolution.
        glPolygonOffset(0.f, 1.f);
        // Only the positions are read: no other client array is left pointing at old vertices.
        setupArrayEnables(EVA_POSITION);
        glVertexPointer(3, GL_FLOAT, sizeof(core::vector3df), triangles);
        glStencilMask(~0u);
        glStencilFunc(GL_ALWAYS, 0, ~0u);
        glEnable(GL_CULL_FACE);

        // Z-fail culls front faces first, so back faces increment where the depth test fails, then
        // front faces decrement there. Z-pass increments on front faces that pass and decrements
        // on back faces that pass. A pixel inside the volume ends with a nonzero stencil.
        const GLenum firstCull = zfail ? GL_FRONT : GL_BACK;
        const GLenum secondCull = zfail ? GL_BACK : GL_FRONT;
        if (zfail)
            glStencilOp(GL_KEEP, GL_INCR, GL_KEEP);
        else
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glCullFace(firstCull);
        // count is passed as the vertex count, so triangles holds count positions, three for each
        // triangle.
        glDrawArrays(GL_TRIANGLES, 0, count);
        if (zfail)
            glStencilOp(GL_KEEP, GL_DECR, GL_KEEP);
        else
            glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        glCullFace(secondCull);
        glDrawArrays(GL_TRIANGLES, 0, count);
        // The two passes are counted as one draw call.
        ++m_drawCalls;
    }
}

void COpenGLESDriver::drawStencilShadow(bool clearStencilBuffer, SColor leftUpEdge, SColor rightUpEdge,
                                        SColor leftDownEdge, SColor rightDownEdge)
{
    if (!StencilBuffer)
        return;
    flush();
    disableTextures(0);
    {
        CSavedShadowState saved;
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glDepthMask(GL_FALSE);
        glShadeModel(GL_FLAT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_STENCIL_TEST);
        // Only pixels left nonzero by the volumes, the shadowed ones, receive the blended quad.
        glStencilFunc(GL_NOTEQUAL, 0, ~0u);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        ++m_drawCalls;

        // The current matrix is set to identity for the quad and restored by glPopMatrix after the
        // draw.
        glPushMatrix();
        glLoadIdentity();
        // A strip of left-up, left-down, right-up and right-down corners, in the same order as the
        // colours.
        const GLfloat positions[12] = {-1.1f, 1.1f, 0.9f, -1.1f, -1.1f, 0.9f, 1.1f, 1.1f, 0.9f, 1.1f, -1.1f, 0.9f};
        // SColor holds its bytes in the order GL takes them: red, green, blue, alpha.
        const SColor colors[4] = {leftUpEdge, leftDownEdge, rightUpEdge, rightDownEdge};
        setupArrayEnables(EVA_POSITION | EVA_COLOR0);
        glVertexPointer(3, GL_FLOAT, 0, positions);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The colour array pointed at this function's stack.
        setupArrayEnables(EVA_POSITION);
        if (clearStencilBuffer)
            glClear(GL_STENCIL_BUFFER_BIT);
        glPopMatrix();
    }
    // The textures were unbound behind the material's back: the next material is applied in full.
    ResetRenderStates = true;
}

ITexture* COpenGLESDriver::createDeviceDependentTexture(IImage* image, const c8* name)
{
    return new (MemHint(0)) COpenGLESTexture(image, name, this);
}

ITexture* COpenGLESDriver::createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool)
{
    // An unreadable file leaves the texture without a GL name: the caller gets none.
    COpenGLESTexture* texture = new (MemHint(0)) COpenGLESTexture(file, name, this);
    // The texture is returned only when it holds a GL name; otherwise the reference from new is
    // dropped.
    if (texture->isValid())
        return texture;
    texture->drop();
    return nullptr;
}

ITexture* COpenGLESDriver::createDeviceDependentRTTexture(const core::dimension2d<s32>& size, const c8* name, bool,
                                                          bool)
{
    return new (MemHint(0)) COpenGLESTexture(size, name, this, false);
}

void COpenGLESDriver::createMaterialRenderers()
{
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_SOLID(this));
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_SOLID_2_LAYER(this));
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_SOLID_2_LAYER_DECAL(this));

    // One renderer serves the seven lightmap types.
    IMaterialRenderer* lightmap = new (MemHint(0)) CCommonGLMaterialRenderer_LIGHTMAP(this);
    // Seven consecutive registrations of one renderer; the drop after the loop gives up only the
    // reference taken by new.
    for (u32 i = 0; i < 7; ++i)
        addMaterialRenderer(lightmap);
    lightmap->drop();

    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_DETAIL_MAP(this));
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_SPHERE_MAP(this));
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_REFLECTION_2_LAYER(this));
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR(this));
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL(this));
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF(this));
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA(this));
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER(this));

    // One renderer stands for the six normal-map and parallax-map types.
    IMaterialRenderer* unsupported = new (MemHint(0)) CCommonGLMaterialRenderer_UNSUPPORTED(this);
    // Six registrations for the normal-map and parallax-map types, with the same drop pattern as
    // the lightmap renderer.
    for (u32 i = 0; i < 6; ++i)
        addMaterialRenderer(unsupported);
    unsupported->drop();

    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_ONETEXTURE_BLEND(this));
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA(this));
    addAndDropMaterialRenderer(new (MemHint(0)) CCommonGLMaterialRenderer_2D_ALPHA(this));
}

IVideoDriver* createOpenGLES1Driver(const core::dimension2d<s32>& windowSize, bool stencilBuffer, bool,
                                    io::IFileSystem* io, CIrrDeviceIPhoneOS* device)
{
    COpenGLESDriver* driver = new (MemHint(0)) COpenGLESDriver(windowSize, io, device);
    if (!driver)
        return nullptr;
    // A driver whose initialization fails is dropped, and the caller gets null.
    if (!driver->initDriver(windowSize, stencilBuffer))
    {
        driver->drop();
        return nullptr;
    }
    return driver;
}

IVideoDriver* createOpenGLES1Driver(const SVavorivoCreationParameters& params, io::IFileSystem* io,
                                    CIrrDeviceIPhoneOS* device)
{
    return createOpenGLES1Driver(params.WindowSize, params.Stencilbuffer, params.Vsync, io, device);
}

} // namespace video
} // namespace irr
