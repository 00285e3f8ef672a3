// Rendering/ holds the game's material renderers, texture animation, vertex patches and texture coordinates.

// The common ground of the game's own material renderers: the texture units, the basic render
// states and the blending they share, over the OpenGL ES 1 driver's state caches.
#pragma once

#include "video/gles/CCommonGLMaterialRenderer.h"

class CustomMaterialRenderer : public irr::video::CCommonGLMaterialRenderer
{
public:
    //! The driver is not held: it owns its renderers and outlives them.
    explicit CustomMaterialRenderer(irr::video::CCommonGLDriver* driver) : CCommonGLMaterialRenderer(driver) {}

    //! Position, colour and texture coordinates 0.
    static const irr::u32 kOneTextureMask;

protected:
    //! Unit 0 bound to the material's texture, the others unbound, the basic states set; true when
    //! the renderer's own state must follow (another type came before, or everything is reset).
    bool SetUpOneTexture(const irr::video::SMaterial& material, const irr::video::SMaterial& lastMaterial,
                         bool resetAllRenderstates)
    {
        return setUpCommon(material, lastMaterial, resetAllRenderstates, 1);
    }
    //! The texture environment mode of the active unit, through the driver's cache.
    void SetEnvMode(irr::s32 mode);
    //! Blending by the source alpha on.
    void EnableAlphaBlend();
};
