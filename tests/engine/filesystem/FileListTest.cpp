// Listings of the working directory: "..", folders, then files, and the full paths.
#include "IFileList.h"
#include "WorkingFolderTest.h"
#include "io/CFileList.h"

#include <string>
#include <utility>
#include <vector>

using namespace irr;
using namespace irr::io;

namespace
{
class FileListTest : public WorkingFolderTest
{
protected:
    // Returns each entry's name and folder flag in listing order, so a whole listing compares in
    // one expectation.
    std::vector<std::pair<std::string, bool>> entries(IFileList* list)
    {
        std::vector<std::pair<std::string, bool>> result;
        for (u32 i = 0; i < list->getFileCount(); ++i)
            result.emplace_back(list->getFileName(i), list->isDirectory(i));
        return result;
    }
};

TEST_F(FileListTest, AnEmptyFolderHoldsOnlyTheParent)
{
    IFileList* list = m_fs->createFileList();
    ASSERT_NE(nullptr, list);
    // Even an empty folder lists "..", marked as a folder.
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"..", true}}), entries(list));
    list->drop();
}

TEST_F(FileListTest, FoldersComeFirstAndNamesIgnoreCase)
{
    test_support::writeBytes(m_folder.path("b.txt"), "b");
    test_support::writeBytes(m_folder.path("A.txt"), "a");
    test_support::writeBytes(m_folder.path("Sub/inner.txt"), "i");
    test_support::writeBytes(m_folder.path("apple/x"), "x");
    test_support::writeBytes(m_folder.path("a.txt.bak"), "c");
    IFileList* list = m_fs->createFileList();
    ASSERT_NE(nullptr, list);
    // Folders come first, then files, each group ordered ignoring case. "apple" sorts before
    // "Sub", and "A.txt" before "a.txt.bak" before "b.txt".
    const std::vector<std::pair<std::string, bool>> expected = {
        {"..", true}, {"apple", true}, {"Sub", true}, {"A.txt", false}, {"a.txt.bak", false}, {"b.txt", false},
    };
    EXPECT_EQ(expected, entries(list));

    // The listing is a snapshot: later changes do not reach it.
    test_support::writeBytes(m_folder.path("late.txt"), "l");
    EXPECT_EQ(expected.size(), list->getFileCount());
    list->drop();
}

TEST_F(FileListTest, FullPathsJoinTheListedFolderAndTheName)
{
    test_support::writeBytes(m_folder.path("file.txt"), "f");
    IFileList* list = m_fs->createFileList();
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(2u, list->getFileCount());
    EXPECT_EQ(m_root + "/file.txt", list->getFullFileName(1));
    EXPECT_EQ(m_root + "/..", list->getFullFileName(0));
    // Asking again for the same index returns the very same pointer, so the stored path is not
    // rebuilt on each call.
    const c8* first = list->getFullFileName(1);
    EXPECT_EQ(first, list->getFullFileName(1));

    // Moving elsewhere afterwards does not change the paths.
    ASSERT_TRUE(m_fs->changeWorkingDirectoryTo("/"));
    EXPECT_EQ(m_root + "/file.txt", list->getFullFileName(1));

    const u32 count = list->getFileCount();
    // An index equal to the count gets null names and a false folder flag.
    EXPECT_EQ(nullptr, list->getFileName(count));
    EXPECT_EQ(nullptr, list->getFullFileName(count));
    EXPECT_FALSE(list->isDirectory(count));
    list->drop();
}

TEST(FileListPaths, OneSeparatorBetweenFolderAndName)
{
    // A separator is added only when the folder does not already end in one. An empty folder gives
    // the bare name.
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/x"},         {"/var", "/var/x"}, {"/ab", "/ab/x"}, // short folder names get their separator too
        {"/tmp/", "/tmp/x"}, {"", "x"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.second, CFileList::joinPath(c.first, "x").c_str()) << c.first;
}
} // namespace
