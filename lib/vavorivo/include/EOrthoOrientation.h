// Screen rotation in quarter turns, applied to 2D drawing and to the 3D view.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace video
{

enum E_ORTHO_ORIENTATION : s32
{
    //! No rotation.
    EOO_0 = 0,
    //! View-space (x, y) becomes (-y, x).
    EOO_90,
    //! View-space (x, y) becomes (-x, -y).
    EOO_180,
    //! View-space (x, y) becomes (y, -x).
    EOO_270
};

} // namespace video
} // namespace irr
