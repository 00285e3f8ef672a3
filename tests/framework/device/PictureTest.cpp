// A frame drawn by the test game through the engine's OpenGL ES driver, captured as the picture the
// player sees: headless to a PNG file, and in a window under Xvfb.
#include "TestGame.h"

#include "ApplicationShell.h"

#include "host/FrameTimer.h"
#include "host/ViewDisplay.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"
#include "support/VirtualScreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

using device_test::GameRun;
using device_test::TestState;

namespace
{
struct Rgb
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // top row first
};

bool readPng(const std::string& path, Rgb& out)
{
    return test_support::ReadPngRgb(path, out.width, out.height, out.pixels);
}

// The landscape picture of the test state: blue, with the red rectangle (40, 30)-(200, 130).
Rgb expectedPicture()
{
    Rgb picture;
    picture.width = 480;
    picture.height = 320;
    picture.pixels.resize(480 * 320 * 3);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x)
        {
            const bool inside = x >= 40 && x < 200 && y >= 30 && y < 130;
            uint8_t* p = &picture.pixels[(y * 480 + x) * 3];
            p[0] = inside ? 255 : 0;
            p[1] = 0;
            p[2] = inside ? 0 : 255;
        }
    return picture;
}

// Pixels that differ, with the first one named.
int countDifferences(const Rgb& expected, const std::vector<uint8_t>& actual, std::string& first)
{
    int differences = 0;
    for (size_t i = 0; i < expected.pixels.size() && i < actual.size(); i += 3)
        if (expected.pixels[i] != actual[i] || expected.pixels[i + 1] != actual[i + 1] ||
            expected.pixels[i + 2] != actual[i + 2])
        {
            if (differences++ == 0)
            {
                const size_t pixel = i / 3;
                first = "(" + std::to_string(pixel % expected.width) + ", " + std::to_string(pixel / expected.width) +
                        ") is " + std::to_string(actual[i]) + " " + std::to_string(actual[i + 1]) + " " +
                        std::to_string(actual[i + 2]);
            }
        }
    return differences;
}

void drawTheRectangle(device_test::TestGame& game)
{
    game.prepareFirstState = [](TestState& main) { main.draws = true; };
}
} // namespace

TEST(Picture, HeadlessFrameIsCapturedToPng)
{
    test_support::TempFolder folder;
    GameRun run;
    drawTheRectangle(run.start(1));
    run.run(2);

    const std::string path = folder.path("frame.png");
    std::string error;
    ASSERT_TRUE(g_window->presentToPng(path, lastOrientation, &error)) << error;
    Rgb captured;
    ASSERT_TRUE(readPng(path, captured));
    ASSERT_EQ(480, captured.width);
    ASSERT_EQ(320, captured.height);
    std::string first;
    EXPECT_EQ(0, countDifferences(expectedPicture(), captured.pixels, first)) << first;
}

namespace
{
// Fails the child run of the windowed test with a message.
[[noreturn]] void failChild(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    _exit(1);
}

// The windowed run: draws the frame, compares it, then closes the window by a scripted terminate.
// It ends with _exit: the window system's libraries keep memory to the end of the process, which the
// leak checker would report; the same code paths are checked for leaks headless.
void runWindowedAndExit()
{
    g_viewWantsWindow = true;
    GameRun run;
    drawTheRectangle(run.start(1));
    g_viewWantsWindow = false;
    if (!g_window || !g_window->windowed())
        failChild("no window was opened");

    run.run(2);
    host::ViewPicture picture;
    std::string error;
    if (!g_window->readPicture(picture, lastOrientation, &error))
        failChild("cannot read the picture: " + error);
    std::string first;
    const int differences = countDifferences(expectedPicture(), picture.rgb, first);
    if (differences != 0)
        failChild(std::to_string(differences) + " pixels differ, first " + first);

    // Closing the window ends the application: delivered before the frame at 100 ms, so three
    // frames run, and the device, the game and the window are gone.
    run.run(10, "100 terminate\n");
    if (Device::s_instance || g_window)
        failChild("the device or the window outlived the terminate event");
    if (host::FrameTimer::main().frames() != 3)
        failChild("frames after terminate: " + std::to_string(host::FrameTimer::main().frames()));
    std::fflush(stdout);
    _exit(0);
}
} // namespace

TEST(Picture, WindowedBackendDrawsTheSameFrameAndClosesOnRequest)
{
    // The windowed run happens in a fresh run of this program (death tests re-run it), which finds the
    // screen through DISPLAY: only this process starts one.
    std::unique_ptr<test_support::VirtualScreen> screen;
    if (!std::getenv("DISPLAY"))
    {
        screen = std::make_unique<test_support::VirtualScreen>();
        ASSERT_TRUE(screen->running()) << "Xvfb did not start (./test.sh installs it: the package xvfb)";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWindowedAndExit(), ::testing::ExitedWithCode(0), "");
}
