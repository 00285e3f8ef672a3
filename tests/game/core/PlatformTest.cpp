// The device feature profile, the delegate's memory figures, the settings file and the program's
// command line.
#include "Device.h"
#include "FishingFeatureSupport.h"
#include "Progress/GameSettings.h"
#include "GlobalServices.h"
#include "Progress/SaveData.h"
#include "iphone/AppController.h"
#include "iphone/ProgramOptions.h"

#include "support/TempFolder.h"
#include "host/DeviceFacts.h"
#include "host/Folders.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
TEST(FeatureProfile, FeaturesByDeviceAndOS)
{
    FishingFeatureSupport profile;
    // Per device type 0 to 6: features 0 to 3 and 14 on OS 3.0.
    const char* const expected[] = {"00001", "10101", "10101", "10001", "11111", "11011", "11111"};
    for (int type = 0; type <= 6; ++type)
    {
        std::string got;
        for (int feature : {0, 1, 2, 3, 14})
            got += profile.IsFeatureSupported(static_cast<DTYPE>(type), 3.0f, 1, feature) ? '1' : '0';
        EXPECT_EQ(expected[type], got) << "type " << type;
        // Feature 4 depends on the OS version here: true on 3.0 and 3.1, false on 2.2, for every
        // device type.
        EXPECT_TRUE(profile.IsFeatureSupported(static_cast<DTYPE>(type), 3.0f, 1, 4));
        EXPECT_FALSE(profile.IsFeatureSupported(static_cast<DTYPE>(type), 2.2f, 2, 4)) << "the music library needs 3.0";
        EXPECT_TRUE(profile.IsFeatureSupported(static_cast<DTYPE>(type), 3.1f, 2, 4));
    }
}

TEST(FeatureProfile, TheDeviceAsksWithTheOSVersionOfItsFacts)
{
    Device device;
    device.SetFeatureSupportProfile(new FishingFeatureSupport());
    // The OS version set here is what GGetOSVersionAsFloat reports, and the device passes that
    // value to its profile.
    host::DeviceFacts::setOSVersion("2.2");
    // Asserting first that "2.2" parses to exactly 2.2f keeps the checks below from failing for a
    // parsing reason.
    ASSERT_EQ(2.2f, GGetOSVersionAsFloat());
    EXPECT_FALSE(device.IsFeatureSupported(FishingFeatureSupport::kMusicLibrary));
    EXPECT_TRUE(device.IsFeatureSupported(FishingFeatureSupport::kReflections)) << "the newest kind of device";
    host::DeviceFacts::setOSVersion("3.0");
    EXPECT_TRUE(device.IsFeatureSupported(FishingFeatureSupport::kMusicLibrary));
    // Resets the faked device facts so later tests see the defaults again.
    host::DeviceFacts::reset();
}

TEST(MemoryWarning, FiguresComeFromMeminfo)
{
    test_support::TempFolder folder;
    const std::string path = folder.path("meminfo");
    // Used is Active plus Inactive plus Unevictable, converted from kB to bytes, while
    // Active(anon) shares the prefix "Active" and must not be counted. The worked number is
    // (3000000 + 2000000 + 4096) × 1024 = 5124194304, which is above 2^32, so a 32-bit sum would
    // lose it.
    test_support::writeBytes(path, "MemTotal:       16000000 kB\n"
                                   "MemFree:         1000000 kB\n"
                                   "Active:          3000000 kB\n"
                                   "Inactive:        2000000 kB\n"
                                   "Active(anon):    9999999 kB\n"
                                   "Unevictable:        4096 kB\n");
    AppController::MemoryFigures figures;
    ASSERT_TRUE(AppController::ReadMemoryFigures(path, figures));
    EXPECT_EQ((3000000ull + 2000000ull + 4096ull) * 1024, figures.used) << "64-bit sums, exact names only";
    EXPECT_EQ(1000000ull * 1024, figures.free);

    // Inactive and Unevictable are missing from this file, so the read fails and both figures come
    // back as zero.
    test_support::writeBytes(path, "MemFree: 12 kB\nActive: 5 kB\n");
    EXPECT_FALSE(AppController::ReadMemoryFigures(path, figures));
    EXPECT_EQ(0u, figures.used + figures.free);
    // A path that does not exist also fails.
    EXPECT_FALSE(AppController::ReadMemoryFigures(folder.path("none"), figures));
}

