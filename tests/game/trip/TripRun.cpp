/*
 * Runs the game program headless on a scripted trip for a gtest fixture and checks what each run
 * leaves behind. SetUpTestSuite generates one content bundle into a temporary folder shared by
 * every test, and leaves s_bundle empty when generation fails. Play builds one shell command that
 * prepares the run's folder, can seed progress.dat, and starts the program with its data folder,
 * locale and time zone pinned. PlayWell adds the exit-status and sanitizer checks on top of Play.
 * PlayFirst must run before ExpectReplaysAlike, because the replays are compared against the
 * "first" run's saves.
 */
#include "TripRun.h"

#include "support/GeneratedBundle.h"
#include "support/PictureCompare.h"

#include <cstdlib>
#include <sstream>
#include <sys/stat.h>

namespace
{
const std::string kSource = ANGLECREST_SOURCE_DIR;
// The trailing slash lets relative script and picture paths be appended directly.
const std::string kFixtures = std::string(ANGLECREST_FIXTURES_DIR) + "/";

// Created in SetUpTestSuite and deleted in TearDownTestSuite, so the bundle lives exactly as long
// as the suite.
test_support::TempFolder* g_bundleFolder = nullptr;

bool Executable(const std::string& path)
{
    struct stat info;
    // Only a regular file with the owner-execute bit counts, so a directory or a non-executable
    // file is reported as missing.
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}
} // namespace

std::string TripRun::s_bundle;

void TripRun::SetUpTestSuite()
{
    g_bundleFolder = new test_support::TempFolder();
    // Cleared before generating, so a failed generation leaves it empty and PlayWell fails on
    // that.
    s_bundle.clear();
    if (test_support::GenerateBundle(ANGLECREST_CONTENT_GENERATOR, g_bundleFolder->root(), ""))
        s_bundle = g_bundleFolder->root();
}

void TripRun::TearDownTestSuite()
{
    delete g_bundleFolder;
    g_bundleFolder = nullptr;
    s_bundle.clear();
}

std::string TripRun::TestProgram()
{
    return ANGLECREST_PROGRAM;
}

std::string TripRun::PlayProgram()
{
    return ANGLECREST_PLAY_PROGRAM;
}

std::string TripRun::PlayProgramProblem()
{
    const std::string program = PlayProgram();
    const std::string rebuild = ": ./play.sh or ./test.sh builds it (or cmake --build " +
                                std::string(ANGLECREST_PLAY_BUILD) + " --target anglecrest)";
    if (!Executable(program))
        return "no optimised program at " + program + rebuild;
    // Whatever the program is made from (sources, headers, build files) is in these; a file changed
    // after the program was linked means that it may not hold the change.
    std::string newer = test_support::commandOutput(
        "cd " + kSource + " && find src lib cmake CMakeLists.txt -type f -newer " + program + " -print -quit 2>&1");
    // Trailing newlines are stripped so that output holding no path reads as empty.
    while (!newer.empty() && newer.back() == '\n')
        newer.pop_back();
    if (!newer.empty())
        return "the optimised program at " + program + " is older than " + newer + rebuild;
    return std::string();
}

int TripRun::Play(const std::string& program, const std::string& script, const std::string& name)
{
    const std::string run = m_out.path(name);
    const std::string documents = Documents(name);
    const std::string progress =
        m_progress.empty() ? ""
                           : "mkdir -p " + documents + " && cp " + m_progress + " " + documents + "/progress.dat && ";
    // XDG_DATA_HOME points inside the run folder, which is where Documents(name) looks for the
    // saves afterwards.
    const std::string command = "mkdir -p " + run + "/shots && " + progress + "XDG_DATA_HOME=" + run +
                                "/data LANG=" + m_locale + " TZ=UTC " + program + " --bundle " +
                                (m_bundle.empty() ? s_bundle : m_bundle) +
                                " --headless --virtual-clock --frames 100000 --script " +
                                (script[0] == '/' ? "" : kFixtures) + script + " --capture-dir " + run + "/shots > " +
                                run + "/log 2>&1 < /dev/null";
    return WEXITSTATUS(std::system(command.c_str()));
}

void TripRun::PlayWell(const std::string& program, const std::string& script, const std::string& name)
{
    // A failed ASSERT here returns only from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(s_bundle.empty()) << "the content generator failed";
    const int status = Play(program, script, name);
    const std::string log = test_support::readBytes(m_out.path(name + "/log"));
    ASSERT_EQ(0, status) << log;
    EXPECT_EQ(std::string::npos, log.find("Sanitizer")) << log;
    EXPECT_EQ(std::string::npos, log.find("runtime error")) << log;
}

