// The input script: good lines become the right events; bad scripts are refused with the line.
#include "host/InputScript.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using namespace host;
namespace fs = std::filesystem;

// Parses under the name "test" with no vocabulary, and fails the test with the parser's message if
// the text is refused.
std::unique_ptr<InputScript> parseOk(const std::string& text)
{
    std::string error;
    auto script = InputScript::parse(text, "test", &error);
    EXPECT_TRUE(script) << error;
    return script;
}

// Leading tabs and spaces, extra blanks and a trailing carriage return are all tolerated. 86400000
// is the largest time accepted, since 86400001 is refused below.
TEST(InputScript, CommandsWithoutArgumentsBecomeTheirEvents)
{
    const struct
    {
        const char* line;
        uint64_t time;
        EventKind kind;
    } cases[] = {
        {"0 resign", 0, EventKind::ResignActive},
        {"1500 active", 1500, EventKind::BecomeActive},
        {"2000 terminate", 2000, EventKind::Terminate},
        {"\t  7   memory  ", 7, EventKind::MemoryWarning},
        {"260 return", 260, EventKind::Return},
        {"270 backspace\r", 270, EventKind::Backspace},
        {"86400000 resign", 86400000, EventKind::ResignActive},
    };
    for (const auto& c : cases)
    {
        auto script = parseOk(c.line);
        ASSERT_TRUE(script && script->events().size() == 1) << c.line;
        EXPECT_EQ(script->events()[0].timeMillis, c.time) << c.line;
        EXPECT_EQ(script->events()[0].kind, c.kind) << c.line;
    }
}

TEST(InputScript, ArgumentsAreRead)
{
    // Comment lines, blank lines and CRLF endings make no events, so nine lines give six events.
    auto script = parseOk("# a comment\n"
                          "\n"
                          "   # an indented comment\r\n"
                          "200 accel 0.25 -1e-1 -1\r\n"
                          "250 text AxBy\n"
                          "250 text  two  blanks # and a hash \n"
                          "250 text d\xC3\xA9j\xC3\xA0 \xF0\x9F\x90\x9F\n"
                          "300 orientation 4\n"
                          "300 orientation 0");
    ASSERT_TRUE(script);
    const auto& events = script->events();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, EventKind::Acceleration);
    EXPECT_FLOAT_EQ(events[0].acceleration.x, 0.25f);
    EXPECT_FLOAT_EQ(events[0].acceleration.y, -0.1f);
    EXPECT_FLOAT_EQ(events[0].acceleration.z, -1.0f);
    EXPECT_EQ(events[1].text, "AxBy");
    // Text keeps everything after the one blank that follows the command, including a leading
    // blank, doubled blanks, a '#' and a trailing blank. Only whole lines can be comments.
    EXPECT_EQ(events[2].text, " two  blanks # and a hash ");
    EXPECT_EQ(events[3].text, "d\xC3\xA9j\xC3\xA0 \xF0\x9F\x90\x9F");
    EXPECT_EQ(events[4].kind, EventKind::Orientation);
    EXPECT_EQ(events[4].orientation, 4);
    EXPECT_EQ(events[5].orientation, 0);
}

