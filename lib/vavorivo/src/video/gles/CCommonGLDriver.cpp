// The common GL driver: start-up, the frame, render states through the material renderers,
// texture binding, transforms, lights and fog. Every GL state set here is cached so that an
// unchanged value costs no GL call.
#include "video/gles/CCommonGLDriver.h"

#include "IMaterialRenderer.h"
#include "OsServices.h"
#include "ProcessBuffer.h"
#include "SLight.h"
#include "os/CIrrDeviceIPhoneOS.h"
#include "video/gles/CBatchBuffer.h"
#include "video/gles/CCommonGLTexture.h"
#include "video/gles/GLHeaders.h"
#include "host/ExtensionList.h"

#include <cstring>

namespace irr
{
namespace video
{

namespace
{

//! GL depth functions by the material's depth comparison code.
const GLenum DepthFunctions[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

//! A colour's bytes as four floats 0-1.
void toFloats(const SColor& c, GLfloat (&out)[4])
{
    // Each byte is scaled by 1/255, so 255 becomes 1.0, 51 becomes 0.2 and 204 becomes 0.8.
    const f32 inv = 1.f / 255.f;
    out[0] = f32(c.getRed()) * inv;
    out[1] = f32(c.getGreen()) * inv;
    out[2] = f32(c.getBlue()) * inv;
    out[3] = f32(c.getAlpha()) * inv;
}

// The float colour is copied component by component as it stands, with no clamping to 0-1.
void toFloats(const SColorf& c, GLfloat (&out)[4])
{
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// No caching happens here, so callers call this only when a flag changed or all states are being
// reset.
void setCapability(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

//! A texture unit given as an index or as a GL enum from GL_TEXTURE0 up, as a GL enum.
u32 unitEnum(u32 unit)
{
    // A small index lies far below GL_TEXTURE0, so 2 becomes GL_TEXTURE0 + 2, while GL_TEXTURE1
    // passes through unchanged. Both spellings therefore reach the same cache entry in
    // setActiveTexture and setClientActiveTexture.
    return unit >= GL_TEXTURE0 ? unit : GL_TEXTURE0 + unit;
}

} // namespace

// The parameter order is the slot order of STexEnvCache::Values. The value that the constructor
// puts at index i belongs to the parameter at index i here.
const u32 CCommonGLDriver::STexEnvCache::Parameters[15] = {
    GL_TEXTURE_ENV_MODE, GL_COMBINE_RGB,  GL_COMBINE_ALPHA,  GL_SRC0_RGB,       GL_SRC1_RGB,
    GL_SRC2_RGB,         GL_SRC0_ALPHA,   GL_SRC1_ALPHA,     GL_SRC2_ALPHA,     GL_OPERAND0_RGB,
    GL_OPERAND1_RGB,     GL_OPERAND2_RGB, GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA};

// This is a linear search over the cached parameters. It returns -1 for any parameter not in the
// table, and setTexEnvi then always sends such a parameter to GL.
s32 CCommonGLDriver::STexEnvCache::slotOf(u32 parameter)
{
    for (s32 i = 0; i < 15; ++i)
        if (Parameters[i] == parameter)
            return i;
    return -1;
}

// These are the initial texture environment values of OpenGL ES 1.x, with both scales at 1 and a
// bias of 0. A set that asks for the GL default on an untouched unit therefore costs no call.
CCommonGLDriver::STexEnvCache::STexEnvCache()
    : Values{GL_MODULATE,  GL_MODULATE,  GL_MODULATE,  GL_TEXTURE,   GL_PREVIOUS,
             GL_CONSTANT,  GL_TEXTURE,   GL_PREVIOUS,  GL_CONSTANT,  GL_SRC_COLOR,
             GL_SRC_COLOR, GL_SRC_ALPHA, GL_SRC_ALPHA, GL_SRC_ALPHA, GL_SRC_ALPHA},
      RGBScale(1.f), AlphaScale(1.f), LODBias(0.f)
{
}

// The material colour cache starts at the GL material defaults: ambient 51 is 0.2 gray, diffuse
// 204 is 0.8 gray, specular and emission are black, and shininess is 0. LastSetLight -1 means that
// no light is enabled.
CCommonGLDriver::CCommonGLDriver(const core::dimension2d<s32>& screenSize, io::IFileSystem* io,
                                 CIrrDeviceIPhoneOS* device)
    : CNullDriver(io, screenSize), SoftTexGenUnits(0), SoftTexGenMode{0, 0, 0, 0}, ChangedMatrices(0),
      CurrentRenderMode(ERM_NONE), OrthoOrientation(EOO_0), Orientation3D(EOO_0), ClearDepth(1.f),
      ResetRenderStates(true), SavedBatchingOption2D(false), InFlush(false), LastInFlush(false), BatchBuffer(nullptr),
      MaxBatchVertices(65536), BatchVertexLimit(65536), BatchVertexBytes(65536),
      BatchIndexBytes(65536), CurrentTexture{nullptr, nullptr, nullptr, nullptr},
      MaterialColorCache{SColor(255, 51, 51, 51), SColor(255, 204, 204, 204), SColor(255, 0, 0, 0),
                         SColor(255, 0, 0, 0), 0.f},
      ColorMaterialEnabled(false), DepthMaskEnabled(true), BoundArrayBuffer(0), BoundElementBuffer(0),
      ClientArrayFlags(EVA_POSITION), LastSetLight(-1), RenderTargetTexture(nullptr), RenderTargetSize(0, 0),
      PostProcess(nullptr), EngineDevice(device), ElementIndexUint(false)
{
    // The quad vertices start zeroed. genericDriverInit points QuadArrays into this array, so its
    // address must stay the same for the driver's whole life.
    for (S2DQuadVertex& v : QuadVertices)
        v = S2DQuadVertex{{0.f, 0.f, 0.f}, {0.f, 0.f}, SColor()};
}

// The post effect is destroyed first, while this context's framebuffers and textures can still be
// deleted.
CCommonGLDriver::~CCommonGLDriver()
{
    // The post effect owns framebuffers and textures of this context.
    destroyPostProcess();
    // The batch storage comes from process buffers and goes back through releaseProcessBuffer. It
    // is detached and released before the batch itself is dropped.
    if (BatchBuffer)
    {
        // A driver dropped within a frame gives its batch storage back all the same.
        releaseDynamicBatch(nullptr, nullptr);
        BatchBuffer->drop();
    }
    BatchBuffer = nullptr;
    // The material renderers are deleted before the texture references are dropped.
    deleteMaterialRenders();
    // Each non-null entry was grabbed in setTexture, so this drop balances it.
    for (u32 unit = 0; unit < 4; ++unit)
        if (CurrentTexture[unit])
            CurrentTexture[unit]->drop();
}

bool CCommonGLDriver::initDriver(const core::dimension2d<s32>& screenSize, bool stencilBuffer)
{
    // All start-up work happens in genericDriverInit; this wrapper only forwards the result.
    return genericDriverInit(screenSize, stencilBuffer);
}

bool CCommonGLDriver::genericDriverInit(const core::dimension2d<s32>& screenSize, bool stencilBuffer)
{
    const c8* version = reinterpret_cast<const c8*>(glGetString(GL_VERSION));
    if (!version)
    {
        // Every GL call would go nowhere: the start-up fails instead of reporting success.
        os::Printer::log("Could not start the OpenGL ES driver: no GL context is current.", ELL_ERROR);
        return false;
    }
    // Any name from an earlier start-up is cleared before the version string is widened into it.
    Name = L"";
    for (const c8* c = version; c && *c; ++c)
    {
        // The u8 cast keeps bytes above 127 from sign-extending into negative wide characters.
        const wchar_t widened[2] = {static_cast<wchar_t>(static_cast<u8>(*c)), 0};
        Name += widened;
    }
    printVersion();

    const c8* renderer = reinterpret_cast<const c8*>(glGetString(GL_RENDERER));
    const c8* vendor = reinterpret_cast<const c8*>(glGetString(GL_VENDOR));
    // The log line and VendorName are set only when GL returns both strings; otherwise VendorName
    // keeps its old value.
    if (renderer && vendor)
    {
        core::stringc line(renderer);
        line += " ";
        line += vendor;
        os::Printer::log(line.c_str(), ELL_INFORMATION);
        VendorName = vendor;
    }

    // Texture references left from an earlier start-up are dropped. The cache then holds no
    // binding that GL might not have.
    for (u32 unit = 0; unit < 4; ++unit)
        if (CurrentTexture[unit])
        {
            CurrentTexture[unit]->drop();
            CurrentTexture[unit] = nullptr;
        }
    initExtensions(stencilBuffer);

    // The extension table does not name it; 32-bit indices are drawn only where it is present.
    ElementIndexUint =
        host::hasExtension(reinterpret_cast<const c8*>(glGetString(GL_EXTENSIONS)), "GL_OES_element_index_uint");

    // The clear values are kept on the driver and sent to GL only inside clearBuffers.
    ClearColor = SColor(0, 0, 0, 0);
    ClearDepth = 1.f;
    glViewport(0, 0, screenSize.Width, screenSize.Height);
    setAmbientLight(SColorf(0.f, 0.f, 0.f, 0.f));

    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);

    // The clip plane lists get MaxUserClipPlanes entries, each an upward plane through the origin
    // and each disabled. applyMatricesChanges iterates over ClipPlaneEnabled and indexes
    // UserClipPlanes in step, so both lists must stay the same length.
    UserClipPlanes.clear();
    ClipPlaneEnabled.clear();
    for (u32 i = 0; i < MaxUserClipPlanes; ++i)
    {
        UserClipPlanes.push_back(core::plane3df(core::vector3df(0.f, 1.f, 0.f), -0.f));
        ClipPlaneEnabled.push_back(false);
    }

    // The batch buffer is created once. A repeated start-up keeps the existing one and only resets
    // the limits.
    if (!BatchBuffer)
        BatchBuffer = new (MemHint(0)) scene::CBatchBuffer(this);
    MaxBatchVertices = BatchVertexLimit = 65536;
    BatchVertexBytes = BatchIndexBytes = 65536;

    // All three arrays point into QuadVertices with the stride of the whole struct. Position,
    // texture coordinate and colour of one quad vertex are therefore read interleaved from the
    // same record.
    QuadArrays = S3DVertexComponentArrays();
    QuadArrays.Position.Data = QuadVertices[0].Pos;
    QuadArrays.Position.Stride = sizeof(S2DQuadVertex);
    QuadArrays.TexCoord[0].Data = QuadVertices[0].TCoords;
    QuadArrays.TexCoord[0].Stride = sizeof(S2DQuadVertex);
    QuadArrays.Color0.Data = &QuadVertices[0].Color;
    QuadArrays.Color0.Stride = sizeof(S2DQuadVertex);

    // The material renderers must exist before setRenderStates3DMode below, which looks up the
    // renderer of the batch material.
    createMaterialRenderers();

    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    // CurrentRenderMode is still ERM_NONE here. This call therefore marks all three matrices
    // changed and forces a full render-state reset.
    setRenderStates3DMode();
    glAlphaFunc(GL_GREATER, 0.5f);

    // The fog values kept on the base driver are pushed to the new GL state.
    setFog(m_fogColor, m_linearFog, m_fogStart, m_fogEnd, m_fogDensity, m_pixelFog, m_rangeFog);

    // This matrix is pre-multiplied onto the texture matrix of every render-target texture in
    // applyMatricesChanges.
    FlipVTextureMatrix = getRenderTargetFlipMatrix();
    SoftTexGenUnits = 0;
    for (u32 unit = 0; unit < 4; ++unit)
        SoftTexGenMode[unit] = 0;

    glEnableClientState(GL_VERTEX_ARRAY);
    // Only the vertex array is enabled so far, whatever the batch layout holds.
    ClientArrayFlags = EVA_POSITION;
    glMatrixMode(GL_MODELVIEW);
    // The screen is cleared with the transparent black ClearColor set above.
    clearBuffers(ECBF_COLOR);
    return true;
}

// Frame.

bool CCommonGLDriver::beginScene()
{
    CNullDriver::beginScene();
    // The post effect has not begun in the new frame until something begins it.
    PostProcessBegun = false;
    // A frame begun twice keeps nothing of the first: its pending batch is drawn and its storage
    // given back before new storage is taken.
    if (BatchBuffer->getVertexBuffer() || BatchBuffer->getIndexBuffer())
    {
        flush();
        releaseDynamicBatch(nullptr, nullptr);
    }
    // The vertex storage asked for is capped at MAX_BATCH_VERTEX_BYTES. Index storage is not
    // capped.
    const u32 vertexBytes = BatchVertexBytes < MAX_BATCH_VERTEX_BYTES ? BatchVertexBytes : MAX_BATCH_VERTEX_BYTES;
    // With a size of zero, or a failed allocation, the batch simply has no buffer of that kind.
    // updateBatchVertexLimit then yields a vertex limit of 0.
    if (vertexBytes)
        if (void* storage = allocProcessBuffer(static_cast<s32>(vertexBytes)))
            BatchBuffer->setVertexBuffer(storage, vertexBytes, false, false);
    if (BatchIndexBytes)
        if (void* storage = allocProcessBuffer(static_cast<s32>(BatchIndexBytes)))
            BatchBuffer->setIndexBuffer(storage, BatchIndexBytes, false, false);
    // The batch vertex limit is recomputed for the storage just taken.
    updateBatchVertexLimit();
    return true;
}

bool CCommonGLDriver::endScene()
{
    // The pending batch is drawn before glFlush, so its geometry belongs to this frame.
    flush();
    glFlush();
    CNullDriver::endScene();
    // The batch storage is held only between beginScene and endScene. It is given back here and
    // taken again at the next beginScene.
    releaseDynamicBatch(nullptr, nullptr);
    return true;
}

// The sizes are read before the buffers are detached. The index figure is the index capacity
// doubled, so it counts two bytes for each index.
void CCommonGLDriver::releaseDynamicBatch(u32* vertexBytesOut, u32* indexBytesOut)
{
    if (vertexBytesOut)
        *vertexBytesOut = BatchBuffer->getVertexBufferSize();
    if (indexBytesOut)
        *indexBytesOut = BatchBuffer->getIndexCapacity() * 2;
    // The buffer is detached from the batch before the storage is released, so the batch never
    // points at freed memory.
    if (void* vertices = BatchBuffer->getVertexBuffer())
    {
        BatchBuffer->setVertexBuffer(nullptr, 0, false, false);
        irr::releaseProcessBuffer(vertices);
    }
    if (void* indices = BatchBuffer->getIndexBuffer())
    {
        BatchBuffer->setIndexBuffer(nullptr, 0, false, false);
        irr::releaseProcessBuffer(indices);
    }
    // With no vertex buffer the room is 0, so the batch vertex limit falls to 0 until new storage
    // is set.
    updateBatchVertexLimit();
}

bool CCommonGLDriver::swapBuffers(s32 clearFlags)
{
    // Presenting the frame goes through the device. Without a device nothing is presented, yet the
    // requested clear still happens.
    if (EngineDevice)
        EngineDevice->flush();
    if (clearFlags)
        clearBuffers(clearFlags);
    return true;
}

void CCommonGLDriver::clearBuffers(s32 clearFlags)
{
    // Batched geometry is drawn first; otherwise the clear would wipe it before it reached the
    // framebuffer.
    flush();
    GLbitfield mask = 0;
    if (clearFlags & ECBF_COLOR)
    {
        GLfloat c[4];
        toFloats(ClearColor, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & ECBF_DEPTH)
    {
        // glClear honours the depth mask, so writing must be switched on for the depth clear to
        // take effect.
        if (!DepthMaskEnabled)
        {
            glDepthMask(GL_TRUE);
            DepthMaskEnabled = true;
        }
        // With zero writing recorded as on in LastMaterial, a following material with writing off
        // compares unequal in applyCurrentMaterial. Its states are then applied again and the
        // depth mask is switched back off.
        LastMaterial.setFlag(EMF_ZWRITE_ENABLE, true);
        glClearDepthf(ClearDepth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // With no recognised flag set, no glClear is issued.
    if (mask)
        glClear(mask);
}

void CCommonGLDriver::setClearColor(const SColor& color)
{
    // The colour is only stored; GL receives it at the next colour clear.
    ClearColor = color;
}

SColor CCommonGLDriver::getClearColor() const
{
    return ClearColor;
}

void CCommonGLDriver::setClearDepth(f32 depth)
{
    // The depth is only stored; GL receives it at the next depth clear.
    ClearDepth = depth;
}

f32 CCommonGLDriver::getClearDepth() const
{
    return ClearDepth;
}

// Materials and render states.

void CCommonGLDriver::setMaterial(const SMaterial& material)
{
    setCurrentMaterial(material);
}

// Two materials can share one batch only when every state that reaches GL matches. The hash values
// are compared first, then each field in turn.
bool CCommonGLDriver::isBatchCompatible(const SMaterial& a, const SMaterial& b)
{
    a.updateHashValue();
    b.updateHashValue();
    if (a.HashValue != b.HashValue || a.MaterialType != b.MaterialType || a.AmbientColor != b.AmbientColor ||
        a.EmissiveColor != b.EmissiveColor || a.SpecularColor != b.SpecularColor || a.Shininess != b.Shininess ||
        a.Thickness != b.Thickness || a.Flags != b.Flags || a.ZBuffer != b.ZBuffer ||
        a.MaterialTypeParam != b.MaterialTypeParam || a.MaterialTypeParam2 != b.MaterialTypeParam2 ||
        a.MaterialTypeParam3 != b.MaterialTypeParam3 || a.MaterialTypeParam4 != b.MaterialTypeParam4)
        return false;
    // With colour material on, the diffuse colour comes from the vertex colours, so a different
    // DiffuseColor does not separate the batches.
    if (!(a.Flags & EMF_COLOR_MATERIAL) && a.DiffuseColor != b.DiffuseColor)
        return false;
    // Textures are compared by pointer on every layer.
    for (u32 layer = 0; layer < MATERIAL_MAX_TEXTURES; ++layer)
        if (a.getTexture(layer) != b.getTexture(layer))
            return false;
    return true;
}

void CCommonGLDriver::setCurrentMaterial(const SMaterial& material)
{
    // The pending batch is drawn only when batching is on and the new material would change its
    // states. The batch material is replaced in either case.
    if (getOption(EDO_BATCHING) && !isBatchCompatible(material, BatchBuffer->Material))
        flush();

    BatchBuffer->Material = material;
    // The vertex layout follows the new material before any texture matrix is set.
    commitBatchComponents();

    const SMaterial& current = BatchBuffer->Material;
    const u32 mask = BatchBuffer->getComponentMask();
    // Only units whose texture coordinates are in the vertex layout get a matrix. A layer matrix
    // is used when present, and any stored non-identity matrix is reset to identity.
    for (u32 unit = 0; unit < 4; ++unit)
    {
        if (!(mask & (u32(EVA_TEXCOORD0) << unit)))
            continue;
        const E_TRANSFORMATION_STATE state = static_cast<E_TRANSFORMATION_STATE>(ETS_TEXTURE_0 + unit);
        if (const core::matrix4* matrix = current.TextureLayer[unit].getTextureMatrixPointer())
            setTransform(state, *matrix);
        else if (!Matrices[state].getDefinitelyIdentityMatrix())
            setTransform(state, core::IdentityMatrix);
        else if (current.getTexture(unit) && current.getTexture(unit)->isRenderTarget())
            setTransform(state, core::IdentityMatrix);
    }
}

void CCommonGLDriver::commitBatchComponents()
{
    // A layout change is committed only when the mask derived from the material differs from the
    // current one.
    const u32 mask = BatchBuffer->getComponentMaskFor(BatchBuffer->Material);
    if (mask != BatchBuffer->getComponentMask())
        BatchBuffer->commitMaterialChanges(mask);
    updateBatchVertexLimit();
}

void CCommonGLDriver::updateBatchVertexLimit()
{
    // The limit is the number of vertices that fit in the buffer, capped at MaxBatchVertices. For
    // example, 65536 bytes at a stride of 24 gives room for 2730 vertices, which is below 65536,
    // so the limit is 2730. A stride of 0 gives a limit of 0.
    const u32 stride = BatchBuffer->getVertexStride();
    const u32 room = stride ? BatchBuffer->getVertexBufferSize() / stride : 0;
    BatchVertexLimit = room < MaxBatchVertices ? room : MaxBatchVertices;
}

IMaterialRenderer* CCommonGLDriver::getRendererOf(E_MATERIAL_TYPE type)
{
    // A negative material type has no renderer and yields null.
    return type >= 0 ? getMaterialRenderer(static_cast<u32>(type)) : nullptr;
}

void CCommonGLDriver::setRenderStates3DMode()
{
    // Entering 3D from another mode switches blending off, marks the view, world and projection
    // matrices changed, and forces all render states to be set again.
    if (CurrentRenderMode != ERM_3D)
    {
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        ChangedMatrices |= ECM_VIEW | ECM_WORLD | ECM_PROJECTION;
        ResetRenderStates = true;
    }
    applyCurrentMaterial();
    CurrentRenderMode = ERM_3D;
}

// Setting up a material's states goes through its renderer. When nothing needs setting, the
// renderer is still told that a draw follows.
void CCommonGLDriver::applyCurrentMaterial()
{
    const SMaterial& material = BatchBuffer->Material;
    IMaterialRenderer* renderer = getRendererOf(material.MaterialType);
    // When the material is unchanged and no reset is pending, onSetMaterial is skipped and only
    // onRender runs.
    if (!ResetRenderStates && material == LastMaterial)
    {
        if (renderer)
            renderer->onRender(this, EVT_STANDARD);
        return;
    }
    // A change of material type first lets the old type's renderer undo its states.
    if (material.MaterialType != LastMaterial.MaterialType)
        if (IMaterialRenderer* previous = getRendererOf(LastMaterial.MaterialType))
            previous->onUnsetMaterial();
    if (renderer)
        renderer->onSetMaterial(material, LastMaterial, ResetRenderStates, this);
    // LastMaterial is updated only after onSetMaterial, because that call compares the new
    // material against the previous one.
    LastMaterial = material;
    ResetRenderStates = false;
    if (renderer)
        renderer->onRender(this, EVT_STANDARD);
}

void CCommonGLDriver::sendMaterialColor(u32 parameter, const SColor& color)
{
    GLfloat c[4];
    toFloats(color, c);
    // The same colour is sent for front and back faces.
    glMaterialfv(GL_FRONT_AND_BACK, parameter, c);
}

void CCommonGLDriver::setMaterialColors(const SMaterial& material, bool resetAllRenderstates)
{
    // Material colours only affect lit drawing. With lighting off and no reset pending, the cache
    // is left as it is and nothing is sent.
    if (!resetAllRenderstates && !(material.Flags & EMF_LIGHTING))
        return;
    SMaterialColorCache& cache = MaterialColorCache;
    if (cache.Ambient != material.AmbientColor)
    {
        cache.Ambient = material.AmbientColor;
        sendMaterialColor(GL_AMBIENT, cache.Ambient);
    }
    // With colour material on, GL takes ambient and diffuse from the vertex colours. The diffuse
    // is recorded in the cache but not sent.
    if (material.Flags & EMF_COLOR_MATERIAL)
    {
        if (!ColorMaterialEnabled)
        {
            glEnable(GL_COLOR_MATERIAL);
            ColorMaterialEnabled = true;
        }
        cache.Diffuse = material.DiffuseColor;
    }
    else
    {
        if (cache.Diffuse != material.DiffuseColor)
        {
            cache.Diffuse = material.DiffuseColor;
            sendMaterialColor(GL_DIFFUSE, cache.Diffuse);
        }
        if (ColorMaterialEnabled)
        {
            // Colour material overwrote ambient and diffuse with vertex colours: send them again.
            glDisable(GL_COLOR_MATERIAL);
            ColorMaterialEnabled = false;
            sendMaterialColor(GL_AMBIENT, cache.Ambient);
            sendMaterialColor(GL_DIFFUSE, cache.Diffuse);
        }
    }
    if (cache.Shininess != material.Shininess)
    {
        cache.Shininess = material.Shininess;
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, cache.Shininess);
    }
    // Specular is sent only for a shiny material. With shininess 0, the last specular colour stays
    // in GL and in the cache.
    if (material.Shininess != 0.f && cache.Specular != material.SpecularColor)
    {
        cache.Specular = material.SpecularColor;
        sendMaterialColor(GL_SPECULAR, cache.Specular);
    }
    if (cache.Emissive != material.EmissiveColor)
    {
        cache.Emissive = material.EmissiveColor;
        sendMaterialColor(GL_EMISSION, cache.Emissive);
    }
}

void CCommonGLDriver::setBasicRenderStates(const SMaterial& material, const SMaterial& lastMaterial,
                                           bool resetAllRenderstates)
{
    const bool reset = resetAllRenderstates;
    // Each set bit of the XOR marks a flag that differs between the two materials. For example,
    // lighting on before and off now sets EMF_LIGHTING, and lighting is then disabled.
    const u32 changed = material.Flags ^ lastMaterial.Flags;
    setMaterialColors(material, reset);

    if (reset || (changed & EMF_GOURAUD_SHADING))
        glShadeModel((material.Flags & EMF_GOURAUD_SHADING) ? GL_SMOOTH : GL_FLAT);
    if (reset || (changed & EMF_LIGHTING))
        setCapability(GL_LIGHTING, (material.Flags & EMF_LIGHTING) != 0);
    if (reset || (changed & EMF_ZBUFFER))
        setCapability(GL_DEPTH_TEST, (material.Flags & EMF_ZBUFFER) != 0);
    // Only the low three bits of ZBuffer count: they index DepthFunctions, so a value of 3 selects
    // GL_LEQUAL.
    if (reset || ((material.ZBuffer ^ lastMaterial.ZBuffer) & 7u))
        glDepthFunc(DepthFunctions[material.ZBuffer & 7u]);

    IMaterialRenderer* renderer = getRendererOf(material.MaterialType);
    // Depth writes need the zwrite flag. A transparent renderer turns them off unless
    // EDO_ALLOW_ZWRITE_ON_TRANSPARENT is set.
    const bool depthMask = (material.Flags & EMF_ZWRITE_ENABLE) &&
                           !(renderer && renderer->isTransparent() && !getOption(EDO_ALLOW_ZWRITE_ON_TRANSPARENT));
    // This is compared against the cached GL state rather than the last material, because
    // clearBuffers changes the mask outside any material.
    if (depthMask != DepthMaskEnabled)
    {
        glDepthMask(depthMask ? GL_TRUE : GL_FALSE);
        DepthMaskEnabled = depthMask;
    }

    if (reset || (changed & (EMF_FRONT_FACE_CULLING | EMF_BACK_FACE_CULLING)))
    {
        // With both culling flags set, front and back faces are both culled.
        if (material.Flags & EMF_FRONT_FACE_CULLING)
        {
            glCullFace((material.Flags & EMF_BACK_FACE_CULLING) ? GL_FRONT_AND_BACK : GL_FRONT);
            glEnable(GL_CULL_FACE);
        }
        else if (material.Flags & EMF_BACK_FACE_CULLING)
        {
            glCullFace(GL_BACK);
            glEnable(GL_CULL_FACE);
        }
        else
            glDisable(GL_CULL_FACE);
    }

    if (reset || (changed & EMF_FOG_ENABLE))
        setCapability(GL_FOG, (material.Flags & EMF_FOG_ENABLE) != 0);
    if (reset || (changed & EMF_NORMALIZE_NORMALS))
        setCapability(GL_NORMALIZE, (material.Flags & EMF_NORMALIZE_NORMALS) != 0);
    // One thickness value sets both the point size and the line width.
    if (reset || material.Thickness != lastMaterial.Thickness)
    {
        glPointSize(material.Thickness);
        glLineWidth(material.Thickness);
    }
    // Unit 0 is left active for whatever follows.
    setActiveTexture(0);
}

void CCommonGLDriver::setOption(u32 mask, bool value)
{
    CNullDriver::setOption(mask, value);
    // Switching batching off draws the pending batch first, so no geometry is left waiting.
    if ((mask & EDO_BATCHING) && !value)
    {
        flush();
        // Compile mode keeps batching on whatever the caller asks.
        if (isCompiling())
            CNullDriver::setOption(EDO_BATCHING, true);
    }
}

// Textures.

bool CCommonGLDriver::setTexture(u32 unit, const ITexture* texture)
{
    // Units at or beyond MaxTextureUnits are rejected without touching GL.
    if (unit >= MaxTextureUnits)
        return false;
    // GL is bound only when the texture changes. The old texture's reference is dropped and the
    // new one is grabbed, so CurrentTexture owns one reference per unit.
    if (CurrentTexture[unit] != texture)
    {
        setActiveTexture(unit);
        if (CurrentTexture[unit])
            CurrentTexture[unit]->drop();
        CurrentTexture[unit] = nullptr;
        if (!texture)
        {
            glDisable(GL_TEXTURE_2D);
            return true;
        }
        // A texture of another driver type is not bound. The unit is left with texturing disabled
        // and an empty entry, and false is returned.
        if (texture->getDriverType() != getDriverType())
        {
            glDisable(GL_TEXTURE_2D);
            os::Printer::log("Fatal Error: Tried to set a texture not owned by this driver.", ELL_ERROR);
            return false;
        }
        texture->grab();
        CurrentTexture[unit] = texture;
        // Each real bind is counted.
        ++m_textureBindings;
        glEnable(GL_TEXTURE_2D);
        // Every texture of this driver's type is one of its GL textures.
        glBindTexture(GL_TEXTURE_2D, static_cast<const CCommonGLTexture*>(texture)->getOpenGLTextureName());
    }
    else if (!texture)
        return true;

    // The level-of-detail bias is state of the unit: sent whenever the bound texture's differs from
    // the unit's record, also when it was changed on a texture that stayed bound.
    if (TexEnvCache[unit].LODBias != texture->getLODBias())
    {
        setActiveTexture(unit);
        TexEnvCache[unit].LODBias = texture->getLODBias();
        glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, TexEnvCache[unit].LODBias);
    }
    // Pending sampler changes of the texture are applied now that it is bound.
    if (texture->getDirtyFlags())
    {
        // Sampler state applies to the texture bound on the active unit: make it this one.
        setActiveTexture(unit);
        static_cast<CCommonGLTexture*>(const_cast<ITexture*>(texture))->updateParameters();
    }
    return true;
}

bool CCommonGLDriver::disableTextures(u32 firstUnit)
{
    bool result = true;
    // Every unit from firstUnit up is unbound. The result is false if any single call failed.
    for (u32 unit = firstUnit; unit < MaxTextureUnits; ++unit)
        result &= setTexture(unit, nullptr);
    return result;
}

const ITexture* CCommonGLDriver::getCurrentTexture(u32 unit) const
{
    // Units beyond the cached four, or beyond MaxTextureUnits, yield null.
    return unit < MaxTextureUnits && unit < 4 ? CurrentTexture[unit] : nullptr;
}

void CCommonGLDriver::setActiveTexture(u32 unit)
{
    const u32 e = unitEnum(unit);
    // The active unit is cached, so repeated selection of the same unit costs no GL call.
    if (ActiveTextureUnit != e)
    {
        glActiveTexture(e);
        ActiveTextureUnit = e;
    }
}

// The client-side unit, which selects the unit that array pointers apply to, is GL state separate
// from the active unit and is cached on its own.
void CCommonGLDriver::setClientActiveTexture(u32 unit)
{
    const u32 e = unitEnum(unit);
    if (ClientActiveTextureUnit != e)
    {
        glClientActiveTexture(e);
        ClientActiveTextureUnit = e;
    }
}

void CCommonGLDriver::setTexEnvi(u32 parameter, s32 value)
{
    // The unit comes from the active unit. When that lies below GL_TEXTURE0, the unsigned
    // subtraction wraps to a huge value, and the parameter is sent without caching.
    const u32 unit = ActiveTextureUnit - GL_TEXTURE0;
    const s32 slot = STexEnvCache::slotOf(parameter);
    // For example, with GL_TEXTURE1 active, GL_COMBINE_RGB lands in TexEnvCache[1].Values[1].
    // Unknown parameters and units from 4 up are always sent.
    if (unit < 4 && slot >= 0)
    {
        if (TexEnvCache[unit].Values[slot] == value)
            return;
        TexEnvCache[unit].Values[slot] = value;
    }
    glTexEnvi(GL_TEXTURE_ENV, parameter, value);
}

void CCommonGLDriver::setTexEnvf(u32 parameter, f32 value)
{
    const u32 unit = ActiveTextureUnit - GL_TEXTURE0;
    f32* cached = nullptr;
    // Only GL_RGB_SCALE and GL_ALPHA_SCALE are cached among the float parameters. Every other
    // float parameter is always sent.
    if (unit < 4)
        cached = parameter == GL_RGB_SCALE     ? &TexEnvCache[unit].RGBScale
                 : parameter == GL_ALPHA_SCALE ? &TexEnvCache[unit].AlphaScale
                                               : nullptr;
    if (cached)
    {
        if (*cached == value)
            return;
        *cached = value;
    }
    glTexEnvf(GL_TEXTURE_ENV, parameter, value);
}

// Transforms.

void CCommonGLDriver::setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat)
{
    // A view or projection change first draws the pending batch, because that batch was built for
    // the old matrices.
    switch (state)
    {
    case ETS_VIEW:
        flush();
        Matrices[ETS_VIEW] = mat;
        ChangedMatrices |= ECM_VIEW;
        break;
    case ETS_WORLD:
        Matrices[ETS_WORLD] = mat;
        // A world change does not flush, and in 2D mode it is not even marked changed.
        if (CurrentRenderMode != ERM_2D)
            ChangedMatrices |= ECM_WORLD;
        break;
    case ETS_PROJECTION:
        flush();
        Matrices[ETS_PROJECTION] = mat;
        ChangedMatrices |= ECM_PROJECTION;
        break;
    case ETS_TEXTURE_0:
    case ETS_TEXTURE_1:
    case ETS_TEXTURE_2:
    case ETS_TEXTURE_3:
    {
        const u32 unit = static_cast<u32>(state - ETS_TEXTURE_0);
        core::matrix4& stored = Matrices[state];
        stored = mat;
        const ITexture* texture = BatchBuffer ? BatchBuffer->Material.getTexture(unit) : nullptr;
        // The identity flag is cleared, and isIdentity is then called for its effect on that flag,
        // not for its result. A render-target texture skips that call, so its matrix never counts
        // as identity and the V flip is always applied.
        stored.setDefinitelyIdentityMatrix(false);
        if (!(texture && texture->isRenderTarget()))
            stored.isIdentity();
        // The change bit for a texture matrix is 1 shifted by its state value.
        ChangedMatrices |= u32(1) << state;
        break;
    }
    default:
        break;
    }
}

const core::matrix4& CCommonGLDriver::getTransform(E_TRANSFORMATION_STATE state) const
{
    // Out-of-range states yield the identity matrix.
    return state >= 0 && state < ETS_COUNT ? Matrices[state] : core::IdentityMatrix;
}

void CCommonGLDriver::applyMatricesChanges(bool force)
{
    // Entering a flush reloads the view alone, since batched vertices already carry the world
    // transform. Leaving it reloads view times world, unless the world is definitely identity, in
    // which case the view already loaded is correct.
    if (InFlush != LastInFlush)
    {
        if (InFlush)
            ChangedMatrices |= ECM_VIEW;
        else if (!Matrices[ETS_WORLD].getDefinitelyIdentityMatrix())
            ChangedMatrices |= ECM_VIEW | ECM_WORLD;
        LastInFlush = InFlush;
    }
    // Texture matrices left as the identity by a flush must come back before the next direct
    // draw, even when no other matrix changed.
    const bool texturesToRestore = !InFlush && (ChangedMatrices & ECM_TEXTURES_FLUSHED);
    // With no tracked matrix bit set and no texture matrices waiting to be restored, the call
    // returns without any GL call.
    if (!force && !(ChangedMatrices & 0x7F) && !texturesToRestore)
        return;

    // Inside a flush, a world change alone does not reload the model-view.
    if (force || (ChangedMatrices & ECM_VIEW) || ((ChangedMatrices & ECM_WORLD) && !InFlush))
    {
        if (InFlush)
            glLoadMatrixf(Matrices[ETS_VIEW].pointer());
        else
            glLoadMatrixf((Matrices[ETS_VIEW] * Matrices[ETS_WORLD]).pointer());
        // GL transforms a clip plane by the model-view current when the plane is set. Enabled
        // planes are therefore sent again after every model-view load.
        for (u32 i = 0; i < ClipPlaneEnabled.size(); ++i)
            if (ClipPlaneEnabled[i])
            {
                const core::plane3df& p = UserClipPlanes[i];
                const GLfloat equation[4] = {p.Normal.X, p.Normal.Y, p.Normal.Z, p.D};
                glClipPlanef(GL_CLIP_PLANE0 + i, equation);
            }
        ChangedMatrices &= ~u32(ECM_VIEW | ECM_WORLD);
    }

    if (force || (ChangedMatrices & ECM_PROJECTION))
    {
        // A copy is changed, so Matrices[ETS_PROJECTION] keeps the engine's own values.
        core::matrix4 projection(Matrices[ETS_PROJECTION]);
        if (CurrentRenderMode == ERM_2D && OrthoOrientation != EOO_0)
        {
            // 2D drawing in a turned screen: pixels are turned into the render target's frame first.
            // The turned matrix is sent, not stored, so sending it again never turns twice.
            const core::dimension2d<s32>& size = getCurrentRenderTargetSize();
            const f32 w = f32(size.Width);
            const f32 h = f32(size.Height);
            core::matrix4 turn;
            if (OrthoOrientation == EOO_90)
                turn.setRotationRadians(core::vector3df(0.f, 0.f, -core::HALF_PI))
                    .setTranslation(core::vector3df(0.f, h, 0.f));
            else if (OrthoOrientation == EOO_180)
                turn.setRotationRadians(core::vector3df(0.f, 0.f, core::PI)).setTranslation(core::vector3df(w, h, 0.f));
            else
                turn.setRotationRadians(core::vector3df(0.f, 0.f, core::HALF_PI))
                    .setTranslation(core::vector3df(w, 0.f, 0.f));
            projection.setTranslation(core::vector3df(-1.f, 1.f, 0.f));
            projection = projection * turn;
        }
        // The engine's depth range is [0, 1], GL's [-1, 1].
        GLfloat m[16];
        std::memcpy(m, projection.pointer(), sizeof(m));
        // When m[11] is 0 there is no perspective divide, and clip z is m10*z + m14. Doubling and
        // subtracting 1 maps 0 to -1 and 1 to 1. With perspective, w is z, so 2*zclip - w gives
        // m10 = 2*m10 - 1 and m14 = 2*m14.
        if (m[11] == 0.f)
        {
            m[10] *= 2.f;
            m[14] = 2.f * m[14] - 1.f;
        }
        else
        {
            m[10] = 2.f * m[10] - 1.f;
            m[14] *= 2.f;
        }
        // The model-view mode is restored, because the other matrix loads here assume it.
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(m);
        glMatrixMode(GL_MODELVIEW);
        ChangedMatrices &= ~u32(ECM_PROJECTION);
    }

    if (!InFlush)
    {
        // After a flush had loaded identity texture matrices, every unit is marked for reloading.
        if (force || (ChangedMatrices & ECM_TEXTURES_FLUSHED))
        {
            ChangedMatrices |= ECM_ALL_TEXTURES;
            ChangedMatrices &= ~u32(ECM_TEXTURES_FLUSHED);
        }
        bool textureMode = false;
        for (u32 unit = 0; unit < MaxTextureUnits && unit < 4; ++unit)
        {
            if (!(ChangedMatrices & (u32(ECM_TEXTURE_0) << unit)))
                continue;
            // The texture matrix mode is entered once, and only when at least one unit needs
            // loading.
            setActiveTexture(unit);
            if (!textureMode)
            {
                glMatrixMode(GL_TEXTURE);
                textureMode = true;
            }
            const core::matrix4& stored = Matrices[ETS_TEXTURE_0 + unit];
            if (stored.getDefinitelyIdentityMatrix())
            {
                glLoadIdentity();
                continue;
            }
            const ITexture* texture = BatchBuffer->Material.getTexture(unit);
            // For a render-target texture, the V flip is applied before the stored matrix.
            const core::matrix4 t = (texture && texture->isRenderTarget()) ? FlipVTextureMatrix * stored : stored;
            // The engine's 2D texture matrix: scale and rotation in 0, 1, 4, 5, translation in 8, 9.
            const GLfloat gl[16] = {t[0], t[1], 0.f, 0.f, t[4], t[5], 0.f, 0.f,
                                    0.f,  0.f,  1.f, 0.f, t[8], t[9], 0.f, 1.f};
            // The engine matrix's 2D parts are placed where GL expects them, with z left
            // untouched.
            glLoadMatrixf(gl);
        }
        if (textureMode)
            glMatrixMode(GL_MODELVIEW);
        // All texture change bits are cleared, including those of units beyond the cached four.
        ChangedMatrices &= ~u32(ECM_ALL_TEXTURES);
    }
    else if (force || !(ChangedMatrices & ECM_TEXTURES_FLUSHED))
    {
        // Batched texture coordinates are already transformed.
        glMatrixMode(GL_TEXTURE);
        // Each unit is loaded with the identity once. The ECM_TEXTURES_FLUSHED bit makes further
        // flushes skip this until the direct matrices come back.
        for (u32 unit = 0; unit < MaxTextureUnits && unit < 4; ++unit)
        {
            setActiveTexture(unit);
            glLoadIdentity();
        }
        glMatrixMode(GL_MODELVIEW);
        ChangedMatrices |= ECM_TEXTURES_FLUSHED;
    }
}

void CCommonGLDriver::setOrthoOrientation(E_ORTHO_ORIENTATION orientation)
{
    // The orientation is only stored. It takes effect when the projection is next sent in 2D mode.
    OrthoOrientation = orientation;
}

E_ORTHO_ORIENTATION CCommonGLDriver::getOrthoOrientation() const
{
    return OrthoOrientation;
}

void CCommonGLDriver::setOrientation3D(E_ORTHO_ORIENTATION orientation)
{
    // The orientation is only stored here and returned by getOrientation3D.
    Orientation3D = orientation;
}

E_ORTHO_ORIENTATION CCommonGLDriver::getOrientation3D() const
{
    return Orientation3D;
}

// Lights and fog.

void CCommonGLDriver::addDynamicLight(const SLight& light)
{
    // LastSetLight is the index of the last light enabled. With MaxLights 8 and LastSetLight 7, a
    // further light is ignored.
    if (LastSetLight + 1 >= static_cast<s32>(MaxLights))
        return;
    // GL transforms the light's world position and direction by the model-view: make it the view.
    setTransform(ETS_WORLD, core::IdentityMatrix);
    // The model-view is sent before the light, so GL reads the light against the view alone.
    applyMatricesChanges(false);
    ++LastSetLight;
    CNullDriver::addDynamicLight(light);

    // Lights occupy GL_LIGHT0 upward, one per call, in the order they were added.
    const GLenum id = GL_LIGHT0 + static_cast<GLenum>(LastSetLight);
    // A w of 1 makes the position a point in space. A w of 0 makes the vector a direction.
    const GLfloat position[4] = {light.Position.X, light.Position.Y, light.Position.Z, 1.f};
    const GLfloat direction[4] = {light.Direction.X, light.Direction.Y, light.Direction.Z, 0.f};
    switch (light.Type)
    {
    case ELT_SPOT:
        glLightfv(id, GL_SPOT_DIRECTION, direction);
        glLightfv(id, GL_POSITION, position);
        glLightf(id, GL_SPOT_EXPONENT, light.Falloff);
        glLightf(id, GL_SPOT_CUTOFF, light.OuterCone);
        break;
    case ELT_DIRECTIONAL:
        // The direction is sent as the position with w 0, so GL treats it as a light at infinity.
        glLightfv(id, GL_POSITION, direction);
        glLightf(id, GL_SPOT_EXPONENT, 0.f);
        // A cutoff of 180 turns off GL's spot cone for non-spot lights.
        glLightf(id, GL_SPOT_CUTOFF, 180.f);
        break;
    case ELT_POINT:
        glLightfv(id, GL_POSITION, position);
        glLightf(id, GL_SPOT_EXPONENT, 0.f);
        glLightf(id, GL_SPOT_CUTOFF, 180.f);
        break;
    default:
        break;
    }
    GLfloat c[4];
    toFloats(light.DiffuseColor, c);
    glLightfv(id, GL_DIFFUSE, c);
    toFloats(light.SpecularColor, c);
    glLightfv(id, GL_SPECULAR, c);
    toFloats(light.AmbientColor, c);
    glLightfv(id, GL_AMBIENT, c);
    // Attenuation X, Y and Z are the constant, linear and quadratic factors.
    glLightf(id, GL_CONSTANT_ATTENUATION, light.Attenuation.X);
    glLightf(id, GL_LINEAR_ATTENUATION, light.Attenuation.Y);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light.Attenuation.Z);
    glEnable(id);
}

void CCommonGLDriver::deleteAllDynamicLights()
{
    // Only the lights enabled so far are switched off, and the next light again gets GL_LIGHT0.
    for (s32 i = 0; i <= LastSetLight; ++i)
        glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
    LastSetLight = -1;
    CNullDriver::deleteAllDynamicLights();
}

u32 CCommonGLDriver::getMaximalDynamicLightAmount() const
{
    return MaxLights;
}

void CCommonGLDriver::setAmbientLight(const SColorf& color)
{
    // The colour is both kept on the driver and sent to GL at once.
    m_ambientLight = color;
    GLfloat c[4];
    toFloats(color, c);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
}

void CCommonGLDriver::setFog(SColor color, bool linearFog, f32 start, f32 end, f32 density, bool pixelFog,
                             bool rangeFog)
{
    CNullDriver::setFog(color, linearFog, start, end, density, pixelFog, rangeFog);
    // Fog is either linear, using start and end, or exponential, using density. rangeFog only
    // reaches the base driver.
    glFogf(GL_FOG_MODE, linearFog ? GL_LINEAR : GL_EXP);
    if (linearFog)
    {
        glFogf(GL_FOG_START, start);
        glFogf(GL_FOG_END, end);
    }
    else
        glFogf(GL_FOG_DENSITY, density);
    // pixelFog picks the fog hint quality.
    glHint(GL_FOG_HINT, pixelFog ? GL_NICEST : GL_FASTEST);
    GLfloat c[4];
    toFloats(color, c);
    glFogfv(GL_FOG_COLOR, c);
}

// Information.

const wchar_t* CCommonGLDriver::getName() const
{
    // This is the GL version string widened in genericDriverInit, and empty before it.
    return Name.c_str();
}

core::stringc CCommonGLDriver::getVendorInfo()
{
    // This is the GL vendor string, set only when GL reported both renderer and vendor.
    return VendorName;
}

E_DRIVER_TYPE CCommonGLDriver::getDriverType() const
{
    return EDT_COMMON_GL;
}

ECOLOR_FORMAT CCommonGLDriver::getColorFormat() const
{
    return CNullDriver::getColorFormat();
}

u32 CCommonGLDriver::getMaximalPrimitiveCount() const
{
    // The primitive count is fixed at 65535 here.
    return 65535;
}

bool CCommonGLDriver::queryFeature(E_VIDEO_DRIVER_FEATURE feature) const
{
    return CCommonGLExtensionHandler::queryFeature(feature);
}

const core::dimension2d<s32>& CCommonGLDriver::getCurrentRenderTargetSize() const
{
    // A width of 0 means that no render target is set, so the screen size is used.
    return RenderTargetSize.Width != 0 ? RenderTargetSize : m_screenSize;
}

bool CCommonGLDriver::testGLError()
{
    // No GL error is queried here; the result is always false.
    return false;
}

ITexture* CCommonGLDriver::createDeviceDependentNativeTextureFromFile(io::IReadFile*, const c8*, bool)
{
    // No native texture is ever created from a file here; the result is always null.
    return nullptr;
}

// Shaders.

IShaderProgrammingServices* CCommonGLDriver::getGPUProgrammingServices()
{
    // Shader programming is not offered by this driver. Each shader entry point logs a message and
    // returns null, 0 or false.
    os::Printer::log("Error: CCommonGLDriver::getGPUProgrammingServices() not supported.", ELL_INFORMATION);
    return nullptr;
}

s32 CCommonGLDriver::addShaderMaterial(const c8*, const c8*, E_MATERIAL_TYPE, s32)
{
    os::Printer::log("Error: CCommonGLDriver::addShaderMaterial() not supported.", ELL_INFORMATION);
    return 0;
}

s32 CCommonGLDriver::addHighLevelShaderMaterial(const c8*, const c8*, u32, const c8*, const c8*, u32, E_MATERIAL_TYPE,
                                                s32)
{
    os::Printer::log("Error: CCommonGLDriver::addHighLevelShaderMaterial() not supported.", ELL_INFORMATION);
    return 0;
}

void CCommonGLDriver::setVertexShaderConstant(const f32*, s32, s32)
{
    os::Printer::log("Error: CCommonGLDriver::setVertexShaderConstant() not supported.", ELL_INFORMATION);
}

void CCommonGLDriver::setPixelShaderConstant(const f32*, s32, s32)
{
    os::Printer::log("Error: CCommonGLDriver::setPixelShaderConstant() not supported.", ELL_INFORMATION);
}

bool CCommonGLDriver::setVertexShaderConstant(const c8*, const f32*, int)
{
    os::Printer::log("Error: CCommonGLDriver::setVertexShaderConstant() not supported.", ELL_INFORMATION);
    return false;
}

bool CCommonGLDriver::setPixelShaderConstant(const c8*, const f32*, int)
{
    os::Printer::log("Error: CCommonGLDriver::setPixelShaderConstant() not supported.", ELL_INFORMATION);
    return false;
}

IVideoDriver* CCommonGLDriver::getVideoDriver()
{
    // The driver serves as its own video driver.
    return this;
}

} // namespace video
} // namespace irr
