/*
 * Turns timeline moves into event callbacks. fire splits a move that wrapped around the range into
 * two forward scans, and fireBetween walks the table's times and calls the callback once per event
 * name. Each event carries a delay measured from the current time. The image and the table are
 * read on every call and never copied, so both must outlive the manager.
 */
#include "collada/animation/CEventsManager.h"

#include "MathUtil.h"
#include "OsServices.h"
#include "ResFile.h"
#include "SColladaRecords.h"

namespace irr
{
namespace collada
{

void FxEchoNotHandledEvents(const STriggeredEvent& event, void*)
{
    os::Printer::log("Warning - Event not handled : See collada::CSceneNodeAnimator::setEventsCallback",
                     ELL_INFORMATION);
    os::Printer::log(event.Name ? event.Name : "", ELL_INFORMATION);
}

CEventsManager::CEventsManager(const res::File& image, const STriggeredEventTable& table, EventsCallback callback,
                               void* userData)
    : m_image(image), m_table(table), m_callback(callback), m_userData(userData)
{
}

void CEventsManager::fire(s32 previous, s32 current, s32 rangeStart, s32 rangeEnd) const
{
    // With no move nothing fires, not even an event sitting exactly at that time.
    if (!m_callback || previous == current)
        return;
    if (previous <= current)
    {
        fireBetween(previous, current, current);
        return;
    }
    // Looped: the events up to the range end lie (rangeEnd - t) + (current - rangeStart) back.
    fireBetween(previous, rangeEnd, s64(rangeEnd) + (s64(current) - rangeStart));
    // For example, with range 0 to 100, previous 90 and current 10, the first scan covers [90,
    // 100] with base 110, so an event at 95 reports 15; this scan covers [0, 10] with base 10, so
    // an event at 5 reports 5.
    fireBetween(rangeStart, current, current);
}

void CEventsManager::fireBetween(s32 from, s32 to, s64 delayBase) const
{
    const res::Span<s32> times = m_image.items(m_table.Times);
    // The name lists are read with one entry per time; if they cannot be read, nothing fires.
    const res::vector<res::String>* lists = m_image.get(m_table.Events, times.Size);
    if (!lists)
        return;
    for (u32 k = 0; k < times.Size; ++k)
    {
        if (times[k] < from || times[k] > to)
            continue;
        // The delay is worked out in 64 bits, so a far-looped base cannot overflow before it is
        // narrowed.
        const STriggeredEvent base = {core::saturateS32(delayBase - times[k]), nullptr};
        for (const res::String& name : m_image.items(lists[k]))
        {
            STriggeredEvent event = base;
            event.Name = m_image.get(name);
            // Each name gets its own copy of the event, so a callback that changes it does not
            // affect the next name.
            m_callback(event, m_userData);
        }
    }
}

} // namespace collada
} // namespace irr
