// Capability codes asked of a driver with queryFeature and switched with disableFeature.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace video
{

enum E_VIDEO_DRIVER_FEATURE : s32
{
    EVDF_RENDER_TO_TARGET = 0,
    EVDF_HARDWARE_TL,
    //! More than one texture unit; gates the two-layer material renderers.
    EVDF_MULTITEXTURE,
    EVDF_BILINEAR_FILTER,
    EVDF_MIP_MAP,
    //! The device generates mip-maps.
    EVDF_MIP_MAP_AUTO_UPDATE,
    //! Asked before a shadow volume is added to a scene node.
    EVDF_STENCIL_BUFFER,
    EVDF_VERTEX_SHADER_1_1,
    EVDF_VERTEX_SHADER_2_0,
    EVDF_VERTEX_SHADER_3_0,
    EVDF_PIXEL_SHADER_1_1,
    EVDF_PIXEL_SHADER_1_2,
    EVDF_PIXEL_SHADER_1_3,
    EVDF_PIXEL_SHADER_1_4,
    EVDF_PIXEL_SHADER_2_0,
    EVDF_PIXEL_SHADER_3_0,
    EVDF_ARB_VERTEX_PROGRAM_1,
    EVDF_ARB_FRAGMENT_PROGRAM_1,
    EVDF_ARB_GLSL,
    EVDF_HLSL,
    EVDF_TEXTURE_NSQUARE,
    //! Textures of any size.
    EVDF_TEXTURE_NPOT,
    EVDF_FRAMEBUFFER_OBJECT,
    EVDF_VERTEX_BUFFER_OBJECT,

    //! Number of codes; codes from here on are no feature.
    EVDF_COUNT
};

static_assert(EVDF_COUNT == 24, "24 feature codes");

} // namespace video
} // namespace irr
