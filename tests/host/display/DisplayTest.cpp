// The headless display: the context, the view's framebuffer, presenting and the failure paths.
#include "host/DeviceFacts.h"
#include "host/Display.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"
#include "support/RasteriserThreads.h"

#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using host::Display;
using host::DisplayOptions;
using host::DisplayStep;
using host::ViewPicture;

namespace fs = std::filesystem;

using test_support::TempFolder;

// Reads an 8-bit RGB picture back.
bool readPng(const std::string& path, ViewPicture& picture)
{
    return test_support::ReadPngRgb(path, picture.width, picture.height, picture.rgb);
}

std::unique_ptr<Display> openDisplay()
{
    std::string error;
    std::unique_ptr<Display> display = Display::createHeadless({}, &error);
    EXPECT_TRUE(display) << error;
    return display;
}

GLint renderbufferParameter(const host::FramebufferOES& oes, GLuint renderbuffer, GLenum name)
{
    GLint value = -1;
    oes.bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer);
    oes.getRenderbufferParameteriv(GL_RENDERBUFFER_OES, name, &value);
    return value;
}

void clearTo(const uint8_t rgba[4])
{
    glClearColor(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Counts the pixels of the framebuffer that differ from rgba.
size_t pixelsOtherThan(const Display& display, const uint8_t rgba[4])
{
    const std::vector<uint8_t> pixels = display.viewFramebuffer().readPixels();
    size_t others = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        others += std::memcmp(&pixels[i], rgba, 4) != 0;
    return others;
}

TEST(Display, ViewFramebufferIsNameOneAndComplete)
{
    std::unique_ptr<Display> display = openDisplay();
    ASSERT_TRUE(display);
    const host::ViewFramebuffer& view = display->viewFramebuffer();
    const host::FramebufferOES& oes = display->framebufferOES();

    EXPECT_EQ(view.framebuffer(), 1u);
    EXPECT_EQ(view.colorRenderbuffer(), 1u);
    ASSERT_NE(view.depthRenderbuffer(), 0u);
    EXPECT_TRUE(oes.isRenderbuffer(view.depthRenderbuffer()));
    EXPECT_EQ(view.backingWidth(), 320);
    EXPECT_EQ(view.backingHeight(), 480);

    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(oes.checkFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));

    for (GLenum channel : {GL_RENDERBUFFER_RED_SIZE_OES, GL_RENDERBUFFER_GREEN_SIZE_OES, GL_RENDERBUFFER_BLUE_SIZE_OES,
                           GL_RENDERBUFFER_ALPHA_SIZE_OES})
        EXPECT_EQ(renderbufferParameter(oes, view.colorRenderbuffer(), channel), 8) << std::hex << channel;
    EXPECT_EQ(renderbufferParameter(oes, view.depthRenderbuffer(), GL_RENDERBUFFER_DEPTH_SIZE_OES), 16);
    EXPECT_EQ(renderbufferParameter(oes, view.depthRenderbuffer(), GL_RENDERBUFFER_WIDTH_OES), 320);
    EXPECT_EQ(renderbufferParameter(oes, view.depthRenderbuffer(), GL_RENDERBUFFER_HEIGHT_OES), 480);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(Display, SecondViewFramebufferInOneContextIsRefused)
{
    std::unique_ptr<Display> display = openDisplay();
    ASSERT_TRUE(display);
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::ViewFramebuffer::create(display->framebufferOES(), &error), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("not name 1"), std::string::npos) << error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::ViewFramebuffer::create(host::FramebufferOES(), &error), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("not loaded"), std::string::npos) << error;

    // The refused objects are deleted; the view's own are untouched.
    const host::FramebufferOES& oes = display->framebufferOES();
    EXPECT_FALSE(oes.isFramebuffer(2));
    EXPECT_FALSE(oes.isRenderbuffer(3));
    display->viewFramebuffer().bind();
    EXPECT_EQ(oes.checkFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
}

TEST(Display, TheOpenGLESProbeLeavesTheGamesContextCurrent)
{
    std::unique_ptr<Display> display = openDisplay();
    ASSERT_TRUE(display);
    // Mesa's software rasteriser offers OpenGL ES 2 besides the 1.1 context the game draws with. The
    // facts keep a display's answer across a reset, so the probe itself runs here once more.
    host::DeviceFacts::reset();
    EXPECT_EQ(host::DeviceFacts::glesVersion(), 2);
    EXPECT_TRUE(host::GLContext::displayCanCreateContext(eglGetCurrentDisplay(), 2));
    EXPECT_EQ(display->glesVersion().versionText.rfind("OpenGL ES-CM 1.1", 0), 0u)
        << display->glesVersion().versionText;
    // The probe leaves the game's context current.
    EXPECT_STREQ(reinterpret_cast<const char*>(glGetString(GL_VERSION)), display->glesVersion().versionText.c_str());
}

TEST(Display, ClearsAndReadsBackExactly)
{
    std::unique_ptr<Display> display = openDisplay();
    ASSERT_TRUE(display);
    const uint8_t colours[][4] = {{0, 0, 0, 255}, {255, 255, 255, 255}, {51, 102, 153, 204}, {1, 254, 128, 0}};
    for (const auto& colour : colours)
    {
        clearTo(colour);
        ASSERT_TRUE(display->present());
        EXPECT_EQ(pixelsOtherThan(*display, colour), 0u)
            << int(colour[0]) << ' ' << int(colour[1]) << ' ' << int(colour[2]) << ' ' << int(colour[3]);
    }
}

// A red bar 40 pixels wide and 20 high in the view's top left corner, on blue: every quarter turn
// and mirror of it puts the bar in another corner or another shape.
void drawCornerBar()
{
    glViewport(0, 0, 320, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, 320, 480, 0, -1, 1); // view positions: origin top left, y down
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const GLfloat bar[] = {0, 0, 40, 0, 0, 20, 40, 20};
    glColor4f(1, 0, 0, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, bar);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
}

TEST(Display, PngShowsTheLandscapePictureOfOrientationThree)
{
    std::unique_ptr<Display> display = openDisplay();
    ASSERT_TRUE(display);
    drawCornerBar();
    TempFolder folder;
    const fs::path path = folder.path("frame.png");
    std::string error;
    ASSERT_TRUE(display->present(path.string(), host::kOrientationLandscapeRight, &error)) << error;
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));

    ViewPicture picture;
    ASSERT_TRUE(readPng(path, picture));
    ASSERT_EQ(picture.width, 480);
    ASSERT_EQ(picture.height, 320);
    // View (x, y) shows at (y, 320 - x): the bar lies in the bottom left corner, 20 wide and 40 high.
    size_t wrong = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const bool bar = x < 20 && y >= 280;
            const uint8_t expected[3] = {uint8_t(bar ? 255 : 0), 0, uint8_t(bar ? 0 : 255)};
            wrong += std::memcmp(&picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3], expected, 3) != 0;
        }
    EXPECT_EQ(wrong, 0u);

    // Orientation 3 is the default turn.
    const fs::path byDefault = folder.path("default.png");
    ASSERT_TRUE(display->present(byDefault.string()));
    ViewPicture again;
    ASSERT_TRUE(readPng(byDefault, again));
    EXPECT_EQ(again.rgb, picture.rgb);
}

