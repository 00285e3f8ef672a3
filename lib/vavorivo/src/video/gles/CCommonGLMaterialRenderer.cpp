// The built-in fixed-function material renderers. Texture-environment writes go through the
// driver's record of each unit, so an unchanged value costs no GL call.
#include "video/gles/CCommonGLMaterialRenderer.h"

#include "OsServices.h"
#include "S3DVertexComponentArrays.h"
#include "SMaterial.h"
#include "video/gles/CCommonGLDriver.h"
#include "video/gles/GLHeaders.h"

namespace irr
{
namespace video
{

namespace
{

const u32 MaskOneTexture = EVA_POSITION | EVA_COLOR0 | EVA_TEXCOORD0;
const u32 MaskTwoTextures = MaskOneTexture | EVA_TEXCOORD1;

} // namespace

// Binds and sets the basic states on every call, even when the type and flags are unchanged. The
// result depends only on the reset flag and the type, so a change of MaterialTypeParam alone does
// not make it true; types that read the parameter check it themselves.
bool CCommonGLMaterialRenderer::setUpCommon(const SMaterial& material, const SMaterial& lastMaterial,
                                            bool resetAllRenderstates, u32 textureCount)
{
    Driver->disableTextures(textureCount);
    // With textureCount 1 the second layer is not bound here, even if the material has one.
    if (textureCount > 1)
        Driver->setTexture(1, material.getTexture(1));
    Driver->setTexture(0, material.getTexture(0));
    Driver->setBasicRenderStates(material, lastMaterial, resetAllRenderstates);
    return resetAllRenderstates || material.MaterialType != lastMaterial.MaterialType;
}

bool CCommonGLMaterialRenderer::hasMultiTexture() const
{
    // Every multi-unit set-up and reset below is skipped when this is false, so unit 1 is then
    // left as it was.
    return Driver->queryFeature(EVDF_MULTITEXTURE);
}

// Each type in this file that switches blending on also switches it off in its onUnsetMaterial, so
// blending does not carry over to the next material.
void CCommonGLMaterialRenderer::enableBlend(u32 source, u32 destination)
{
    glBlendFunc(source, destination);
    glEnable(GL_BLEND);
}

void CCommonGLMaterialRenderer::disableBlend()
{
    glDisable(GL_BLEND);
}

// "solid"

void CCommonGLMaterialRenderer_SOLID::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                    bool resetAllRenderstates, IMaterialRendererServices*)
{
    // The mode is written only on a type change or a full reset; otherwise unit 0 keeps what it
    // has.
    if (setUpCommon(material, lastMaterial, resetAllRenderstates, 1))
        Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

u32 CCommonGLMaterialRenderer_SOLID::getVertexAttributeMask() const
{
    return MaskOneTexture;
}

// "solid_2layer" and "solid_2layer_decal"

void CCommonGLMaterialRenderer_SOLID_2_LAYER::setUpInterpolation(s32 source0, s32 source1, s32 source2)
{
    // Without multitexture unit 1 is not configured at all.
    if (!hasMultiTexture())
        return;
    // The writes below go to unit 1, the unit selected here; unit 1 is still the selected unit
    // when this returns.
    Driver->setActiveTexture(1);
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // The alpha out of unit 1 is the vertex alpha, with no texture alpha mixed in.
    Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_REPLACE);
    Driver->setTexEnvi(GL_SRC0_ALPHA, GL_PRIMARY_COLOR);
    // GL_INTERPOLATE gives source0 times source2 plus source1 times one minus source2.
    Driver->setTexEnvi(GL_COMBINE_RGB, GL_INTERPOLATE);
    Driver->setTexEnvi(GL_SRC0_RGB, source0);
    Driver->setTexEnvi(GL_SRC1_RGB, source1);
    Driver->setTexEnvi(GL_SRC2_RGB, source2);
    // Operand 2 reads source2's alpha, so one number weights all three colour channels.
    Driver->setTexEnvi(GL_OPERAND2_RGB, GL_SRC_ALPHA);
}

void CCommonGLMaterialRenderer_SOLID_2_LAYER::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                            bool resetAllRenderstates, IMaterialRendererServices*)
{
    // With the primary colour as weight, vertex alpha 1 shows the first layer only, 0 the second
    // texture only, and 0.25 gives 0.25 of the first plus 0.75 of the second.
    if (setUpCommon(material, lastMaterial, resetAllRenderstates, 2))
        setUpInterpolation(GL_PREVIOUS, GL_TEXTURE, GL_PRIMARY_COLOR);
}

