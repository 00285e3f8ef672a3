// How a draw call's indices are read: the primitive kind and the index width.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace scene
{

//! Primitive kinds of a draw call; the comment gives the indices used for n primitives.
enum E_PRIMITIVE_TYPE : s32
{
    //! n vertices in order, no indices.
    EPT_POINTS = 0,
    //! n + 1.
    EPT_LINE_STRIP,
    //! n.
    EPT_LINE_LOOP,
    //! 2n.
    EPT_LINES,
    //! n + 2.
    EPT_TRIANGLE_STRIP,
    //! n + 2.
    EPT_TRIANGLE_FAN,
    //! 3n.
    EPT_TRIANGLES,
    //! 2n + 2.
    EPT_QUAD_STRIP,
    //! 4n.
    EPT_QUADS,
    //! n.
    EPT_POLYGON,
    //! n vertices in order, no indices.
    EPT_POINT_SPRITES
};

} // namespace scene

namespace video
{

//! Width of the indices of a draw call.
enum E_INDEX_TYPE : s32
{
    //! Unsigned 16-bit indices; meshes built by the engine use these.
    EIT_16BIT = 0,
    //! Unsigned 32-bit indices.
    EIT_32BIT
};

} // namespace video
} // namespace irr
