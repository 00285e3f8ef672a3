// Facts about the device: the one place the framework and the game read them from. Each fact is a
// setting with a default; the default is probed on first use and cached, a set... call overrides it
// (tests, command-line settings) until reset(). Defaults:
//   hardware model  "PC" (no old device's model text, so it counts as the newest kind of device)
//   model name      "PC" (the name of the kind of device, shown to services)
//   OS version      the kernel release from uname, e.g. "6.1.0-18-amd64"
//   OpenGL ES       2 when an OpenGL ES 2 context can be made on the current context's EGL display
//                   (without one, the headless display), else 1
//   language        from LANG: "fr_FR.UTF-8" gives "fr"; "en" when LANG has none
//   country         from LANG's territory: "fr_FR.UTF-8" gives "FR"; empty when LANG has none
//                   (each user applies its own default, e.g. the redirect links send "XX")
//   identifier      a random per-install identifier: 40 lower-case hex digits made from
//                   /dev/urandom on first use and kept in the Documents folder (file
//                   "install-id"), instead of a hardware identifier
// LANG is outside input: only a language of 2 or 3 letters and a territory of 2 letters or 3
// digits are taken; anything else counts as missing. Used from the main thread.
//
// Typical use:
//   host::DeviceFacts::setOSVersion("2.2");   // the framework now sees OS 2.2 (GGetOSVersionAsFloat)
//   host::DeviceFacts::setGLESVersion(2);     // ... and OpenGL ES 2 (GGetOpenGLESVersion)
//   std::string country = host::DeviceFacts::country();   // "" when the locale has no country
//   host::DeviceFacts::reset();               // back to the probed defaults
#pragma once

#include <string>

namespace host
{

class DeviceFacts
{
public:
    static std::string hardwareModel();
    static void setHardwareModel(const std::string& model);

    static std::string modelName();
    static void setModelName(const std::string& name);

    static std::string osVersion();
    static void setOSVersion(const std::string& version);

    //! The highest OpenGL ES API a context can be made for (1 or 2). The probe runs once per EGL
    //! display in a process (reset() keeps its answer) and leaves the thread's current context as it
    //! was; 1 when EGL offers nothing.
    static int glesVersion();
    static void setGLESVersion(int version);

    static std::string language();
    static void setLanguage(const std::string& language);

    static std::string country();
    static void setCountry(const std::string& country);

    //! The per-install identifier. Read from Folders::documents() + "/install-id"; when that file
    //! is missing or does not hold a well-formed identifier, a new one is made and written (under a
    //! temporary name, then renamed). Empty when no random bytes or no file can be had (logged).
    static std::string uniqueIdentifier();

    //! Forgets every setting and cached value: the defaults apply again (LANG is read again; the
    //! displays' OpenGL ES answers are kept).
    static void reset();

    //! Grows by one at every set... call and every reset. A user that keeps a value worked out
    //! from a fact (e.g. the OS version as a number) works it out again when this has changed.
    static unsigned revision();
};

} // namespace host
