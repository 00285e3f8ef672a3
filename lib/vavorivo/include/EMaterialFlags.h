// Bits of a material's Flags word and the depth comparison codes of its ZBuffer field.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace video
{

//! Material flags, each a single bit of SMaterial::Flags.
enum E_MATERIAL_FLAG : s32
{
    //! Smooth shading (else flat).
    EMF_GOURAUD_SHADING = 0x1,
    //! Fixed-function lighting with the material colours.
    EMF_LIGHTING = 0x2,
    //! Under lighting, vertex colours supply ambient and diffuse.
    EMF_COLOR_MATERIAL = 0x4,
    //! Normals renormalised by the device.
    EMF_NORMALIZE_NORMALS = 0x8,
    //! Fog applies.
    EMF_FOG_ENABLE = 0x10,
    //! Primitives drawn as line outlines.
    EMF_WIREFRAME = 0x20,
    //! Primitives drawn as points.
    EMF_POINTCLOUD = 0x40,
    //! Depth test on.
    EMF_ZBUFFER = 0x80,
    //! Depth writes on.
    EMF_ZWRITE_ENABLE = 0x100,
    //! Back faces culled.
    EMF_BACK_FACE_CULLING = 0x200,
    //! Front faces culled.
    EMF_FRONT_FACE_CULLING = 0x400
};

//! Further Flags bits used only by the materials of the driver's 2D mode.
enum E_MATERIAL_2D_FLAG : s32
{
    //! 2D drawing blends with the vertex colours' alpha.
    EMF2D_VERTEX_ALPHA = 0x800,
    //! 2D drawing blends with the texture's alpha.
    EMF2D_TEXTURE_ALPHA = 0x1000
};

//! Depth comparison codes, the low three bits of SMaterial::ZBuffer.
enum E_COMPARISON_FUNC : s32
{
    ECFN_NEVER = 0,
    ECFN_LESS,
    ECFN_EQUAL,
    ECFN_LESSEQUAL,
    ECFN_GREATER,
    ECFN_NOTEQUAL,
    ECFN_GREATEREQUAL,
    ECFN_ALWAYS
};

} // namespace video
} // namespace irr
