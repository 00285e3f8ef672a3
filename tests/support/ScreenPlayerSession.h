// One start of the program for the screen player: a private X server, the program in a window on
// it with fresh settings (a new angler), and the player's hands at its window.
#pragma once

#include "support/PlayerAtWindow.h"
#include "support/TempFolder.h"
#include "support/VirtualScreen.h"
#include "support/WindowedProgram.h"

#include <memory>
#include <string>

namespace test_support
{
class ScreenPlayerSession
{
public:
    ScreenPlayerSession();
    //! Starts the program on the bundle and waits (up to 300 s) for its window; false with why()
    //! telling what failed.
    bool start(const std::string& program, const std::string& bundle);

    PlayerAtWindow& hands() { return *m_hands; }
    WindowedProgram& program() { return m_program; }
    const std::string& why() const { return m_why; }

private:
    VirtualScreen m_screen;
    TempFolder m_home;
    WindowedProgram m_program;
    std::unique_ptr<PlayerAtWindow> m_hands;
    std::string m_why;
};
} // namespace test_support