void CCommonGLMaterialRenderer_SOLID_2_LAYER::onUnsetMaterial()
{
    // Only unit 1 was set up, so without multitexture there is nothing to undo.
    if (!hasMultiTexture())
        return;
    Driver->setActiveTexture(1);
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Operand 2 goes back to colour; the other combine values stay, but GL does not read them in
    // GL_MODULATE mode.
    Driver->setTexEnvi(GL_OPERAND2_RGB, GL_SRC_COLOR);
    Driver->setActiveTexture(0);
}

u32 CCommonGLMaterialRenderer_SOLID_2_LAYER::getVertexAttributeMask() const
{
    return MaskTwoTextures;
}

void CCommonGLMaterialRenderer_SOLID_2_LAYER_DECAL::onSetMaterial(const SMaterial& material,
                                                                  const SMaterial& lastMaterial,
                                                                  bool resetAllRenderstates, IMaterialRendererServices*)
{
    // Here the second texture's own alpha is the weight: texel alpha 1 shows the second texture, 0
    // shows the first layer, 0.5 an even mix.
    if (setUpCommon(material, lastMaterial, resetAllRenderstates, 2))
        setUpInterpolation(GL_TEXTURE, GL_PREVIOUS, GL_TEXTURE);
}

// The lightmaps

void CCommonGLMaterialRenderer_LIGHTMAP::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                       bool resetAllRenderstates, IMaterialRendererServices*)
{
    if (!setUpCommon(material, lastMaterial, resetAllRenderstates, 2))
        return;
    // The comparison below counts every type numbered from EMT_LIGHTMAP_LIGHTING upward as lit.
    const E_MATERIAL_TYPE type = material.MaterialType;
    // The lit kinds take the base texture times the vertex colour, the others the texture alone.
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, type >= EMT_LIGHTMAP_LIGHTING ? GL_MODULATE : GL_REPLACE);
    // Without multitexture only unit 0's mode is set, and the lightmap is not combined.
    if (!hasMultiTexture())
        return;
    Driver->setActiveTexture(1);
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // GL_ADD_SIGNED gives previous plus lightmap minus 0.5; every other lightmap kind multiplies
    // the two.
    Driver->setTexEnvi(GL_COMBINE_RGB, type == EMT_LIGHTMAP_ADD ? GL_ADD_SIGNED : GL_MODULATE);
    Driver->setTexEnvi(GL_SRC0_RGB, GL_PREVIOUS);
    Driver->setTexEnvi(GL_SRC1_RGB, GL_TEXTURE);
    Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_MODULATE);
    Driver->setTexEnvi(GL_SRC0_ALPHA, GL_PREVIOUS);
    // Both alpha sources are the previous stage, so the alpha out of unit 1 is that alpha times
    // itself and the lightmap's alpha is not read.
    Driver->setTexEnvi(GL_SRC1_ALPHA, GL_PREVIOUS);
    // The scale multiplies the combined colour: with the M2 kinds a product of 0.4 becomes 0.8,
    // with M4 it becomes 1.6, which GL clamps to 1.
    const f32 scale = (type == EMT_LIGHTMAP_M2 || type == EMT_LIGHTMAP_LIGHTING_M2)   ? 2.f
                      : (type == EMT_LIGHTMAP_M4 || type == EMT_LIGHTMAP_LIGHTING_M4) ? 4.f
                                                                                      : 1.f;
    // Written for every kind, so a plain type sets 1 over a 2 or 4 left on unit 1.
    Driver->setTexEnvf(GL_RGB_SCALE, scale);
}

