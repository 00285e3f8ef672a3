// The windowed display under a virtual X server: the game draws in the window's own context, the
// window shows the view's frame scaled and turned as the headless picture is, presenting leaves the
// game's GL state alone, mouse, keys and focus become platform events, and closing the window ends
// the run. Xvfb is a test dependency: without it (or a display) the tests fail.
#include "host/Clock.h"
#include "host/Display.h"
#include "host/FrameTimer.h"
#include "host/Record.h"
#include "host/WindowedDisplay.h"
#include "support/PlayerAtWindow.h"
#include "support/RasteriserThreads.h"
#include "support/VirtualScreen.h"

#include <EGL/egl.h>
#include <SDL.h>
#include <X11/keysym.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cmath>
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
        ASSERT_TRUE(s_screen) << "neither Xvfb nor a display (./test.sh installs Xvfb: the package xvfb)";
        openWindow(960, 640);
    }
    void openWindow(int width, int height)
    {
        WindowOptions options;
        options.width = width;
        options.height = height;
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

    // A frame with smooth colours, lines and points besides the marker, so that the comparisons
    // below see every pixel's place and colour.
    void drawRichView()
    {
        drawView();
        glViewport(0, 0, ViewFramebuffer::kWidth, ViewFramebuffer::kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0.0f, 320.0f, 480.0f, 0.0f, -1.0f, 1.0f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const GLfloat positions[] = {40, 60, 300, 100, 120, 460, 10, 470, 310, 300};
        const GLubyte colors[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255, 0, 255, 255, 255};
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, positions);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDrawArrays(GL_LINES, 3, 2);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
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

// Opens the process's first window and shows a frame in it; the window is kept.
bool showFirstWindowFrame()
{
    static std::unique_ptr<WindowedDisplay> s_display;
    WindowOptions options;
    options.width = 480;
    options.height = 320;
    s_display = WindowedDisplay::create(options);
    if (!s_display)
        return false;
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return s_display->present();
}

// As the headless display, the window keeps Mesa's software rasteriser in the calling thread
// unless the setting asks for threads (left to itself it starts a thread a core, which can free a
// fence while one of them still holds the fence's lock).
TEST(WindowedDisplayDeathTest, SoftwareRasteriserDrawsInTheCallingThreadUnlessAskedOtherwise)
{
    // A private Xvfb unless a display is there: a death test's child process, started afresh, has
    // the parent's.
    std::unique_ptr<test_support::VirtualScreen> server;
    if (!std::getenv("DISPLAY"))
        server = std::make_unique<test_support::VirtualScreen>("1280x1024x24");
    ASSERT_TRUE(std::getenv("DISPLAY") != nullptr) << "neither Xvfb nor a display";
    test_support::expectRasteriserThreadsAsAsked(showFirstWindowFrame);
}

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

// The game's context is the window's: at scale 1 the window shows exactly the headless picture of
// the same frame.
TEST_F(WindowedDisplayTest, ShowsTheSameFrameAsTheHeadlessPicture)
{
    display.reset();
    ViewPicture headless;
    {
        std::string error;
        std::unique_ptr<host::Display> offscreen = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(offscreen) << error;
        drawRichView();
        ASSERT_TRUE(offscreen->present(&error)) << error;
        ASSERT_TRUE(offscreen->readPicture(headless, 3, &error)) << error;
    }

    openWindow(480, 320);
    ASSERT_TRUE(display);
    EXPECT_NE(eglGetCurrentSurface(EGL_DRAW), EGL_NO_SURFACE) << "the game draws with the window's surface";
    EXPECT_EQ(display->viewFramebuffer().framebuffer(), 1u);
    EXPECT_EQ(display->viewFramebuffer().colorRenderbuffer(), 1u);
    drawRichView();
    Record::setStatusBarOrientation(3);
    std::string error;
    ASSERT_TRUE(display->present(&error)) << error;

    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(display->readWindowPixels(rgba, width, height, &error)) << error;
    ASSERT_EQ(width, headless.width);
    ASSERT_EQ(height, headless.height);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* p = &headless.rgb[(static_cast<size_t>(y) * width + x) * 3];
            differing += !(at(rgba, width, height, x, y) == Rgb{p[0], p[1], p[2]});
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(at(rgba, width, height, 5, 314), kRed) << "the marker: the view's top left shows at the bottom left";
    const Rgb inTriangle = at(rgba, width, height, 207, 167); // view point (153, 207)
    EXPECT_FALSE(inTriangle == kBackground || inTriangle == kRed) << inTriangle;
}

// The game's driver trusts the state it set: presenting and reading the window change none of it,
// and whatever that state is, the window shows the frame.
TEST_F(WindowedDisplayTest, PresentingLeavesTheGamesStateAlone)
{
    drawView();
    static const GLfloat vertices[] = {0, 0, 0, 1, 1, 1};
    GLuint textures[2] = {};
    glGenTextures(2, textures);
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    glMatrixMode(GL_TEXTURE);
    glScalef(2.0f, 3.0f, 1.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    glEnable(GL_TEXTURE_2D);
    glClientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glMatrixMode(GL_PROJECTION);
    glOrthof(0, 10, 0, 10, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1, 2, 3);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 8, vertices);
    for (GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_ALPHA_TEST, GL_LIGHTING})
        glEnable(capability);
    glBlendFunc(GL_ZERO, GL_ZERO);
    glAlphaFunc(GL_NEVER, 0);
    glScissor(0, 0, 1, 1);
    glViewport(10, 20, 30, 40);
    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);

    // Everything above, read back as numbers (each unit's part with that unit active).
    auto snapshot = []
    {
        std::vector<GLfloat> values;
        auto add = [&](GLenum name, int count)
        {
            GLfloat v[16] = {};
            glGetFloatv(name, v);
            values.insert(values.end(), v, v + count);
        };
        for (GLenum name :
             {GL_FRAMEBUFFER_BINDING_OES, GL_RENDERBUFFER_BINDING_OES, GL_ACTIVE_TEXTURE, GL_CLIENT_ACTIVE_TEXTURE,
              GL_MATRIX_MODE, GL_ARRAY_BUFFER_BINDING, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_STRIDE, GL_PACK_ALIGNMENT,
              GL_UNPACK_ALIGNMENT, GL_BLEND_SRC, GL_ALPHA_TEST_FUNC})
            add(name, 1);
        add(GL_VIEWPORT, 4);
        add(GL_SCISSOR_BOX, 4);
        add(GL_COLOR_CLEAR_VALUE, 4);
        add(GL_COLOR_WRITEMASK, 4);
        add(GL_PROJECTION_MATRIX, 16);
        add(GL_MODELVIEW_MATRIX, 16);
        for (GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_ALPHA_TEST, GL_LIGHTING,
                                  GL_FOG, GL_STENCIL_TEST, GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY})
            values.push_back(glIsEnabled(capability));
        void* pointer = nullptr;
        glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
        values.push_back(pointer == vertices);
        GLint active = 0;
        GLint clientActive = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientActive);
        for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1})
        {
            glActiveTexture(unit);
            glClientActiveTexture(unit);
            add(GL_TEXTURE_BINDING_2D, 1);
            add(GL_TEXTURE_MATRIX, 16);
            GLint mode = 0;
            glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
            values.push_back(static_cast<GLfloat>(mode));
            values.push_back(glIsEnabled(GL_TEXTURE_2D));
            values.push_back(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        }
        glActiveTexture(static_cast<GLenum>(active));
        glClientActiveTexture(static_cast<GLenum>(clientActive));
        return values;
    };

    const std::vector<GLfloat> before = snapshot();
    Record::setStatusBarOrientation(3);
    std::string error;
    ASSERT_TRUE(display->present(&error)) << error;
    EXPECT_EQ(snapshot(), before) << "after presenting";
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(display->readWindowPixels(rgba, width, height, &error)) << error;
    EXPECT_EQ(snapshot(), before) << "after reading the window";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(at(rgba, width, height, 10, 629), kRed);
    EXPECT_EQ(at(rgba, width, height, 480, 320), kBackground);
    glDeleteTextures(2, textures);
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

