// How a mesh buffer asks the driver to keep a device copy of its data.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace scene
{

//! 0 means the driver keeps no device copy; any other value asks for one, the driver choosing how.
enum E_HARDWARE_MAPPING : s32
{
    EHM_NEVER = 0,
    EHM_STATIC,
    EHM_DYNAMIC,
    EHM_STREAM
};

//! Which part of a mesh buffer an operation addresses.
enum E_BUFFER_TYPE : s32
{
    EBT_NONE = 0,
    EBT_VERTEX,
    EBT_INDEX,
    EBT_VERTEX_AND_INDEX
};

} // namespace scene
} // namespace irr
