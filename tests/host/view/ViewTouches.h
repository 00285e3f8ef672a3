// Fingers on the view tree: touches handed to host::ViewRoot as the host delivers them.
#pragma once

#include "host/ViewRoot.h"

#include <algorithm>

namespace test_support
{

inline host::Touch viewTouch(host::TouchPhase phase, float x, float y, float previousX, float previousY, int finger = 0)
{
    host::Touch t;
    t.finger = finger;
    t.phase = phase;
    t.x = x;
    t.y = y;
    t.previousX = previousX;
    t.previousY = previousY;
    return t;
}

//! A finger down and up at the point; whether the tree took it.
inline bool tapView(float x, float y)
{
    const bool taken = host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Began, x, y, x, y));
    host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Ended, x, y, x, y));
    return taken;
}

//! A finger from (x, y0) to (x, y1) in steps of `step` points.
inline void dragView(float x, float y0, float y1, float step)
{
    host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Began, x, y0, x, y0));
    float y = y0;
    while (y != y1)
    {
        const float next = y1 > y ? std::min(y + step, y1) : std::max(y - step, y1);
        host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Moved, x, next, x, y));
        y = next;
    }
    host::ViewRoot::handleTouch(viewTouch(host::TouchPhase::Ended, x, y, x, y));
}

} // namespace test_support
