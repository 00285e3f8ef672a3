#include "host/LocalTime.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace host
{
namespace
{
std::atomic<bool> g_set{false};
std::atomic<int64_t> g_instant{0};
} // namespace

int64_t LocalTime::now()
{
    if (g_set.load())
        return g_instant.load();
    return static_cast<int64_t>(std::time(nullptr));
}

void LocalTime::set(int64_t secondsSinceEpoch)
{
    g_instant.store(secondsSinceEpoch);
    g_set.store(true);
}

void LocalTime::useWallClock()
{
    g_set.store(false);
}

bool LocalTime::isSet()
{
    return g_set.load();
}

bool LocalTime::toLocal(int64_t secondsSinceEpoch, std::tm& out)
{
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    if (static_cast<int64_t>(t) != secondsSinceEpoch)
        return false;
    // Tests change TZ while running; localtime_r alone may keep the zone it read first.
    tzset();
    return localtime_r(&t, &out) != nullptr;
}

bool LocalTime::fromLocal(std::tm& fields, int64_t& secondsSinceEpoch)
{
    tzset();
    errno = 0;
    const std::time_t t = std::mktime(&fields);
    // -1 is also a valid instant (one second before the epoch); only errno tells a failure.
    if (t == static_cast<std::time_t>(-1) && errno != 0)
        return false;
    secondsSinceEpoch = static_cast<int64_t>(t);
    return true;
}

} // namespace host
