/*
 * Shared helpers that set the active unit's texture environment mode and switch on standard alpha
 * blending through the driver's state caches.
 */
#include "Rendering/CustomMaterialRenderer.h"

#include "video/gles/CCommonGLDriver.h"
#include "video/gles/GLHeaders.h"

const irr::u32 CustomMaterialRenderer::kOneTextureMask =
    irr::video::EVA_POSITION | irr::video::EVA_COLOR0 | irr::video::EVA_TEXCOORD0;

void CustomMaterialRenderer::SetEnvMode(irr::s32 mode)
{
    Driver->setTexEnvi(GL_TEXTURE_ENV_MODE, mode);
}

void CustomMaterialRenderer::EnableAlphaBlend()
{
    enableBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