// One press of Space casts and one of Up (or Shift+Space) jerks up: the samples that follow, as the
// game reads them (tilt atan2(-z, x) * 2 / pi, speed 30 * dz), hold a tilt back then a forward
// flick, or a sharp upward jerk.
TEST_F(WindowedDisplayTest, SpaceCastsAndUpJerks)
{
    const struct
    {
        SDL_Keycode sym;
        Uint16 mod;
        bool cast;
    } cases[] = {{SDLK_SPACE, KMOD_NONE, true}, {SDLK_UP, KMOD_NONE, false}, {SDLK_SPACE, KMOD_LSHIFT, false}};
    uint64_t now = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.sym)) + (c.mod ? " with shift" : ""));
        std::vector<Acceleration> readings;
        auto sample = [&](uint64_t at)
        {
            PlatformEvents queue;
            display->poll(at, queue);
            PlatformEvent event;
            while (queue.popDue(UINT64_MAX, event))
                if (event.kind == EventKind::Acceleration)
                    readings.push_back(event.acceleration);
        };
        sample(now += 1000); // at rest
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
        {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = display->windowId();
            e.key.keysym.sym = c.sym;
            e.key.keysym.mod = c.mod;
            SDL_PushEvent(&e);
        }
        for (int i = 0; i < 6; ++i)
            sample(now += 100);
        bool back = false, cast = false, jerk = false;
        for (size_t i = 1; i < readings.size(); ++i)
        {
            const float tilt = static_cast<float>(std::atan2(-readings[i].z, readings[i].x) * 2.0 / M_PI);
            const float speed = 30.0f * (readings[i].z - readings[i - 1].z);
            back = back || tilt < -0.3f;
            cast = cast || (back && speed > 5.0f && tilt > 0.0f);
            jerk = jerk || speed < -10.0f;
        }
        EXPECT_EQ(cast, c.cast);
        if (!c.cast)
        {
            EXPECT_TRUE(jerk && !back);
        }
    }
}

