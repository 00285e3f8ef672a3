// The windowed display under a virtual X server: it opens, shows the view's frame scaled and turned
// in the window, turns mouse and keys into platform events, and ends the run when it is closed.
// Skipped when neither Xvfb nor a display is there.
#include "host/Clock.h"
#include "host/FrameTimer.h"
#include "host/Record.h"
#include "host/WindowedDisplay.h"
#include "support/VirtualScreen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace host;

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class WindowedDisplayTest : public ::testing::Test
{
protected:
    // A private Xvfb, so the test needs no display of its own; $DISPLAY when it cannot start.
    static void SetUpTestSuite()
    {
        s_server = std::make_unique<test_support::VirtualScreen>("1280x1024x24");
        s_screen = s_server->running() || std::getenv("DISPLAY") != nullptr;
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        Record::clear();
        if (!s_screen)
            GTEST_SKIP() << "neither Xvfb nor a display";
        WindowOptions options;
        options.width = 960;
        options.height = 640;
        std::string error;
        display = WindowedDisplay::create(options, &error);
        ASSERT_TRUE(display) << error;
    }
    void TearDown() override
    {
        display.reset();
        Record::clear();
    }

    // Clears the view to a colour, with a red 20 x 20 marker at the view's top left corner.
    void drawView()
    {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, ViewFramebuffer::kHeight - 20, 20, 20); // OpenGL counts rows from the bottom
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    // The window's pixel at (x, y) counted from the top left.
    static Rgb at(const std::vector<uint8_t>& rgba, int width, int height, int x, int y)
    {
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    std::vector<PlatformEvent> poll(uint64_t now = 0)
    {
        PlatformEvents queue;
        display->poll(now, queue);
        std::vector<PlatformEvent> events;
        PlatformEvent event;
        while (queue.popDue(UINT64_MAX, event))
            if (event.kind != EventKind::Acceleration)
                events.push_back(event);
        return events;
    }

    static std::unique_ptr<test_support::VirtualScreen> s_server;
    static bool s_screen;
    std::unique_ptr<WindowedDisplay> display;
};
std::unique_ptr<test_support::VirtualScreen> WindowedDisplayTest::s_server;
bool WindowedDisplayTest::s_screen = false;

const Rgb kBackground{51, 102, 153};
const Rgb kRed{255, 0, 0};
const Rgb kBlack{0, 0, 0};

TEST_F(WindowedDisplayTest, ShowsTheFrameScaledAndTurned)
{
    EXPECT_EQ(display->viewFramebuffer().framebuffer(), 1u);
    EXPECT_TRUE(display->glesVersion().versionText.find("OpenGL ES") != std::string::npos);
    EXPECT_TRUE(display->windowed());
    drawView();

    // Where the view's top left corner shows for each interface orientation (window pixels from
    // the top left), and a pixel outside the picture (black bars only when portrait).
    const struct
    {
        int orientation;
        int markerX, markerY;
        int clearX, clearY;
        Rgb corner;
    } cases[] = {
        {3, 10, 629, 50, 600, kBackground}, // landscape, scale 2: bottom left
        {4, 949, 10, 900, 50, kBackground}, // the other landscape: top right
        {1, 280, 10, 330, 60, kBlack},      // portrait, scale 4/3, centred from x = 267
    };
    for (const auto& c : cases)
    {
        Record::setStatusBarOrientation(c.orientation);
        std::string error;
        ASSERT_TRUE(display->present(&error)) << error;
        // The game's context is current again with the view's framebuffer bound.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
        EXPECT_EQ(bound, 1);

        std::vector<uint8_t> rgba;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(display->readWindowPixels(rgba, width, height, &error)) << error;
        ASSERT_EQ(width, 960);
        ASSERT_EQ(height, 640);
        EXPECT_EQ(at(rgba, width, height, c.markerX, c.markerY), kRed) << c.orientation;
        EXPECT_EQ(at(rgba, width, height, c.clearX, c.clearY), kBackground) << c.orientation;
        EXPECT_EQ(at(rgba, width, height, 480, 320), kBackground) << c.orientation;
        EXPECT_EQ(at(rgba, width, height, 3, 3), c.corner) << c.orientation;
    }

    // The PNG picture of the same frame agrees.
    ViewPicture picture;
    ASSERT_TRUE(display->readPicture(picture, 3));
    EXPECT_EQ(picture.width, 480);
    EXPECT_EQ(picture.rgb[0], 51);
}

TEST_F(WindowedDisplayTest, MouseIsOneFingerInViewPoints)
{
    Record::setStatusBarOrientation(3);
    auto push = [](Uint32 type, int x, int y, Uint8 clicks)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            e.motion.x = x;
            e.motion.y = y;
        }
        else
        {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.clicks = clicks;
        }
        SDL_PushEvent(&e);
    };
    push(SDL_MOUSEMOTION, 100, 100, 0); // not down: nothing
    push(SDL_MOUSEBUTTONDOWN, 200, 100, 2);
    push(SDL_MOUSEMOTION, 960, 700, 0); // dragged out of the window: clamped
    push(SDL_MOUSEBUTTONUP, 960, 700, 1);
    const std::vector<PlatformEvent> events = poll(42);
    ASSERT_EQ(events.size(), 3u);
    // Landscape 3 at scale 2: window (200, 100) is picture (100, 50), view (320 - 50, 100).
    const struct
    {
        TouchPhase phase;
        float x, y, previousX, previousY;
    } expected[] = {
        {TouchPhase::Began, 270, 100, 270, 100},
        {TouchPhase::Moved, 0, 480, 270, 100},
        {TouchPhase::Ended, 0, 480, 0, 480},
    };
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(events[i].kind, EventKind::Touch);
        EXPECT_EQ(events[i].timeMillis, 42u);
        EXPECT_EQ(events[i].touch.finger, 0);
        EXPECT_EQ(events[i].touch.phase, expected[i].phase) << i;
        EXPECT_FLOAT_EQ(events[i].touch.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(events[i].touch.y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(events[i].touch.previousX, expected[i].previousX) << i;
        EXPECT_FLOAT_EQ(events[i].touch.previousY, expected[i].previousY) << i;
        EXPECT_EQ(events[i].touch.tapCount, 2) << i;
    }
}

