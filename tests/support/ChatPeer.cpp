/*
 * Runs a helper script as a child process joined by two pipes: commands go to its standard input,
 * and its standard output is read without blocking and split into lines. waitFor scans those lines
 * and marks each one it returns as taken, so later waits skip it. The constructor waits up to 20 s
 * for a "READY" line; the destructor closes the pipes, then stops and reaps the child.
 */
#include "support/ChatPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

// Passed to posix_spawn so the child inherits this process's environment.
extern char** environ;

namespace test_support
{

ChatPeer::ChatPeer(const std::string& jid, const std::string& password, int port)
{
    int toPeer[2];
    int fromPeer[2];
    // On a pipe failure the object keeps pid -1, both descriptors -1 and ready false.
    if (pipe(toPeer) != 0)
        return;
    if (pipe(fromPeer) != 0)
    {
        close(toPeer[0]);
        close(toPeer[1]);
        return;
    }
    // The system's Python, which has the distribution's slixmpp.
    std::string python = "/usr/bin/python3";
    std::string script = ANGLECREST_SOURCE_DIR "/tests/support/chat_peer.py";
    std::string jidArg = jid;
    std::string passwordArg = password;
    std::string portArg = std::to_string(port);
    // argv points into the local strings, which outlive the posix_spawn call that reads them.
    char* argv[] = {python.data(), script.data(), jidArg.data(), passwordArg.data(), portArg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdin becomes the read end of toPeer and stdout the write end of fromPeer; the
    // parent's ends are closed there.
    posix_spawn_file_actions_adddup2(&actions, toPeer[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromPeer[1], 1);
    posix_spawn_file_actions_addclose(&actions, toPeer[1]);
    posix_spawn_file_actions_addclose(&actions, fromPeer[0]);
    if (posix_spawn(&m_pid, python.c_str(), &actions, nullptr, argv, environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its copies of the child's ends, so reading m_out returns 0 once the child
    // exits.
    close(toPeer[0]);
    close(fromPeer[1]);
    m_in = toPeer[1];
    m_out = fromPeer[0];
    // Non-blocking, so readLines returns as soon as no more data is waiting.
    fcntl(m_out, F_SETFL, O_NONBLOCK);
    if (m_pid > 0)
        m_ready = !waitFor("READY", {}, 20000).empty();
}

ChatPeer::~ChatPeer()
{
    if (m_in >= 0)
        close(m_in);
    if (m_out >= 0)
        close(m_out);
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

// Reads until the pipe is empty (read returns a negative value, giving true) or closed (0, giving
// false); a line without its newline yet stays in m_partial until the rest arrives.
bool ChatPeer::readLines()
{
    char buffer[4096];
    for (;;)
    {
        const ssize_t got = read(m_out, buffer, sizeof(buffer));
        if (got == 0)
            return false;
        if (got < 0)
            return true;
        m_partial.append(buffer, static_cast<size_t>(got));
        size_t end;
        while ((end = m_partial.find('\n')) != std::string::npos)
        {
            m_lines.push_back(m_partial.substr(0, end));
            m_partial.erase(0, end + 1);
        }
    }
}

void ChatPeer::command(const std::string& line)
{
    const std::string text = line + "\n";
    if (write(m_in, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return;
    // Waits for "DONE" and the command's first field, e.g. "send\tbob\thi" waits for "DONE send";
    // after a short write it returns without waiting.
    waitFor("DONE " + line.substr(0, line.find('\t')));
}

// Each round reads first and scans before checking the deadline, so a line already received is
// still returned after timeoutMs; an empty text matches any untaken line.
std::string ChatPeer::waitFor(const std::string& text, const std::function<void()>& pump, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        const bool alive = m_out >= 0 && readLines();
        // m_taken grows with m_lines, new lines starting untaken.
        m_taken.resize(m_lines.size(), false);
        for (size_t i = 0; i < m_lines.size(); ++i)
        {
            if (!m_taken[i] && m_lines[i].find(text) != std::string::npos)
            {
                m_taken[i] = true;
                return m_lines[i];
            }
        }
        if (!alive || std::chrono::steady_clock::now() > end)
            return std::string();
        if (pump)
            pump();
        pollfd fd{m_out, POLLIN, 0};
        // Waits up to 5 ms for output before the next round, so pump runs about every 5 ms.
        poll(&fd, 1, 5);
    }
}

} // namespace test_support
