// The screen tour: scripts/tour.sh plays the tour's script to its end with the optimised program
// (built by ./test.sh before the tests), every capture the script names is written, and the
// contact sheet holds them all.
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
} // namespace
