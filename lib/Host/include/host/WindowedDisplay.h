// The windowed display: an SDL2 window whose OpenGL ES 1.1 context is the game's context. The
// view's framebuffer (320 x 480, object name 1) is made in that context, and the game draws into it
// exactly as headless. Presenting copies the view into a texture and draws it into the window's own
// framebuffer, scaled to fit with the aspect kept and turned for the interface orientation the
// status bar is laid out for (Record::statusBarOrientation; 3 when it is not 1, 3 or 4), exactly as
// the PNG pictures are, then swaps. The game's GL state is left as it was (SavedGLState.h).
//
// Input (poll), stamped with the time of the poll:
//   mouse                 finger 0: button down, move while down, button up = began, moved, ended
//                         (the tap count is the button's click count); positions are turned back
//                         into view points, clamped to the picture
//   Space                 a cast: the device tilted back and flicked forward in one motion, also
//                         while or right after Down arrow is held (see KeyTilt.h; samples every
//                         0.1 s)
//   Up arrow              an upward jerk on the press (strike, landing, the lure's dart); held, the
//                         device goes on tilting up (forward) until it is let go; Shift+Space
//                         jerks up as well
//   Down arrow held       tilts the device back
//   Left/Right arrow held tilt it to the left / right (against a fish's side pull)
//   keys 0 … 6            the device's physical orientation (1 portrait, 3 and 4 the landscapes)
//   while the keyboard is up (Record::keyboardVisible): typed characters, return and backspace
//   go to the text field instead, and the keys above (other than the arrows) do not act
//   F11                   fullscreen on / off
//   losing focus or being minimised: resign active; focused and shown again: become active
//   closing the window    terminate
//   the system's low-memory notice: a memory warning
#pragma once

#include "host/KeyTilt.h"
#include "host/ViewDisplay.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host
{

struct WindowOptions
{
    int width = 960; //!< window size in pixels
    int height = 640;
    std::string title = "Anglecrest";
    bool hidden = false; //!< make the window without showing it (tests)
};

class WindowedDisplay : public ViewDisplay, public EventSource
{
public:
    //! True when a window system seems reachable ($DISPLAY or $WAYLAND_DISPLAY is set).
    static bool available();

    //! Opens the window and its context, makes the context current, probes the OpenGL ES versions
    //! once per process (DeviceFacts::glesVersion), loads the framebuffer entry points and makes the
    //! view's framebuffer in it (left bound). On failure logs one line, fills
    //! *error, releases what it made and returns null.
    static std::unique_ptr<WindowedDisplay> create(const WindowOptions& options = {}, std::string* error = nullptr);

    //! Deletes the view's framebuffer, then closes the context and the window.
    ~WindowedDisplay() override;

    bool makeCurrent(std::string* error = nullptr) override;
    const GLESVersion& glesVersion() const override;
    const FramebufferOES& framebufferOES() const override;
    const ViewFramebuffer& viewFramebuffer() const override;
    bool present(std::string* error = nullptr) override;
    bool readPicture(ViewPicture& picture, int orientation = kOrientationLandscapeRight,
                     std::string* error = nullptr) const override;
    EventSource* eventSource() override { return this; }
    bool windowed() const override { return true; }

    void poll(uint64_t nowMillis, PlatformEvents& queue) override;

    //! SDL's id of the window, which its events carry.
    uint32_t windowId() const;

    //! The window's drawable size in pixels.
    void windowSize(int& width, int& height) const;

    //! Reads what the window shows of the last presented frame from its back buffer: RGBA, bottom
    //! row first, the window's drawable size. The game's context must be current; its GL state is
    //! left as it was.
    bool readWindowPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string* error = nullptr);

    //! Whether the window fills the screen (F11 switches).
    bool fullscreen() const;

    //! The view point under a window pixel (from the top left) for the interface orientation, clamped
    //! to the view; false when the pixel is outside the shown picture.
    bool windowToView(float windowX, float windowY, float& viewX, float& viewY) const;

private:
    struct Impl;
    WindowedDisplay();

    std::unique_ptr<Impl> m_impl;
};

} // namespace host
