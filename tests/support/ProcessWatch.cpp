/*
 * Finds this process's children and threads by reading /proc, and waits on them through
 * pumpUntilReplied with an empty step, so each wait polls every few milliseconds up to
 * kReplyWaitLimit. childProcesses keeps the numeric /proc entries whose parent, read by parentOf,
 * is this process. waitForChildrenBeyond compares that set with one taken earlier and reaps the
 * children that have ended.
 */
#include "support/ProcessWatch.h"

#include "support/ReplyWait.h"

#include <dirent.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support
{
namespace
{
//! The parent's id of a process, from /proc/<pid>/stat (after the command's closing parenthesis,
//! which the command itself may contain); -1 when it is gone.
pid_t parentOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // rfind finds the last ')', so a ')' inside the command's name does not cut the line short; a
    // vanished process gives an empty string and -1.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 1));
    char state = 0;
    pid_t parent = -1;
    // After the ')' come the state letter, then the parent; "(sh) S 1234 …" gives 'S' and 1234.
    fields >> state >> parent;
    return fields ? parent : -1;
}

//! Waits with pauses until done holds or the limit has passed.
template <class Done> bool waitUntil(Done done)
{
    return pumpUntilReplied([] {}, done);
}
} // namespace

void adoptOrphans()
{
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

std::set<pid_t> childProcesses()
{
    std::set<pid_t> children;
    const pid_t self = getpid();
    DIR* proc = opendir("/proc");
    if (!proc)
        return children;
    while (const dirent* entry = readdir(proc))
    {
        char* end = nullptr;
        // The end check rejects names that are not wholly digits, such as "self", which strtol
        // reads as 0.
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid > 0 && *end == '\0' && parentOf(static_cast<pid_t>(pid)) == self)
            children.insert(static_cast<pid_t>(pid));
    }
    closedir(proc);
    return children;
}

bool waitForChildrenBeyond(const std::set<pid_t>& before)
{
    return waitUntil(
        [&]
        {
            bool running = false;
            for (pid_t child : childProcesses())
                if (!before.count(child) && waitpid(child, nullptr, WNOHANG) == 0)
                    running = true;
            return !running;
        });
}

int threadCount()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 8, "Threads:") == 0)
            return std::atoi(line.c_str() + 8);
    return -1;
}

bool waitForThreadsAtMost(int count)
{
    return waitUntil([count] { return threadCount() <= count; });
}
} // namespace test_support
