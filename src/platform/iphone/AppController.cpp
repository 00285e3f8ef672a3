/*
 * Static entry points called by the launcher and the host's event handler. The launch creates the
 * device and the game in their singleton slots when those are empty and starts the game. The
 * lifecycle handlers forward to the device when one exists, and terminate deletes it. Memory
 * warnings only print the figures that ReadMemoryFigures takes from a file in meminfo format.
 */
#include "iphone/AppController.h"

#include "AnglecrestGame.h"
#include "ApplicationShell.h"
#include "Device.h"
#include "FishingFeatureSupport.h"
#include "GlobalServices.h"

#include "host/PlatformEvents.h"

#include <cstdio>
#include <fstream>
#include <sstream>

void AppController::applicationDidFinishLaunching()
{
    GSetApplicationEventHandler(&AppController::HandleEvent);

    const unsigned int start = GetCurrentTimeMiliseconds();
    // The slot is filled only when empty, so a device made before the launch is reused.
    if (!Device::s_instance)
        Device::s_instance = new Device();
    Device* device = Device::s_instance;
    device->SetStatusBarVisible(false);
    device->SetIdleTimer(true);
    if (!CSingletonFast<AnglecrestGame>::s_instance)
        CSingletonFast<AnglecrestGame>::s_instance = new AnglecrestGame();
    device->RunGame(CSingletonFast<AnglecrestGame>::s_instance);
    device->SetFeatureSupportProfile(new FishingFeatureSupport());
    device->SetAutoDetectLandscapeOrientation(true);
    std::printf("Total applicationDidFinishLaunching time %u\n", GetCurrentTimeMiliseconds() - start);
    std::fflush(stdout);
}

void AppController::applicationWillResignActive()
{
    if (Device::s_instance)
        Device::s_instance->OnInterrupt();
}

void AppController::applicationDidBecomeActive()
{
    if (Device::s_instance)
        Device::s_instance->OnResume();
}

void AppController::applicationWillTerminate()
{
    if (!Device::s_instance)
        return;
    // Nulling the slot makes a second call a no-op; main calls this after the frame loop even when
    // a terminate event has already done so.
    delete Device::s_instance;
    Device::s_instance = nullptr;
}

void AppController::applicationDidReceiveMemoryWarning()
{
    std::printf(" MEMORY WARNING MEMORY WARNING MEMORY WARNING");
    MemoryFigures figures;
    // On failure the figures stay zero and are still printed.
    if (!ReadMemoryFigures("/proc/meminfo", figures))
        std::printf("Failed to fetch vm statistics\n");
    std::printf("used: %llu free: %llu total: %llu\n", static_cast<unsigned long long>(figures.used),
                static_cast<unsigned long long>(figures.free),
                static_cast<unsigned long long>(figures.used + figures.free));
    std::fflush(stdout);
}

void AppController::HandleEvent(const host::PlatformEvent& event)
{
    switch (event.kind)
    {
    case host::EventKind::ResignActive:
        applicationWillResignActive();
        break;
    case host::EventKind::BecomeActive:
        applicationDidBecomeActive();
        break;
    case host::EventKind::Terminate:
        applicationWillTerminate();
        break;
    case host::EventKind::MemoryWarning:
        applicationDidReceiveMemoryWarning();
        break;
    default:
        break;
    }
}

bool AppController::ReadMemoryFigures(const std::string& path, MemoryFigures& figures)
{
    // Reset first so that every false return leaves both figures at 0.
    figures = MemoryFigures();
    std::ifstream file(path);
    if (!file)
        return false;
    // Each wanted line is "<Name>: <kB> kB"; a value above 2^40 kB is not a memory size.
    const char* const kNames[] = {"Active:", "Inactive:", "Unevictable:", "MemFree:"};
    uint64_t values[4] = {0, 0, 0, 0};
    bool found[4] = {false, false, false, false};
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream fields(line);
        std::string name;
        unsigned long long kilobytes = 0;
        // Lines that do not start with a word and a number, such as blank ones, are skipped; the
        // 2^40 bound keeps the later multiplication by 1024 below 2^50.
        if (!(fields >> name >> kilobytes) || kilobytes > (1ull << 40))
            continue;
        // Only the first line with each name counts; a repeated name is ignored.
        for (int i = 0; i < 4; ++i)
            if (name == kNames[i] && !found[i])
            {
                values[i] = kilobytes * 1024;
                found[i] = true;
            }
    }
    if (!found[0] || !found[1] || !found[2] || !found[3])
        return false;
    // Example: Active 1000 kB, Inactive 500 kB and Unevictable 0 kB give used = 1500 * 1024 =
    // 1536000 bytes.
    figures.used = values[0] + values[1] + values[2];
    figures.free = values[3];
    return true;
}
