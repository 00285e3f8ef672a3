// The program: launches the game in a window when a display is there, otherwise headless, and runs
// its frames until the application ends or a frame limit is reached. An input script, the virtual
// clock and periodic screenshots make headless runs repeatable.
#include "iphone/AppController.h"

#include "ApplicationShell.h"
#include "Device.h"
#include "EAGLView.h"

#include "host/Browser.h"
#include "host/Clock.h"
#include "host/Folders.h"
#include "host/FrameTimer.h"
#include "host/InputScript.h"
#include "host/LocalTime.h"
#include "host/OnlineConfig.h"
#include "host/Record.h"
#include "host/ViewPicture.h"
#include "host/ViewDisplay.h"
#include "ProgramOptions.h"
#include "iphone/VirtualTimeSound.h"
#include "ScriptWords.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace
{
// Where a run on the virtual clock holds the calendar (seconds since the epoch).
const int64_t kVirtualCalendar = 1767614400;

// Writes the picture of every n-th frame as "<dir>/frame_<number>.png", numbered from 1. Captures
// are turned as the window shows the picture: by the status bar's orientation (the catalogue is
// portrait while the game is landscape).
void CaptureFrames(const ProgramOptions& options)
{
    host::FrameTimer& timer = host::FrameTimer::main();
    const int every = options.captureEvery;
    const std::string dir = options.captureDir;
    auto frame = std::make_shared<uint64_t>(0);
    timer.setTick(
        [every, dir, frame]()
        {
            if (g_eaglView)
                g_eaglView->drawView();
            ++*frame;
            if (*frame % static_cast<uint64_t>(every) != 0 || !g_window)
                return;
            char name[32];
            std::snprintf(name, sizeof(name), "/frame_%06llu.png", static_cast<unsigned long long>(*frame));
            std::string error;
            if (!g_window->presentToPng(dir + name, host::Record::pictureOrientation(), &error))
                std::printf("Cannot capture frame %llu: %s\n", static_cast<unsigned long long>(*frame), error.c_str());
        });
}
// Lends the script the game's words, and "capture": the last drawn frame as <dir>/<name>.png.
void LendScriptWords(host::ScriptVocabulary& words, const ProgramOptions& options)
{
    RegisterScriptWords(words);
    const std::string dir = options.captureDir.empty() ? std::string(".") : options.captureDir;
    words.setCapture(
        [dir](const std::string& name, std::string& error)
        {
            host::ViewPicture picture;
            if (!g_window)
                return error = "no view", false;
            return g_window->readPicture(picture, host::Record::pictureOrientation(), &error) &&
                   picture.writePng(dir + "/" + name + ".png", &error);
        });
}
// Points the online services at their servers: the file the run names (which must load), else
// the user's "online.conf" when there is one. Without settings every online service stays
// unavailable and nothing is sent.
bool LoadOnlineSettings(const std::string& named, std::string& error)
{
    if (!named.empty())
    {
        if (!host::OnlineConfig::load(named, &error))
            return false;
    }
    else
    {
        const std::string path = host::OnlineConfig::defaultPath();
        struct stat info;
        std::string why = "no " + (path.empty() ? std::string("online.conf") : path);
        if (path.empty() || stat(path.c_str(), &info) != 0 || !host::OnlineConfig::load(path, &why))
        {
            std::printf("Online services off: %s\n", why.c_str());
            return true;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    ProgramOptions options;
    std::string error;
    if (!ProgramOptions::Parse(argc, argv, options, &error))
    {
        std::fprintf(stderr, "anglecrest: %s (try --help)\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(ProgramOptions::Usage(), stdout);
        return 0;
    }
    if (options.version)
    {
        std::printf("anglecrest %s\n", GGetBundleVersion().c_str());
        return 0;
    }

    struct stat info;
    if (stat(options.bundle.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        std::fprintf(stderr, "anglecrest: no bundle folder at %s\n", options.bundle.c_str());
        return 2;
    }
    // The sprite pack stands for the content: without it there is nothing to show.
    if (stat((options.bundle + "/spriteslib.bar").c_str(), &info) != 0)
    {
        std::fprintf(stderr, "anglecrest: no game content in %s (spriteslib.bar is missing)\n", options.bundle.c_str());
        return 2;
    }
    host::Folders::setBundle(options.bundle);
    if (!LoadOnlineSettings(options.onlineConfig, error))
    {
        std::fprintf(stderr, "anglecrest: %s\n", error.c_str());
        return 2;
    }

    host::ScriptVocabulary words;
    LendScriptWords(words, options);
    std::unique_ptr<host::InputScript> script;
    if (!options.script.empty())
    {
        script = host::InputScript::load(options.script, &error, &words);
        if (!script)
            return 2; // the script's reader has printed the line
    }
    if (!options.captureDir.empty() && mkdir(options.captureDir.c_str(), 0755) != 0 &&
        (stat(options.captureDir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
    {
        std::fprintf(stderr, "anglecrest: cannot make the capture folder %s\n", options.captureDir.c_str());
        return 2;
    }

    if (options.virtualClock)
    {
        host::Clock::useVirtual();
        // The calendar stands still too, so that what the game keys by date (the live well's week,
        // the install date) is the same from run to run: Monday 2026-01-05, 12:00 UTC.
        host::LocalTime::set(kVirtualCalendar);
    }
    if (options.virtualClock && script)
        VirtualTimeSound::Start();
    g_viewWantsWindow = !options.headless;

    host::FrameTimer& timer = host::FrameTimer::main();
    if (script)
        timer.addSource(script.get());

    AppController::applicationDidFinishLaunching();
    // Links the player follows open in the browser, when there is a desktop to show it; headless
    // runs only record them.
    if (g_window && g_window->windowed())
        host::Record::setLinkOpener(host::Browser::open);
    if (options.captureEvery > 0)
        CaptureFrames(options);

    timer.run(static_cast<uint64_t>(options.frames));
    // The run ends by a terminate event (the device is gone already) or at the frame limit.
    AppController::applicationWillTerminate();
    timer.removeSource(script.get());
    // A wait that ran out, or a gesture or capture that failed, fails the run (already logged).
    return script && script->failed() ? 1 : 0;
}
