// The fixture of the GL texture tests: the common GL fixture with images and native texture files
// made on the spot and 2D frames.
#pragma once

#include "IImage.h"
#include "ITexture.h"
#include "support/GLTestContext.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gltex_test
{
using namespace irr;

using test_support::describe;
using test_support::ViewPixels;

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

class GLTexTest : public test_support::GLTestContext
{
protected:
    //! An image of the format whose pixel (x, y) is pixel(x, y); one reference for the caller.
    static video::IImage* makeImage(video::ECOLOR_FORMAT format, s32 width, s32 height,
                                    const std::function<video::SColor(s32, s32)>& pixel);

    //! Writes the bytes to a file of the test's folder; its path.
    std::string writeFile(const std::string& name, const std::string& bytes) const;

    //! Makes the driver answer that it needs power-of-two textures.
    void hideNonPowerOfTwo();

    test_support::TempFolder folder;
};

} // namespace gltex_test
