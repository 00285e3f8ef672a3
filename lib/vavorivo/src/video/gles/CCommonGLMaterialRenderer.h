// The built-in fixed-function material renderers of the GL drivers: each turns a material type into
// texture units, texture environments, blending, alpha testing and software sphere mapping. They
// keep no state of their own: everything lives in GL and in the driver's records.
#pragma once

#include "IMaterialRenderer.h"

namespace irr
{
namespace video
{

class CCommonGLDriver;

class CCommonGLMaterialRenderer : public IMaterialRenderer
{
public:
    //! The driver owns its renderers and outlives them: it is not reference counted.
    explicit CCommonGLMaterialRenderer(CCommonGLDriver* driver) : Driver(driver) {}

protected:
    //! The course every type shares: the material's first textureCount layers bound (the units
    //! above unbound) and the basic render states applied. True when the type's own set-up must
    //! run: the type changed or every state is to be set again.
    bool setUpCommon(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                     u32 textureCount);
    //! Whether units beyond the first can be used.
    bool hasMultiTexture() const;
    //! Blending on with the given factors.
    void enableBlend(u32 source, u32 destination);
    void disableBlend();

    CCommonGLDriver* Driver;
};

//! "solid": the texture modulated with the vertex colour.
class CCommonGLMaterialRenderer_SOLID : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    u32 getVertexAttributeMask() const override;
};

//! "solid_2layer": the second texture blended over the first by the vertex alpha.
class CCommonGLMaterialRenderer_SOLID_2_LAYER : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override;

protected:
    //! Unit 1 interpolates between its three sources by the vertex alpha.
    void setUpInterpolation(s32 source0, s32 source1, s32 source2);
};

//! "solid_2layer_decal": as "solid_2layer" with the sources turned round.
class CCommonGLMaterialRenderer_SOLID_2_LAYER_DECAL : public CCommonGLMaterialRenderer_SOLID_2_LAYER
{
public:
    using CCommonGLMaterialRenderer_SOLID_2_LAYER::CCommonGLMaterialRenderer_SOLID_2_LAYER;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
};

//! The seven lightmap types: the base texture (times the vertex colour for the lit kinds) combined
//! with the lightmap on unit 1, scaled by 1, 2 or 4.
class CCommonGLMaterialRenderer_LIGHTMAP : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override;
};

//! "detail_map": the detail texture added signed to the base texture.
class CCommonGLMaterialRenderer_DETAIL_MAP : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override;
};

//! "sphere_map": unit 0's coordinates generated from the normals.
class CCommonGLMaterialRenderer_SPHERE_MAP : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override;
};

//! "reflection_2layer": a sphere-mapped second texture added to the first.
class CCommonGLMaterialRenderer_REFLECTION_2_LAYER : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override;

protected:
    //! Unit 1's set-up; true when the material's own set-up ran.
    bool setUpReflection(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates);
};

//! "trans_add": added to what is drawn.
class CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
    u32 getVertexAttributeMask() const override;
};

//! "trans_alphach": blended by the texture's alpha.
class CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
    u32 getVertexAttributeMask() const override;

protected:
    //! The colour modulated with the texture, the alpha taken from the texture.
    void setUpTextureAlpha();
};

//! "trans_alphach_ref": alpha-tested by the texture's alpha; drawn as solid.
class CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF
    : public CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL
{
public:
    using CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return false; }
};

//! "trans_vertex_alpha": blended by the vertex alpha.
class CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
    u32 getVertexAttributeMask() const override;
};

//! "trans_reflection_2layer": the reflection, blended over what is drawn.
class CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER : public CCommonGLMaterialRenderer_REFLECTION_2_LAYER
{
public:
    using CCommonGLMaterialRenderer_REFLECTION_2_LAYER::CCommonGLMaterialRenderer_REFLECTION_2_LAYER;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
};

//! The normal-map and parallax-map types, which this device cannot draw.
class CCommonGLMaterialRenderer_UNSUPPORTED : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    u32 getVertexAttributeMask() const override { return 0; }
    s32 getRenderCapability() const override { return 1; }
};

//! "onetexture_blend": blend factors and colour scale packed in the material's first parameter.
class CCommonGLMaterialRenderer_ONETEXTURE_BLEND : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    u32 getVertexAttributeMask() const override;
};

//! "trans_texture_vertex_alpha": blended by the texture alpha times the vertex alpha.
class CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
    u32 getVertexAttributeMask() const override;
};

//! "2d_alpha": 2D drawing blended by the texture's or the vertices' alpha.
class CCommonGLMaterialRenderer_2D_ALPHA : public CCommonGLMaterialRenderer
{
public:
    using CCommonGLMaterialRenderer::CCommonGLMaterialRenderer;
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
    u32 getVertexAttributeMask() const override;
};

} // namespace video
} // namespace irr