TEST(Display, DisplaysCanFollowOneAnother)
{
    const uint8_t colours[][4] = {{200, 10, 20, 255}, {10, 200, 30, 255}};
    for (const auto& colour : colours)
    {
        std::unique_ptr<Display> display = openDisplay();
        ASSERT_TRUE(display);
        EXPECT_EQ(display->viewFramebuffer().framebuffer(), 1u);
        EXPECT_EQ(display->viewFramebuffer().colorRenderbuffer(), 1u);
        clearTo(colour);
        ASSERT_TRUE(display->present());
        EXPECT_EQ(pixelsOtherThan(*display, colour), 0u);
    }
    // Nothing stays current once the displays are gone, so there is nothing to present or load.
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    host::FramebufferOES oes;
    EXPECT_FALSE(oes.load());
    EXPECT_EQ(oes.genFramebuffers, nullptr);
}

// Opens the process's first display and checks a frame drawn in it; the display is kept.
bool drawFirstHeadlessFrame()
{
    static std::unique_ptr<Display> s_display;
    s_display = Display::createHeadless({});
    const uint8_t colour[4] = {30, 60, 90, 255};
    if (!s_display)
        return false;
    clearTo(colour);
    return s_display->present() && pixelsOtherThan(*s_display, colour) == 0;
}

// Left to itself Mesa's software rasteriser starts a thread a core, and it can free a fence while
// one of them still holds the fence's lock; the display keeps it in the calling thread unless the
// setting asks for threads.
TEST(DisplayDeathTest, SoftwareRasteriserDrawsInTheCallingThreadUnlessAskedOtherwise)
{
    test_support::expectRasteriserThreadsAsAsked(drawFirstHeadlessFrame);
}

TEST(Display, PresentNeedsItsContextCurrent)
{
    std::unique_ptr<Display> display = openDisplay();
    ASSERT_TRUE(display);
    eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    std::string error;
    EXPECT_FALSE(display->present(&error));
    EXPECT_NE(error.find("not current"), std::string::npos) << error;
    ViewPicture picture;
    EXPECT_FALSE(display->readPicture(picture));

    ASSERT_TRUE(display->makeCurrent());
    EXPECT_TRUE(display->present());
    EXPECT_TRUE(display->readPicture(picture));
}

struct FailureCase
{
    unsigned platform;
    DisplayStep failAt;
    const char* errorText; // a part of the reported error
};

