// The small shared types of the client's screens: touch points and rectangles on the 480 x 320
// landscape screen, and the input event each screen receives once per frame.
#pragma once

#include <cstdint>

namespace kivra
{

struct _TouchPoint
{
    int x;
    int y;
};

struct _TouchRect
{
    int16_t x;
    int16_t y;
    int16_t width;
    int16_t height;

    //! x <= px < x + width and y <= py < y + height.
    bool Contain(const _TouchPoint& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

//! Event types.
enum
{
    EVENT_NONE = 0,
    EVENT_PRESS = 1,   //!< the finger went down this frame
    EVENT_RELEASE = 2, //!< the finger went up this frame
    EVENT_HELD = 3     //!< down this frame and the previous one
};

struct _event
{
    uint8_t pressed; //!< 1 only in the frame in which the finger went down
    int type;
    int x; //!< 0 … 479
    int y; //!< 0 … 319
};

} // namespace kivra
