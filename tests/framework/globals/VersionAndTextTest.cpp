#include "GlobalServices.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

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

TEST(SystemVersionTest, OSVersionIsTheKernelReleaseAndIsCached)
{
    utsname info{};
    ASSERT_EQ(uname(&info), 0);
    const float version = GGetOSVersionAsFloat();
    EXPECT_FLOAT_EQ(version, GVersionTextToFloat(info.release));
    EXPECT_GT(version, 0.0f);
    EXPECT_EQ(GGetOSVersionAsFloat(), version);
}

TEST(SystemVersionTest, OpenGLESVersionIsTheViewsSetting)
{
    const int saved = g_glesVersion;
    g_glesVersion = 2;
    EXPECT_EQ(GGetOpenGLESVersion(), 2);
    g_glesVersion = saved;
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
