/*
 * Runs each thread setting in its own death-test process, which ends with the count of llvmpipe
 * threads as its exit code, so LP_NUM_THREADS is set before the process's first context starts the
 * rasteriser.
 */
#include "support/RasteriserThreads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support
{
namespace
{
// The threads of this process whose name starts with prefix.
int threadsNamed(const std::string& prefix)
{
    int count = 0;
    for (const std::filesystem::directory_entry& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        // compare gives 0 only when the name begins with the whole prefix.
        count += name.compare(0, prefix.size(), prefix) == 0;
    }
    return count;
}
} // namespace

void drawAndExitWithRasteriserThreads(const char* setting, DrawFirstFrame draw)
{
    if (setting)
        setenv("LP_NUM_THREADS", setting, 1);
    else
        unsetenv("LP_NUM_THREADS");
    if (!draw())
        std::_Exit(100);
    // _Exit ends at once, without destructors or atexit handlers running over the kept context.
    std::_Exit(threadsNamed("llvmpipe-"));
}

void expectRasteriserThreadsAsAsked(DrawFirstFrame draw)
{
    const struct
    {
        const char* setting; // LP_NUM_THREADS, or null for none
        int threads;
    } cases[] = {{nullptr, 0}, {"2", 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        EXPECT_EXIT(drawAndExitWithRasteriserThreads(c.setting, draw), testing::ExitedWithCode(c.threads), "");
    }
}
} // namespace test_support