TEST(Display, FailuresAreReportedAndLeaveNothingBehind)
{
    const FailureCase cases[] = {
        {0x1234, DisplayStep::None, "EGL_BAD_PARAMETER"}, // not an EGL platform
        {host::kSurfacelessPlatform, DisplayStep::Platform, "no display for EGL platform 0x31dd"},
        {host::kSurfacelessPlatform, DisplayStep::Initialize, "eglInitialize failed"},
        {host::kSurfacelessPlatform, DisplayStep::Context, "no OpenGL ES 1 context"},
        {host::kSurfacelessPlatform, DisplayStep::MakeCurrent, "cannot make the OpenGL ES 1 context current"},
        {host::kSurfacelessPlatform, DisplayStep::Framebuffer, "cannot make the view's framebuffer"},
    };
    for (const FailureCase& c : cases)
    {
        SCOPED_TRACE(c.errorText);
        DisplayOptions options;
        options.platform = c.platform;
        options.failAt = c.failAt;
        std::string error;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Display::createHeadless(options, &error), nullptr);
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find(c.errorText), std::string::npos) << error;
        EXPECT_EQ(logged, "display: " + error + "\n");
        EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);

        // What the failed attempt made is gone: a new display starts from name 1 again.
        std::unique_ptr<Display> display = openDisplay();
        ASSERT_TRUE(display);
        EXPECT_EQ(display->viewFramebuffer().framebuffer(), 1u);
    }
}

TEST(ViewPicture, TurnsTheViewByOrientation)
{
    // A 3 x 2 view whose pixels carry their view position (x, y) in red and green; rows are given
    // bottom first, as OpenGL reads them.
    const int width = 3;
    const int height = 2;
    std::vector<uint8_t> pixels;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {uint8_t(x), uint8_t(height - 1 - row), 7, 255});

    struct Case
    {
        int orientation;
        int width, height;
        std::vector<uint8_t> positions; // view (x, y) of each picture pixel, top row first
    };
    const Case cases[] = {
        {host::kOrientationPortrait, 3, 2, {0, 0, 1, 0, 2, 0, 0, 1, 1, 1, 2, 1}},
        // (x, y) shows at (y, width - 1 - x)
        {host::kOrientationLandscapeRight, 2, 3, {2, 0, 2, 1, 1, 0, 1, 1, 0, 0, 0, 1}},
        // (x, y) shows at (height - 1 - y, x)
        {host::kOrientationLandscapeLeft, 2, 3, {0, 1, 0, 0, 1, 1, 1, 0, 2, 1, 2, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        ViewPicture picture;
        ASSERT_TRUE(ViewPicture::fromViewPixels(pixels, width, height, c.orientation, picture));
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        std::vector<uint8_t> positions;
        for (size_t i = 0; i < picture.rgb.size(); i += 3)
        {
            positions.insert(positions.end(), {picture.rgb[i], picture.rgb[i + 1]});
            EXPECT_EQ(picture.rgb[i + 2], 7);
        }
        EXPECT_EQ(positions, c.positions);
    }
}

TEST(ViewPicture, RejectsWhatItCannotTurn)
{
    const std::vector<uint8_t> pixels(3 * 2 * 4, 0);
    struct Case
    {
        int width, height, orientation;
    };
    const Case cases[] = {{3, 2, 0}, {3, 2, 2}, {3, 3, 3}, {0, 2, 1}, {-3, -2, 3}};
    for (const Case& c : cases)
    {
        ViewPicture picture;
        std::string error;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ViewPicture::fromViewPixels(pixels, c.width, c.height, c.orientation, picture, &error))
            << c.width << ' ' << c.height << ' ' << c.orientation;
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(error.empty());
    }
}

TEST(ViewPicture, FailedWriteKeepsTheOlderFile)
{
    TempFolder folder;
    const fs::path path = folder.path("shot.png");
    ViewPicture picture{2, 1, {255, 0, 0, 0, 255, 0}};
    ASSERT_TRUE(picture.writePng(path.string()));
    const auto size = fs::file_size(path);

    // The temporary name is taken by a folder, so the new picture cannot be written.
    fs::create_directory(path.string() + ".tmp");
    ViewPicture other{1, 1, {0, 0, 255}};
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(other.writePng(path.string(), &error));
    testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("shot.png.tmp"), std::string::npos) << error;

    ViewPicture kept;
    ASSERT_TRUE(readPng(path, kept));
    EXPECT_EQ(fs::file_size(path), size);
    EXPECT_EQ(kept.rgb, picture.rgb);

    // A folder that does not exist, and a malformed picture, fail without a file.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(picture.writePng(folder.path("missing/shot.png")));
    EXPECT_FALSE((ViewPicture{2, 2, {1, 2, 3}}).writePng(folder.path("bad.png")));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(folder.path("bad.png")));
}

} // namespace
