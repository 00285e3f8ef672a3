// Receives accelerometer samples in units of gravity, as the platform reports them.
#pragma once

#include "Vector3d.h"

class IAccelerometerListener
{
public:
    virtual void OnAccelerate(irr::core::vector3d<float> acceleration) = 0;
};
