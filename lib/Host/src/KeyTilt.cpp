#include "host/KeyTilt.h"

#include "host/ViewPicture.h"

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
constexpr float kJolt = 0.6f;
constexpr float kJoltEase = 0.15f;
// The cast's poses: far enough back, then far enough forward that its jolt keeps the device
// tilted forward.
constexpr float kCastPitch = 1.0471976f; // 60 degrees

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

void KeyTilt::jolt(float amount)
{
    // A cast plays its own jolt.
    if (m_castStep >= 0)
        return;
    m_jolt = amount;
    m_freshJolt = true;
}

void KeyTilt::cast()
{
    if (m_castStep < 0)
        m_castStep = 0;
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
    a.y = m_orientation == kOrientationLandscapeLeft ? -m_side : m_side;
    a.z = -std::sin(m_pitch) * c;
    return a;
}

void KeyTilt::poll(uint64_t nowMillis, PlatformEvents& queue)
{
    // The first poll, or one after a long stall, starts sampling afresh instead of catching up.
    if (!m_started || nowMillis > m_nextMillis + 10 * kSampleMillis)
        m_nextMillis = nowMillis;
    while (m_nextMillis <= nowMillis)
    {
        // The tilt moves by the keys over the step since the previous sample; a cast sets the pitch.
        if (m_started)
            step(static_cast<float>(kSampleMillis) / 1000.0f);
        m_started = true;
        bool mustBeSeen = false;
        if (m_castStep >= 0)
        {
            m_pitch = m_castStep == 0 ? -kCastPitch : kCastPitch;
            mustBeSeen = m_castStep == 0;
            if (m_castStep == 2)
            {
                m_jolt = kJolt;
                m_freshJolt = true;
            }
            m_castStep = m_castStep == 2 ? -1 : m_castStep + 1;
        }
        mustBeSeen = mustBeSeen || m_freshJolt;
        m_freshJolt = false;

        PlatformEvent event;
        event.timeMillis = m_nextMillis;
        event.kind = EventKind::Acceleration;
        event.acceleration = reading();
        // A forward jolt shrinks with the roll as the reading does, so that it never turns the
        // device past upright.
        event.acceleration.z += m_jolt > 0.0f ? m_jolt * std::sqrt(1.0f - m_side * m_side) : m_jolt;
        m_jolt = approach(m_jolt, 0.0f, kJoltEase);
        queue.push(event);
        m_nextMillis += kSampleMillis;
        if (mustBeSeen)
            break;
    }
}

} // namespace host
