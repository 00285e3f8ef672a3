// The driver kinds that drivers, textures and bindings report, and that the device is asked for.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace video
{

enum E_DRIVER_TYPE : s32
{
    //! The null driver and its placeholder textures.
    EDT_NULL = 0,
    //! The common OpenGL ES layer; its textures and bindings report this.
    EDT_COMMON_GL = 8,
    //! The OpenGL ES 1 driver as asked of the device at creation.
    EDT_OGLES1 = 9,
    //! The OpenGL ES 1 driver and its textures as they report themselves.
    EDT_OGLES1_DRIVER = 10
};

} // namespace video
} // namespace irr
