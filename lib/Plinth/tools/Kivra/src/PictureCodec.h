// PNG and JPEG pictures for the client: the size in a picture's header, decoding within the
// client's limits, encoding, and the box scaler that makes avatar pictures.
#pragma once

#include "IImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kivra
{
namespace picture
{

//! Largest width or height of a picture the client decodes.
const int kMaxSide = 2048;

//! The width and height a PNG or JPEG header declares; false when the bytes are neither or the
//! header is cut short.
bool PeekSize(const uint8_t* data, size_t length, int& width, int& height);

//! Decodes PNG or JPEG bytes into a new image (the caller drops it). Null for anything else, for
//! damaged bytes and for pictures over kMaxSide on a side, which are refused before decoding.
irr::video::IImage* Decode(const uint8_t* data, size_t length);

//! A new A8R8G8B8 image of width x height: each pixel the average of the source pixels it covers
//! (the nearest one when enlarging).
irr::video::IImage* Scale(irr::video::IImage* source, int width, int height);

//! RGBA bytes of a side x side texture holding the picture premultiplied by its alpha in its last
//! rows, top row first; the rest is clear. The part of the picture beyond side is left out.
std::vector<uint8_t> ToTextureBytes(irr::video::IImage* image, int side);

//! The image as PNG bytes, or as JPEG bytes at the quality (1 … 100); empty when it cannot be
//! encoded.
std::vector<uint8_t> EncodePng(irr::video::IImage* image);
std::vector<uint8_t> EncodeJpeg(irr::video::IImage* image, int quality);

} // namespace picture
} // namespace kivra
