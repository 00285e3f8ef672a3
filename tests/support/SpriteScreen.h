// Pictures of 2D drawing for the sprite and text tests: a headless display with the engine device
// and its OpenGL ES 1 driver in CVavorivo, drawing in design pixels of the 480 x 320 landscape
// screen, and the expected pictures composed by ImageMagick from the same sprite sheets.
#pragma once

#include "SColor.h"
#include "host/Display.h"
#include "support/PngFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace irr
{
namespace video
{
class ITexture;
}
} // namespace irr

namespace test_support
{
//! RGB pixels, top row first.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    //! The pixel as 0xRRGGBB.
    uint32_t at(int x, int y) const;
};

//! Reads a PNG file as the picture.
bool ReadPng(const std::string& path, Picture& picture);

//! Pixels that differ; *first names the first one.
int CountDifferences(const Picture& expected, const Picture& actual, std::string* first);

//! One picture cut from a sheet, changed by ImageMagick operators (such as "-flop" or
//! "-scale 200%"), and composited at (x, y).
struct Layer
{
    std::string sheet;
    int left, top, width, height;
    std::string operators;
    int x, y;
};

//! The 480 x 320 picture of the layers composited in order over black, made by ImageMagick.
bool ComposeWithImageMagick(const std::vector<Layer>& layers, const std::string& outPath, Picture& picture,
                            std::string* error);

class SpriteScreen
{
public:
    //! Opens the display and makes the engine device; ready() tells whether both worked.
    SpriteScreen();
    //! Releases the engine device, then the display.
    ~SpriteScreen();
    SpriteScreen(const SpriteScreen&) = delete;
    SpriteScreen& operator=(const SpriteScreen&) = delete;

    bool ready() const { return m_ready; }
    const std::string& error() const { return m_error; }

    //! The texture of a PNG file, sampled nearest as the sprite handler sets it.
    irr::video::ITexture* LoadTexture(const std::string& path);

    //! One frame: cleared to black, the draws inside a 2D block.
    void Frame(const std::function<void()>& draws);

    //! The landscape picture the player sees.
    bool Capture(Picture& picture);

    //! Expects the screen to be the layers composited by ImageMagick (written to expectedPath).
    void ExpectPicture(const std::vector<Layer>& layers, const std::string& expectedPath);

private:
    std::unique_ptr<host::Display> m_display;
    bool m_ready = false;
    std::string m_error;
};
} // namespace test_support
