// Changes into a folder for a scope and back to the previous working directory after it.
#pragma once

#include <unistd.h>

#include <string>

namespace test_support
{

class ScopedWorkingDirectory
{
public:
    explicit ScopedWorkingDirectory(const std::string& path)
    {
        char cwd[4096];
        if (getcwd(cwd, sizeof(cwd)))
            m_previous = cwd;
        m_entered = chdir(path.c_str()) == 0;
    }
    ~ScopedWorkingDirectory()
    {
        if (!m_previous.empty() && chdir(m_previous.c_str()) != 0)
            m_previous.clear();
    }
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

    bool entered() const { return m_entered; }

private:
    std::string m_previous;
    bool m_entered = false;
};

} // namespace test_support