void CCommonGLMaterialRenderer_LIGHTMAP::onUnsetMaterial()
{
    if (hasMultiTexture())
    {
        Driver->setActiveTexture(1);
        // The detail, reflection and 2-layer set-ups combine on unit 1 without writing
        // GL_RGB_SCALE, so they would otherwise inherit a 2 or 4 from here.
        Driver->setTexEnvf(GL_RGB_SCALE, 1.f);
        Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    // Unit 0's mode was set whether or not multitexture exists, so it is reset in both cases, and
    // unit 0 is left selected.
    Driver->setActiveTexture(0);
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

u32 CCommonGLMaterialRenderer_LIGHTMAP::getVertexAttributeMask() const
{
    return MaskTwoTextures;
}

// "detail_map"

void CCommonGLMaterialRenderer_DETAIL_MAP::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                         bool resetAllRenderstates, IMaterialRendererServices*)
{
    // When the set-up does not run, unit 0 keeps only what setUpCommon set.
    if (!setUpCommon(material, lastMaterial, resetAllRenderstates, 2) || !hasMultiTexture())
        return;
    Driver->setActiveTexture(1);
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // Signed add: base plus detail minus 0.5, so mid-grey detail leaves the base unchanged; base
    // 0.6 with detail 0.7 gives 0.8, with detail 0.3 gives 0.4.
    Driver->setTexEnvi(GL_COMBINE_RGB, GL_ADD_SIGNED);
    Driver->setTexEnvi(GL_SRC0_RGB, GL_PREVIOUS);
    Driver->setTexEnvi(GL_SRC1_RGB, GL_TEXTURE);
    // Unit 0 is selected again for what follows.
    Driver->setActiveTexture(0);
}

void CCommonGLMaterialRenderer_DETAIL_MAP::onUnsetMaterial()
{
    // Resets unit 1's mode and ends with unit 0 selected.
    Driver->setActiveTexture(1);
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    Driver->setActiveTexture(0);
}

u32 CCommonGLMaterialRenderer_DETAIL_MAP::getVertexAttributeMask() const
{
    return MaskTwoTextures;
}

// "sphere_map"

void CCommonGLMaterialRenderer_SPHERE_MAP::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                         bool resetAllRenderstates, IMaterialRendererServices*)
{
    if (!setUpCommon(material, lastMaterial, resetAllRenderstates, 1))
        return;
    // The driver generates unit 0's coordinates in software; 2 is the mode both sphere-mapping
    // renderers here write, and bit 0 of SoftTexGenUnits stands for unit 0.
    Driver->SoftTexGenMode[0] = 2;
    Driver->SoftTexGenUnits |= 1;
}

void CCommonGLMaterialRenderer_SPHERE_MAP::onUnsetMaterial()
{
    Driver->SoftTexGenMode[0] = 0;
    // Only unit 0's bit is cleared, so a bit for unit 1 stays set.
    Driver->SoftTexGenUnits &= ~1u;
}

u32 CCommonGLMaterialRenderer_SPHERE_MAP::getVertexAttributeMask() const
{
    // Normals are read because the coordinates are made from them.
    return MaskOneTexture | EVA_NORMAL;
}

// "reflection_2layer" and "trans_reflection_2layer"

bool CCommonGLMaterialRenderer_REFLECTION_2_LAYER::setUpReflection(const SMaterial& material,
                                                                   const SMaterial& lastMaterial,
                                                                   bool resetAllRenderstates)
{
    // False means the type's set-up did not run, so the transparent variant skips its blending as
    // well.
    if (!setUpCommon(material, lastMaterial, resetAllRenderstates, 2))
        return false;
    if (hasMultiTexture())
    {
        Driver->setActiveTexture(1);
        Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
        // GL_ADD gives base plus reflection, clamped per channel: 0.7 plus 0.5 gives 1.
        Driver->setTexEnvi(GL_COMBINE_RGB, GL_ADD);
        Driver->setTexEnvi(GL_SRC0_RGB, GL_PREVIOUS);
        Driver->setTexEnvi(GL_SRC1_RGB, GL_TEXTURE);
        // Unit 1's coordinates are generated only when multitexture exists; the value 2 is the bit
        // for unit 1.
        Driver->SoftTexGenMode[1] = 2;
        Driver->SoftTexGenUnits |= 2;
    }
    return true;
}

