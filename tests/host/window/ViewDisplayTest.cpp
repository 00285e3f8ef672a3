// Choosing the display: headless unless a window is wanted and a window system is reachable.
#include "host/ViewDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{

using namespace host;

TEST(ViewDisplay, HeadlessWithoutAWindowSystem)
{
    // Saves both window-system variables so they can be put back, then unsets them so that create
    // can reach no window system.
    std::optional<std::string> x11;
    std::optional<std::string> wayland;
    if (const char* d = std::getenv("DISPLAY"))
        x11 = d;
    if (const char* w = std::getenv("WAYLAND_DISPLAY"))
        wayland = w;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    // Whether a window is wanted or not, create must give a headless display with no event source
    // and framebuffer 1.
    for (bool wantWindow : {false, true})
    {
        std::string error;
        std::unique_ptr<ViewDisplay> display = ViewDisplay::create(wantWindow, &error);
        ASSERT_TRUE(display) << error;
        EXPECT_FALSE(display->windowed());
        EXPECT_EQ(display->eventSource(), nullptr);
        EXPECT_EQ(display->viewFramebuffer().framebuffer(), 1u);
        // A green clear, presented and read back as a landscape picture, must show 255 in the
        // first pixel's green byte.
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ViewPicture picture;
        ASSERT_TRUE(display->present(&error)) << error;
        ASSERT_TRUE(display->readPicture(picture, kOrientationLandscapeRight, &error)) << error;
        EXPECT_EQ(picture.rgb[1], 255);
    }

    // Restores only the variables that were set before; ones that were unset stay unset.
    if (x11)
        setenv("DISPLAY", x11->c_str(), 1);
    if (wayland)
        setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
}

} // namespace
