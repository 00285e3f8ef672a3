// The screen tour: scripts/tour.sh plays the tour's script to its end with the optimised program
// (built by ./test.sh before the tests), every capture the script names is written, and the
// contact sheet holds them all. The spot tour (--spots) is not played here; its saved angler is
// read with the save files' own decoder.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kSource = ANGLECREST_SOURCE_DIR;

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

//! The names of the script's capture lines, in order.
std::vector<std::string> CaptureNames(const std::string& script)
{
    std::vector<std::string> names;
    std::istringstream in(test_support::readBytes(script));
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string time, command, name;
        if (words >> time >> command >> name && time[0] != '#' && command == "capture")
            names.push_back(name);
    }
    return names;
}

TEST(TourTest, PlaysToItsEndAndWritesEveryCaptureAndTheContactSheet)
{
    ASSERT_TRUE(Exists(kSource + "/build/play/src/anglecrest"))
        << "the tour runs the optimised program: build the play configuration first (./test.sh does)";
    test_support::TempFolder out;
    const int status = test_support::runCommand(kSource + "/scripts/tour.sh --no-build --out " + out.root() +
                                                " > " + out.path("tour.out") + " 2>&1");
    ASSERT_EQ(status, 0) << test_support::readBytes(out.path("tour.out")) << test_support::readBytes(out.path("log"));

    const std::vector<std::string> names = CaptureNames(kSource + "/tests/fixtures/tour/tour.txt");
    ASSERT_GE(names.size(), 20u);
    for (const std::string& name : names)
        EXPECT_TRUE(Exists(out.path("shots/" + name + ".png"))) << name;

    // One tile per capture: the sheet is six tiles of 248 x 176 (with labels) wide.
    const std::string size =
        test_support::commandOutput("identify -format '%w %h' " + out.path("contact-sheet.png") + " 2>&1");
    std::istringstream dims(size);
    int width = 0, height = 0;
    ASSERT_TRUE(dims >> width >> height) << size;
    const int rows = static_cast<int>((names.size() + 5) / 6);
    EXPECT_EQ(width, 6 * 248);
    EXPECT_GE(height, rows * 168);
}

TEST(TourTest, TheSpotTourStartsFromANamedAnglerPastTheTutorialWithEverySpotOpen)
{
    // The decoder fails on a file that does not end where its last field does: a change of the
    // progress file's layout shows here, and the fixture is made again for it.
    const std::string check =
        "import sys; sys.path.insert(0, '" + kSource + "/tests/support'); import save_files; "
        "p = save_files.progress(open('" + kSource + "/tests/fixtures/tour/spots-progress.dat', 'rb').read()); "
        "print(sum(p['zones_locked']), p['tutorial'], p['profile_created'], p['name'])";
    EXPECT_EQ(test_support::commandOutput("python3 -c \"" + check + "\" 2>&1"), "0 1 1 Mira\n");
}
} // namespace
