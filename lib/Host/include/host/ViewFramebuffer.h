// The view's framebuffer: an application framebuffer object of 320 x 480 pixels (the portrait
// screen) with an RGBA8 colour renderbuffer and a 16-bit depth renderbuffer. It is made first in a
// fresh context, so the framebuffer and the colour renderbuffer both carry the object name 1, which
// the game binds again by number.
#pragma once

#include "host/FramebufferOES.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host
{

class ViewFramebuffer
{
public:
    static constexpr int kWidth = 320;  //!< portrait width in pixels
    static constexpr int kHeight = 480; //!< portrait height in pixels

    //! Creates the objects in the current context and leaves the framebuffer and the colour
    //! renderbuffer bound. The driver does not hand deleted names out again, so this works once per
    //! context. Fails (one line logged, *error filled, everything made deleted) when the entry points
    //! are not loaded, the framebuffer or the colour renderbuffer did not get the name 1, the storage
    //! cannot be made, or the framebuffer is not complete ("failed to make complete framebuffer
    //! object <status>").
    static std::unique_ptr<ViewFramebuffer> create(const FramebufferOES& oes, std::string* error = nullptr);

    //! Deletes the three objects; the context that made them must be current.
    ~ViewFramebuffer();

    ViewFramebuffer(const ViewFramebuffer&) = delete;
    ViewFramebuffer& operator=(const ViewFramebuffer&) = delete;

    GLuint framebuffer() const { return m_framebuffer; }
    GLuint colorRenderbuffer() const { return m_colorRenderbuffer; }
    GLuint depthRenderbuffer() const { return m_depthRenderbuffer; }

    //! The colour renderbuffer's size as the driver reports it.
    int backingWidth() const { return m_backingWidth; }
    int backingHeight() const { return m_backingHeight; }

    //! Binds the framebuffer and the colour renderbuffer again.
    void bind() const;

    //! Forgets the objects without deleting them, for when their context cannot be made current:
    //! they go with the context, and nothing is deleted in another context by mistake.
    void abandon() { m_framebuffer = m_colorRenderbuffer = m_depthRenderbuffer = 0; }

    //! Reads the whole colour buffer as RGBA bytes, in OpenGL's row order (bottom row first).
    std::vector<uint8_t> readPixels() const;

private:
    explicit ViewFramebuffer(const FramebufferOES& oes) : m_oes(oes) {}

    FramebufferOES m_oes;
    GLuint m_framebuffer = 0;
    GLuint m_colorRenderbuffer = 0;
    GLuint m_depthRenderbuffer = 0;
    int m_backingWidth = 0;
    int m_backingHeight = 0;
};

} // namespace host
