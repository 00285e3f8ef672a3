// The display: the OpenGL ES 1.1 context and the view's framebuffer the game draws into.
//
// Headless, it needs neither a window system nor a GPU: an EGL display on the Mesa surfaceless
// platform and a context of client version 1 made current without any surface. Presenting a frame
// finishes the drawing and can write the picture the player sees to a PNG file.
#pragma once

#include "host/FramebufferOES.h"
#include "host/GLContext.h"
#include "host/ViewFramebuffer.h"
#include "host/ViewPicture.h"

#include <memory>
#include <string>

namespace host
{

struct DisplayOptions
{
    unsigned platform = kSurfacelessPlatform; //!< the EGL platform of the display
    DisplayStep failAt = DisplayStep::None;   //!< test hook: the step that fails on purpose
};

//! The OpenGL ES the game draws with. (Whether the platform offers OpenGL ES 2 is a device fact:
//! DeviceFacts::glesVersion.)
struct GLESVersion
{
    std::string versionText; //!< GL_VERSION of the OpenGL ES 1 context, e.g. "OpenGL ES-CM 1.1 ..."
};

class Display
{
public:
    //! Opens the headless display: creates the OpenGL ES 1 context, makes it current on this thread,
    //! probes the OpenGL ES versions once per process (DeviceFacts::glesVersion), loads the
    //! framebuffer entry points and creates the view's framebuffer (left bound). On failure logs
    //! one line, fills *error, releases all it made and returns null; callers that cannot go on
    //! without a display exit non-zero.
    static std::unique_ptr<Display> createHeadless(const DisplayOptions& options = {}, std::string* error = nullptr);

    //! Deletes the view's framebuffer and releases the context and the display.
    ~Display();

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    //! Makes the display's context current on this thread.
    bool makeCurrent(std::string* error = nullptr);

    const GLESVersion& glesVersion() const { return m_version; }
    const FramebufferOES& framebufferOES() const { return m_oes; }
    const ViewFramebuffer& viewFramebuffer() const { return *m_view; }

    //! Presents the frame: waits until all drawing is done (glFinish). The display's context must
    //! be current; otherwise nothing is done and false is returned.
    bool present(std::string* error = nullptr);

    //! Presents the frame, then writes the picture the player sees for the interface orientation
    //! (3 by default, see ViewPicture.h) as a PNG file at pngPath.
    bool present(const std::string& pngPath, int orientation = kOrientationLandscapeRight,
                 std::string* error = nullptr);

    //! Reads the view's framebuffer as the picture the player sees for the interface orientation.
    //! The display's context must be current.
    bool readPicture(ViewPicture& picture, int orientation = kOrientationLandscapeRight,
                     std::string* error = nullptr) const;

private:
    Display() = default;

    std::unique_ptr<GLContext> m_context;
    FramebufferOES m_oes;
    std::unique_ptr<ViewFramebuffer> m_view;
    GLESVersion m_version;
};

} // namespace host
