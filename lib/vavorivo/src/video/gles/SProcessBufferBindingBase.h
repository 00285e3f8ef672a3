// The persistent process-buffer storage a binding keeps for a range of vertices: interleaved
// records, vertex i's at DataBase + i * Stride for Start <= i < End. The derived binding releases
// the storage through its driver.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace video
{

template <class TDerived, class TBase> struct SProcessBufferBindingBase : public TBase
{
    //! The storage holds records for the range and the component set.
    bool holdsStorageFor(u32 start, u32 end, u32 flags) const
    {
        return Storage && Start == start && End == end && Flags == flags;
    }

    //! The allocation itself (null when there is none); DataBase is derived from it.
    u8* Storage = nullptr;
    //! The address vertex 0's record would have: Storage - Start * Stride.
    u8* DataBase = nullptr;
    u32 Start = 0;
    u32 End = 0;
    //! E_VERTEX_ATTRIBUTE bits the storage was laid out for.
    u32 Flags = 0;
    u32 Stride = 0;
};

} // namespace video
} // namespace irr
