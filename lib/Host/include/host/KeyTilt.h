// The accelerometer of the windowed run: keys tilt a simulated device, which is sampled every
// 0.1 s as the accelerometer is.
//
// The device is pitched by an angle a and rolled by a sideways reading s; a sample is
// (cos a * c, s, -sin a * c) with c = sqrt(1 - s * s), so atan2(-z, x) is a. At rest a is 45
// degrees (screen up, turned towards the player) and s is 0. While "back" is held a falls and while
// "forward" is held it rises, 180 degrees per second, within -90 … 90 degrees; "left" and "right"
// move s by 2 per second within -0.9 … 0.9; with no key held both go back to rest at those rates.
// A flick adds a jolt to z over the next samples: +0.6 then easing back in four steps of 0.15
// (forward flick), or -0.6 and the same easing (upward jerk), so that only the first sample
// changes sharply.
#pragma once

#include "host/PlatformEvents.h"

#include <cstdint>

namespace host
{

class KeyTilt
{
public:
    enum Key
    {
        Forward,
        Back,
        Left,
        Right,
        KeyCount
    };

    static constexpr uint64_t kSampleMillis = 100;

    void setKey(Key key, bool down);
    void flickForward() { m_jolt = 0.6f; }
    void jerkUpward() { m_jolt = -0.6f; }

    //! Pushes a sample for every 100 ms step up to nowMillis (the first at the first poll),
    //! moving the tilt by the keys over each step.
    void poll(uint64_t nowMillis, PlatformEvents& queue);

    //! The reading without jolt.
    Acceleration reading() const;

private:
    void step(float seconds);

    bool m_keys[KeyCount] = {};
    float m_pitch = 0.78539816f; // radians
    float m_side = 0.0f;
    float m_jolt = 0.0f;
    bool m_started = false;
    uint64_t m_nextMillis = 0;
};

} // namespace host
