// The fixture of the render-target, screenshot, bloom and buffer tests: a fresh headless OpenGL ES
// 1.1 context per test with an OpenGL ES 1 driver and its textures, frames of 2D drawing, pixel
// read-back of the view and a capture of the engine's log lines.
#pragma once

#include "ILogger.h"
#include "OsServices.h"
#include "SColor.h"
#include "SMaterial.h"
#include "host/Display.h"
#include "video/gles/COpenGLESDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rtarget_test
{
using namespace irr;

//! RGBA bytes of the view, bottom row first as GL reads them.
struct ViewPixels
{
    int width = 0;
    int height = 0;
    std::vector<u8> rgba;

    //! The colour at view position (x, y) counted from the top left.
    video::SColor at(int x, int y) const;
    //! Channel c (0 red .. 3 alpha) at GL position (x, y) counted from the bottom left.
    u8 channel(int x, int y, int c) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + c]; }
};

//! "(a, r, g, b)" for failure messages.
std::string describe(video::SColor c);

//! Collects the engine's log lines while it is installed.
class LogCapture : public ILogger
{
public:
    LogCapture();
    ~LogCapture() override;

    ELOG_LEVEL getLogLevel() const override { return ELL_INFORMATION; }
    void setLogLevel(ELOG_LEVEL) override {}
    void log(const c8* text, ELOG_LEVEL) override { lines.push_back(text); }
    void log(const c8* text, const c8*, ELOG_LEVEL) override { lines.push_back(text); }
    void log(const wchar_t*, const wchar_t*, ELOG_LEVEL) override {}
    void log(const wchar_t*, ELOG_LEVEL) override {}

    //! Whether a line starts with the text.
    bool has(const std::string& start) const;

    std::vector<std::string> lines;

private:
    ILogger* m_previous;
};

class RTTest : public ::testing::Test
{
protected:
    static constexpr int Width = host::ViewFramebuffer::kWidth;
    static constexpr int Height = host::ViewFramebuffer::kHeight;

    void SetUp() override;
    void TearDown() override;

    //! One frame: clear to the colour, then the 3D draws (none), then the draws of a 2D block.
    void frame2D(const std::function<void()>& draws, video::SColor clear = video::SColor(255, 0, 0, 0));

    //! A 2D block of draws without clearing or ending the frame.
    void block2D(const std::function<void()>& draws);

    //! Four quadrants of a size in the colours top-left, top-right, bottom-left, bottom-right.
    void drawQuadrants(const core::dimension2d<s32>& size, const video::SColor (&colors)[4]);

    //! Reads the whole view.
    ViewPixels readView() const;

    //! Projection mapping view pixels 1:1 (x right, y up, origin at the centre), view and world identity.
    void setPixelCamera();

    //! An unlit material without depth test or culling, for exact pictures.
    static video::SMaterial flatMaterial();

    std::unique_ptr<host::Display> display;
    video::COpenGLESDriver* driver = nullptr;
};

} // namespace rtarget_test
