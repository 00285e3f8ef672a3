/*
 * Starts Xvfb with -displayfd, so the server picks a free display number itself and reports it
 * through a pipe. The constructor reads that number, remembers any earlier DISPLAY and points
 * DISPLAY at the new server. Any failure (no pipe, no Xvfb, no number) leaves m_pid at -1, so
 * running() is false and the destructor does nothing. Otherwise the destructor restores DISPLAY,
 * then terminates and reaps the server.
 */
#include "support/VirtualScreen.h"

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_support
{
VirtualScreen::VirtualScreen(const std::string& screen)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;

    // The server writes the display number it chose to the pipe once it accepts connections.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The server must not hold the test's output open: a test runner waits for it to close.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(fds[1]);
    char* argv[] = {const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"), const_cast<char*>(fd.c_str()),
                    const_cast<char*>("-screen"),   const_cast<char*>("0"),          const_cast<char*>(screen.c_str()),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),        nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end, so if the server exits without writing, read returns end of
    // file instead of blocking.
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        return;
    }

    std::string number;
    char c = 0;
    // Reads one byte at a time up to the newline; for example "5\n" gives ":5".
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    // An empty number means the server ended or wrote nothing, so it is stopped and reaped and no
    // zombie remains.
    if (number.empty())
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return;
    }

    m_pid = pid;
    m_display = ":" + number;
    if (const char* previous = std::getenv("DISPLAY"))
    {
        m_hadDisplay = true;
        m_previousDisplay = previous;
    }
    setenv("DISPLAY", m_display.c_str(), 1);
}

VirtualScreen::~VirtualScreen()
{
    if (m_pid <= 0)
        return;
    if (m_hadDisplay)
        setenv("DISPLAY", m_previousDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}
} // namespace test_support
