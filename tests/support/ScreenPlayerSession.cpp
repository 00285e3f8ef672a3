/*
 * Brings up one run of the program for the screen player: it checks that the private X server
 * runs, starts the program on a bundle with a fresh home folder, connects the hands to the X
 * server and waits for the program's window; each failure stops at once and leaves its reason in
 * m_why.
 */
#include "support/ScreenPlayerSession.h"

#include "support/ReplyWait.h"

#include <chrono>

namespace test_support
{

// A screen as large as a desktop's, so that the window opens at its own size.
ScreenPlayerSession::ScreenPlayerSession() : m_screen("1280x1024x24") {}

bool ScreenPlayerSession::start(const std::string& program, const std::string& bundle)
{
    if (!m_screen.running())
    {
        m_why = "no Xvfb (./test.sh installs it: the package xvfb)";
        return false;
    }
    if (!m_program.start(program, {"--bundle", bundle}, m_home.root()))
    {
        m_why = "the program did not start: " + program;
        return false;
    }
    m_hands = std::make_unique<PlayerAtWindow>();
    if (!m_hands->connected())
    {
        m_why = "no connection to the X server";
        return false;
    }
    // The condition also turns true when the program exits, so a crash ends the wait early; the
    // check after it tells the two cases apart and reports the program's log.
    const bool found =
        pumpUntilReplied([] {}, [&] { return !m_program.running() || m_hands->findWindowOf(m_program.pid()); },
                         std::chrono::milliseconds(200), std::chrono::seconds(300));
    if (!found || !m_program.running())
    {
        m_why = "the program's window did not open\n" + m_program.log();
        return false;
    }
    return true;
}

} // namespace test_support
