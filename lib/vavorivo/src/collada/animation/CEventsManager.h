// The triggered events of a scene file: when the timeline passes an event's time, the callback is
// called once per name of that event with how long ago the time was passed.
#pragma once

#include "IReferenceCounted.h"
#include "collada/animation/STriggeredEvent.h"

namespace irr
{
namespace res
{
class File;
} // namespace res

namespace collada
{
struct STriggeredEventTable;

typedef void (*EventsCallback)(const STriggeredEvent& event, void* userData);

//! The default callback: logs that nobody handles the event, and its name.
void FxEchoNotHandledEvents(const STriggeredEvent& event, void* userData);

class CEventsManager : public IReferenceCounted
{
public:
    //! The table and the image that holds it are not owned.
    CEventsManager(const res::File& image, const STriggeredEventTable& table, EventsCallback callback, void* userData);

    void setCallback(EventsCallback callback, void* userData)
    {
        m_callback = callback;
        m_userData = userData;
    }
    EventsCallback getCallback() const { return m_callback; }

    //! Fires the events the timeline passed going from previous to current, both ends included.
    //! When current lies before previous the timeline looped inside [rangeStart, rangeEnd]: the
    //! events up to the range end fire first, then those from the range start.
    void fire(s32 previous, s32 current, s32 rangeStart, s32 rangeEnd) const;

private:
    //! Calls the callback for every name of the events with times in [from, to].
    void fireBetween(s32 from, s32 to, s64 delayBase) const;

    const res::File& m_image;
    const STriggeredEventTable& m_table;
    EventsCallback m_callback;
    void* m_userData;
};

} // namespace collada
} // namespace irr
