/*
 * Counts this process's threads from /proc/self/task, reading one comm name per thread.
 */
#include "support/ThreadsNamed.h"

#include <filesystem>
#include <fstream>

namespace test_support
{
int threadsNamed(const std::string& prefix)
{
    int count = 0;
    for (const std::filesystem::directory_entry& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        // An empty prefix counts every thread, and a name shorter than prefix does not match.
        count += name.compare(0, prefix.size(), prefix) == 0;
    }
    return count;
}
} // namespace test_support
