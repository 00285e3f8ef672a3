// The program started in a window of the X server that DISPLAY names, with its own data and
// settings folders, its language and its output into a log file; ended with the terminate signal,
// as on a closed window, when the object goes.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace test_support
{
class WindowedProgram
{
public:
    WindowedProgram() = default;
    //! Ends the program, if it runs: the terminate signal, then after 30 s the kill signal.
    ~WindowedProgram();
    WindowedProgram(const WindowedProgram&) = delete;
    WindowedProgram& operator=(const WindowedProgram&) = delete;

    //! Starts program with args; XDG_DATA_HOME and XDG_CONFIG_HOME are home's "data" and "config",
    //! LANG is locale, the output goes to home's "log". False when it could not be started.
    bool start(const std::string& program, const std::vector<std::string>& args, const std::string& home,
               const std::string& locale = "en_US.UTF-8");

    //! Whether the program still runs; once it has ended and been reaped its id is forgotten.
    bool running();
    pid_t pid() const { return m_pid; }
    //! What the program printed so far.
    std::string log() const;

private:
    pid_t m_pid = -1;
    std::string m_log;
};
} // namespace test_support
