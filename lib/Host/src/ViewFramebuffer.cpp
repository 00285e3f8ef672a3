/*
 * Builds an offscreen OES framebuffer with a colour and a depth renderbuffer through the
 * FramebufferOES entry points, leaves it bound, and can read its pixels back. The destructor
 * deletes every object that got a name.
 */
#include "host/ViewFramebuffer.h"

#include "host/FramebufferPixels.h"

#include "DisplaySupport.h"

#include <cstdio>

namespace host
{

// Each failure returns null after displayFailure. The partly built object is then deleted, which
// frees the names already generated.
std::unique_ptr<ViewFramebuffer> ViewFramebuffer::create(const FramebufferOES& oes, std::string* error)
{
    if (!oes.genFramebuffers)
    {
        displayFailure(error, "cannot make the view's framebuffer: the framebuffer entry points are not loaded");
        return nullptr;
    }
    std::unique_ptr<ViewFramebuffer> view(new ViewFramebuffer(oes));
    // Start from a clean error state, so that an error below is ours (OpenGL keeps one per kind).
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i)
    {
    }

    oes.genFramebuffers(1, &view->m_framebuffer);
    oes.genRenderbuffers(1, &view->m_colorRenderbuffer);
    // Both objects are required to get name 1; any other names are reported with their values.
    if (view->m_framebuffer != 1 || view->m_colorRenderbuffer != 1)
    {
        displayFailure(error, "the view's framebuffer objects are not name 1 (framebuffer " +
                                  std::to_string(view->m_framebuffer) + ", colour renderbuffer " +
                                  std::to_string(view->m_colorRenderbuffer) + ")");
        return nullptr;
    }
    oes.bindFramebuffer(GL_FRAMEBUFFER_OES, view->m_framebuffer);
    oes.bindRenderbuffer(GL_RENDERBUFFER_OES, view->m_colorRenderbuffer);
    oes.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, kWidth, kHeight);
    oes.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                view->m_colorRenderbuffer);
    // The colour buffer's actual size is read back, and the depth buffer is given that same size,
    // because all attachments of a framebuffer must match.
    oes.getRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_WIDTH_OES, &view->m_backingWidth);
    oes.getRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_HEIGHT_OES, &view->m_backingHeight);

    oes.genRenderbuffers(1, &view->m_depthRenderbuffer);
    oes.bindRenderbuffer(GL_RENDERBUFFER_OES, view->m_depthRenderbuffer);
    oes.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, view->m_backingWidth, view->m_backingHeight);
    oes.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                view->m_depthRenderbuffer);

    // A single check covers every call since the error state was drained; only one recorded error
    // is reported.
    const GLenum glError = glGetError();
    if (glError != GL_NO_ERROR)
    {
        char text[80];
        std::snprintf(text, sizeof text, "cannot make the view's renderbuffers (GL error 0x%x)", glError);
        displayFailure(error, text);
        return nullptr;
    }
    // Checked after the error test, so a failed storage call is reported as a GL error rather than
    // as incompleteness.
    const GLenum status = oes.checkFramebufferStatus(GL_FRAMEBUFFER_OES);
    if (status != GL_FRAMEBUFFER_COMPLETE_OES)
    {
        char text[64];
        std::snprintf(text, sizeof text, "failed to make complete framebuffer object %x", status);
        displayFailure(error, text);
        return nullptr;
    }
    view->bind();
    return view;
}

ViewFramebuffer::~ViewFramebuffer()
{
    // A zero name means that object was never generated, so it is not deleted.
    if (m_framebuffer)
        m_oes.deleteFramebuffers(1, &m_framebuffer);
    if (m_colorRenderbuffer)
        m_oes.deleteRenderbuffers(1, &m_colorRenderbuffer);
    if (m_depthRenderbuffer)
        m_oes.deleteRenderbuffers(1, &m_depthRenderbuffer);
}

void ViewFramebuffer::bind() const
{
    m_oes.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    m_oes.bindRenderbuffer(GL_RENDERBUFFER_OES, m_colorRenderbuffer);
}

std::vector<uint8_t> ViewFramebuffer::readPixels() const
{
    // Four bytes per pixel at the queried backing size. The framebuffer is bound again so the read
    // takes it even if another one was bound since.
    std::vector<uint8_t> pixels(static_cast<size_t>(m_backingWidth) * m_backingHeight * 4);
    m_oes.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    readFramebufferRGBA(m_backingWidth, m_backingHeight, pixels.data());
    return pixels;
}

} // namespace host
