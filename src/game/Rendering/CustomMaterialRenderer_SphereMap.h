// A base texture with a second texture added through sphere-map coordinates, which the driver
// generates for unit 1.
#pragma once

#include "Rendering/CustomMaterialRenderer.h"

class CustomMaterialRenderer_SphereMap : public CustomMaterialRenderer
{
public:
    explicit CustomMaterialRenderer_SphereMap(irr::video::CCommonGLDriver* driver);
    //! For a driver whose texture units cannot be switched (multiTexture false): the environment of
    //! whichever unit is active changes and no coordinates are generated.
    CustomMaterialRenderer_SphereMap(irr::video::CCommonGLDriver* driver, bool multiTexture);

    void onSetMaterial(const irr::video::SMaterial& material, const irr::video::SMaterial& lastMaterial,
                       bool resetAllRenderstates, irr::video::IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
    //! Position, normal and texture coordinates 0 and 1.
    irr::u32 getVertexAttributeMask() const override;

private:
    bool m_multiTexture;
};