void CCommonGLMaterialRenderer_REFLECTION_2_LAYER::onSetMaterial(const SMaterial& material,
                                                                 const SMaterial& lastMaterial,
                                                                 bool resetAllRenderstates, IMaterialRendererServices*)
{
    // The result is not needed: the opaque type has nothing more to set up.
    setUpReflection(material, lastMaterial, resetAllRenderstates);
}

void CCommonGLMaterialRenderer_REFLECTION_2_LAYER::onUnsetMaterial()
{
    if (!hasMultiTexture())
        return;
    Driver->setActiveTexture(1);
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    Driver->SoftTexGenMode[1] = 0;
    // Clears unit 1's bit only, keeping unit 0's.
    Driver->SoftTexGenUnits &= ~2u;
    Driver->setActiveTexture(0);
}

u32 CCommonGLMaterialRenderer_REFLECTION_2_LAYER::getVertexAttributeMask() const
{
    // Normals are needed for the generated coordinates of unit 1.
    return MaskTwoTextures | EVA_NORMAL;
}

void CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER::onSetMaterial(const SMaterial& material,
                                                                             const SMaterial& lastMaterial,
                                                                             bool resetAllRenderstates,
                                                                             IMaterialRendererServices*)
{
    // GL_ONE with GL_ONE_MINUS_SRC_COLOR gives source plus destination times one minus source: 0.5
    // over 0.8 gives 0.5 plus 0.4, so 0.9, never darker than what is drawn.
    if (setUpReflection(material, lastMaterial, resetAllRenderstates))
        enableBlend(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
}

void CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER::onUnsetMaterial()
{
    // The base reset returns early without multitexture, but blending is switched off after it in
    // either case.
    CCommonGLMaterialRenderer_REFLECTION_2_LAYER::onUnsetMaterial();
    disableBlend();
}

// "trans_add"

void CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR::onSetMaterial(const SMaterial& material,
                                                                    const SMaterial& lastMaterial,
                                                                    bool resetAllRenderstates,
                                                                    IMaterialRendererServices*)
{
    if (!setUpCommon(material, lastMaterial, resetAllRenderstates, 1))
        return;
    // Source times its alpha is added to what is drawn: colour 0.6 at alpha 0.5 over 0.3 gives
    // 0.6.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
}

void CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR::onUnsetMaterial()
{
    disableBlend();
}

u32 CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR::getVertexAttributeMask() const
{
    return MaskOneTexture;
}

// "trans_alphach" and "trans_alphach_ref"

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::setUpTextureAlpha()
{
    // The colour is the texture times the previous stage; the alpha is the texture's alone, with
    // vertex alpha ignored.
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    Driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
    Driver->setTexEnvi(GL_SRC0_RGB, GL_TEXTURE);
    Driver->setTexEnvi(GL_SRC1_RGB, GL_PREVIOUS);
    Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_REPLACE);
    Driver->setTexEnvi(GL_SRC0_ALPHA, GL_TEXTURE);
}

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::onSetMaterial(const SMaterial& material,
                                                                        const SMaterial& lastMaterial,
                                                                        bool resetAllRenderstates,
                                                                        IMaterialRendererServices*)
{
    const bool changed = setUpCommon(material, lastMaterial, resetAllRenderstates, 1);
    // A change of MaterialTypeParam alone also re-runs the set-up, which setUpCommon by itself
    // would not.
    if (!changed && material.MaterialTypeParam == lastMaterial.MaterialTypeParam)
        return;
    setUpTextureAlpha();
    enableBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::onUnsetMaterial()
{
    disableBlend();
}

u32 CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::getVertexAttributeMask() const
{
    return MaskOneTexture;
}

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF::onSetMaterial(const SMaterial& material,
                                                                            const SMaterial& lastMaterial,
                                                                            bool resetAllRenderstates,
                                                                            IMaterialRendererServices*)
{
    if (!setUpCommon(material, lastMaterial, resetAllRenderstates, 1))
        return;
    setUpTextureAlpha();
    // Only the test is switched on here; no glAlphaFunc is called in this file.
    glEnable(GL_ALPHA_TEST);
}

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF::onUnsetMaterial()
{
    // The texture environment from setUpTextureAlpha stays on unit 0.
    glDisable(GL_ALPHA_TEST);
}

// "trans_vertex_alpha"

void CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::onSetMaterial(const SMaterial& material,
                                                                       const SMaterial& lastMaterial,
                                                                       bool resetAllRenderstates,
                                                                       IMaterialRendererServices*)
{
    if (!setUpCommon(material, lastMaterial, resetAllRenderstates, 1))
        return;
    // The alpha comes from the vertex colour alone; the colour is the vertex colour times the
    // texture.
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_REPLACE);
    Driver->setTexEnvi(GL_SRC0_ALPHA, GL_PRIMARY_COLOR);
    Driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
    Driver->setTexEnvi(GL_SRC0_RGB, GL_PRIMARY_COLOR);
    Driver->setTexEnvi(GL_SRC1_RGB, GL_TEXTURE);
    // The source colour is added unweighted and the destination scaled by one minus alpha: alpha
    // 0.25 keeps 0.75 of what is drawn.
    enableBlend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::onUnsetMaterial()
{
    // Each combine value goes back to the one GL starts with, not just the ones this type set.
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_MODULATE);
    Driver->setTexEnvi(GL_SRC0_ALPHA, GL_TEXTURE);
    Driver->setTexEnvi(GL_SRC1_ALPHA, GL_PREVIOUS);
    Driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
    Driver->setTexEnvi(GL_SRC0_RGB, GL_TEXTURE);
    Driver->setTexEnvi(GL_SRC1_RGB, GL_PREVIOUS);
    disableBlend();
}

