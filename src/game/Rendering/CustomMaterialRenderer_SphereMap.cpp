/*
 * Draws a base texture on unit 0 with a sphere-mapped texture added on unit 1. When units can be
 * switched, onSetMaterial leaves unit 1 active and turns on the driver's software coordinate
 * generation for it. onUnsetMaterial undoes this and returns to unit 0. Without multitexture, only
 * the active unit's environment changes.
 */
#include "Rendering/CustomMaterialRenderer_SphereMap.h"

#include "video/gles/CCommonGLDriver.h"
#include "video/gles/GLHeaders.h"

namespace
{
// The driver's software coordinate generation: the simple sphere map from normals, on unit 1.
const irr::u32 kSphereMapFromNormals = 2;
// Bit 1 of the driver's mask of generating units.
const irr::u32 kUnit1Bit = 2;
} // namespace

// The default takes its multitexture ability from the driver.
CustomMaterialRenderer_SphereMap::CustomMaterialRenderer_SphereMap(irr::video::CCommonGLDriver* driver)
    : CustomMaterialRenderer(driver), m_multiTexture(hasMultiTexture())
{
}

CustomMaterialRenderer_SphereMap::CustomMaterialRenderer_SphereMap(irr::video::CCommonGLDriver* driver,
                                                                   bool multiTexture)
    : CustomMaterialRenderer(driver), m_multiTexture(multiTexture)
{
}

void CustomMaterialRenderer_SphereMap::onSetMaterial(const irr::video::SMaterial& material,
                                                     const irr::video::SMaterial& lastMaterial,
                                                     bool resetAllRenderstates, irr::video::IMaterialRendererServices*)
{
    // Two units are set up, and nothing follows when the common set-up reports no change.
    if (!setUpCommon(material, lastMaterial, resetAllRenderstates, 2))
        return;
    if (m_multiTexture)
        Driver->setActiveTexture(1);
    SetEnvMode(GL_ADD);
    if (m_multiTexture)
    {
        // Unit 1 stays active until the material is unset.
        Driver->SoftTexGenMode[1] = kSphereMapFromNormals;
        Driver->SoftTexGenUnits |= kUnit1Bit;
    }
}

void CustomMaterialRenderer_SphereMap::onUnsetMaterial()
{
    if (m_multiTexture)
        Driver->setActiveTexture(1);
    SetEnvMode(GL_MODULATE);
    // The operands are reset to source colour as well, so the next renderer finds the default
    // combiner.
    Driver->setTexEnvi(GL_OPERAND0_RGB, GL_SRC_COLOR);
    Driver->setTexEnvi(GL_OPERAND1_RGB, GL_SRC_COLOR);
    Driver->setTexEnvi(GL_OPERAND2_RGB, GL_SRC_COLOR);
    if (m_multiTexture)
    {
        Driver->SoftTexGenMode[1] = 0;
        Driver->SoftTexGenUnits &= ~kUnit1Bit;
        // Unit 0 is active again before its own mode is reset below.
        Driver->setActiveTexture(0);
    }
    SetEnvMode(GL_MODULATE);
}

irr::u32 CustomMaterialRenderer_SphereMap::getVertexAttributeMask() const
{
    // Normals feed the sphere-map generation, and set 1 carries the second texture.
    return irr::video::EVA_POSITION | irr::video::EVA_NORMAL | irr::video::EVA_TEXCOORD0 | irr::video::EVA_TEXCOORD1;
}
