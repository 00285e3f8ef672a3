/*
 * Builds an offscreen framebuffer through the OES framebuffer functions: one RGBA8 color
 * renderbuffer and one packed depth-and-stencil renderbuffer. The framebuffer stays bound after
 * construction, so draws that follow land in it. complete records whether the driver accepts this
 * combination, and the destructor binds name 1 again before deleting both objects.
 */
#include "support/StencilFramebuffer.h"

namespace test_support
{
StencilFramebuffer::StencilFramebuffer(const host::FramebufferOES& oes, int width, int height) : m_oes(oes)
{
    m_oes.genRenderbuffers(2, m_renderbuffers);
    m_oes.bindRenderbuffer(GL_RENDERBUFFER_OES, m_renderbuffers[0]);
    m_oes.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, width, height);
    m_oes.bindRenderbuffer(GL_RENDERBUFFER_OES, m_renderbuffers[1]);
    m_oes.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH24_STENCIL8_OES, width, height);
    m_oes.genFramebuffers(1, &m_framebuffer);
    m_oes.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    m_oes.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                  m_renderbuffers[0]);
    // The second renderbuffer is attached twice, as depth here and as stencil next, because the
    // packed format holds both.
    m_oes.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_renderbuffers[1]);
    m_oes.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_STENCIL_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                                  m_renderbuffers[1]);
    complete = m_oes.checkFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
}

StencilFramebuffer::~StencilFramebuffer()
{
    m_oes.bindFramebuffer(GL_FRAMEBUFFER_OES, 1);
    m_oes.deleteFramebuffers(1, &m_framebuffer);
    m_oes.deleteRenderbuffers(2, m_renderbuffers);
}
} // namespace test_support
