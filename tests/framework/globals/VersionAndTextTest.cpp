/*
 * Tests four text and version services. GVersionTextToFloat reads the leading number of a version
 * text. The OS and OpenGL ES versions come from host::DeviceFacts and follow changes made at any
 * time. The bundle version must match the project version in CMakeLists.txt. find_and_replace
 * replaces every occurrence of a pattern.
 */
#include "ApplicationShell.h"
#include "GlobalServices.h"
#include "host/DeviceFacts.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace
{
TEST(SystemVersionTest, LeadingNumberOfVersionTexts)
{
    struct Case
    {
        const char* text;
        float expected;
    };
    // Only the leading major.minor number counts: "6.1.0-18-amd64" reads as 6.1. A text that does
    // not start with a digit, including ".5", reads as 0, as do empty and null texts. An integer
    // part too long is read as 999999999.
    const Case cases[] = {
        {"3.1.3", 3.1f},   {"6.1.0-18-amd64", 6.1f},
        {"4", 4.0f},       {"10.25", 10.25f},
        {"5.", 5.0f},      {"", 0.0f},
        {"linux 6", 0.0f}, {".5", 0.0f},
        {nullptr, 0.0f},   {"99999999999999999999.1", 999999999.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_FLOAT_EQ(GVersionTextToFloat(c.text), c.expected);
    }
}

TEST(SystemVersionTest, VersionsFollowTheDeviceFacts)
{
    // Clears any setting left by an earlier test, so the readings below are the defaults.
    host::DeviceFacts::reset();
    utsname info{};
    ASSERT_EQ(uname(&info), 0);
    const float kernel = GGetOSVersionAsFloat();
    // The streamed message names the expected source of the default reading.
    EXPECT_FLOAT_EQ(kernel, GVersionTextToFloat(info.release)) << "by default the kernel release";
    EXPECT_GT(kernel, 0.0f);
    EXPECT_EQ(GGetOpenGLESVersion(), 2) << "Mesa offers OpenGL ES 2";

    // A setting made after the first reading still reaches the framework, both ways.
    host::DeviceFacts::setOSVersion("2.2.1");
    // The settings below are made after the default readings above.
    host::DeviceFacts::setGLESVersion(1);
    // "2.2.1" keeps only its first two parts, so it reads as 2.2.
    EXPECT_FLOAT_EQ(GGetOSVersionAsFloat(), 2.2f);
    EXPECT_EQ(GGetOpenGLESVersion(), 1);
    host::DeviceFacts::setOSVersion("3.1.3");
    EXPECT_FLOAT_EQ(GGetOSVersionAsFloat(), 3.1f);

    host::DeviceFacts::reset();
    // An exact comparison: after a reset, the default must read as the very same float as before.
    EXPECT_EQ(GGetOSVersionAsFloat(), kernel);
    EXPECT_EQ(GGetOpenGLESVersion(), 2);
}

TEST(SystemVersionTest, BundleVersionIsTheProjectsVersion)
{
    // The build defines the source directory as a string literal, which is pasted onto the file
    // name.
    std::ifstream file(ANGLECREST_SOURCE_DIR "/CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::smatch match;
    // Captures the digits and dots after "VERSION" in the project() call; the test stops if no
    // such call is found.
    ASSERT_TRUE(std::regex_search(text, match, std::regex(R"(project\(Anglecrest VERSION ([0-9.]+))")));
    EXPECT_EQ(GGetBundleVersion(), match[1].str());
}

TEST(FindAndReplaceTest, ReplacesEveryOccurrence)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    // Matches are taken left to right without overlap: "aaaa" with "aa" gives "bb".
    const Case cases[] = {
        {"http://x/?g=GAMECODE&c=COUNTRY", "GAMECODE", "AC42", "http://x/?g=AC42&c=COUNTRY"},
        {"a-b-c-", "-", "", "abc"},
        {"aaaa", "aa", "b", "bb"},
        {"no match", "zz", "y", "no match"},
        {"", "x", "y", ""},
        {"xyz", "xyz", "", ""},
        // A replacement containing the pattern is inserted once, not searched again.
        {"a.b.c", ".", "..", "a..b..c"},
        {"GAME", "GAME", "GAMEGAME", "GAMEGAME"},
        {"ab", "ab", "xaby", "xaby"},
        // An empty pattern changes nothing.
        {"abc", "", "z", "abc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern + " / " + c.replacement);
        std::string text = c.text;
        find_and_replace(text, c.pattern, c.replacement);
        EXPECT_EQ(text, c.expected);
    }
}
} // namespace