u32 CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::getVertexAttributeMask() const
{
    return MaskOneTexture;
}

// The normal-map and parallax-map types

void CCommonGLMaterialRenderer_UNSUPPORTED::onSetMaterial(const SMaterial&, const SMaterial&, bool,
                                                          IMaterialRendererServices*)
{
    // Warns on each call and changes no texture or render state.
    os::Printer::log("Unsupported material renderer", ELL_WARNING);
}

// "onetexture_blend"

namespace
{

//! GL blend factors by the codes packed in the material parameter; other codes give GL_ZERO.
GLenum blendFactor(u32 code)
{
    // A code is the index into this table, so codes 0 to 10 are valid.
    static const GLenum factors[11] = {GL_ZERO,
                                       GL_ONE,
                                       GL_DST_COLOR,
                                       GL_ONE_MINUS_DST_COLOR,
                                       GL_SRC_COLOR,
                                       GL_ONE_MINUS_SRC_COLOR,
                                       GL_SRC_ALPHA,
                                       GL_ONE_MINUS_SRC_ALPHA,
                                       GL_DST_ALPHA,
                                       GL_ONE_MINUS_DST_ALPHA,
                                       GL_SRC_ALPHA_SATURATE};
    // A code is one byte, so codes 11 to 255 all give GL_ZERO.
    return code < 11 ? factors[code] : GL_ZERO;
}

//! Codes 6 to 10 are the factors that read alpha.
bool readsAlpha(u32 code)
{
    // These are GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA and
    // GL_SRC_ALPHA_SATURATE in the table above.
    return code >= 6 && code <= 10;
}

} // namespace

