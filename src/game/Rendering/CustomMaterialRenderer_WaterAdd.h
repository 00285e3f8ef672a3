// The water surface: the texture added to the vertex colour, blended by alpha.
#pragma once

#include "Rendering/CustomMaterialRenderer_Water.h"

class CustomMaterialRenderer_WaterAdd : public CustomMaterialRenderer_Water
{
public:
    explicit CustomMaterialRenderer_WaterAdd(irr::video::CCommonGLDriver* driver);
    //! Back to modulation, blending off.
    void onUnsetMaterial() override;
};
