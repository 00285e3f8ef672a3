/*
 * Reads and writes whole PNG files with libpng's simplified API. The two readers share one helper
 * that asks libpng to convert each file to the requested 8-bit layout.
 */
#include "support/PngFile.h"

#include <png.h>

namespace test_support
{
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    // The simplified API needs a zeroed structure with its version set before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows of width × 4 bytes, so rgba must hold at least
    // width × height × 4 bytes. The call returns nonzero on success.
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

namespace
{
bool ReadPng(const std::string& path, png_uint_32 format, int& width, int& height, std::vector<uint8_t>& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This reads only the header, which fills in the width and height.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // The format is set after the header is read, so libpng converts the pixels to this layout
    // when finishing.
    image.format = format;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    // The buffer is sized for the requested format: a 4 × 2 picture read as RGB gives 24 bytes.
    pixels.assign(PNG_IMAGE_SIZE(image), 0);
    // No background colour is given, and a stride of 0 means tightly packed rows.
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}
} // namespace

bool ReadPngRgb(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb)
{
    return ReadPng(path, PNG_FORMAT_RGB, width, height, rgb);
}

bool ReadPngRgba(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba)
{
    return ReadPng(path, PNG_FORMAT_RGBA, width, height, rgba);
}
} // namespace test_support
