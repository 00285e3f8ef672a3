// Texture uploads through the GL implementation at hand. The engine describes its textures in the
// formats of its target device; where this implementation refuses one of them, the pixels are
// converted on the CPU into a format it takes, so callers keep a single description.
#pragma once

#include "BaseTypes.h"
#include "IImage.h"

namespace irr
{
namespace video
{
namespace glformat
{

//! glTexImage2D of one level from rows without padding. BGRA 5551 pixels (the A1R5G5B5 layout:
//! alpha in bit 15, then red, green, blue) go up as RGBA 5551.
void texImage2D(s32 level, u32 internalFormat, s32 width, s32 height, u32 pixelFormat, u32 pixelType,
                const void* pixels);

//! glTexSubImage2D of a level's top-left area, with the same conversions.
void texSubImage2D(s32 level, s32 width, s32 height, u32 pixelFormat, u32 pixelType, const void* pixels);

//! Reads the bound framebuffer into an image of its size: A8R8G8B8 pixels (the value 0xAARRGGBB) or
//! R8G8B8 ones. With turnRows the framebuffer's bottom row becomes the image's top row, else the rows
//! keep the framebuffer's order. False (the image untouched) for other formats or without memory.
bool readFramebuffer(IImage* image, bool turnRows);

//! Whether the implementation takes PVRTC compressed data (GL_IMG_texture_compression_pvrtc).
bool hasPVRTC();

} // namespace glformat
} // namespace video
} // namespace irr
