// The wall-clock date and time of day, for what the game shows or keys by calendar (the live
// well's weeks). Frame times never read it: they come from host::Clock.
//
// Normal runs read the system's wall clock; tests set any instant, which then stands still until
// it is set again or the wall clock is restored.
#pragma once

#include <cstdint>
#include <ctime>

namespace host
{

class LocalTime
{
public:
    //! Seconds since 1970-01-01 00:00:00 UTC: the instant set, or the wall clock.
    static int64_t now();

    //! From now on, now() returns this instant.
    static void set(int64_t secondsSinceEpoch);

    //! Back to the system's wall clock (the default).
    static void useWallClock();

    //! True while an instant is set.
    static bool isSet();

    //! The local calendar fields of an instant under the current TZ (read on every call); false
    //! when the instant cannot be represented.
    static bool toLocal(int64_t secondsSinceEpoch, std::tm& out);

    //! The instant of local calendar fields (normalised in place, tm_isdst -1 lets the zone rules
    //! decide); false when they cannot be represented.
    static bool fromLocal(std::tm& fields, int64_t& secondsSinceEpoch);
};

} // namespace host
