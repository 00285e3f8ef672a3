#include "VurTimer.h"

#include "host/Clock.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<VurTimer*>& liveTimers()
{
    static std::vector<VurTimer*> timers;
    return timers;
}
} // namespace

double CFAbsoluteTimeGetCurrent()
{
    return double(host::Clock::nowMicros()) / 1e6;
}

VurTimer::VurTimer(double interval, bool repeats, std::function<void()> action)
    : m_interval(interval), m_repeats(repeats), m_next(CFAbsoluteTimeGetCurrent() + interval),
      m_action(std::move(action))
{
    liveTimers().push_back(this);
}

VurTimer::~VurTimer()
{
    auto& timers = liveTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

std::shared_ptr<VurTimer> VurTimer::scheduledTimer(double interval, bool repeats, std::function<void()> action)
{
    return std::shared_ptr<VurTimer>(new VurTimer(interval, repeats, std::move(action)));
}

void VurTimer::FireDue()
{
    const double now = CFAbsoluteTimeGetCurrent();
    // An action may make or drop timers: walk a copy and skip the ones gone meanwhile.
    const std::vector<VurTimer*> snapshot = liveTimers();
    for (VurTimer* timer : snapshot)
    {
        const auto& timers = liveTimers();
        if (std::find(timers.begin(), timers.end(), timer) == timers.end())
            continue;
        if (!timer->m_valid || now < timer->m_next)
            continue;
        if (timer->m_repeats)
        {
            timer->m_next += timer->m_interval > 0.0 ? timer->m_interval : 0.0;
            if (timer->m_next <= now)
                timer->m_next = now + timer->m_interval;
        }
        else
            timer->m_valid = false;
        // The action may drop the timer itself: copy it first.
        std::function<void()> action = timer->m_action;
        action();
    }
}
