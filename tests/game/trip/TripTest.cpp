// A new player's first trip, played by the program itself from a script on the generated bundle:
// start-up, the angler choice, the maps, the tutorial's cast, fight and catch, the live well and
// the pause menu's quit. Five captures are compared with the committed pictures, the saves are read
// back independently, and a second run must leave the same captures and saves.
//
// To rewrite the committed pictures for review, run the test with ANGLECREST_TRIP_REWRITE=1
// (tests/game/trip/rewrite_pictures.sh does it).
#include "support/GeneratedBundle.h"
#include "support/PictureCompare.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace
{
const std::string kGenerator = ANGLECREST_CONTENT_GENERATOR;
const std::string kProgram = ANGLECREST_PROGRAM;
const std::string kSource = ANGLECREST_SOURCE_DIR;
const std::string kFixtures = std::string(ANGLECREST_FIXTURES_DIR) + "/trip/";
const char* const kCaptures[] = {"aiming", "hooked", "catch", "livewell", "pause"};

class TripTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_bundle = new test_support::TempFolder();
        s_generated = test_support::GenerateBundle(kGenerator, s_bundle->root(), "");
    }

    static void TearDownTestSuite()
    {
        delete s_bundle;
        s_bundle = nullptr;
    }

    //! Plays the trip into out/<name>: captures in shots/, Documents under data/. The status.
    int Play(const std::string& name)
    {
        const std::string run = m_out.path(name);
        const std::string command = "mkdir -p " + run + "/shots && XDG_DATA_HOME=" + run +
                                    "/data LANG=en_US.UTF-8 TZ=UTC " + kProgram + " --bundle " + s_bundle->root() +
                                    " --headless --virtual-clock --frames 100000 --script " + kFixtures +
                                    "trip.txt --capture-dir " + run + "/shots > " + run + "/log 2>&1 < /dev/null";
        return WEXITSTATUS(std::system(command.c_str()));
    }

    void ExpectNoSanitizerReport(const std::string& name)
    {
        const std::string log = test_support::readBytes(m_out.path(name + "/log"));
        EXPECT_EQ(std::string::npos, log.find("Sanitizer")) << log;
        EXPECT_EQ(std::string::npos, log.find("runtime error")) << log;
    }

    std::string Documents(const std::string& name) const { return m_out.path(name) + "/data/anglecrest/Documents"; }

    //! The saves as the independent reader prints them: key -> rest of the line.
    std::map<std::string, std::string> Saves(const std::string& name)
    {
        const std::string out = m_out.path(name + ".saves");
        EXPECT_EQ(0, test_support::runCommand("python3 " + kSource + "/tests/game/trip/read_saves.py " +
                                              Documents(name) + " > " + out + " 2>&1"))
            << test_support::readBytes(out);
        std::map<std::string, std::string> lines;
        std::istringstream in(test_support::readBytes(out));
        std::string line;
        while (std::getline(in, line))
        {
            const size_t blank = line.find(' ');
            lines[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
        }
        return lines;
    }

    //! Pixels that differ by more than 3 %; -1 when they cannot be compared.
    static long Differing(const std::string& a, const std::string& b)
    {
        return test_support::differingPixels(a, b, "3%");
    }

    static test_support::TempFolder* s_bundle;
    static bool s_generated;
    test_support::TempFolder m_out;
};

test_support::TempFolder* TripTest::s_bundle = nullptr;
bool TripTest::s_generated = false;

TEST_F(TripTest, TheFirstTripRunsToTheEndAndLeavesItsCatchInTheSaves)
{
    ASSERT_TRUE(s_generated) << "the content generator failed";
    ASSERT_EQ(0, Play("first")) << test_support::readBytes(m_out.path("first/log"));
    ExpectNoSanitizerReport("first");

    const bool rewrite = std::getenv("ANGLECREST_TRIP_REWRITE") != nullptr;
    for (const char* capture : kCaptures)
    {
        const std::string shot = m_out.path("first/shots/") + capture + ".png";
        if (rewrite)
        {
            ASSERT_EQ(0, test_support::runCommand("cp " + shot + " " + kFixtures));
        }
        const long differing = Differing(shot, kFixtures + capture + ".png");
        EXPECT_GE(differing, 0) << capture;
        EXPECT_LE(differing, 768) << capture;
    }

    // The typed name, the tutorial done, the intro of location 1 spot 0 seen and the spot fished
    // (index location * 3 + spot), one fish of the kept species, the first achievements at level 1.
    std::map<std::string, std::string> saves = Saves("first");
    EXPECT_EQ("Mira", saves["name"]);
    EXPECT_EQ("1 0", saves["tutorial"]) << "complete, no new game asked for";
    EXPECT_EQ("3", saves["intro"]);
    EXPECT_EQ("3", saves["spots"]);
    const std::string species = saves["heaviest"].substr(0, saves["heaviest"].find(' '));
    const std::string weight = saves["heaviest"].substr(species.size() + 1);
    EXPECT_EQ(species, saves["species"]);
    EXPECT_EQ("1 0 0 0 " + weight, saves["caught"]) << "one fish, no mission or tournament, none released";
    EXPECT_EQ("1 " + weight + " " + species + ":1", saves["well"]);
    EXPECT_EQ(saves["heaviest"], saves["lightest"]);
    // The week is keyed by the calendar the virtual clock holds (Monday 2026-01-05, 12:00 UTC): it
    // began on the Sunday before.
    EXPECT_EQ("2026-01-04 12:00:00 +0000", saves["week"]);
    // The big fish's first level (over 100 lb), the catch on the first cast and the tutorial's end.
    EXPECT_EQ("8:1 9:1 10:1", saves["achievements"]);
    // Quitting free fishing saves no mission: only a mission under way or an erased progress
    // writes the file.
    EXPECT_EQ("absent", saves["mission"]);

    // Again from an empty Documents folder: the same pictures and saves, byte for byte (the
    // virtual clock holds the calendar, which keys the live well's week).
    ASSERT_EQ(0, Play("second")) << test_support::readBytes(m_out.path("second/log"));
    ExpectNoSanitizerReport("second");
    for (const char* capture : kCaptures)
    {
        EXPECT_TRUE(test_support::readBytes(m_out.path("first/shots/") + capture + ".png") ==
                    test_support::readBytes(m_out.path("second/shots/") + capture + ".png"))
            << capture;
    }
    for (const char* save : {"/progress.dat", "/Anglecrest_save.data"})
    {
        EXPECT_EQ(test_support::readBytes(Documents("first") + save),
                  test_support::readBytes(Documents("second") + save))
            << save;
    }
    EXPECT_EQ(Saves("first"), Saves("second"));
}
} // namespace
