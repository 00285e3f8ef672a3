/*
 * Water renderer using modulate mode; unsetting only turns blending off.
 */
#include "Rendering/CustomMaterialRenderer_WaterMod.h"

#include "video/gles/GLHeaders.h"

CustomMaterialRenderer_WaterMod::CustomMaterialRenderer_WaterMod(irr::video::CCommonGLDriver* driver)
    : CustomMaterialRenderer_Water(driver, GL_MODULATE)
{
}

void CustomMaterialRenderer_WaterMod::onUnsetMaterial()
{
    disableBlend();
}
