/*
 * Sends the accelerometer samples of a tilt-back-then-flick cast as Acceleration events, at most
 * one per poll, each timed from the first poll. If two polls come further apart than
 * KeyTilt::kSampleMillis before the flick sample has been sent, it switches to the key cast's
 * samples and sends one per poll regardless of time.
 */
#include "host/ScriptedCast.h"

#include "host/KeyTilt.h"

namespace host
{
namespace
{
const uint64_t kFlickAfterMillis = 600;
} // namespace

ScriptedCast::ScriptedCast()
{
    const TiltGesture cast = TiltBackThenFlick(0, kFlickAfterMillis);
    m_samples = cast.samples;
    // m_flick becomes the index of the first sample at or after the flick time, and never passes
    // the last index.
    while (m_flick + 1 < m_samples.size() && m_samples[m_flick].timeMillis < cast.flickMillis)
        ++m_flick;
}

ScriptGesture::Progress ScriptedCast::poll(uint64_t nowMillis, PlatformEvents& queue, std::string&)
{
    if (!m_started)
        m_started = true, m_start = m_lastFrame = nowMillis;
    if (!m_keyCast && m_next <= m_flick && nowMillis > m_lastFrame + KeyTilt::kSampleMillis)
    {
        // The key cast from its tilt back: its first sample, at rest, would only undo the tilt.
        const TiltGesture keyCast = KeyCast(0);
        m_samples.assign(keyCast.samples.begin() + 1, keyCast.samples.end());
        m_next = 0;
        m_keyCast = true;
    }
    m_lastFrame = nowMillis;
    // In key-cast mode each poll sends the next sample; otherwise a sample goes out only once its
    // offset from the first poll has passed.
    if (m_next < m_samples.size() && (m_keyCast || m_start + m_samples[m_next].timeMillis <= nowMillis))
    {
        PlatformEvent event;
        event.kind = EventKind::Acceleration;
        event.timeMillis = nowMillis;
        event.acceleration = m_samples[m_next++].acceleration;
        queue.push(event);
    }
    return m_next < m_samples.size() ? Progress::Running : Progress::Done;
}

} // namespace host