// Losing focus or being minimised pauses the game as the phone's resign active does; it becomes
// active once it is both focused and shown again.
TEST_F(WindowedDisplayTest, FocusAndMinimisingAreTheLifecycle)
{
    const struct
    {
        SDL_WindowEventID window;
        EventKind expected; // Touch: no event
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, EventKind::Touch}, // already active
        {SDL_WINDOWEVENT_FOCUS_LOST, EventKind::ResignActive},
        {SDL_WINDOWEVENT_FOCUS_GAINED, EventKind::BecomeActive},
        {SDL_WINDOWEVENT_MINIMIZED, EventKind::ResignActive},
        {SDL_WINDOWEVENT_FOCUS_LOST, EventKind::Touch},
        {SDL_WINDOWEVENT_RESTORED, EventKind::Touch}, // shown, but not focused yet
        {SDL_WINDOWEVENT_FOCUS_GAINED, EventKind::BecomeActive},
    };
    for (const auto& step : steps)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = step.window;
        e.window.windowID = display->windowId();
        SDL_PushEvent(&e);
        const std::vector<PlatformEvent> events = poll();
        if (step.expected == EventKind::Touch)
        {
            EXPECT_TRUE(events.empty()) << int(step.window);
            continue;
        }
        ASSERT_EQ(events.size(), 1u) << int(step.window);
        EXPECT_EQ(events[0].kind, step.expected) << int(step.window);
    }
}

TEST_F(WindowedDisplayTest, F11SwitchesFullscreen)
{
    auto f11 = [&]
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = display->windowId();
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
        EXPECT_TRUE(poll().empty());
    };
    EXPECT_FALSE(display->fullscreen());
    f11();
    EXPECT_TRUE(display->fullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(SDL_GetWindowFromID(display->windowId())) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    f11();
    EXPECT_FALSE(display->fullscreen());
    EXPECT_FALSE(SDL_GetWindowFlags(SDL_GetWindowFromID(display->windowId())) & SDL_WINDOW_FULLSCREEN);
}

// No window manager runs on the test's X server, so nothing makes the window fill the screen: F11
// leaves the picture whole where it was, and after a second F11 the window shows what it showed.
TEST_F(WindowedDisplayTest, F11WithoutAWindowManagerKeepsThePictureAndTwiceGivesItBack)
{
    drawView();
    Record::setStatusBarOrientation(3);
    test_support::PlayerAtWindow player;
    ASSERT_TRUE(player.connected());
    ASSERT_TRUE(player.findWindowOf(getpid()));
    auto shown = [&]
    {
        for (int frame = 0; frame < 5; ++frame)
        {
            poll();
            std::string error;
            EXPECT_TRUE(display->present(&error)) << error;
            SDL_Delay(20);
        }
        return player.picture();
    };
    const std::vector<uint32_t> before = shown();
    ASSERT_EQ(before.size(), 960u * 640u);
    player.pressKey(XK_F11);
    EXPECT_EQ(test_support::PlayerAtWindow::difference(before, shown()), 0.0) << "after one F11";
    player.pressKey(XK_F11);
    EXPECT_EQ(test_support::PlayerAtWindow::difference(before, shown()), 0.0) << "after two";
    EXPECT_FALSE(display->fullscreen());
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
