// Entry point of the engine: making the device.
#pragma once

#include "SIrrCreationParameters.h"
#include "VavorivoDevice.h"

namespace irr
{

//! A new device with one reference for the caller, or null when the driver asked for cannot be
//! made (the null driver type always gives a device).
VavorivoDevice* createDeviceEx(const SVavorivoCreationParameters& parameters);

} // namespace irr
