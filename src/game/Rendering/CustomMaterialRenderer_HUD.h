// The 3D arrow of the playing screen: drawn in an orthographic projection of its own in a screen
// corner, with a pose the caller sets. The translation's z is both the depth and the pose selector;
// its x is an extra tilt in degrees. The corner follows the game's reel-side setting as it is at
// each draw, so a change in the pause menu's options moves the arrow at once.
#pragma once

#include "Rendering/CustomMaterialRenderer.h"

#include "Quaternion.h"
#include "Vector3d.h"

class CustomMaterialRenderer_HUD : public CustomMaterialRenderer
{
public:
    explicit CustomMaterialRenderer_HUD(irr::video::CCommonGLDriver* driver);

    void onSetMaterial(const irr::video::SMaterial& material, const irr::video::SMaterial& lastMaterial,
                       bool resetAllRenderstates, irr::video::IMaterialRendererServices* services) override;
    //! Pops the two matrices onSetMaterial pushed (nothing when none are).
    void onUnsetMaterial() override;
    bool isTransparent() const override { return true; }
    irr::u32 getVertexAttributeMask() const override { return kOneTextureMask; }

    //! Keeps the four components as an angle in degrees (w) about the axis (x, y, z).
    virtual void setRotation(irr::core::quaternion rotation);
    virtual void setTranslation(irr::core::vector3d<float> translation);

private:
    //! Drops the pose and the projection pushed by onSetMaterial; the modelview stays current.
    void PopPose();

    float m_rotation[4];
    float m_translation[3];
    //! Whether the two matrices of a pose are pushed.
    bool m_posed;
};
