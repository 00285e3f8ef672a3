// The game's view shown as in a window, for tests of what differs there: while an InAWindow lives,
// g_window reports itself windowed and hands everything else to the display it stands in for.
#pragma once

#include "ApplicationShell.h"

#include "host/ViewDisplay.h"

#include <string>

namespace test_support
{
//! The view's display as a window reports itself: lent in place of the headless display, to which
//! it hands everything else.
class WindowedView : public host::ViewDisplay
{
public:
    explicit WindowedView(host::ViewDisplay& display) : m_display(display) {}

    bool makeCurrent(std::string* error) override { return m_display.makeCurrent(error); }
    const host::GLESVersion& glesVersion() const override { return m_display.glesVersion(); }
    const host::FramebufferOES& framebufferOES() const override { return m_display.framebufferOES(); }
    const host::ViewFramebuffer& viewFramebuffer() const override { return m_display.viewFramebuffer(); }
    bool present(std::string* error) override { return m_display.present(error); }
    bool readPicture(host::ViewPicture& picture, int orientation, std::string* error) const override
    {
        return m_display.readPicture(picture, orientation, error);
    }
    bool windowed() const override { return true; }

private:
    host::ViewDisplay& m_display;
};

//! g_window is a window while the object lives.
class InAWindow
{
public:
    InAWindow() : m_headless(g_window), m_window(*g_window) { g_window = &m_window; }
    ~InAWindow() { g_window = m_headless; }
    InAWindow(const InAWindow&) = delete;
    InAWindow& operator=(const InAWindow&) = delete;

private:
    host::ViewDisplay* m_headless;
    WindowedView m_window;
};
} // namespace test_support
