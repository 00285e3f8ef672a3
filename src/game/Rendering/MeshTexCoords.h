// Direct access to the vertex streams of a mesh buffer, whatever its vertex layout: the water
// surfaces of the menus and of the fishing spots scroll and recolour their vertices in place.
#pragma once

#include "S3DVertexComponentArrays.h"

namespace irr
{
namespace scene
{
class IMeshBuffer;
}
} // namespace irr

//! The vertex streams of a buffer: its own record for a buffer of separate streams (writes reach
//! the vertices), otherwise interleaved, filled to describe the buffer's interleaved vertices.
irr::video::S3DVertexComponentArrays* VertexStreamsOf(irr::scene::IMeshBuffer* buffer,
                                                      irr::video::S3DVertexComponentArrays& interleaved);

//! Adds (du, dv) to texture coordinate set 0 of every vertex of the buffer and marks its vertices
//! changed. Quantised coordinates move by their offset. A null buffer or one without coordinates
//! is left alone.
void ScrollTexCoords(irr::scene::IMeshBuffer* buffer, float du, float dv);
