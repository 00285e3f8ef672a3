// How the scene manager decides that a node is out of view.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace scene
{
//! Any value not listed here is never culled.
enum E_CULLING_TYPE : u32
{
    EAC_OFF = 0,
    //! The node's world box against the frustum's box.
    EAC_BOX = 1,
    //! The node's world box against all six frustum planes.
    EAC_FRUSTUM_BOX = 2,
    //! No test exists: never culled.
    EAC_FRUSTUM_SPHERE = 4,
    //! The node's world box against the far, left and right planes.
    EAC_FRUSTUM_BOX_3 = 8
};

//! Names of the culling types as scene files store them, followed by a null entry. Entry i names the
//! value AutomaticCullingValues[i].
inline const c8* const AutomaticCullingNames[] = {"false",          "box",           "frustum_box",
                                                  "frustum_sphere", "frustum_box_3", nullptr};

//! The culling value each entry of AutomaticCullingNames stands for.
inline const u32 AutomaticCullingValues[] = {EAC_OFF, EAC_BOX, EAC_FRUSTUM_BOX, EAC_FRUSTUM_SPHERE, EAC_FRUSTUM_BOX_3};
} // namespace scene
} // namespace irr
