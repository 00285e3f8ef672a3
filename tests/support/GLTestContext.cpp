/*
 * Provides the GL test fixture: a headless display with an OpenGL ES 1 driver of fixed
 * Width×Height, helpers that wrap draws in a frame or a 2D block, and a read-back of the view into
 * ViewPixels. ViewPixels keeps the rows as glReadPixels returns them, bottom row first, and at()
 * flips y so that callers use top-left coordinates.
 */
#include "support/GLTestContext.h"

#include "support/PngFile.h"

#include "video/gles/GLHeaders.h"

#include <cstdio>

namespace test_support
{
using namespace irr;

video::SColor ViewPixels::at(int x, int y) const
{
    // Buffer row 0 is the bottom of the view; e.g. with height 4, y = 0 reads buffer row 3. The
    // RGBA bytes are reordered for the alpha-first SColor constructor.
    const u8* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return video::SColor(p[3], p[0], p[1], p[2]);
}

bool ViewPixels::writePng(const std::string& path) const
{
    std::vector<uint8_t> top(rgba.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const video::SColor c = at(x, y);
            uint8_t* px = &top[(static_cast<size_t>(y) * width + x) * 4];
            px[0] = static_cast<uint8_t>(c.getRed());
            px[1] = static_cast<uint8_t>(c.getGreen());
            px[2] = static_cast<uint8_t>(c.getBlue());
            // Alpha is written as opaque in the PNG, whatever value was read back.
            px[3] = 255;
        }
    return WritePng(path, width, height, top);
}

ViewPixels::MarkerDifference ViewPixels::compareMarker(const ViewPixels& other) const
{
    MarkerDifference result;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // A pixel belongs to the marker when its red exceeds 128; differing counts the pixels
            // where the two views disagree, so other must be at least as large as this view.
            const bool here = at(x, y).getRed() > 128;
            result.marker += here;
            result.differing += here != (other.at(x, y).getRed() > 128);
        }
    return result;
}

std::string describe(video::SColor c)
{
    char text[48];
    std::snprintf(text, sizeof(text), "(%u, %u, %u, %u)", c.getAlpha(), c.getRed(), c.getGreen(), c.getBlue());
    return text;
}

void GLTestContext::SetUp()
{
    std::string error;
    display = host::Display::createHeadless({}, &error);
    // On failure ASSERT_TRUE returns from SetUp, so makeDriver is never reached without a display.
    ASSERT_TRUE(display) << error;
    makeDriver();
}

void GLTestContext::TearDown()
{
    if (driver)
        driver->drop();
    driver = nullptr;
    display.reset();
}

void GLTestContext::makeDriver(bool stencilBuffer)
{
    // Any existing driver is dropped first, which lets a subclass call this again after SetUp to
    // swap in a stencil driver.
    if (driver)
        driver->drop();
    driver = static_cast<video::COpenGLESDriver*>(
        video::createOpenGLES1Driver(core::dimension2d<s32>(Width, Height), stencilBuffer, false, nullptr, nullptr));
    ASSERT_NE(driver, nullptr);
}

void GLTestContext::frame2D(const std::function<void()>& draws, video::SColor clear)
{
    driver->setClearColor(clear);
    driver->beginScene();
    driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
    block2D(draws);
    driver->endScene();
}

void GLTestContext::block2D(const std::function<void()>& draws)
{
    driver->beginScene2D();
    draws();
    driver->endScene2D();
}

ViewPixels GLTestContext::readView() const
{
    ViewPixels p;
    p.width = Width;
    p.height = Height;
    p.rgba.resize(static_cast<size_t>(Width) * Height * 4);
    // glFinish waits for all pending drawing before the pixels are read.
    glFinish();
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    return p;
}

void GLTestContext::setPixelCamera()
{
    core::matrix4 projection;
    // An orthographic projection of Width×Height units, with identity view and world transforms,
    // maps one unit to one pixel around the centre of the view.
    projection.buildProjectionMatrixOrthoLH(f32(Width), f32(Height), -100.f, 100.f);
    driver->setTransform(video::ETS_PROJECTION, projection);
    driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
}

video::SMaterial GLTestContext::flatMaterial()
{
    video::SMaterial material;
    material.setFlag(video::EMF_LIGHTING, false);
    material.setFlag(video::EMF_ZBUFFER, false);
    material.setFlag(video::EMF_BACK_FACE_CULLING, false);
    return material;
}

} // namespace test_support
