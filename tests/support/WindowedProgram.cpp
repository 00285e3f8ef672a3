/*
 * Spawns a program with a rebuilt environment and its output in a log file, and tracks its process
 * id until it is reaped. start builds argv and envp from owned strings and drops every inherited
 * XDG_ and LANG= entry in favour of its own three. running polls with WNOHANG and forgets the id
 * once waitpid returns anything but 0. The destructor sends the terminate signal and polls for up
 * to 30 seconds before killing.
 */
#include "support/WindowedProgram.h"

#include "support/ReplyWait.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace test_support
{

WindowedProgram::~WindowedProgram()
{
    if (m_pid <= 0)
        return;
    // The window's program ends on the terminate signal as on a closed window; a wait that fails
    // has nothing left to wait for.
    kill(m_pid, SIGTERM);
    const auto ended = [this]
    {
        const pid_t reaped = waitpid(m_pid, nullptr, WNOHANG);
        return reaped == m_pid || reaped == -1;
    };
    if (!pumpUntilReplied([] {}, ended, std::chrono::milliseconds(50), std::chrono::seconds(30)))
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool WindowedProgram::start(const std::string& program, const std::vector<std::string>& args, const std::string& home,
                            const std::string& locale)
{
    if (m_pid > 0)
        return false;
    m_log = home + "/log";
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so all must outlive the spawn; &a[0] gives a writable
    // pointer without const_cast.
    for (std::string& a : all)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    std::vector<std::string> env = {"XDG_DATA_HOME=" + home + "/data", "XDG_CONFIG_HOME=" + home + "/config",
                                    "LANG=" + locale};
    for (char** e = environ; *e; ++e)
    {
        const std::string entry = *e;
        if (entry.rfind("XDG_", 0) != 0 && entry.rfind("LANG=", 0) != 0)
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error becomes a copy of the log's descriptor, so both streams land in one file in
    // the order they are written.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int failed = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        m_pid = -1;
    return !failed;
}

bool WindowedProgram::running()
{
    // Any nonzero result drops the id: the pid once the program has ended, or -1 on error.
    if (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) != 0)
        m_pid = -1;
    return m_pid > 0;
}

std::string WindowedProgram::log() const
{
    return m_log.empty() ? std::string() : readBytes(m_log);
}

} // namespace test_support