void CCommonGLMaterialRenderer_ONETEXTURE_BLEND::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                               bool resetAllRenderstates, IMaterialRendererServices*)
{
    // The result is ignored: the environment and blending are written on every call, since the
    // factors come from a parameter setUpCommon does not compare.
    setUpCommon(material, lastMaterial, resetAllRenderstates, 1);

    // The parameter packs the modulate factor in bits 16-23 and the source and destination factor
    // codes in bits 8-15 and 0-7. Values outside the unsigned range are clamped into it.
    const f32 param = material.MaterialTypeParam;
    // NaN fails the test and gives 0, like negatives; 2 to the 32 and above give all ones.
    // Example: 67079 packs modulate 1, source 6 (GL_SRC_ALPHA) and destination 7
    // (GL_ONE_MINUS_SRC_ALPHA).
    const u32 packed = !(param >= 0.f) ? 0u : param >= 4294967296.f ? 0xFFFFFFFFu : static_cast<u32>(param);
    const u32 modulate = (packed >> 16) & 0xFF;
    const u32 source = (packed >> 8) & 0xFF;
    const u32 destination = packed & 0xFF;

    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    Driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
    Driver->setTexEnvi(GL_SRC0_RGB, GL_TEXTURE);
    // The modulate byte becomes the scale as it stands, 1 for 67079.
    Driver->setTexEnvf(GL_RGB_SCALE, static_cast<f32>(modulate));
    enableBlend(blendFactor(source), blendFactor(destination));
    // When a factor reads alpha, the alpha comes from the texture and the colour is multiplied by
    // the vertex colour; otherwise by the previous stage.
    if (readsAlpha(source) || readsAlpha(destination))
    {
        Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_REPLACE);
        Driver->setTexEnvi(GL_SRC0_ALPHA, GL_TEXTURE);
        Driver->setTexEnvi(GL_SRC1_RGB, GL_PRIMARY_COLOR);
    }
    else
        Driver->setTexEnvi(GL_SRC1_RGB, GL_PREVIOUS);
}

void CCommonGLMaterialRenderer_ONETEXTURE_BLEND::onUnsetMaterial()
{
    // Undoes the scale and second colour source; the alpha combine values set above stay as they
    // are.
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    Driver->setTexEnvf(GL_RGB_SCALE, 1.f);
    Driver->setTexEnvi(GL_SRC1_RGB, GL_PREVIOUS);
    disableBlend();
}

u32 CCommonGLMaterialRenderer_ONETEXTURE_BLEND::getVertexAttributeMask() const
{
    return MaskOneTexture;
}

// "trans_texture_vertex_alpha"

void CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA::onSetMaterial(const SMaterial& material,
                                                                               const SMaterial& lastMaterial,
                                                                               bool resetAllRenderstates,
                                                                               IMaterialRendererServices*)
{
    if (!setUpCommon(material, lastMaterial, resetAllRenderstates, 1))
        return;
    // Modulate multiplies the alphas as well: texture alpha 0.5 with vertex alpha 0.5 blends at
    // 0.25.
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    enableBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA::onUnsetMaterial()
{
    disableBlend();
}

u32 CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA::getVertexAttributeMask() const
{
    return MaskOneTexture;
}

// "2d_alpha"

void CCommonGLMaterialRenderer_2D_ALPHA::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                       bool resetAllRenderstates, IMaterialRendererServices*)
{
    // Blending is switched on every call, before setUpCommon and whatever it returns.
    enableBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setUpCommon(material, lastMaterial, resetAllRenderstates, 1);
    const bool textureAlpha = (material.Flags & EMF2D_TEXTURE_ALPHA) != 0;
    const bool vertexAlpha = (material.Flags & EMF2D_VERTEX_ALPHA) != 0;
    // Both flags or neither fall back to modulate, which blends by the product of texture and
    // vertex alpha.
    if (textureAlpha == vertexAlpha)
    {
        Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
        return;
    }
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    Driver->setTexEnvi(GL_COMBINE_ALPHA, GL_REPLACE);
    // Exactly one flag is set here, and that flag picks the one alpha source.
    Driver->setTexEnvi(GL_SRC0_ALPHA, textureAlpha ? GL_TEXTURE : GL_PRIMARY_COLOR);
    Driver->setTexEnvi(GL_COMBINE_RGB, GL_MODULATE);
    Driver->setTexEnvi(GL_SRC0_RGB, GL_TEXTURE);
    Driver->setTexEnvi(GL_SRC1_RGB, GL_PRIMARY_COLOR);
}

void CCommonGLMaterialRenderer_2D_ALPHA::onUnsetMaterial()
{
    // Unit 0's mode goes back to modulate whichever branch onSetMaterial took.
    disableBlend();
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

u32 CCommonGLMaterialRenderer_2D_ALPHA::getVertexAttributeMask() const
{
    return MaskOneTexture;
}

} // namespace video
} // namespace irr
