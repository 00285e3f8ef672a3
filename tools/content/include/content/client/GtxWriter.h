// The community client's pictures (".gtx"): a 12-byte header and pixel data in one of the
// OpenGL ES layouts, rows stored bottom-up (the picture's top row is the texture's last row).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

//! A picture to store: width × height pixels, 4 bytes each (red, green, blue, alpha), top row first.
struct GtxPicture
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

//! The RGB565 colour the paletted pictures use for transparent pixels.
const uint16_t kGtxTransparent = 0xF81F;

//! A paletted picture of 4 bits (format 0x8B92, 16 colours, two pixels a byte, the left one in
//! the high half) or 8 bits (0x8B97, 256 colours). Pixels with alpha below 128 become the
//! transparent colour; an opaque pixel of that very colour is moved off it by one blue step.
//! Throws std::invalid_argument when the picture has more colours than the palette holds.
std::string WriteGtxPaletted(const GtxPicture& picture, int bitsPerPixel);

//! An RGBA picture of one byte per channel (format 0x1908, type 0x1401).
std::string WriteGtxRgba(const GtxPicture& picture);

} // namespace content
