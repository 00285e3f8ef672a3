/*
 * Turns argv into a ProgramOptions in stages: defaults first, then each argument in turn, with
 * value-taking options consuming the next argument, then a cross-check, and finally the folders
 * made absolute. Counts go through ParseCount and folders through Absolute. Parsing stops at the
 * first error, and the message goes to *error only when a pointer is given.
 */
#include "iphone/ProgramOptions.h"

#include "host/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace
{
// Accepts only decimal whole numbers from 1 to max with nothing after them: "10x", "0" and an
// overflowing value fail, a leading minus fails before parsing, and value is left untouched on
// failure.
bool ParseCount(const char* text, long long max, long long& value)
{
    if (!text || !*text || *text == '-')
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || parsed < 1 || parsed > max)
        return false;
    value = parsed;
    return true;
}

//! The folder against the working directory at start: the program changes into the bundle, after
//! which a relative path would lead somewhere else. Unchanged when the working directory is gone.
std::string Absolute(const std::string& path)
{
    // An empty path stays empty, so an unset capture folder is still seen as unset.
    if (path.empty())
        return path;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // lexically_normal drops "." segments and resolves ".." segments in the text without touching
    // the disk.
    return ec ? path : absolute.lexically_normal().string();
}
} // namespace

bool ProgramOptions::Parse(int argc, char** argv, ProgramOptions& options, std::string* error)
{
    options = ProgramOptions();
    options.bundle = host::Folders::bundle() + "/bundle";
    // A display to open a window on: without one the game runs headless.
    options.headless = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    std::string message;
    for (int i = 1; i < argc && message.empty(); ++i)
    {
        const std::string option = argv[i];
        // The next argument is taken as the value even when it looks like an option: "--script
        // --headless" sets the script to "--headless".
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        const bool takesValue = option == "--bundle" || option == "--frames" || option == "--script" ||
                                option == "--capture-every" || option == "--capture-dir" ||
                                option == "--online-config";
        if (takesValue && !value)
        {
            message = option + " needs a value";
            break;
        }
        long long count = 0;
        if (option == "--bundle")
            options.bundle = value;
        else if (option == "--script")
            options.script = value;
        else if (option == "--capture-dir")
            options.captureDir = value;
        else if (option == "--online-config")
            options.onlineConfig = value;
        else if (option == "--frames")
        {
            // On failure count stays 0, so frames becomes 0, and the non-empty message ends the
            // loop.
            if (!ParseCount(value, 1000000000LL, count))
                message = "--frames needs a whole number of at least 1";
            options.frames = count;
        }
        else if (option == "--capture-every")
        {
            if (!ParseCount(value, 1000000LL, count))
                message = "--capture-every needs a whole number of at least 1";
            // The bound of one million keeps the cast to int exact.
            options.captureEvery = static_cast<int>(count);
        }
        else if (option == "--headless")
            options.headless = true;
        else if (option == "--virtual-clock")
            options.virtualClock = true;
        else if (option == "--help")
            options.help = true;
        else if (option == "--version")
            options.version = true;
        else
            message = "unknown option " + option;
        // Skips the consumed value; a value-taking option always has one here, because the check
        // above breaks out otherwise.
        if (takesValue)
            ++i;
    }
    // Checked after the loop, so the two options may come in either order.
    if (message.empty() && options.captureEvery > 0 && options.captureDir.empty())
        message = "--capture-every needs --capture-dir";
    // Also runs on the error path.
    options.bundle = Absolute(options.bundle);
    options.captureDir = Absolute(options.captureDir);
    if (!message.empty() && error)
        *error = message;
    return message.empty();
}

const char* ProgramOptions::Usage()
{
    return "Usage: anglecrest [options]\n"
           "  --bundle DIR          the content folder (default: bundle beside the program)\n"
           "  --headless            no window (the default without a display)\n"
           "  --frames N            run N frames, then end\n"
           "  --script FILE         feed the input script FILE\n"
           "  --virtual-clock       frames back to back on a virtual clock; the calendar\n"
           "                        stands at 2026-01-05 12:00 UTC\n"
           "  --capture-every N     write every N-th frame as a landscape PNG into the\n"
           "                        capture folder\n"
           "  --capture-dir DIR     the capture folder, also for the script's capture lines\n"
           "                        (default: the working folder)\n"
           "  --online-config FILE  the online services' settings for this run (default:\n"
           "                        online.conf in the user's configuration folder)\n"
           "  --version             print the version\n"
           "  --help                print this help\n";
}
