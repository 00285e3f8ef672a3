#include "host/PlatformEvents.h"

#include <algorithm>

namespace host
{

namespace
{
// One object per finger: its address is the finger's touch identity for the whole run.
char g_fingers[kMaxFingers];
} // namespace

void* touchIdentity(int finger)
{
    if (finger < 0 || finger >= kMaxFingers)
        return nullptr;
    return &g_fingers[finger];
}

void PlatformEvents::push(const PlatformEvent& event)
{
    // After every event of the same time or earlier, so equal times keep their push order.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), event.timeMillis,
                               [](uint64_t time, const PlatformEvent& queued) { return time < queued.timeMillis; });
    m_events.insert(at, event);
}

bool PlatformEvents::popDue(uint64_t nowMillis, PlatformEvent& event)
{
    if (m_events.empty() || m_events.front().timeMillis > nowMillis)
        return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

} // namespace host
