// Minification and magnification filters of a texture.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace video
{

//! The six OpenGL filter modes, in this order.
enum E_TEXTURE_FILTER_TYPE : s32
{
    ETF_NEAREST = 0,
    ETF_LINEAR,
    ETF_NEAREST_MIPMAP_NEAREST,
    ETF_LINEAR_MIPMAP_NEAREST,
    ETF_NEAREST_MIPMAP_LINEAR,
    ETF_LINEAR_MIPMAP_LINEAR
};

} // namespace video
} // namespace irr
