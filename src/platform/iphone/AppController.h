// The application delegate: launches the framework device and the game, installs the game's feature
// profile, and hands the host's lifecycle events (resign active, become active, terminate, memory
// warning) to the device. It keeps no state: the device and the game live in their singleton slots.
#pragma once

#include <cstdint>
#include <string>

namespace host
{
struct PlatformEvent;
}

class AppController
{
public:
    //! Memory figures in bytes.
    struct MemoryFigures
    {
        uint64_t used = 0;
        uint64_t free = 0;
    };

    //! Installs the lifecycle handler, then the launch: device, game, view, feature profile.
    static void applicationDidFinishLaunching();
    static void applicationWillResignActive();
    static void applicationDidBecomeActive();
    //! Deletes the device, which deletes the game; nothing without a device.
    static void applicationWillTerminate();
    //! Logs the memory figures; frees nothing.
    static void applicationDidReceiveMemoryWarning();

    //! The lifecycle events of the host, as the launch installs them.
    static void HandleEvent(const host::PlatformEvent& event);

    //! Reads a meminfo text (the format of /proc/meminfo): used = Active + Inactive + Unevictable,
    //! free = MemFree. False (figures 0) when the file cannot be read or lacks a field.
    static bool ReadMemoryFigures(const std::string& path, MemoryFigures& figures);
};
