/*
 * Sets up unit 0, the subclass's environment mode and alpha blending, but only when the common
 * set-up reports that state must follow.
 */
#include "Rendering/CustomMaterialRenderer_Water.h"

void CustomMaterialRenderer_Water::onSetMaterial(const irr::video::SMaterial& material,
                                                 const irr::video::SMaterial& lastMaterial, bool resetAllRenderstates,
                                                 irr::video::IMaterialRendererServices*)
{
    if (!SetUpOneTexture(material, lastMaterial, resetAllRenderstates))
        return;
    SetEnvMode(m_mode);
    EnableAlphaBlend();
}
