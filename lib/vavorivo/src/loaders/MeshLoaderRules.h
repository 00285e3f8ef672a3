// Checks every mesh loader applies to what it read, so that no loaded buffer hands the driver an
// index past its vertices and no document nests deeper than a loader is willing to follow.
#pragma once

#include "CoreArray.h"

namespace irr
{
namespace scene
{

//! The deepest element or chunk nesting a loader follows; deeper input is rejected.
const u32 MAX_LOADER_NESTING = 256;

//! Removes every whole triangle (three indices in a row from the start) that names a vertex at or
//! past vertexCount, keeping the order of the others; indices after the last whole triangle stay.
//! Logs one warning, with the file name as hint, when any triangle was dropped. Returns how many.
u32 dropTrianglesPastEnd(core::array<u16>& indices, u32 vertexCount, const c8* fileName);

//! The low 8 bits of the integer part (toward zero) of v × 255, the colour channels several formats
//! store as fractions; values no 32-bit integer holds, and NaN, give 0.
u32 lowByteOfScaled(f32 v);

} // namespace scene
} // namespace irr
