// The accelerometer of the windowed run: keys move a simulated device, which is sampled every
// 0.1 s as the accelerometer is.
//
// The device is pitched by an angle a and rolled by a sideways reading s; a sample is
// (cos a * c, s, -sin a * c) with c = sqrt(1 - s * s), so atan2(-z, x) is a. At rest a is 45
// degrees (screen up, turned towards the player) and s is 0. While "back" is held a falls and while
// "forward" is held it rises, 180 degrees per second, within -90 … 90 degrees; "left" and "right"
// move s by 2 per second within -0.9 … 0.9; with no key held both go back to rest at those rates.
//
// "Left" and "right" roll the device to the left and right of the screen as the player sees it. The
// device's own y axis points the other way in the two landscapes, so the sample's y is s in the
// landscape the game starts in (3) and -s in the other (4), where the game reads the sideways tilt
// as +y instead of -y: either way "right" gives the game a sideways tilt of -s.
//
// Besides held keys, the device plays whole motions that one key press asks for:
//   cast           the rod tilted back and flicked forward in one go: a sample at -60 degrees, one
//                  at +60 and one at +60 with a forward jolt (z + 0.6), whatever the keys held;
//                  then the keys take the tilt again from +60
//   flickForward   a forward jolt: z + 0.6 on the next sample
//   jerkUpward     an upward jolt: z - 0.6 on the next sample
// A jolt eases back in four steps of 0.15, so that only its first sample changes sharply.
//
// The game reads a motion from the last sample it has before a frame: the samples it must see (the
// cast's tilted-back one and every jolt's first) each end a poll, and the next sample waits for the
// next poll, so that a stalled frame does not swallow them.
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
    //! The landscape the screen is seen in (kOrientationLandscapeRight or kOrientationLandscapeLeft;
    //! anything else counts as the first), which decides the sign of y.
    void setOrientation(int orientation) { m_orientation = orientation; }
    void flickForward() { jolt(0.6f); }
    void jerkUpward() { jolt(-0.6f); }
    //! Tilts back and flicks forward over the next three samples; ignored while a cast plays.
    void cast();

    //! Pushes a sample for every 100 ms step up to nowMillis (the first at the first poll), moving
    //! the tilt by the keys over each step; stops early after a sample the game must see.
    void poll(uint64_t nowMillis, PlatformEvents& queue);

    //! The reading without jolt.
    Acceleration reading() const;

private:
    void jolt(float amount);
    void step(float seconds);

    bool m_keys[KeyCount] = {};
    int m_orientation = 3;       // kOrientationLandscapeRight
    float m_pitch = 0.78539816f; // radians
    float m_side = 0.0f;
    float m_jolt = 0.0f;
    bool m_freshJolt = false; // the next sample is a jolt's first
    int m_castStep = -1;      // the cast's next sample (0 … 2), -1 when none plays
    bool m_started = false;
    uint64_t m_nextMillis = 0;
};

} // namespace host
