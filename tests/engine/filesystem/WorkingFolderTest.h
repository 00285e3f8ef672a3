// Base of the file-system tests: a file system working inside a fresh temporary folder, which is
// the working directory during the test; the previous one is restored afterwards.
#pragma once

#include "IFileSystem.h"
#include "io/CFileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

class WorkingFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char previous[PATH_MAX];
        ASSERT_NE(nullptr, getcwd(previous, sizeof(previous)));
        m_previous = previous;
        char* resolved = realpath(m_folder.root().c_str(), nullptr);
        ASSERT_NE(nullptr, resolved);
        m_root = resolved;
        std::free(resolved);
        m_fs = irr::io::createFileSystem();
        ASSERT_TRUE(m_fs->changeWorkingDirectoryTo(m_folder.root().c_str()));
    }

    void TearDown() override
    {
        m_fs->drop();
        EXPECT_EQ(0, chdir(m_previous.c_str()));
    }

    test_support::TempFolder m_folder;
    irr::io::IFileSystem* m_fs = nullptr;
    //! The folder with every symbolic link resolved, as the platform reports working directories.
    std::string m_root;

private:
    std::string m_previous;
};
