#include "GameStates/ScrollingText.h"

#include "Device.h"
#include "GlobalServices.h"

void ScrollingText::Step(int length, int& x, bool& back, unsigned int& turnTime) const
{
    if (length <= stillLength)
        return;
    const unsigned int now = GetCurrentTimeMiliseconds();
    const bool interrupted = Device::s_instance && Device::s_instance->IsInterrupted();
    if (now - turnTime > holdMs && !interrupted)
        x += back ? 1 : -1;
    if (!back && x < endX - 12 * length)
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
