/*
 * Sets up the water material with the texture multiplied by the vertex colour; unsetting only
 * turns blending off, since modulate is already the default mode.
 */
#include "CustomMaterialRenderer_WaterMod.h"

#include "video/gles/GLHeaders.h"

void CustomMaterialRenderer_WaterMod::onSetMaterial(const irr::video::SMaterial& material,
                                                    const irr::video::SMaterial& lastMaterial,
                                                    bool resetAllRenderstates, irr::video::IMaterialRendererServices*)
{
    SetUpWater(material, lastMaterial, resetAllRenderstates, GL_MODULATE);
}

void CustomMaterialRenderer_WaterMod::onUnsetMaterial()
{
    // The texture mode stays modulate, so only blending needs undoing.
    disableBlend();
}
