// 2D mode of the common GL driver: between beginScene2D and endScene2D, images, rectangles and
// lines are drawn in pixels through an orthographic projection. Images and rectangles are quads
// that go through the batch, so a run of sprites of one texture costs one GL draw; every change of
// texture, alpha use or material draws what is pending first.
#include "video/gles/CCommonGLDriver.h"

#include "video/gles/CBatchBuffer.h"
#include "video/gles/GLHeaders.h"

namespace irr
{
namespace video
{

namespace
{

// The quad's two triangles over its corners: bottom-right, top-right, bottom-left, top-left.
const u16 kQuadIndices[6] = {0, 1, 2, 2, 3, 1};

const SColor kWhite(255, 255, 255, 255);

s32 clampTo(s32 v, s32 low, s32 high)
{
    return v < low ? low : (v > high ? high : v);
}

s32 absolute(s32 v)
{
    return v < 0 ? -v : v;
}

//! Sets or clears one of the 2D flags of a material, marking the state part of its key, and picks
//! the material type: the 2D alpha type while either alpha is in use, else solid.
void set2DFlag(SMaterial& material, u32 flag, bool on)
{
    if (((material.Flags & flag) != 0) != on)
    {
        material.Flags = on ? (material.Flags | flag) : (material.Flags & ~flag);
        material.DirtyFlags |= EMDF_STATE;
    }
    material.setMaterialType((material.Flags & (EMF2D_TEXTURE_ALPHA | EMF2D_VERTEX_ALPHA)) ? EMT_2D_ALPHA : EMT_SOLID);
}

//! The pixel projection for a target of w × h: pixel (x, y) lands at
//! (2 (x + 0.375) / w - 1, 1 - 2 (y + 0.375) / h), depth passed through.
core::matrix4 pixelProjection(f32 w, f32 h)
{
    core::matrix4 projection(core::matrix4::EM4CONST_NOTHING);
    projection[0] = 2.f / w;
    projection[5] = 2.f / (0.f - h);
    projection[10] = 0.5f;
    projection[12] = -w / w + (2.f / w) * 0.375f;
    projection[13] = -h / (0.f - h) + (2.f / (0.f - h)) * 0.375f;
    projection[14] = 0.5f;
    projection[15] = 1.f;
    return projection;
}

} // namespace

bool CCommonGLDriver::beginScene2D()
{
    // Blocks do not nest: a second beginScene2D saves the 2D matrices over the 3D ones.
    flush();
    SavedBatchingOption2D = getOption(EDO_BATCHING);
    if (!SavedBatchingOption2D)
        CNullDriver::setOption(EDO_BATCHING, true);
    Saved2DMatrices[0] = Matrices[ETS_PROJECTION];
    Saved2DMatrices[1] = Matrices[ETS_WORLD];
    Saved2DMatrices[2] = Matrices[ETS_VIEW];
    setTransform(ETS_VIEW, core::IdentityMatrix);
    setTransform(ETS_WORLD, core::IdentityMatrix);
    setTransform(ETS_TEXTURE_0, core::IdentityMatrix);
    setTransform(ETS_TEXTURE_1, core::IdentityMatrix);
    CurrentRenderMode = ERM_2D;

    SMaterial material;
    material.HashValue = 1;
    material.MaterialType = EMT_SOLID;
    material.Flags = EMF_GOURAUD_SHADING | EMF_COLOR_MATERIAL | EMF_ZWRITE_ENABLE;
    material.ZBuffer = ECFN_LESSEQUAL;
    material.DirtyFlags = 0xFD;
    set2DMaterial(material);
    setBasicRenderStates(material, LastMaterial, true);

    const core::dimension2d<s32>& size = getCurrentRenderTargetSize();
    setTransform(ETS_PROJECTION, pixelProjection(f32(size.Width), f32(size.Height)));
    return true;
}

bool CCommonGLDriver::endScene2D()
{
    flush();
    if (!SavedBatchingOption2D)
        CNullDriver::setOption(EDO_BATCHING, false);
    CurrentRenderMode = ERM_3D;
    ResetRenderStates = true;
    setTransform(ETS_WORLD, Saved2DMatrices[1]);
    setTransform(ETS_VIEW, Saved2DMatrices[2]);
    setTransform(ETS_PROJECTION, Saved2DMatrices[0]);
    return true;
}

void CCommonGLDriver::set2DMaterial(SMaterial& material)
{
    // A material made for 3D loses lighting, depth and culling.
    const u32 threeDFlags = EMF_LIGHTING | EMF_ZBUFFER | EMF_ZWRITE_ENABLE | EMF_BACK_FACE_CULLING;
    if (material.Flags & threeDFlags)
    {
        const bool alpha = (material.Flags & (EMF2D_TEXTURE_ALPHA | EMF2D_VERTEX_ALPHA)) != 0;
        material.setMaterialType(alpha ? EMT_2D_ALPHA : EMT_SOLID);
        material.setFlag(EMF_ZBUFFER, false);
        material.setFlag(EMF_ZWRITE_ENABLE, false);
        material.setFlag(EMF_LIGHTING, false);
        material.setFlag(EMF_BACK_FACE_CULLING, false);
    }
    if (isBatchCompatible(BatchBuffer->Material, material))
        return;
    flush();
    setCurrentMaterial(material);
}

void CCommonGLDriver::set2DTexture(const ITexture* texture, bool useAlphaChannel)
{
    SMaterial& material = BatchBuffer->Material;
    if (material.getTexture(0) == texture && ((material.Flags & EMF2D_TEXTURE_ALPHA) != 0) == useAlphaChannel)
        return;
    if (getOption(EDO_BATCHING))
        flush();
    set2DFlag(material, EMF2D_TEXTURE_ALPHA, useAlphaChannel);
    material.setTexture(0, const_cast<ITexture*>(texture));
    commitBatchComponents();
}

void CCommonGLDriver::set2DUseVertexAlpha(bool useVertexAlpha)
{
    SMaterial& material = BatchBuffer->Material;
    if (((material.Flags & EMF2D_VERTEX_ALPHA) != 0) == useVertexAlpha)
        return;
    if (getOption(EDO_BATCHING))
        flush();
    set2DFlag(material, EMF2D_VERTEX_ALPHA, useVertexAlpha);
    commitBatchComponents();
}

void CCommonGLDriver::setRenderStates2DMode()
{
    applyCurrentMaterial();
}

void CCommonGLDriver::draw2DRectangle(const core::rect<s32>& destRect, const core::rect<s32>& sourceRect,
                                      const SColor* colors, const core::rect<s32>* clip)
{
    core::rect<s32> destination(destRect);
    core::rect<f32> coords(0.f, 0.f, 0.f, 0.f);
    SColor corners[4] = {kWhite, kWhite, kWhite, kWhite};
    if (colors)
        for (u32 i = 0; i < 4; ++i)
            corners[i] = colors[i];

    if (const ITexture* texture = BatchBuffer->Material.getTexture(0))
    {
        const core::dimension2d<s32>& size = texture->getOriginalSize();
        const f32 w = size.Width > 0 ? f32(size.Width) : 1.f;
        const f32 h = size.Height > 0 ? f32(size.Height) : 1.f;
        coords = core::rect<f32>(f32(sourceRect.UpperLeftCorner.X) / w, f32(sourceRect.UpperLeftCorner.Y) / h,
                                 f32(sourceRect.LowerRightCorner.X) / w, f32(sourceRect.LowerRightCorner.Y) / h);
        // A render target (bottom row first) is turned upright by the batch, as for every draw.
        if (clip && !CNullDriver::clip(destination, coords, *clip, corners))
            return;
    }
    else if (clip)
    {
        // Untextured: clamped into the clip rectangle; one outside it shrinks to nothing.
        const s32 left = clip->UpperLeftCorner.X, right = clip->LowerRightCorner.X;
        const s32 top = clip->UpperLeftCorner.Y, bottom = clip->LowerRightCorner.Y;
        destination.UpperLeftCorner.X = clampTo(destination.UpperLeftCorner.X, left, right);
        destination.LowerRightCorner.X = clampTo(destination.LowerRightCorner.X, left, right);
        destination.UpperLeftCorner.Y = clampTo(destination.UpperLeftCorner.Y, top, bottom);
        destination.LowerRightCorner.Y = clampTo(destination.LowerRightCorner.Y, top, bottom);
    }

    const f32 left = f32(destination.UpperLeftCorner.X), right = f32(destination.LowerRightCorner.X);
    const f32 top = f32(destination.UpperLeftCorner.Y), bottom = f32(destination.LowerRightCorner.Y);
    const f32 u0 = coords.UpperLeftCorner.X, u1 = coords.LowerRightCorner.X;
    const f32 v0 = coords.UpperLeftCorner.Y, v1 = coords.LowerRightCorner.Y;
    QuadVertices[0] = {{right, bottom, 0.f}, {u1, v1}, corners[2]};
    QuadVertices[1] = {{right, top, 0.f}, {u1, v0}, corners[3]};
    QuadVertices[2] = {{left, bottom, 0.f}, {u0, v1}, corners[1]};
    QuadVertices[3] = {{left, top, 0.f}, {u0, v0}, corners[0]};
    drawVertexPrimitiveList(&QuadArrays, kQuadIndices, 0, 4, 2, EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES, EIT_16BIT,
                            static_cast<IDriverBinding**>(nullptr));
}

void CCommonGLDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
                                  const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, SColor color,
                                  bool useAlphaChannelOfTexture)
{
    // Without a texture this is a plain rectangle. A source running right to left or bottom to top
    // draws the image mirrored, at its absolute size.
    set2DTexture(texture, useAlphaChannelOfTexture);
    const s32 w = absolute(sourceRect.getWidth());
    const s32 h = absolute(sourceRect.getHeight());
    const SColor colors[4] = {color, color, color, color};
    draw2DRectangle(core::rect<s32>(destPos.X, destPos.Y, destPos.X + w, destPos.Y + h), sourceRect, colors, clipRect);
}

void CCommonGLDriver::draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
                                  const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect,
                                  const SColor* const colors, bool useAlphaChannelOfTexture)
{
    if (!texture)
        return;
    set2DTexture(texture, useAlphaChannelOfTexture);
    draw2DRectangle(destRect, sourceRect, colors, clipRect);
}

void CCommonGLDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                                  const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                                  const core::rect<s32>* clipRect, SColor color, bool useAlphaChannelOfTexture)
{
    if (!texture || indices.size() == 0)
        return;
    set2DTexture(texture, useAlphaChannelOfTexture);
    const SColor colors[4] = {color, color, color, color};
    s32 x = pos.X;
    for (u32 i = 0; i < indices.size(); ++i)
    {
        // An index outside the list ends the row like an invalid rectangle does.
        if (indices[i] < 0 || static_cast<u32>(indices[i]) >= sourceRects.size())
            return;
        const core::rect<s32>& source = sourceRects[static_cast<u32>(indices[i])];
        if (source.LowerRightCorner.X < source.UpperLeftCorner.X ||
            source.LowerRightCorner.Y < source.UpperLeftCorner.Y)
            return;
        const core::rect<s32> destination(x, pos.Y, x + source.getWidth(), pos.Y + source.getHeight());
        draw2DRectangle(destination, source, colors, clipRect);
        x = destination.LowerRightCorner.X;
    }
}

void CCommonGLDriver::draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip)
{
    set2DTexture(nullptr, false);
    const SColor colors[4] = {color, color, color, color};
    draw2DRectangle(pos, pos, colors, clip);
}

void CCommonGLDriver::draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorLeftDown,
                                      SColor colorRightUp, SColor colorRightDown, const core::rect<s32>* clip)
{
    set2DTexture(nullptr, false);
    const SColor colors[4] = {colorLeftUp, colorLeftDown, colorRightDown, colorRightUp};
    draw2DRectangle(pos, pos, colors, clip);
}

void CCommonGLDriver::draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end, SColor color)
{
    set2DTexture(nullptr, false);
    flush();
    setRenderStates2DMode();
    ++m_drawCalls2D;
    drawLine(core::vector3df(f32(start.X), f32(start.Y), 0.f), core::vector3df(f32(end.X), f32(end.Y), 0.f), color);
}

} // namespace video
} // namespace irr
