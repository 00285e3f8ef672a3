#include "host/TiltGestures.h"

#include "host/KeyTilt.h"

#include <cmath>

namespace host
{
namespace
{
const uint64_t kStep = KeyTilt::kSampleMillis;

// The forward and backward tilt the game reads from a sample (quarter turns, negative tilted back),
// as the float it keeps.
float Tilt(const Acceleration& a)
{
    return static_cast<float>(std::atan2(-static_cast<double>(a.z), static_cast<double>(a.x)) * 0.6366197723675814);
}

// Polls the device at time t and appends the sample it gives.
void Sample(KeyTilt& tilt, uint64_t t, TiltGesture& gesture)
{
    PlatformEvents queue;
    tilt.poll(t, queue);
    PlatformEvent event;
    while (queue.popDue(UINT64_MAX, event))
        gesture.samples.push_back({event.timeMillis, event.acceleration});
}

// After a flick or jerk given at t: its sample (the gesture's flickMillis), then three more while
// the jolt eases.
void Jolted(KeyTilt& tilt, uint64_t t, TiltGesture& gesture)
{
    Sample(tilt, t += kStep, gesture);
    gesture.flickMillis = t;
    for (int i = 0; i < 3; ++i)
        Sample(tilt, t += kStep, gesture);
}
} // namespace

TiltGesture TiltBackThenFlick(uint64_t startMillis, uint64_t flickAfterMillis)
{
    TiltGesture gesture;
    KeyTilt tilt;
    uint64_t t = startMillis;
    Sample(tilt, t, gesture);
    tilt.setKey(KeyTilt::Back, true);
    // 45 degrees down to -45 at 18 per sample, then back up to rest.
    for (int i = 0; i < 5; ++i)
        Sample(tilt, t += kStep, gesture);
    tilt.setKey(KeyTilt::Back, false);
    gesture.backMillis = t;
    while (t + kStep < gesture.backMillis + flickAfterMillis)
    {
        Sample(tilt, t += kStep, gesture);
        if (Tilt(gesture.samples.back().acceleration) < -0.3f)
            gesture.backMillis = t;
    }
    tilt.flickForward();
    Jolted(tilt, t, gesture);
    return gesture;
}

TiltGesture KeyCast(uint64_t startMillis)
{
    TiltGesture gesture;
    KeyTilt tilt;
    uint64_t t = startMillis;
    Sample(tilt, t, gesture);
    tilt.cast();
    Sample(tilt, t += kStep, gesture);
    gesture.backMillis = t;
    Sample(tilt, t += kStep, gesture);
    Jolted(tilt, t, gesture);
    return gesture;
}

TiltGesture UpwardJerk(uint64_t startMillis)
{
    TiltGesture gesture;
    KeyTilt tilt;
    uint64_t t = startMillis;
    Sample(tilt, t, gesture);
    Sample(tilt, t += kStep, gesture);
    gesture.backMillis = t;
    tilt.jerkUpward();
    Jolted(tilt, t, gesture);
    return gesture;
}

TimedEventsGesture::TimedEventsGesture(const TiltGesture& gesture)
{
    for (const TiltSample& sample : gesture.samples)
    {
        PlatformEvent event;
        event.kind = EventKind::Acceleration;
        event.timeMillis = sample.timeMillis;
        event.acceleration = sample.acceleration;
        m_events.push_back(event);
    }
}

ScriptGesture::Progress TimedEventsGesture::poll(uint64_t nowMillis, PlatformEvents& queue, std::string&)
{
    if (!m_started)
        m_started = true, m_start = nowMillis;
    // One event a frame: after a slow frame the program still reads every sample (it keeps only
    // the latest of a frame), the later ones catching up with their times a frame each.
    if (m_next < m_events.size() && m_start + m_events[m_next].timeMillis <= nowMillis)
    {
        PlatformEvent event = m_events[m_next++];
        event.timeMillis = nowMillis;
        queue.push(event);
    }
    return m_next < m_events.size() ? Progress::Running : Progress::Done;
}

} // namespace host
