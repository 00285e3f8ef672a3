/*
 * Draws sprites with the engine on a headless display and compares the presented frame, pixel by
 * pixel, with a picture ImageMagick composes from the same sprite sheets. A SpriteScreen sets up
 * the display first, then the engine device; a test loads textures, draws inside Frame, then
 * ExpectPicture writes and reads the expected PNG, captures the frame turned to landscape and
 * counts the pixels that differ.
 */
#include "support/SpriteScreen.h"

#include "CVavorivo.h"
#include "EDriverTypes.h"
#include "EOrthoOrientation.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "SIrrCreationParameters.h"
#include "host/ViewFramebuffer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace test_support
{
namespace
{
// The composing command also writes the canvas as 480x320 literally, so these sizes and that
// string must change together.
const int kScreenWidth = 480;
const int kScreenHeight = 320;

// An empty result means no converter was found, which ComposeWithImageMagick reports as its error.
std::string ImageMagick()
{
    // The real converter, not a wrapper that may come first on the path.
    for (const char* candidate : {"/usr/bin/convert-im6.q16", "/usr/bin/convert"})
        if (std::filesystem::exists(candidate))
            return candidate;
    return "";
}
} // namespace

// Packs the pixel from the row-major buffer of 3 bytes per pixel into 0xRRGGBB, e.g. bytes 0x12,
// 0x34, 0x56 give 0x123456; x and y are not checked against the picture's size.
uint32_t Picture::at(int x, int y) const
{
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

bool ReadPng(const std::string& path, Picture& picture)
{
    return ReadPngRgb(path, picture.width, picture.height, picture.rgb);
}

int CountDifferences(const Picture& expected, const Picture& actual, std::string* first)
{
    // Pictures of different sizes count every expected pixel as different, e.g. 480 by 320 gives
    // 153600.
    if (expected.width != actual.width || expected.height != actual.height)
    {
        if (first)
            *first = "the sizes differ";
        return expected.width * expected.height;
    }
    int differences = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (expected.at(x, y) != actual.at(x, y) && differences++ == 0 && first)
            {
                char text[96];
                std::snprintf(text, sizeof(text), "(%d, %d) is %06x, expected %06x", x, y, actual.at(x, y),
                              expected.at(x, y));
                *first = text;
            }
    return differences;
}

bool ComposeWithImageMagick(const std::vector<Layer>& layers, const std::string& outPath, Picture& picture,
                            std::string* error)
{
    const std::string convert = ImageMagick();
    if (convert.empty())
    {
        *error = "ImageMagick's convert is not installed";
        return false;
    }
    std::string command = convert + " -size 480x320 xc:black";
    for (const Layer& layer : layers)
    {
        char cut[160];
        std::snprintf(cut, sizeof(cut), " -crop %dx%d+%d+%d +repage ", layer.width, layer.height, layer.left,
                      layer.top);
        char at[64];
        // %+d always writes the sign, so x = 5 and y = -3 give -geometry +5-3.
        std::snprintf(at, sizeof(at), " -geometry %+d%+d -composite", layer.x, layer.y);
        // Each layer is a bracketed sub-image: the sheet cropped to the sprite's rectangle,
        // +repage dropping the crop offset, then the layer's own operators; later layers are
        // composited over earlier ones.
        command += " \\( '" + layer.sheet + "'" + cut + layer.operators + " \\)" + at;
    }
    // Alpha off and 8-bit depth give a plain RGB file, the same form as the captured frame.
    command += " -alpha off -depth 8 'png24:" + outPath + "'";
    if (runCommand(command + " 2>/dev/null") != 0)
    {
        *error = "ImageMagick failed: " + command;
        return false;
    }
    if (!ReadPng(outPath, picture))
    {
        *error = "cannot read " + outPath;
        return false;
    }
    return true;
}

SpriteScreen::SpriteScreen()
{
    // Without a display m_ready stays false, m_error tells why, and the engine is not set up.
    m_display = host::Display::createHeadless({}, &m_error);
    if (!m_display)
        return;
    irr::SVavorivoCreationParameters params;
    params.DriverType = irr::video::EDT_OGLES1;
    params.WindowSize = irr::core::dimension2d<irr::s32>(host::ViewFramebuffer::kWidth, host::ViewFramebuffer::kHeight);
    if (!CVavorivo::Init(params))
    {
        m_error = "the engine device could not be made";
        return;
    }
    // The landscape screen of the game: 2D drawing turned into the portrait view.
    CVavorivo::s_driver->setOrthoOrientation(irr::video::EOO_270);
    CVavorivo::s_driver->setOrientation3D(irr::video::EOO_270);
    m_ready = true;
}

SpriteScreen::~SpriteScreen()
{
    // The engine is released while the display it drew on still exists.
    CVavorivo::Release();
    m_display.reset();
}

irr::video::ITexture* SpriteScreen::LoadTexture(const std::string& path)
{
    irr::video::ITexture* texture = CVavorivo::s_driver->getTexture(path.c_str());
    if (texture)
    {
        // Nearest filtering keeps each sprite pixel exact, as ImageMagick's crops are.
        texture->setMinFilter(irr::video::ETF_NEAREST);
        texture->setMagFilter(irr::video::ETF_NEAREST);
    }
    return texture;
}

void SpriteScreen::Frame(const std::function<void()>& draws)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    // Opaque black, like the composed canvas, so pixels no sprite covers agree.
    driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
    driver->beginScene();
    driver->clearBuffers(irr::video::ECBF_COLOR | irr::video::ECBF_DEPTH);
    driver->beginScene2D();
    draws();
    driver->endScene2D();
    driver->endScene();
}

bool SpriteScreen::Capture(Picture& picture)
{
    host::ViewPicture view;
    // Either presenting or reading back failing leaves its reason in m_error.
    if (!m_display->present(&m_error) || !m_display->readPicture(view, host::kOrientationLandscapeRight, &m_error))
        return false;
    picture.width = view.width;
    picture.height = view.height;
    picture.rgb = view.rgb;
    // The pixels are copied either way, but a frame of any other size counts as a failure.
    return picture.width == kScreenWidth && picture.height == kScreenHeight;
}

void SpriteScreen::ExpectPicture(const std::vector<Layer>& layers, const std::string& expectedPath)
{
    Picture expected, actual;
    std::string error;
    // Missing pictures stop the test; only the pixel comparison is non-fatal, with the first
    // difference as its message.
    ASSERT_TRUE(ComposeWithImageMagick(layers, expectedPath, expected, &error)) << error;
    ASSERT_TRUE(Capture(actual)) << m_error;
    std::string first;
    EXPECT_EQ(CountDifferences(expected, actual, &first), 0) << first;
}
} // namespace test_support
