// The water surface: the texture multiplied with the vertex colour, blended by alpha.
#pragma once

#include "Rendering/CustomMaterialRenderer_Water.h"

class CustomMaterialRenderer_WaterMod : public CustomMaterialRenderer_Water
{
public:
    explicit CustomMaterialRenderer_WaterMod(irr::video::CCommonGLDriver* driver);
    //! Blending off.
    void onUnsetMaterial() override;
};