std::string TripRun::Documents(const std::string& name) const
{
    return m_out.path(name) + "/data/anglecrest/Documents";
}

std::string TripRun::Shot(const std::string& name, const std::string& capture) const
{
    return m_out.path(name + "/shots/") + capture + ".png";
}

std::map<std::string, std::string> TripRun::Saves(const std::string& name)
{
    const std::string out = m_out.path(name + ".saves");
    EXPECT_EQ(0, test_support::runCommand("python3 " + kSource + "/tests/game/trip/read_saves.py " + Documents(name) +
                                          " > " + out + " 2>&1"))
        << test_support::readBytes(out);
    std::map<std::string, std::string> lines;
    std::istringstream in(test_support::readBytes(out));
    std::string line;
    while (std::getline(in, line))
    {
        const size_t blank = line.find(' ');
        // The line is split at its first space: "well 1 2.5 x:1" gives the key "well" and the
        // value "1 2.5 x:1". A line with no space maps to "", and a repeated key keeps its last
        // value.
        lines[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
    }
    return lines;
}

void TripRun::ExpectPictures(const std::string& name, const std::string& folder,
                             const std::vector<std::string>& captures, bool rewrite)
{
    for (const std::string& capture : captures)
    {
        const std::string committed = kFixtures + folder + "/" + capture + ".png";
        // Rewriting needs both the flag and the variable. The copy happens before the comparison,
        // so that capture is then compared with itself.
        if (rewrite && std::getenv("ANGLECREST_TRIP_REWRITE") != nullptr)
        {
            ASSERT_EQ(0, test_support::runCommand("cp " + Shot(name, capture) + " " + committed));
        }
        const long differing = test_support::differingPixels(Shot(name, capture), committed, "3%");
        // A negative result from differingPixels fails this check.
        EXPECT_GE(differing, 0) << name << " " << capture;
        EXPECT_LE(differing, 768) << name << " " << capture;
    }
}

void TripRun::ExpectSameSaves(const std::string& a, const std::string& b)
{
    for (const char* save : {"/progress.dat", "/Anglecrest_save.data"})
    {
        EXPECT_EQ(test_support::readBytes(Documents(a) + save), test_support::readBytes(Documents(b) + save))
            << a << " and " << b << ": " << save;
    }
    EXPECT_EQ(Saves(a), Saves(b)) << a << " and " << b;
}

void TripRun::ExpectSameCaptures(const std::string& a, const std::string& b, const std::vector<std::string>& captures)
{
    for (const std::string& capture : captures)
    {
        // Using == inside EXPECT_TRUE means a failure reports only the run and capture names, not
        // the PNG bytes.
        EXPECT_TRUE(test_support::readBytes(Shot(a, capture)) == test_support::readBytes(Shot(b, capture)))
            << a << " and " << b << ": " << capture;
    }
}

void TripRun::PlayFirst(const std::string& script, const std::string& folder, const std::vector<std::string>& captures)
{
    // The replays run in the optimised program: a missing or stale one fails the test before the
    // long first run.
    const std::string problem = PlayProgramProblem();
    ASSERT_EQ("", problem) << problem;
    ASSERT_NO_FATAL_FAILURE(PlayWell(TestProgram(), script, "first"));
    // Only this run may rewrite, so the committed pictures always come from the test build.
    ExpectPictures("first", folder, captures, true);
}

void TripRun::ExpectReplaysAlike(const std::string& script, const std::string& folder,
                                 const std::vector<std::string>& captures)
{
    // The replay runs in the optimised build, which ./test.sh builds before the tests (PlayFirst
    // checked it): it shows the same determinism at a fraction of the sanitized program's cost, and
    // that build must leave the first run's saves and like pictures anyway.
    const std::string optimised = PlayProgram();
    ASSERT_NO_FATAL_FAILURE(PlayWell(optimised, script, "optimised"));
    // Compares against "first", which is why PlayFirst must have run.
    ExpectSameSaves("first", "optimised");
    ExpectPictures("optimised", folder, captures, false);
    ASSERT_NO_FATAL_FAILURE(PlayWell(optimised, script, "optimised-replay"));
    // The second optimised run must match the first optimised run byte for byte.
    ExpectSameCaptures("optimised", "optimised-replay", captures);
    ExpectSameSaves("optimised", "optimised-replay");
}
