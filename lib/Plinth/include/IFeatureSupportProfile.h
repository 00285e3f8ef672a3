// The game's answer to which features a device supports; installed in the device, which owns it.
#pragma once

#include "DTYPE.h"

class IFeatureSupportProfile
{
public:
    //! Virtual: the device deletes the profile it owns through this interface.
    virtual ~IFeatureSupportProfile() {}

    virtual bool IsFeatureSupported(DTYPE deviceType, float osVersion, int glesVersion, int feature) = 0;
};
