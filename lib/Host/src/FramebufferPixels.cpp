/*
 * Reads the bound framebuffer's pixels, from its lower-left corner, into the caller's buffer as
 * tightly packed RGBA, four bytes per pixel.
 */
#include "host/FramebufferPixels.h"

#include <GLES/gl.h>

namespace host
{

void readFramebufferRGBA(int width, int height, uint8_t* rgba)
{
    if (width <= 0 || height <= 0 || !rgba)
        return;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

} // namespace host
