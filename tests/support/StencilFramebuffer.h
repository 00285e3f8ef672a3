// A framebuffer with a packed depth and stencil buffer, bound while it lives; the view's
// framebuffer keeps no stencil, so stencil pictures are drawn here.
#pragma once

#include "host/Display.h"
#include "video/gles/GLHeaders.h"

namespace test_support
{
class StencilFramebuffer
{
public:
    StencilFramebuffer(const host::FramebufferOES& oes, int width, int height);
    //! Binds the view's framebuffer (name 1) again.
    ~StencilFramebuffer();
    StencilFramebuffer(const StencilFramebuffer&) = delete;
    StencilFramebuffer& operator=(const StencilFramebuffer&) = delete;

    bool complete = false;

private:
    host::FramebufferOES m_oes;
    GLuint m_renderbuffers[2] = {0, 0};
    GLuint m_framebuffer = 0;
};
} // namespace test_support
