#include "GameStates/ScrollingText.h"

#include "Device.h"
#include "GlobalServices.h"

void ScrollingText::Step(int width, int& x, bool& back, unsigned int& turnTime) const
{
    // A text that fits rests at the start, wherever a wider one before it had slid to.
    if (width <= endX - startX)
    {
        x = startX;
        back = false;
        return;
    }
    const unsigned int now = GetCurrentTimeMiliseconds();
    const bool interrupted = Device::s_instance && Device::s_instance->IsInterrupted();
    if (now - turnTime > holdMs && !interrupted)
        x += back ? 1 : -1;
    if (!back && x + width < endX)
    {
        back = true;
        turnTime = now;
    }
    else if (back && x > startX - 1)
    {
        back = false;
        turnTime = now;
    }
}
