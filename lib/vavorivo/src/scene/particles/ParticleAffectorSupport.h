// Small steps several particle affectors share.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace io
{
class IAttributes;
} // namespace io

namespace scene
{
namespace particle_affector
{
//! True when the attribute at index exists and is named exactly name.
bool attributeNamed(io::IAttributes* in, s32 index, const c8* name);

//! When the attribute at index is named name: read(index), index moves on, true. Otherwise false.
template <class Read> bool takeNamed(io::IAttributes* in, s32& index, const c8* name, Read read)
{
    if (!attributeNamed(in, index, name))
        return false;
    read(index++);
    return true;
}

//! The clock of the affectors that move particles by the time since their last call: false on the
//! first call (it only stores now), otherwise the seconds since the last call. now becomes the last.
bool advanceClock(u32& lastTime, u32 now, f32& seconds);

//! A random percentage below variation (0.00, 0.01, ...), drawn for a newborn particle; 0 when the
//! variation is below 0.01 and leaves nothing to draw from.
f32 drawVariation(f32 variation);
//! A time read as a float, truncated to whole ms and kept within u32.
u32 toMilliseconds(f32 time);
} // namespace particle_affector
} // namespace scene
} // namespace irr
