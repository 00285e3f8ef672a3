// The water surface: the texture multiplied with the vertex colour, blended by alpha.
#pragma once

#include "CustomMaterialRenderer.h"

class CustomMaterialRenderer_WaterMod : public CustomMaterialRenderer
{
public:
    using CustomMaterialRenderer::CustomMaterialRenderer;

    void onSetMaterial(const irr::video::SMaterial& material, const irr::video::SMaterial& lastMaterial,
                       bool resetAllRenderstates, irr::video::IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
    irr::u32 getVertexAttributeMask() const override { return kOneTextureMask; }
};
