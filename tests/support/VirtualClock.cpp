/*
 * Drives the engine timer from the host clock's virtual source, starting at time 0 and speed 1.
 */
#include "support/VirtualClock.h"

#include "OsServices.h"
#include "host/Clock.h"

namespace test_support
{
using namespace irr;

VirtualClock::VirtualClock()
{
    host::Clock::useVirtual(10000000);
    os::Timer::setSpeed(1.0f);
    os::Timer::setTime(0);
    os::Timer::initTimer();
}

VirtualClock::~VirtualClock()
{
    host::Clock::useMonotonic();
}

u32 VirtualClock::advance(u32 ms)
{
    // Widened to 64 bits, so an ms near the u32 limit does not overflow.
    host::Clock::advanceMicros(ms * 1000ull);
    os::Timer::tick();
    return os::Timer::getTime();
}

u32 VirtualClock::now() const
{
    return os::Timer::getTime();
}
} // namespace test_support
