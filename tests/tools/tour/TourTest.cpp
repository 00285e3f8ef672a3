// The screen tour and the page tour: scripts/tour.sh plays each script to its end with the
// optimised program (built by ./test.sh before the tests), every capture the script names is
// written, and the contact sheet holds them all; a tour whose taps miss their page stops at the
// line that waited for it. The spot tour (--spots) is not played here. The saved anglers the spot
// and page tours start from are read with the save files' own decoder.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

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

TEST(TourTest, BothToursPlayToTheirEndAndWriteEveryCaptureAndTheContactSheet)
{
    ASSERT_TRUE(Exists(kSource + "/build/play/src/anglecrest"))
        << "the tour runs the optimised program: build the play configuration first (./test.sh does)";
    struct Tour
    {
        const char* option;
        const char* script;
    };
    for (const Tour& tour : {Tour{"", "tour.txt"}, Tour{"--pages", "pages.txt"}})
    {
        SCOPED_TRACE(tour.script);
        test_support::TempFolder out;
        const int status = test_support::runCommand(kSource + "/scripts/tour.sh " + tour.option + " --no-build --out " +
                                                    out.root() + " > " + out.path("tour.out") + " 2>&1");
        ASSERT_EQ(status, 0) << test_support::readBytes(out.path("tour.out"))
                             << test_support::readBytes(out.path("log"));

        const std::vector<std::string> names = CaptureNames(kSource + "/tests/fixtures/tour/" + tour.script);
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
}

//! Plays out's "script.txt" with the optimised program on the virtual clock, its output into "log"
//! beside it; the command's status.
int PlayScript(const test_support::TempFolder& out)
{
    return test_support::runCommand("cd " + out.root() + " && XDG_DATA_HOME=" + out.path("data") + " " + kSource +
                                    "/build/play/src/anglecrest --bundle " + kSource +
                                    "/build/play/bundle --headless --virtual-clock --frames 100000 " +
                                    "--script script.txt > log 2>&1 < /dev/null");
}

TEST(TourTest, ATourWhoseTapMissesItsPageStopsAtTheLineThatWaitedForIt)
{
    ASSERT_TRUE(Exists(kSource + "/build/play/src/anglecrest"));
    // The help's first topic opens on its first page: the next arrow is not tapped, so the second
    // page never shows.
    test_support::TempFolder out;
    test_support::writeBytes(out.path("script.txt"), "100 wait state GSSplash 1200\n"
                                                     "1600 touch 0 began 160 240\n"
                                                     "1750 touch 0 ended 160 240\n"
                                                     "1750 wait state GSMainMenu 600\n"
                                                     "1000 touch 0 began 38 442\n"
                                                     "1050 touch 0 ended 38 442\n"
                                                     "1050 wait state GSInfoMenu 600\n"
                                                     "500 touch 0 began 214 240\n"
                                                     "550 touch 0 ended 214 240\n"
                                                     "550 wait state GSHelp 600\n"
                                                     "500 touch 0 began 219 240\n"
                                                     "550 touch 0 ended 219 240\n"
                                                     "600 wait page 0 60\n"
                                                     "0 wait page 1 60\n"
                                                     "0 terminate\n");
    const int status = PlayScript(out);
    const std::string log = test_support::readBytes(out.path("log"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << log;
    EXPECT_NE(log.find("script.txt:14: wait page 1: not met after 60 frames"), std::string::npos) << log;
    EXPECT_NE(log.find("game states: GSMainMenu > GSInfoMenu > GSHelp"), std::string::npos) << log;
}

TEST(TourTest, AScreenWaitHoldsUntilTheScreenTakesTouches)
{
    ASSERT_TRUE(Exists(kSource + "/build/play/src/anglecrest"));
    // The main menu's buttons appear one by one after the menu shows: a tap at once after the wait
    // for it reaches the Options button only when the wait held until they had all appeared.
    test_support::TempFolder out;
    test_support::writeBytes(out.path("script.txt"), "100 wait state GSSplash 1200\n"
                                                     "1600 touch 0 began 160 240\n"
                                                     "1750 touch 0 ended 160 240\n"
                                                     "1750 wait state GSMainMenu 600\n"
                                                     "0 touch 0 began 70 240\n"
                                                     "50 touch 0 ended 70 240\n"
                                                     "50 wait state GSOptionsMenu 60\n"
                                                     "0 terminate\n");
    const int status = PlayScript(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n"
                                                               << test_support::readBytes(out.path("log"));
}

TEST(TourTest, TheSavedAnglersAreNamedPastTheTutorialWithEverySpotOpen)
{
    // The decoder fails on a file that does not end where its last field does: a change of the
    // progress file's layout shows here, and the fixtures are made again for it. The page tour's
    // angler has also met every species, owns four lure families of five at every level, has
    // money for every purchase and an unread mission and tournament mail; the first-entry sessions'
    // angler has the same two mails waiting.
    const std::string named = "sum(p['zones_locked']), p['tutorial'], p['profile_created'], p['name']";
    struct Angler
    {
        const char* file;
        std::string fields;
        const char* expected;
    };
    const std::string mails = "[(m[2], m[3]) for m in p['mails']]";
    const Angler anglers[] = {
        {"tour/spots-progress.dat", named, "0 1 1 Mira\n"},
        {"tour/pages-progress.dat", named + ", sum(p['species']), p['lure_improvements'], p['money'], " + mails,
         "0 1 1 Mira 29 [1, 0, 2, 3, -1] 99999 [(0, 0), (2, 1)]\n"},
        {"first_entry/mail-progress.dat", named + ", " + mails, "0 1 1 Mira [(0, 0), (2, 1)]\n"},
    };
    for (const Angler& a : anglers)
    {
        const std::string check = "import sys; sys.path.insert(0, '" + kSource +
                                  "/tests/support'); import save_files; p = save_files.progress(open('" + kSource +
                                  "/tests/fixtures/" + a.file + "', 'rb').read()); print(" + a.fields + ")";
        EXPECT_EQ(test_support::commandOutput("python3 -c \"" + check + "\" 2>&1"), a.expected) << a.file;
    }
}
} // namespace
