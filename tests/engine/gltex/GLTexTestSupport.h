// The fixture of the GL texture tests: a fresh headless OpenGL ES 1.1 context per test with an
// OpenGL ES 1 driver on it, images and native texture files made on the spot, 2D frames and
// pixel read-back of the view.
#pragma once

#include "IImage.h"
#include "ITexture.h"
#include "host/Display.h"
#include "support/TempFolder.h"
#include "video/gles/COpenGLESDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gltex_test
{
using namespace irr;

//! The view's pixels, bottom row first as GL reads them.
struct ViewPixels
{
    int width = 0;
    int height = 0;
    std::vector<u8> rgba;

    //! The colour at view position (x, y) counted from the top left.
    video::SColor at(int x, int y) const;
};

//! "(a, r, g, b)" for failure messages.
std::string describe(video::SColor c);

//! Whether every channel of a and b differs by at most tolerance.
bool near(video::SColor a, video::SColor b, u32 tolerance);

//! A native texture file, built field by field; the defaults make a valid one-level file.
struct BtexFile
{
    std::string container = std::string("BTEX") + std::string("pvr\0", 4);
    u32 headerSize = 52;
    u32 height = 1;
    u32 width = 1;
    u32 mipMapCount = 0;
    u32 flags = 0x12;
    u32 bitsPerPixel = 32;
    std::string tag = "PVR!";
    //! Added to the correct data-size field.
    s32 dataSizeError = 0;
    std::string data = std::string(4, '\0');

    std::string bytes() const;
};

//! Little-endian bytes of 16-bit and 32-bit values, for level data.
std::string le16(u16 v);
std::string le32(u32 v);

class GLTexTest : public ::testing::Test
{
protected:
    static constexpr int Width = host::ViewFramebuffer::kWidth;
    static constexpr int Height = host::ViewFramebuffer::kHeight;

    void SetUp() override;
    void TearDown() override;

    //! An image of the format whose pixel (x, y) is pixel(x, y); one reference for the caller.
    static video::IImage* makeImage(video::ECOLOR_FORMAT format, s32 width, s32 height,
                                    const std::function<video::SColor(s32, s32)>& pixel);

    //! Writes the bytes to a file of the test's folder; its path.
    std::string writeFile(const std::string& name, const std::string& bytes) const;

    //! Runs one frame: clear to the colour, then the draws inside a 2D block.
    void frame2D(const std::function<void()>& draws, video::SColor clear = video::SColor(255, 0, 0, 0));

    //! Reads the whole view.
    ViewPixels readView() const;

    //! Makes the driver answer that it needs power-of-two textures.
    void hideNonPowerOfTwo();

    std::unique_ptr<host::Display> display;
    video::COpenGLESDriver* driver = nullptr;
    test_support::TempFolder folder;
};

} // namespace gltex_test
