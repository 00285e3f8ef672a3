/*
 * Sets up the water material with the texture added to the vertex colour; unsetting restores
 * modulate as the texture mode and turns blending off.
 */
#include "CustomMaterialRenderer_WaterAdd.h"

#include "video/gles/GLHeaders.h"

void CustomMaterialRenderer_WaterAdd::onSetMaterial(const irr::video::SMaterial& material,
                                                    const irr::video::SMaterial& lastMaterial,
                                                    bool resetAllRenderstates, irr::video::IMaterialRendererServices*)
{
    // GL_ADD adds the texture to the vertex colour.
    SetUpWater(material, lastMaterial, resetAllRenderstates, GL_ADD);
}

void CustomMaterialRenderer_WaterAdd::onUnsetMaterial()
{
    // Sets the texture mode back to modulate so that later materials do not draw with addition.
    SetEnvMode(GL_MODULATE);
    disableBlend();
}
