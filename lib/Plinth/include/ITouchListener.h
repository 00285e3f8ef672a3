// Receives touches in logical screen points; touch is the platform's identity of the finger, the
// same from down to up.
#pragma once

class ITouchListener
{
public:
    virtual void OnTouchDown(int x, int y, void* touch) = 0;
    virtual void OnTouchUp(int x, int y, void* touch) = 0;
    virtual void OnTouchMoved(int x, int y, void* touch) = 0;
    virtual void OnTouchCancelled(int, int, void*) {}
};
