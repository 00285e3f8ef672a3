// The process-wide clock that everything time-related reads: the engine timer, the framework's
// millisecond and microsecond clocks and the frame timer.
//
// Normal runs read the monotonic clock, so frame times never jump when the wall clock is set.
// Tests and scripted runs switch to a virtual clock: time then stands still until it is advanced
// explicitly, which makes runs deterministic.
#pragma once

#include <cstdint>

namespace host
{

//! A point in time as whole seconds and the microseconds within that second (0 … 999,999).
struct ClockTime
{
    int64_t seconds = 0;
    int32_t microseconds = 0;
};

class Clock
{
public:
    //! The time now, from the current source.
    static ClockTime now();

    //! The time now in microseconds.
    static uint64_t nowMicros();

    //! The time now in milliseconds (microseconds / 1000, rounded down).
    static uint64_t nowMillis();

    //! Switches to the virtual source standing at startMicros.
    static void useVirtual(uint64_t startMicros = 0);

    //! Moves the virtual source forward by micros; has no effect on the monotonic source.
    static void advanceMicros(uint64_t micros);

    //! Switches back to the monotonic clock (the default).
    static void useMonotonic();

    //! True while the virtual source is in use.
    static bool isVirtual();

    //! Waits ms milliseconds on the monotonic clock; on the virtual clock, moves it forward by ms
    //! at once instead, so that runs with waits stay deterministic.
    static void sleepMillis(uint32_t ms);
};

} // namespace host
