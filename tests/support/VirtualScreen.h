// A private X server (Xvfb) for tests of the windowed display: it picks a free display number
// itself, and DISPLAY points at it while the object lives.
#pragma once

#include <string>
#include <sys/types.h>

namespace test_support
{
class VirtualScreen
{
public:
    //! Starts Xvfb with one screen of the given size and depth; running() tells whether it came up
    //! (false when Xvfb is not installed).
    explicit VirtualScreen(const std::string& screen = "1024x768x24");
    //! Stops the server and puts DISPLAY back.
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool running() const { return m_pid > 0; }
    //! ":<number>" while running.
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    bool m_hadDisplay = false;
    std::string m_previousDisplay;
};
} // namespace test_support
