// Which of the driver's transformations a setTransform or getTransform call addresses.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace video
{

enum E_TRANSFORMATION_STATE : s32
{
    ETS_VIEW = 0,
    ETS_WORLD,
    ETS_PROJECTION,
    //! Texture matrix of layer 0; layers 1-3 follow.
    ETS_TEXTURE_0,
    ETS_TEXTURE_1,
    ETS_TEXTURE_2,
    ETS_TEXTURE_3,
    ETS_COUNT
};

} // namespace video
} // namespace irr
