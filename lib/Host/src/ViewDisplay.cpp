/*
 * Gives a window or an offscreen display behind the one ViewDisplay interface, falling back to the
 * offscreen one when no window can be made. The headless wrapper forwards every call to its
 * Display and reports itself as not windowed. presentToPng chains present, read-back and PNG
 * writing.
 */
#include "host/ViewDisplay.h"

#include "host/WindowedDisplay.h"

#include <cstdio>

namespace host
{

namespace
{

// The headless display behind the common interface.
class HeadlessViewDisplay : public ViewDisplay
{
public:
    explicit HeadlessViewDisplay(std::unique_ptr<Display> display) : m_display(std::move(display)) {}

    bool makeCurrent(std::string* error) override { return m_display->makeCurrent(error); }
    const GLESVersion& glesVersion() const override { return m_display->glesVersion(); }
    const FramebufferOES& framebufferOES() const override { return m_display->framebufferOES(); }
    const ViewFramebuffer& viewFramebuffer() const override { return m_display->viewFramebuffer(); }
    bool present(std::string* error) override { return m_display->present(error); }
    bool readPicture(ViewPicture& picture, int orientation, std::string* error) const override
    {
        return m_display->readPicture(picture, orientation, error);
    }
    bool windowed() const override { return false; }

private:
    std::unique_ptr<Display> m_display;
};

} // namespace

// Returns null, with the message from Display::createHeadless, when no offscreen display can be
// made.
std::unique_ptr<ViewDisplay> ViewDisplay::createHeadless(const DisplayOptions& options, std::string* error)
{
    std::unique_ptr<Display> display = Display::createHeadless(options, error);
    if (!display)
        return nullptr;
    return std::make_unique<HeadlessViewDisplay>(std::move(display));
}

std::unique_ptr<ViewDisplay> ViewDisplay::create(bool wantWindow, std::string* error)
{
    if (wantWindow && WindowedDisplay::available())
    {
        std::string windowError;
        std::unique_ptr<WindowedDisplay> window = WindowedDisplay::create(WindowOptions(), &windowError);
        if (window)
            return window;
        // The window's error goes only to stderr; error reports only a failure of the headless
        // fallback.
        std::fprintf(stderr, "display: no window (%s); running headless\n", windowError.c_str());
    }
    return createHeadless(DisplayOptions(), error);
}

bool ViewDisplay::presentToPng(const std::string& pngPath, int orientation, std::string* error)
{
    ViewPicture picture;
    // Stops at the first step that fails; that step fills error.
    return present(error) && readPicture(picture, orientation, error) && picture.writePng(pngPath, error);
}

} // namespace host
