/*
 * Gives each drawing test a headless display and a CKivraGraphicsGL, created in that order and
 * released in reverse. Expected pictures come from ImageMagick's convert into the bundle folder.
 * Textures come from the same source turned into numbered ".gtx" files by a Python writer and
 * loaded as CGLImage. frame() clears to black and draws one 2D frame; screen() then reads the view
 * back as RGB. The expect helpers compare single pixels or whole pictures. kvr_isLandscapeRight is
 * reset on both ends so a test that turns the screen cannot leak into the next.
 */
#include "DrawFixture.h"

#include "CKivraMemoryStream.h"
#include "KivraUtil.h"
#include "support/PngFile.h"

#include <GLES/gl.h>

namespace kivra_draw
{

void ClientDrawTest::SetUp()
{
    kvr_isLandscapeRight = 0;
    std::string error;
    m_display = host::Display::createHeadless({}, &error);
    ASSERT_TRUE(m_display) << error;
    // The graphics object is made only after the display, since it draws into the display's view.
    m_graphics.reset(new kivra::CKivraGraphicsGL());
}

void ClientDrawTest::TearDown()
{
    // Released before the display that it draws into.
    m_graphics.reset();
    m_display.reset();
    kvr_isLandscapeRight = 0;
}

Picture ClientDrawTest::magickPicture(const std::string& magick)
{
    const std::string png = m_folder.path("expected.png");
    // Each call overwrites the same expected.png. Failures are EXPECTs, so a failed command leaves
    // an empty picture and the test goes on.
    EXPECT_EQ(test_support::runCommand("convert " + magick + " -alpha off '" + png + "'"), 0) << magick;
    Picture p;
    EXPECT_TRUE(test_support::ReadPngRgb(png, p.width, p.height, p.rgb));
    return p;
}

std::unique_ptr<kivra::CGLImage> ClientDrawTest::makePicture(const std::string& magick, Picture* expected)
{
    const Picture pixels = magickPicture(magick);
    if (expected)
        *expected = pixels;
    const std::string raw = m_folder.path("picture.rgba");
    // m_pictures numbers the ".gtx" files, so several textures in one test do not overwrite each
    // other.
    const std::string name = "picture" + std::to_string(m_pictures++) + ".gtx";
    EXPECT_EQ(test_support::runCommand("convert " + magick + " -alpha on -depth 8 'rgba:" + raw + "'"), 0);
    // The texture size comes from the expected picture, so texture and expected pixels always have
    // the same dimensions.
    const std::string arguments = "'" + m_folder.path(name) + "' 0x1908 0x1401 " + std::to_string(pixels.width) + " " +
                                  std::to_string(pixels.height) + " '@" + raw + "'";
    EXPECT_EQ(kivra_test::runWriter("kivra_images/make_gtx.py", arguments), 0) << arguments;
    // The file holds the top row first; flipped on loading, the top row is the texture's last.
    kivra::CKivraMemoryStream stream(name.c_str());
    return std::unique_ptr<kivra::CGLImage>(new kivra::CGLImage(stream, true));
}

Picture ClientDrawTest::composedScreen(const std::string& arguments)
{
    const std::string out = m_folder.path("composed.png");
    // The script gets the built bundle, this test's folder and the output path. The caller's
    // arguments are appended as already quoted.
    const std::string command = kivra_test::python() +
                                " '" ANGLECREST_SOURCE_DIR
                                "/tests/online/kivra_bundle/compose_screen.py' '" ANGLECREST_BINARY_DIR "/bundle' '" +
                                m_folder.root() + "' '" + out + "' " + arguments;
    EXPECT_EQ(test_support::runCommand(command), 0) << command;
    Picture p;
    EXPECT_TRUE(test_support::ReadPngRgb(out, p.width, p.height, p.rgb)) << out;
    return p;
}

void ClientDrawTest::frame(const std::function<void(kivra::CKivraGraphicsGL&)>& draws)
{
    // Clearing to opaque black makes every undrawn pixel read (0, 0, 0), which the tests check as
    // kBlack.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Draws in a 320 by 480 portrait space. ResetClip drops any clip a previous frame left behind.
    m_graphics->BeginDraw2D(320, 480);
    m_graphics->ResetClip();
    draws(*m_graphics);
    m_graphics->EndDraw2D();
    // glFinish makes the frame complete before screen() reads the view back.
    glFinish();
}

Picture ClientDrawTest::screen(int orientation)
{
    host::ViewPicture view;
    std::string error;
    EXPECT_TRUE(m_display->readPicture(view, orientation, &error)) << error;
    Picture p;
    p.width = view.width;
    p.height = view.height;
    p.rgb = view.rgb;
    return p;
}

void ClientDrawTest::expectPixels(const Picture& shown, std::initializer_list<Pixel> pixels)
{
    // Each pixel is reported with its own coordinates.
    for (const Pixel& p : pixels)
        EXPECT_EQ(shown.at(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
}

// expected placed at (x, y) must lie inside shown, since Picture::at indexes without bounds
// checks.
void ClientDrawTest::expectShows(const Picture& shown, const Picture& expected, int x, int y)
{
    int differing = 0;
    for (int py = 0; py < expected.height; ++py)
        for (int px = 0; px < expected.width; ++px)
            if (shown.at(x + px, y + py) != expected.at(px, py) && differing++ < 5)
                ADD_FAILURE() << "pixel (" << px << ", " << py << ") differs";
    EXPECT_EQ(differing, 0);
}

} // namespace kivra_draw
