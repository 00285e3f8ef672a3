// The record handed to createDeviceEx: which driver to make and how.
#pragma once

#include "BaseTypes.h"
#include "Dimension2d.h"

namespace irr
{
class IEventReceiver;

//! The engine's own version text; the device's copy of the parameters always carries it.
constexpr const c8* VAVORIVO_SDK_VERSION = "1.4.2";

struct SVavorivoCreationParameters
{
    //! A video::E_DRIVER_TYPE value: 0 null driver, 9 OpenGL ES 1.
    s32 DriverType = 0;
    core::dimension2d<s32> WindowSize = core::dimension2d<s32>(320, 480);
    u8 Bits = 32;
    u8 ZBufferBits = 16;
    bool Fullscreen = false;
    //! Handed to the OpenGL ES driver's initialisation.
    bool Stencilbuffer = false;
    bool Vsync = false;
    // The fields below are copied along and not read by the engine core.
    bool Flag1 = false;
    s32 Word1 = 0;
    s32 Word2 = 0;
    s32 Word3 = 0;
    bool Flag2 = false;
    bool Flag3 = false;
    bool Flag4 = false;
    //! The user receiver, offered every event first.
    IEventReceiver* EventReceiver = nullptr;
    //! The platform window handle; none on this platform.
    void* WindowId = nullptr;
    s32 Word4 = -1;
    s32 Word5 = -1;
    //! The version the application was built against; checked by the device.
    const c8* SDK_version_do_not_use = VAVORIVO_SDK_VERSION;
};

} // namespace irr
