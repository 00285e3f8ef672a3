// Facts about the device the game asks for, each a setting with a default:
//   hardware model  "PC" (no old device's model text, so it counts as the newest kind of device)
//   model name      "PC" (the name of the kind of device, shown to services)
//   OS version      the kernel release from uname, e.g. "6.1.0-18-amd64"
//   OpenGL ES       2 when an OpenGL ES 2 context can be made on the EGL display, else 1
//   language        from LANG: "fr_FR.UTF-8" gives "fr"; "en" when LANG has none
//   country         from LANG's territory: "fr_FR.UTF-8" gives "FR"; "US" when LANG has none
//   identifier      a random per-install identifier: 40 lower-case hex digits made from
//                   /dev/urandom on first use and kept in the Documents folder (file
//                   "install-id"), instead of a hardware identifier
// LANG is outside input: only a language of 2 or 3 letters and a territory of 2 letters or 3
// digits are taken; anything else counts as missing. Used from the main thread.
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

    //! The highest OpenGL ES API a context can be made for (1 or 2). The probe runs once, on the
    //! first call, and leaves the thread's current context as it was; 1 when EGL offers nothing.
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

    //! Forgets every setting and cached value: the defaults apply again (LANG is read again).
    static void reset();
};

} // namespace host
