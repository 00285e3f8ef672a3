/*
 * Drives the main loop at a fixed interval. Each tick it polls the registered event sources into a
 * queue, hands each due event to the handler, lets Record answer alerts, and calls the tick and
 * after-tick callbacks. Tick times come from a base time plus index times interval, not from
 * adding up intervals, so rounding never accumulates. A changed interval or a late tick resets the
 * base. With a virtual clock the loop never sleeps; instead it advances the clock to the next
 * tick. The stop flag is checked between the steps, and a Terminate event ends the loop.
 */
#include "host/FrameTimer.h"

#include "host/Clock.h"
#include "host/Record.h"
#include "host/ViewController.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace host
{

namespace
{
// When tick `index` of a schedule that began at baseMicros is due.
uint64_t dueMicros(uint64_t baseMicros, uint64_t index, double interval)
{
    // With a 1/30 s interval, tick 3 is due llround(100000.0) = 100000 µs after the base.
    return baseMicros + static_cast<uint64_t>(std::llround(static_cast<double>(index) * interval * 1e6));
}
} // namespace

FrameTimer& FrameTimer::main()
{
    // One instance, made on the first call and shared by every caller.
    static FrameTimer timer;
    return timer;
}

// The preset 1/30 s stays when intervalSeconds is rejected. The flag is cleared because
// construction is not a change a running loop must react to.
FrameTimer::FrameTimer(double intervalSeconds) : m_interval(1.0 / 30.0)
{
    setInterval(intervalSeconds);
    m_intervalChanged = false;
}

bool FrameTimer::setInterval(double seconds)
{
    // !(seconds > 0) also rejects NaN, and isfinite rejects infinity; a rejected value leaves the
    // interval as it was.
    if (!(seconds > 0.0) || !std::isfinite(seconds))
        return false;
    m_interval = seconds;
    m_intervalChanged = true;
    return true;
}

void FrameTimer::addSource(EventSource* source)
{
    // Null and duplicate sources are ignored. The timer keeps only the pointers, so a source must
    // be removed before it is destroyed.
    if (source && std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void FrameTimer::removeSource(EventSource* source)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

uint64_t FrameTimer::elapsedMillis() const
{
    const uint64_t now = Clock::nowMicros();
    // Gives 0 instead of wrapping around when the clock reads earlier than the loop's start.
    return now > m_startMicros ? (now - m_startMicros) / 1000u : 0;
}

bool FrameTimer::deliverDue()
{
    // Polling and popping use the same time, so events queued during this poll can be delivered in
    // this same pass.
    const uint64_t now = elapsedMillis();
    for (size_t i = 0; i < m_sources.size(); ++i)
        m_sources[i]->poll(now, m_queue);
    PlatformEvent event;
    while (!m_stopRequested && m_queue.popDue(now, event))
    {
        if (m_handler)
            m_handler(event);
        // As on the phone, the pages hear a memory warning after the application does.
        if (event.kind == EventKind::MemoryWarning)
            ViewController::sendMemoryWarning();
        // The handler has already seen Terminate; any events still queued are left undelivered.
        if (event.kind == EventKind::Terminate)
            return true;
    }
    return false;
}

void FrameTimer::waitForTick(uint64_t due)
{
    // Never wait longer than one interval: a schedule made on another clock source must not stall.
    const uint64_t longest = static_cast<uint64_t>(m_interval * 1e6) + 1;
    const uint64_t start = Clock::nowMicros();
    const uint64_t until = std::min(due, start + longest);
    // The clock is read again after each sleep, because nanosleep can return early, for example
    // when a signal arrives.
    for (uint64_t now = start; now < until && !m_stopRequested; now = Clock::nowMicros())
    {
        const uint64_t wait = until - now;
        timespec ts{static_cast<time_t>(wait / 1000000u), static_cast<long>(wait % 1000000u) * 1000};
        nanosleep(&ts, nullptr);
    }
}

uint64_t FrameTimer::run(uint64_t maxFrames)
{
    // A call made while the loop runs, such as one from a callback, returns 0 frames at once.
    if (m_running)
        return 0; // the loop does not nest
    m_running = true;
    m_stopRequested = false;
    m_intervalChanged = false;
    m_frames = 0;
    m_startMicros = Clock::nowMicros();

    uint64_t base = m_startMicros;
    uint64_t index = 0;
    while (!m_stopRequested && (maxFrames == 0 || m_frames < maxFrames))
    {
        const uint64_t due = dueMicros(base, index, m_interval);
        if (!Clock::isVirtual())
            waitForTick(due);
        if (deliverDue() || m_stopRequested)
            break;
        Record::answerAlerts();
        if (m_stopRequested)
            break;
        if (m_tick)
            m_tick();
        if (m_afterTick)
            m_afterTick(m_interval);
        ++m_frames;

        if (m_intervalChanged)
        {
            // A new interval counts from this tick.
            m_intervalChanged = false;
            // The tick just run becomes tick 0 of the new schedule, so the next tick is one new
            // interval after it.
            base = due;
            index = 0;
        }
        const uint64_t next = dueMicros(base, ++index, m_interval);
        const uint64_t now = Clock::nowMicros();
        if (Clock::isVirtual())
        {
            // The virtual clock jumps straight to the next tick, so a virtual run takes no real
            // waiting time.
            if (next > now)
                Clock::advanceMicros(next - now);
        }
        else if (now > next)
        {
            // Late: the missed ticks are dropped, the next one comes at once.
            base = now;
            // If the next tick was due at 100 ms but it is now 150 ms, the schedule restarts at
            // 150 ms and its next tick is due one interval later.
            index = 0;
        }
    }
    m_running = false;
    return m_frames;
}

} // namespace host
