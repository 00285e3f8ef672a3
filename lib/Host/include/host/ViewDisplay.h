// The display the view draws on, headless or in a window, behind one interface: an OpenGL ES 1.1
// context with the view's framebuffer (320 x 480, object name 1) that the game draws into, and a
// way to present each frame.
//   headless  the EGL surfaceless display (Display.h); presenting finishes the drawing.
//   windowed  an SDL2 window whose context is the game's (WindowedDisplay.h); presenting shows the
//             frame scaled in the window.
#pragma once

#include "host/Display.h"
#include "host/PlatformEvents.h"

#include <memory>
#include <string>

namespace host
{

class ViewDisplay
{
public:
    //! The headless display (Display::createHeadless). Null on failure (logged, *error filled).
    static std::unique_ptr<ViewDisplay> createHeadless(const DisplayOptions& options = {},
                                                       std::string* error = nullptr);

    //! A window when one is wanted and a window system is there (WindowedDisplay::available), else
    //! headless. A window that cannot be opened falls back to headless (logged).
    static std::unique_ptr<ViewDisplay> create(bool wantWindow, std::string* error = nullptr);

    virtual ~ViewDisplay() = default;

    //! Makes the game's context current on this thread (the ticks draw in it).
    virtual bool makeCurrent(std::string* error = nullptr) = 0;

    virtual const GLESVersion& glesVersion() const = 0;
    virtual const FramebufferOES& framebufferOES() const = 0;
    virtual const ViewFramebuffer& viewFramebuffer() const = 0;

    //! Presents the frame drawn into the view's framebuffer. The game's context must be current;
    //! it stays current, with its GL state as it was.
    virtual bool present(std::string* error = nullptr) = 0;

    //! Reads the view's framebuffer as the picture the player sees for the interface orientation
    //! (ViewPicture.h). The game's context must be current.
    virtual bool readPicture(ViewPicture& picture, int orientation = kOrientationLandscapeRight,
                             std::string* error = nullptr) const = 0;

    //! The window's input (touches, tilt keys, lifecycle), for the frame timer; null headless.
    virtual EventSource* eventSource() { return nullptr; }

    virtual bool windowed() const = 0;

    //! Presents, then writes the picture for the interface orientation as a PNG file.
    bool presentToPng(const std::string& pngPath, int orientation = kOrientationLandscapeRight,
                      std::string* error = nullptr);
};

} // namespace host
