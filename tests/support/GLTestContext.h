// The common fixture of the GL tests: a fresh headless OpenGL ES 1.1 context per test with an
// OpenGL ES 1 driver of the view's size on it, and read-back of the view's pixels.
#pragma once

#include "SColor.h"
#include "SMaterial.h"
#include "host/Display.h"
#include "video/gles/COpenGLESDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test_support
{

//! RGBA bytes of the view, bottom row first as GL reads them.
struct ViewPixels
{
    int width = 0;
    int height = 0;
    std::vector<irr::u8> rgba;

    //! The colour at view position (x, y) counted from the top left.
    irr::video::SColor at(int x, int y) const;
    //! Writes the view, top row first and opaque, as a PNG file; false when it cannot.
    bool writePng(const std::string& path) const;
    //! Channel c (0 red .. 3 alpha) at GL position (x, y) counted from the bottom left.
    irr::u8 channel(int x, int y, int c) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + c]; }

    //! A bright marker on a dark view, compared with the same marker in another view of the same size.
    struct MarkerDifference
    {
        //! Pixels of this view whose red is over 128.
        int marker = 0;
        //! Pixels that are marker in one view and not in the other.
        int differing = 0;
    };
    MarkerDifference compareMarker(const ViewPixels& other) const;
};

//! "(a, r, g, b)" for failure messages.
std::string describe(irr::video::SColor c);

class GLTestContext : public ::testing::Test
{
protected:
    static constexpr int Width = host::ViewFramebuffer::kWidth;
    static constexpr int Height = host::ViewFramebuffer::kHeight;

    //! Opens the display and makes the driver.
    void SetUp() override;
    //! Drops the driver, then closes the display.
    void TearDown() override;

    //! Makes the driver anew (the previous one is dropped first).
    void makeDriver(bool stencilBuffer = false);

    //! One frame: clear to the colour, then the draws inside a 2D block.
    void frame2D(const std::function<void()>& draws, irr::video::SColor clear = irr::video::SColor(255, 0, 0, 0));

    //! A 2D block of draws without clearing or ending the frame.
    void block2D(const std::function<void()>& draws);

    //! Reads the whole view.
    ViewPixels readView() const;

    //! Projection mapping view pixels 1:1 (x right, y up, origin at the centre), view and world identity.
    void setPixelCamera();

    //! An unlit material without depth test or culling, for exact pictures.
    static irr::video::SMaterial flatMaterial();

    std::unique_ptr<host::Display> display;
    irr::video::COpenGLESDriver* driver = nullptr;
};

} // namespace test_support
