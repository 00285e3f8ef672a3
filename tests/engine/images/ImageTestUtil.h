// Helpers of the image tests: the reference decoders (ImageMagick, djpeg),
// loading through one loader, and pixel comparisons.
#pragma once

#include "IImage.h"
#include "IImageLoader.h"
#include "IImageWriter.h"
#include "IReadFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace image_test
{

//! Drops an engine object at the end of its scope.
struct Dropper
{
    void operator()(const irr::IReferenceCounted* object) const
    {
        if (object)
            object->drop();
    }
};
template <class T> using Ref = std::unique_ptr<T, Dropper>;

typedef std::vector<irr::u8> Bytes;

using test_support::TempFolder;

Bytes readBytes(const std::string& path);
void writeBytes(const std::string& path, const Bytes& bytes);

//! Runs a command line made of fixed texts and scratch paths; true when it exits with 0.
bool runTool(const std::string& commandLine);

//! The real ImageMagick converter (not a wrapper that may come first on the PATH).
std::string imageMagick();

//! Pixels as red, green, blue, alpha bytes, top row first.
struct RGBA
{
    int width = 0;
    int height = 0;
    Bytes pixels;

    irr::video::SColor at(int x, int y) const
    {
        const irr::u8* p = &pixels[(size_t(y) * width + x) * 4];
        return irr::video::SColor(p[3], p[0], p[1], p[2]);
    }
};

//! ImageMagick's decode of a file, as 8-bit RGBA of the expected size (empty on failure).
RGBA decodeWithImageMagick(const std::string& file, int width, int height, const TempFolder& dir);

//! A binary PPM (P6) or PGM (P5) with maximum value 255, as RGBA (grey replicated, alpha 255).
RGBA readNetpbm(const std::string& path);

//! Writes RGBA pixels to a file ImageMagick reads with -size WxH -depth 8 rgba:FILE.
void writeRGBA(const std::string& path, const RGBA& image);

//! Loads a file through one loader; null when it gives none.
Ref<irr::video::IImage> loadFile(irr::video::IImageLoader* loader, const std::string& path);

//! A read file over a copy of the bytes.
Ref<irr::io::IReadFile> memoryFile(const Bytes& bytes, const char* name = "mem");

//! Loads bytes held in memory under a name through one loader.
Ref<irr::video::IImage> loadBytes(irr::video::IImageLoader* loader, const Bytes& bytes, const char* name = "mem");

//! Writes an image through one writer to a path; the writer's result.
bool writeFile(irr::video::IImageWriter* writer, irr::video::IImage* image, const std::string& path,
               irr::u32 param = 0);

//! Every pixel of the image equals the reference (all four channels; alpha too when withAlpha,
//! else the image's alpha must be 255). Channels are compared after AND with mask.
::testing::AssertionResult samePixels(irr::video::IImage* image, const RGBA& reference, bool withAlpha = true,
                                      irr::u8 mask = 0xFF);

//! Makes an image of the format from a colour function of (x, y).
template <typename Fn>
Ref<irr::video::IImage> makeImage(irr::video::ECOLOR_FORMAT format, int width, int height, Fn colorAt);

//! The same colours as RGBA pixels.
template <typename Fn> RGBA makeRGBA(int width, int height, Fn colorAt)
{
    RGBA out;
    out.width = width;
    out.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const irr::video::SColor c = colorAt(x, y);
            out.pixels.insert(out.pixels.end(), {irr::u8(c.getRed()), irr::u8(c.getGreen()), irr::u8(c.getBlue()),
                                                 irr::u8(c.getAlpha())});
        }
    return out;
}

Ref<irr::video::IImage> newImage(irr::video::ECOLOR_FORMAT format, int width, int height);

template <typename Fn>
Ref<irr::video::IImage> makeImage(irr::video::ECOLOR_FORMAT format, int width, int height, Fn colorAt)
{
    Ref<irr::video::IImage> image = newImage(format, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixel(irr::u32(x), irr::u32(y), colorAt(x, y));
    return image;
}

} // namespace image_test
