// The frame timer and main run loop: calls the tick (the view's frame) every interval seconds and,
// before each tick, delivers the platform events that are due and the answers of open alerts.
//
// With the monotonic clock it sleeps until each tick is due; a tick that comes late is not caught up
// (the next one is due an interval after it). With the virtual clock (Clock::useVirtual) it ticks
// back to back and moves the virtual clock on by the interval after each tick, so tick k happens at
// virtual time start + k * interval (rounded to the microsecond, without drift) and runs are
// deterministic.
//
// Each pass of the loop, in order: ask every source for its events up to now; deliver every queued
// event that is due, in time order, to the event handler (a memory warning then also to every live
// page, ViewController::sendMemoryWarning); answer the alerts shown so far
// (Record::answerAlerts); call the tick. A Terminate event is delivered and then the loop ends
// without another tick.
#pragma once

#include "host/PlatformEvents.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace host
{

class FrameTimer
{
public:
    using Tick = std::function<void()>;
    using EventHandler = std::function<void(const PlatformEvent&)>;
    //! Called after each tick with the tick's period in seconds.
    using AfterTick = std::function<void(double seconds)>;

    //! The run loop of the application's main thread, shared by the view (which sets the tick and
    //! the interval) and the program's entry (which runs it).
    static FrameTimer& main();

    explicit FrameTimer(double intervalSeconds = 1.0 / 30.0);

    //! Seconds between ticks (1 / the game's maximum frame rate). Values that are not positive and
    //! finite are refused (false). During a run the schedule restarts from the next tick.
    bool setInterval(double seconds);
    double interval() const { return m_interval; }

    //! The frame; an empty tick (the default) makes the loop deliver events only.
    void setTick(Tick tick) { m_tick = std::move(tick); }
    void setEventHandler(EventHandler handler) { m_handler = std::move(handler); }
    //! Runs after every tick, whoever set the tick (for example to pull a frame's worth of sound).
    void setAfterTick(AfterTick afterTick) { m_afterTick = std::move(afterTick); }

    //! Adds a source of events, asked before each tick in the order added. Not owned.
    void addSource(EventSource* source);
    void removeSource(EventSource* source);

    //! The queue; events may also be pushed here directly.
    PlatformEvents& events() { return m_queue; }

    //! Runs until stop() is called (from a tick or a handler), a Terminate event is delivered, or
    //! maxFrames ticks were made (0: no limit). The start of the run is time 0 of the events.
    //! Returns the number of ticks made in this run.
    uint64_t run(uint64_t maxFrames = 0);

    //! Ends the run after the current tick or event.
    void stop() { m_stopRequested = true; }

    bool running() const { return m_running; }

    //! Ticks made since the start of the current (or last) run.
    uint64_t frames() const { return m_frames; }

    //! Milliseconds from the start of the current (or last) run, by the clock.
    uint64_t elapsedMillis() const;

private:
    bool deliverDue();
    void waitForTick(uint64_t dueMicros);

    double m_interval;
    bool m_intervalChanged = false;
    Tick m_tick;
    EventHandler m_handler;
    AfterTick m_afterTick;
    std::vector<EventSource*> m_sources;
    PlatformEvents m_queue;
    bool m_running = false;
    bool m_stopRequested = false;
    uint64_t m_frames = 0;
    uint64_t m_startMicros = 0;
};

} // namespace host