TEST(MemoryWarning, LogsUsedFreeAndTheirSum)
{
    // The warning handler prints to stdout, so the output is captured to check it.
    testing::internal::CaptureStdout();
    AppController::applicationDidReceiveMemoryWarning();
    const std::string out = testing::internal::GetCapturedStdout();
    // find returning 0 means the output begins with the banner, leading space included.
    EXPECT_EQ(0u, out.find(" MEMORY WARNING MEMORY WARNING MEMORY WARNING"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("used: (\\d+) free: (\\d+) total: (\\d+)\n"))) << out;
    // The printed total must equal used plus free.
    EXPECT_EQ(std::stoull(m[1]) + std::stoull(m[2]), std::stoull(m[3]));
    EXPECT_GT(std::stoull(m[1]), 0u);
}

class SettingsTest : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary documents folder; TearDown clears the setting so later
    // tests do not go on using this test's folder.
    void SetUp() override { host::Folders::setDocuments(m_folder.root()); }
    void TearDown() override { host::Folders::setDocuments(""); }
    std::string file() const { return m_folder.path("Anglecrest.cfg"); }

    test_support::TempFolder m_folder;
};

TEST_F(SettingsTest, FreshInstallWritesSevenZeroBytes)
{
    GameSettings settings;
    settings.m_musicTrack = 9;
    settings.Load();
    // With no settings file, Load writes one of seven zero bytes.
    EXPECT_EQ(std::string(7, '\0'), test_support::readBytes(file()));
    // The music track is not part of the file, so Load leaves the value set before it untouched.
    EXPECT_EQ(9, settings.m_musicTrack) << "not stored, not reset";
}

TEST_F(SettingsTest, FieldsKeepTheFileOrder)
{
    // The first four bytes hold m_musicChoice little-endian (02 01 00 00 gives 0x0102, which is
    // 258), followed by m_postEffect, m_reelSide and m_vibration at one byte each.
    test_support::writeBytes(file(), std::string("\x02\x01\x00\x00\x01\x00\x01", 7));
    GameSettings settings;
    settings.Load();
    EXPECT_EQ(258, settings.m_musicChoice);
    EXPECT_EQ(1, settings.m_postEffect);
    EXPECT_EQ(0, settings.m_reelSide);
    EXPECT_EQ(1, settings.m_vibration);

    settings.m_reelSide = 1;
    settings.m_musicChoice = -1;
    ASSERT_TRUE(settings.Save());
    // -1 is saved as four 0xFF bytes, and the reel side set to 1 now shows in byte 5.
    EXPECT_EQ(std::string("\xff\xff\xff\xff\x01\x01\x01", 7), test_support::readBytes(file()));
}

TEST_F(SettingsTest, PlainNamesOpenBesideTheProgramNotInDocuments)
{
    test_support::TempFolder bundle;
    test_support::writeBytes(bundle.path("scripts.dat"), "bundle");
    test_support::writeBytes(m_folder.path("scripts.dat"), "documents");
    // The working directory is process-wide, so it is saved here and restored at the end.
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof(previous)));
    ASSERT_EQ(0, chdir(bundle.root().c_str()));

    // With false the plain name opens relative to the current directory, which is the bundle; with
    // true it opens in documents.
    FILE* plain = SaveData::OpenFile("scripts.dat", "rb", false);
    FILE* saved = SaveData::OpenFile("scripts.dat", "rb", true);
    char a[16] = {}, b[16] = {};
    ASSERT_NE(nullptr, plain);
    ASSERT_NE(nullptr, saved);
    // The byte counts (6 against 9) show which file each handle opened; the zero-filled buffers
    // keep the strings terminated.
    EXPECT_EQ(6u, std::fread(a, 1, sizeof(a), plain));
    EXPECT_EQ(9u, std::fread(b, 1, sizeof(b), saved));
    EXPECT_STREQ("bundle", a);
    EXPECT_STREQ("documents", b);
    SaveData::CloseFile(plain);
    SaveData::CloseFile(saved);
    // Closing null is accepted.
    SaveData::CloseFile(nullptr);
    EXPECT_EQ(nullptr, SaveData::OpenFile("missing.dat", "rb", true));
    // GetFileName joins the documents root and the name with a slash.
    EXPECT_EQ(m_folder.root() + "/progress.dat", SaveData::GetFileName("progress.dat"));
    ASSERT_EQ(0, chdir(previous));
}

