// The program's command line.
#pragma once

#include <string>

struct ProgramOptions
{
    //! The content folder, absolute; by default the "bundle" folder beside the program.
    std::string bundle;
    bool headless = false;
    //! Frames to run, then end; 0 runs until the application ends.
    long long frames = 0;
    std::string script;
    bool virtualClock = false;
    int captureEvery = 0;
    //! Absolute, like the bundle: the captures are written after the program changed into it.
    std::string captureDir;
    //! The online settings file for this run; empty: the user's "online.conf" when there is one.
    std::string onlineConfig;
    bool help = false;
    bool version = false;

    //! Fills options from the arguments; false with *error (one line) for an unknown option, a
    //! missing or bad value, or a capture interval without a folder.
    static bool Parse(int argc, char** argv, ProgramOptions& options, std::string* error);
    static const char* Usage();
};
