// The folders a death test's child makes (it runs its test again in a process of its own and may end
// with _exit, as the game does on a damaged bundle) are removed by the parent, and a forked child
// leaves its parent's folders alone.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
using test_support::TempFolder;

bool Empty(const std::string& folder)
{
    return std::filesystem::is_empty(folder);
}

TEST(TempFolder, TheFoldersOfAChildThatEndsAreRemovedByItsParent)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from its start, so it makes its own folder inside this one.
    TempFolder watched;
    const std::string previous = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", watched.root().c_str(), 1);
    EXPECT_EXIT(
        {
            TempFolder left;
            test_support::writeBytes(left.path("file"), "bytes");
            _exit(2);
        },
        ::testing::ExitedWithCode(2), "");
    if (previous.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", previous.c_str(), 1);
    // The parent looks for its children's folders whenever one of its own goes.
    {
        TempFolder next;
    }
    EXPECT_TRUE(Empty(watched.root())) << "the child's folders were left in " << watched.root();
}

TEST(TempFolder, AForkedChildLeavesItsParentsFolders)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    TempFolder mine;
    test_support::writeBytes(mine.path("file"), "bytes");
    EXPECT_EXIT(std::exit(0), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(test_support::readBytes(mine.path("file")), "bytes");
}
} // namespace
