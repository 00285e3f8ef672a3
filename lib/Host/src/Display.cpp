/*
 * Builds a headless display and presents its frames offscreen. createHeadless makes an OpenGL ES 1
 * context through GLContext, copies the OES framebuffer entry points shared by the process, and
 * makes the view framebuffer the content draws into. It runs these steps in order and returns null
 * at the first one that fails; options.failAt makes a chosen step fail on purpose. present and
 * readPicture work only while this display's context is current on the calling thread; they finish
 * the queued GL work and read the view back as a picture, which the two-argument present also
 * writes to a PNG.
 */
#include "host/Display.h"

#include "host/DeviceFacts.h"

#include "DisplaySupport.h"

namespace host
{

std::unique_ptr<Display> Display::createHeadless(const DisplayOptions& options, std::string* error)
{
    std::unique_ptr<Display> display(new Display());
    GLContext::Options contextOptions;
    contextOptions.platform = options.platform;
    // Version 1, because the view is built on the GL_OES_framebuffer_object entry points, which
    // are looked up on this context.
    contextOptions.clientVersion = 1;
    contextOptions.failAt = options.failAt;
    display->m_context = GLContext::create(contextOptions, error);
    if (!display->m_context)
        return nullptr;

    // GLContext::create left the new context current, so GL_VERSION describes this context; a null
    // answer is stored as empty text.
    const GLubyte* version = glGetString(GL_VERSION);
    display->m_version.versionText = version ? reinterpret_cast<const char*>(version) : "";
    // The platform's OpenGL ES versions are probed with the first display, on its EGL display.
    DeviceFacts::glesVersion();

    // The table is loaded only once, on whichever context is current at the first call; each later
    // display copies that same table.
    const FramebufferOES* oes = FramebufferOES::shared(error);
    if (!oes)
        return nullptr;
    display->m_oes = *oes;
    if (options.failAt == DisplayStep::Framebuffer)
    {
        displayFailure(error, "cannot make the view's framebuffer: failure forced by the test hook");
        return nullptr;
    }
    display->m_view = ViewFramebuffer::create(display->m_oes, error);
    if (!display->m_view)
        return nullptr;
    return display;
}

Display::~Display()
{
    // The framebuffer objects belong to this display's context: delete them only there.
    if (m_view && !(m_context && m_context->makeCurrent()))
        m_view->abandon();
    // The view goes first, while the context it was made on still exists.
    m_view.reset();
    m_context.reset();
}

bool Display::makeCurrent(std::string* error)
{
    // m_context is never null here: createHeadless returns no display without one.
    return m_context->makeCurrent(error);
}

bool Display::present(std::string* error)
{
    if (!m_context->isCurrent())
        return displayFailure(error, "cannot present: the display's context is not current");
    // glFinish blocks until every queued GL command has run, so a read that follows sees the whole
    // frame.
    glFinish();
    return true;
}

bool Display::present(const std::string& pngPath, int orientation, std::string* error)
{
    ViewPicture picture;
    // The steps short-circuit in order: if present fails, nothing is read and no file is written.
    return present(error) && readPicture(picture, orientation, error) && picture.writePng(pngPath, error);
}

bool Display::readPicture(ViewPicture& picture, int orientation, std::string* error) const
{
    if (!m_context->isCurrent())
        return displayFailure(error, "cannot read the view: the display's context is not current");
    return ViewPicture::fromViewPixels(m_view->readPixels(), m_view->backingWidth(), m_view->backingHeight(),
                                       orientation, picture, error);
}

} // namespace host
