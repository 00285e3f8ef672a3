// Reading the bound framebuffer back, the one way every display and the engine's screenshots and
// render targets do it.
#pragma once

#include <cstdint>

namespace host
{

//! Reads width x height RGBA pixels of the bound framebuffer into rgba (width * height * 4 bytes),
//! bottom row first as OpenGL ES gives them. The pack alignment is set to 4 first.
void readFramebufferRGBA(int width, int height, uint8_t* rgba);

} // namespace host
