// Updated once per frame by the device, after the game's states.
#pragma once

class IUpdateable
{
public:
    virtual void OnUpdate(unsigned int elapsedMs) = 0;
};