TEST_F(WindowedDisplayTest, KeysTurnTheDeviceAndTypeWhileTheKeyboardIsUp)
{
    auto key = [&](SDL_Keycode sym)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = display->windowId();
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    };
    key(SDLK_4);
    std::vector<PlatformEvent> events = poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::Orientation);
    EXPECT_EQ(events[0].orientation, 4);

    Record::setKeyboardVisible(true);
    poll();      // the window starts taking text
    key(SDLK_4); // now a character, not a turn
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = display->windowId();
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "4");
    SDL_PushEvent(&text);
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    events = poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, EventKind::Text);
    EXPECT_EQ(events[0].text, "4");
    EXPECT_EQ(events[1].kind, EventKind::Backspace);
    EXPECT_EQ(events[2].kind, EventKind::Return);
}

TEST_F(WindowedDisplayTest, ClosingTheWindowEndsTheRun)
{
    Clock::useVirtual();
    FrameTimer timer;
    timer.addSource(display->eventSource());
    std::vector<EventKind> seen;
    timer.setEventHandler(
        [&](const PlatformEvent& e)
        {
            if (e.kind != EventKind::Acceleration)
                seen.push_back(e.kind);
        });
    timer.setTick(
        [&]
        {
            drawView();
            ASSERT_TRUE(display->present());
            if (timer.frames() == 2)
            {
                // As the window manager does when the player closes the window.
                SDL_Event e{};
                e.type = SDL_WINDOWEVENT;
                e.window.event = SDL_WINDOWEVENT_CLOSE;
                e.window.windowID = display->windowId();
                SDL_PushEvent(&e);
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
    EXPECT_EQ(timer.run(100), 3u);
    EXPECT_EQ(seen, std::vector<EventKind>{EventKind::Terminate}); // once, though the quit followed
    Clock::useMonotonic();
    display.reset(); // closes cleanly
}

} // namespace
