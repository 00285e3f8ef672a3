// Puts the host clock on its virtual source with the engine time at 0, for tests that let time
// pass step by step; the destructor returns to the monotonic clock.
#pragma once

#include "BaseTypes.h"

namespace test_support
{
class VirtualClock
{
public:
    VirtualClock();
    ~VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    //! Lets ms pass, ticks the engine clock and returns the engine time.
    irr::u32 advance(irr::u32 ms);
    //! The engine time in milliseconds.
    irr::u32 now() const;
};
} // namespace test_support
