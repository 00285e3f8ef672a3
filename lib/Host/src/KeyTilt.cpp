#include "host/KeyTilt.h"

#include <algorithm>
#include <cmath>

namespace host
{

namespace
{
constexpr float kRestPitch = 0.78539816f;   // 45 degrees
constexpr float kLargestPitch = 1.5707963f; // 90 degrees
constexpr float kPitchRate = 3.1415927f;    // 180 degrees per second
constexpr float kLargestSide = 0.9f;
constexpr float kSideRate = 2.0f;
constexpr float kJoltEase = 0.15f;

// Moves value towards target by at most step.
float approach(float value, float target, float step)
{
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}
} // namespace

void KeyTilt::setKey(Key key, bool down)
{
    if (key >= 0 && key < KeyCount)
        m_keys[key] = down;
}

void KeyTilt::step(float seconds)
{
    const int pitchDirection = (m_keys[Forward] ? 1 : 0) - (m_keys[Back] ? 1 : 0);
    const int sideDirection = (m_keys[Right] ? 1 : 0) - (m_keys[Left] ? 1 : 0);
    const float pitchTarget = pitchDirection > 0 ? kLargestPitch : pitchDirection < 0 ? -kLargestPitch : kRestPitch;
    const float sideTarget = static_cast<float>(sideDirection) * kLargestSide;
    m_pitch = approach(m_pitch, pitchTarget, kPitchRate * seconds);
    m_side = approach(m_side, sideTarget, kSideRate * seconds);
}

Acceleration KeyTilt::reading() const
{
    const float c = std::sqrt(1.0f - m_side * m_side);
    Acceleration a;
    a.x = std::cos(m_pitch) * c;
    a.y = m_side;
    a.z = -std::sin(m_pitch) * c;
    return a;
}

void KeyTilt::poll(uint64_t nowMillis, PlatformEvents& queue)
{
    // The first poll, or one after a long stall, starts sampling afresh instead of catching up.
    if (!m_started || nowMillis > m_nextMillis + 10 * kSampleMillis)
        m_nextMillis = nowMillis;
    for (; m_nextMillis <= nowMillis; m_nextMillis += kSampleMillis)
    {
        // The tilt moves by the keys over the step since the previous sample.
        if (m_started)
            step(static_cast<float>(kSampleMillis) / 1000.0f);
        m_started = true;
        PlatformEvent event;
        event.timeMillis = m_nextMillis;
        event.kind = EventKind::Acceleration;
        event.acceleration = reading();
        event.acceleration.z += m_jolt;
        m_jolt = approach(m_jolt, 0.0f, kJoltEase);
        queue.push(event);
    }
}

} // namespace host
