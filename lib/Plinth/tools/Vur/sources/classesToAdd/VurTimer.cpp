/*
 * Keeps every live VurTimer in one list, which the constructor joins and the destructor leaves,
 * and FireDue runs the due ones; time is the host clock in seconds.
 */
#include "VurTimer.h"

#include "host/Clock.h"
#include "host/LiveList.h"

namespace
{
host::LiveList<VurTimer>& liveTimers()
{
    static host::LiveList<VurTimer> timers;
    return timers;
}
} // namespace

double CFAbsoluteTimeGetCurrent()
{
    // Microseconds to seconds: 2,500,000 gives 2.5.
    return double(host::Clock::nowMicros()) / 1e6;
}

VurTimer::VurTimer(double interval, bool repeats, std::function<void()> action)
    : m_interval(interval), m_repeats(repeats), m_next(CFAbsoluteTimeGetCurrent() + interval),
      m_action(std::move(action))
{
    liveTimers().add(this);
}

VurTimer::~VurTimer()
{
    liveTimers().remove(this);
}

std::shared_ptr<VurTimer> VurTimer::scheduledTimer(double interval, bool repeats, std::function<void()> action)
{
    return std::shared_ptr<VurTimer>(new VurTimer(interval, repeats, std::move(action)));
}

void VurTimer::FireDue()
{
    const double now = CFAbsoluteTimeGetCurrent();
    // An action may make or drop timers.
    liveTimers().forEach(
        [now](VurTimer& timer)
        {
            if (!timer.m_valid || now < timer.m_next)
                return;
            if (timer.m_repeats)
            {
                // A repeating timer advances one interval and restarts from now if still behind:
                // interval 1, due at 5 and now 7.5 give 6, still past, so the next firing is at
                // 8.5.
                timer.m_next += timer.m_interval > 0.0 ? timer.m_interval : 0.0;
                if (timer.m_next <= now)
                    timer.m_next = now + timer.m_interval;
            }
            else
                timer.m_valid = false;
            // The action may drop the timer itself: copy it first.
            std::function<void()> action = timer.m_action;
            action();
        });
}