TEST(ProgramOptions, GoodAndBadCommandLines)
{
    struct Case
    {
        std::vector<const char*> args;
        bool ok;
        const char* error;
    };
    // Each case lists the arguments after the program name, whether parsing succeeds and the exact
    // error text, which stays empty on success. "0", "12x" and "-3" all fail the same way, so
    // --frames needs a whole number of at least 1 with no trailing characters. --capture-every
    // needs --capture-dir, but --capture-dir works alone.
    const Case cases[] = {
        {{"--bundle", "b", "--headless", "--frames", "30", "--script", "s", "--virtual-clock", "--capture-every", "10",
          "--capture-dir", "c"},
         true,
         ""},
        {{"--frames", "0"}, false, "--frames needs a whole number of at least 1"},
        {{"--frames", "12x"}, false, "--frames needs a whole number of at least 1"},
        {{"--frames", "-3"}, false, "--frames needs a whole number of at least 1"},
        {{"--frames"}, false, "--frames needs a value"},
        {{"--capture-every", "5"}, false, "--capture-every needs --capture-dir"},
        {{"--capture-dir", "c"}, true, ""},
        {{"--online-config"}, false, "--online-config needs a value"},
        {{"--online-config", "online.conf"}, true, ""},
        {{"--fast"}, false, "unknown option --fast"},
        {{"--help"}, true, ""},
    };
    for (const Case& c : cases)
    {
        // argv[0] carries a program name, as main would pass it.
        std::vector<char*> argv = {const_cast<char*>("anglecrest")};
        for (const char* arg : c.args)
            argv.push_back(const_cast<char*>(arg));
        ProgramOptions options;
        std::string error;
        EXPECT_EQ(c.ok, ProgramOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, &error))
            << c.args[0];
        EXPECT_EQ(c.error, error) << c.args[0];
    }

    std::vector<char*> argv = {const_cast<char*>("anglecrest"), const_cast<char*>("--frames"),
                               const_cast<char*>("30"),         const_cast<char*>("--capture-every"),
                               const_cast<char*>("10"),         const_cast<char*>("--capture-dir"),
                               const_cast<char*>("c")};
    ProgramOptions options;
    // The error pointer may be null.
    ASSERT_TRUE(ProgramOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, nullptr));
    EXPECT_EQ(30, options.frames);
    EXPECT_EQ(10, options.captureEvery);
    // Without --virtual-clock the flag stays false.
    EXPECT_FALSE(options.virtualClock);
}

// The program changes into the bundle at start: the folders given relative to where it started must
// still lead there afterwards.
TEST(ProgramOptions, FoldersAreMadeAbsoluteAgainstTheStartingFolder)
{
    test_support::TempFolder folder;
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    // Moving into the temporary folder gives the relative arguments a known base.
    ASSERT_EQ(0, chdir(folder.root().c_str()));
    struct Case
    {
        const char* bundle;
        const char* capture;
        std::string wantBundle, wantCapture;
    } cases[] = {
        {"b", "c", folder.path("b"), folder.path("c")},
        {"./b/../content/", "shots/.", folder.path("content/"), folder.path("shots/")},
        {"/opt/bundle", "/tmp/shots", "/opt/bundle", "/tmp/shots"},
    };
    for (const Case& c : cases)
    {
        std::vector<char*> argv = {const_cast<char*>("anglecrest"), const_cast<char*>("--bundle"),
                                   const_cast<char*>(c.bundle), const_cast<char*>("--capture-dir"),
                                   const_cast<char*>(c.capture)};
        ProgramOptions options;
        ASSERT_TRUE(ProgramOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, nullptr));
        EXPECT_EQ(c.wantBundle, options.bundle) << c.bundle;
        EXPECT_EQ(c.wantCapture, options.captureDir) << c.capture;
    }
    // Restores the directory saved before the cases.
    ASSERT_EQ(0, chdir(previous));
}
} // namespace