TEST(InputScript, TouchesFollowEachFinger)
{
    // The parser tracks each finger. A Began takes its own position as the previous one, and later
    // phases take the finger's last position. The tap count defaults to 1 and stays with the
    // finger until it lifts, either by ended or by cancelled. A lifted finger may begin again.
    auto script = parseOk("100 touch 0 began 100 50\n"
                          "110 touch 1 began 10.7 20.9 2\n"
                          "120 touch 0 moved 120 60\n"
                          "130 touch 0 stationary 120 60\n"
                          "140 touch 1 cancelled 0 480\n"
                          "150 touch 0 ended 320 0\n"
                          "160 touch 0 began 5 5\n");
    ASSERT_TRUE(script);
    const struct
    {
        int finger;
        TouchPhase phase;
        float x, y, previousX, previousY;
        int taps;
    } expected[] = {
        {0, TouchPhase::Began, 100, 50, 100, 50, 1},
        {1, TouchPhase::Began, 10.7f, 20.9f, 10.7f, 20.9f, 2},
        {0, TouchPhase::Moved, 120, 60, 100, 50, 1},
        {0, TouchPhase::Stationary, 120, 60, 120, 60, 1},
        {1, TouchPhase::Cancelled, 0, 480, 10.7f, 20.9f, 2},
        {0, TouchPhase::Ended, 320, 0, 120, 60, 1},
        {0, TouchPhase::Began, 5, 5, 5, 5, 1},
    };
    ASSERT_EQ(script->events().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const Touch& t = script->events()[i].touch;
        EXPECT_EQ(script->events()[i].kind, EventKind::Touch) << i;
        EXPECT_EQ(t.finger, expected[i].finger) << i;
        EXPECT_EQ(t.phase, expected[i].phase) << i;
        EXPECT_FLOAT_EQ(t.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(t.y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(t.previousX, expected[i].previousX) << i;
        EXPECT_FLOAT_EQ(t.previousY, expected[i].previousY) << i;
        EXPECT_EQ(t.tapCount, expected[i].taps) << i;
    }
    // One identity per finger, the same from down to up.
    EXPECT_EQ(script->events()[0].touch.identity(), script->events()[5].touch.identity());
    EXPECT_NE(script->events()[0].touch.identity(), script->events()[1].touch.identity());
    // A finger in range has a non-null identity; an index of kMaxFingers or below zero gives null.
    EXPECT_NE(script->events()[0].touch.identity(), nullptr);
    EXPECT_EQ(touchIdentity(kMaxFingers), nullptr);
    EXPECT_EQ(touchIdentity(-1), nullptr);
}

TEST(InputScript, BadScriptsAreRefusedWithTheLine)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"resign", "s:1: a time and a command are needed"},
        {"# fine\n\nx resign", "s:3: bad time 'x'"},
        {"-5 resign", "s:1: bad time '-5'"},
        {"1.5 resign", "s:1: bad time '1.5'"},
        {"86400001 resign", "s:1: bad time '86400001'"},
        {"99999999999999999999999 resign", "s:1: bad time"},
        {"10 resign\n5 active", "s:2: time 5 is before the previous line's 10"},
        {"10 jump", "s:1: unknown command 'jump'"},
        {"10 resign now", "s:1: resign takes no arguments"},
        {"10 touch 0 began 100", "s:1: touch takes"},
        {"10 touch 10 began 1 1", "s:1: bad finger '10'"},
        {"10 touch 0 pressed 1 1", "s:1: bad phase 'pressed'"},
        {"10 touch 0 began 320.5 1", "s:1: bad x '320.5'"},
        {"10 touch 0 began 1 -1", "s:1: bad y '-1'"},
        {"10 touch 0 began nan 1", "s:1: bad x 'nan'"},
        {"10 touch 0 began 1 1e999", "s:1: bad y '1e999'"},
        {"10 touch 0 began 1 1 11", "s:1: bad tap count '11'"},
        {"10 touch 0 began 1 1x", "s:1: bad y '1x'"},
        {"10 touch 0 moved 1 1", "s:1: finger 0 is not down"},
        {"10 touch 0 began 1 1\n11 touch 0 began 1 1", "s:2: finger 0 is already down"},
        {"10 touch 0 began 1 1\n11 touch 0 ended 1 1\n12 touch 0 ended 1 1", "s:3: finger 0 is not down"},
        {"10 accel 0 0", "s:1: accel takes x, y and z"},
        {"10 accel 0 0 -10.5", "s:1: bad acceleration '-10.5'"},
        {"10 accel 0 inf 0", "s:1: bad acceleration 'inf'"},
        {"10 orientation 7", "s:1: orientation takes one number, 0 to 6"},
        {"10 orientation", "s:1: orientation takes one number"},
        {"10 text", "s:1: text takes 1 to 1024 bytes"},
        {"10 text a\tb", "s:1: text is not printable UTF-8"},
        {"10 text \xC3", "s:1: text is not printable UTF-8"},
        {"10 text \xC0\xAF", "s:1: text is not printable UTF-8"},
        {"10 text \xED\xA0\x80", "s:1: text is not printable UTF-8"},
        {"10 text \xC2\x85", "s:1: text is not printable UTF-8"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_EQ(InputScript::parse(c.text, "s", &error), nullptr) << c.text;
        // Errors are compared as prefixes, so a case can give just the start of a message, such as
        // "s:1: touch takes". Line numbers count comment and blank lines.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
    std::string error;
    // One byte over the 1024-byte limit is refused with the full message checked exactly.
    EXPECT_EQ(InputScript::parse("10 text " + std::string(1025, 'a'), "s", &error), nullptr);
    EXPECT_EQ(error, "s:1: text takes 1 to 1024 bytes of text");
    EXPECT_EQ(InputScript::parse(std::string("10 resign\n10 re\0sign", 20), "s", &error), nullptr);
    EXPECT_EQ(error, "s:2: a NUL character");
}

TEST(InputScript, LoadsFilesAndNamesThemInErrors)
{
    const test_support::TempFolder temp;
    const fs::path folder = temp.root();
    const fs::path good = folder / "good.txt";
    const fs::path bad = folder / "bad.txt";
    std::ofstream(good) << "120 touch 0 began 100 50\n2000 terminate\n";
    std::ofstream(bad) << "120 touch 0 began 100 50\n130 touch 0 moved 400 50\n";

    std::string error;
    // load uses the file's path in place of a script name, so errors read "<path>:2: ...".
    auto script = InputScript::load(good.string(), &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), 2u);

    EXPECT_EQ(InputScript::load(bad.string(), &error), nullptr);
    // x runs from 0 to 320, so 400 is refused and the message gives the range.
    EXPECT_EQ(error, bad.string() + ":2: bad x '400' (0 to 320)");

    EXPECT_EQ(InputScript::load((folder / "missing.txt").string(), &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);

    // Larger than the limit: refused before parsing.
    const fs::path huge = folder / "huge.txt";
    {
        std::ofstream out(huge);
        const std::string line(1023, '#');
        // 16 * 1024 + 1 lines of 1024 bytes each is 1024 bytes over 16 MiB. Every line is a
        // comment, so only the size check can refuse the file.
        for (int i = 0; i < 16 * 1024 + 1; ++i)
            out << line << '\n';
    }
    EXPECT_EQ(InputScript::load(huge.string(), &error), nullptr);
    EXPECT_NE(error.find("larger than 16 MiB"), std::string::npos);
}

TEST(InputScript, PollHandsOverDueEventsOnce)
{
    auto script = parseOk("0 resign\n100 active\n100 memory\n200 terminate\n");
    ASSERT_TRUE(script);
    PlatformEvents queue;
    // At 99, only the event at 0 is due.
    script->poll(99, queue);
    EXPECT_EQ(queue.size(), 1u);
    script->poll(100, queue);
    // Polling again at the same time adds nothing, because each event is handed over only once.
    script->poll(100, queue);
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_FALSE(script->finished());
    script->poll(1000, queue);
    // finished turns true only once the last event, at 200, has been handed over.
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(queue.size(), 4u);
}

} // namespace
