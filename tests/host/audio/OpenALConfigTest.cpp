// The user's choice of OpenAL's outputs (host/AudioDevice.h), read from the environment and
// OpenAL's configuration files in OpenAL's order, each overriding the ones before.
#include "host/AudioDevice.h"

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace
{
using test_support::ScopedEnv;

// The lookup reads HOME, XDG_CONFIG_DIRS, ALSOFT_CONF, XDG_CONFIG_HOME and ALSOFT_DRIVERS, and
// each is pointed into the temporary folder or unset. If a choice is still found before any case
// runs, it comes from files outside the folder, so the cases could not be told apart and the test
// is skipped.
TEST(OpenALConfig, TheUsersDriversComeFromTheEnvironmentElseTheLastConfigurationFile)
{
    test_support::TempFolder folder;
    ScopedEnv home("HOME", folder.path("home").c_str());
    ScopedEnv dirs("XDG_CONFIG_DIRS", (folder.path("xdg1") + ":" + folder.path("xdg2")).c_str());
    ScopedEnv named("ALSOFT_CONF", folder.path("named.conf").c_str());
    ScopedEnv configHome("XDG_CONFIG_HOME", nullptr);
    ScopedEnv drivers("ALSOFT_DRIVERS", nullptr);
    if (host::userChoseOutputs())
        GTEST_SKIP() << "this machine's own OpenAL configuration chooses the outputs";

    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files; // relative to the folder
        // Null unsets the variable, while an empty string sets it empty, and that still counts as
        // a choice whose text is empty.
        const char* environment;                                // ALSOFT_DRIVERS; null: unset
        bool configHomeSet;                                     // XDG_CONFIG_HOME: folder/config
        // Null means userChoseOutputs should return false, and the chosen text is then left
        // unchecked.
        const char* expected;                                   // null: no choice
    } cases[] = {
        {"nothing chosen",
         {{"home/.alsoftrc", "# drivers = pulse\n[general]\nchannels = stereo\n"}},
         nullptr,
         false,
         nullptr},
        {"the variable, even empty", {{"home/.alsoftrc", "drivers = pulse\n"}}, "", false, ""},
        {"the variable over the files", {{"named.conf", "drivers = wave\n"}}, "null", false, "null"},
        {"~/.alsoftrc before any block",
         {{"home/.alsoftrc", "  drivers = pulse,alsa  \n"}},
         nullptr,
         false,
         "pulse,alsa"},
        {"$XDG_CONFIG_HOME/alsoft.conf, its general block, a comment and quotes",
         {{"config/alsoft.conf", "[wave]\nfile = /tmp/x.wav\n[General]\ndrivers = \"wave\" # to a file\n"}},
         nullptr,
         true,
         "wave"},
        {"~/.config/alsoft.conf without XDG_CONFIG_HOME",
         {{"home/.config/alsoft.conf", "drivers=jack\r\n"}},
         nullptr,
         false,
         "jack"},
        {"another block's drivers are not the outputs",
         {{"home/.alsoftrc", "[alsa]\ndrivers = oss\n"}},
         nullptr,
         false,
         nullptr},
        {"a later empty value leaves the order to OpenAL",
         {{"home/.alsoftrc", "drivers = pulse\n"}, {"config/alsoft.conf", "drivers =\n"}},
         nullptr,
         true,
         nullptr},
        {"the first of XDG_CONFIG_DIRS counts most, the user's files more",
         {{"xdg1/alsoft.conf", "drivers = jack\n"}, {"xdg2/alsoft.conf", "drivers = oss\n"}},
         nullptr,
         false,
         "jack"},
        {"ALSOFT_CONF last",
         {{"xdg1/alsoft.conf", "drivers = jack\n"},
          {"home/.alsoftrc", "drivers = pulse\n"},
          {"named.conf", "drivers = sndio\n"}},
         nullptr,
         false,
         "sndio"},
    };
    // Later sources override earlier ones. In the last case, xdg1, ~/.alsoftrc and named.conf each
    // name drivers; named.conf, from ALSOFT_CONF, is read last, so sndio wins.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous case's files are removed first, so each case sees only its own. remove_all
        // deletes named.conf, a file, as readily as the folders.
        for (const char* sub : {"home", "config", "xdg1", "xdg2", "named.conf"})
            std::filesystem::remove_all(folder.path(sub));
        for (const auto& file : c.files)
            test_support::writeBytes(folder.path(file.first), file.second);
        ScopedEnv environment("ALSOFT_DRIVERS", c.environment);
        // When XDG_CONFIG_HOME is left unset, the lookup falls back to home/.config/alsoft.conf,
        // as in the jack case.
        ScopedEnv config("XDG_CONFIG_HOME", c.configHomeSet ? folder.path("config").c_str() : nullptr);
        // The sentinel text shows whether userChoseOutputs wrote the chosen drivers. When a choice
        // is expected, matching it proves they were written.
        std::string chosen = "unread";
        // The return value must be true exactly when a choice is expected. This holds for an empty
        // one too, but not for a later file's empty value, which hands the order back to OpenAL.
        EXPECT_EQ(host::userChoseOutputs(&chosen), c.expected != nullptr);
        if (c.expected)
        {
            EXPECT_EQ(chosen, c.expected);
        }
    }
}

} // namespace
