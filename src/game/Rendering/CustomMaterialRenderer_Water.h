// What the two water renderers share: unit 0 only, a texture environment mode of their own, and
// blending by the source alpha.
#pragma once

#include "Rendering/CustomMaterialRenderer.h"

class CustomMaterialRenderer_Water : public CustomMaterialRenderer
{
public:
    CustomMaterialRenderer_Water(irr::video::CCommonGLDriver* driver, irr::s32 mode)
        : CustomMaterialRenderer(driver), m_mode(mode)
    {
    }

    void onSetMaterial(const irr::video::SMaterial& material, const irr::video::SMaterial& lastMaterial,
                       bool resetAllRenderstates, irr::video::IMaterialRendererServices* services) override;
    bool isTransparent() const override { return true; }
    irr::u32 getVertexAttributeMask() const override { return kOneTextureMask; }

private:
    irr::s32 m_mode;
};
