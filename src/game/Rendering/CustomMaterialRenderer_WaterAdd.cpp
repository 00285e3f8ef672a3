/*
 * Water renderer using add mode; unsetting restores modulation and turns blending off.
 */
#include "Rendering/CustomMaterialRenderer_WaterAdd.h"

#include "video/gles/GLHeaders.h"

CustomMaterialRenderer_WaterAdd::CustomMaterialRenderer_WaterAdd(irr::video::CCommonGLDriver* driver)
    : CustomMaterialRenderer_Water(driver, GL_ADD)
{
}

void CustomMaterialRenderer_WaterAdd::onUnsetMaterial()
{
    SetEnvMode(GL_MODULATE);
    disableBlend();
}
