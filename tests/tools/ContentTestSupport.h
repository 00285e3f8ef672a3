// Shared by the tests of the generated content: where the bundle and the generator are, and how
// to run the independent Python and ImageMagick checks on them.
#pragma once

#include "support/TempFolder.h"

#include <cstdio>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <sys/wait.h>
#include <unistd.h>

namespace content_test
{
//! The bundle the build wrote.
inline std::string Bundle()
{
    return ANGLECREST_BUNDLE_DIR;
}

inline std::string Bundle(const std::string& name)
{
    return Bundle() + "/" + name;
}

//! Runs the generator with the arguments; its exit code (-1 when it did not exit).
inline int RunGenerator(const std::string& arguments)
{
    const int status =
        test_support::runCommand(std::string(ANGLECREST_CONTENT_GENERATOR) + " " + arguments + " > /dev/null 2>&1");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Python()
{
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

//! Runs one of the Python checks in tests/tools/python with the arguments; its exit status.
inline int RunPythonCheck(const std::string& script, const std::string& arguments)
{
    return test_support::runCommand(Python() + " " + ANGLECREST_CONTENT_TESTS_DIR + "/python/" + script + " " +
                                    arguments);
}

//! The standard output of a command line built by the test from fixed text and temporary paths.
inline std::string Output(const std::string& commandLine)
{
    std::string out;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

//! What one of the Python checks in tests/tools/python prints (output and errors) when run with
//! the arguments (built by the test from fixed text and quoted temporary paths).
inline std::string PythonReport(const std::string& script, const std::string& arguments)
{
    return Output(Python() + " " + ANGLECREST_CONTENT_TESTS_DIR + "/python/" + script + " " + arguments + " 2>&1");
}
} // namespace content_test
