#include "support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace test_support
{
namespace
{
// A death test's child runs its test again in a process of its own and ends without running the
// destructors of that test's folders (the game ends a process on a damaged bundle with _exit). So
// a child lists the folders it makes in a file its parent names, and the parent removes them when
// it removes a folder of its own or exits.
const char* const kOrphansVariable = "ANGLECREST_TEST_ORPHANS";
const char* const kFolderPrefix = "anglecrest-test-";

bool InDeathTestChild()
{
    return !GTEST_FLAG_GET(internal_run_death_test).empty();
}

//! The file this process's children list their folders in; empty until it made a folder.
std::string& OrphanList()
{
    static std::string path;
    return path;
}

void RemoveOrphans()
{
    const std::string& list = OrphanList();
    std::ifstream in(list);
    if (!in)
        return;
    std::error_code ignored;
    std::string root;
    while (std::getline(in, root))
    {
        const std::filesystem::path folder(root);
        if (folder.filename().string().rfind(kFolderPrefix, 0) == 0)
            std::filesystem::remove_all(folder, ignored);
    }
    in.close();
    std::filesystem::remove(list, ignored);
}

void Adopt(const std::string& root)
{
    if (InDeathTestChild())
    {
        if (const char* list = std::getenv(kOrphansVariable))
            std::ofstream(list, std::ios::app) << root << "\n";
        return;
    }
    std::string& list = OrphanList();
    if (!list.empty())
        return;
    list = (std::filesystem::temp_directory_path() /
            (std::string(kFolderPrefix) + "orphans-" + std::to_string(getpid())))
               .string();
    setenv(kOrphansVariable, list.c_str(), 1);
    std::atexit(RemoveOrphans);
}
} // namespace

TempFolder::TempFolder()
{
    const std::string pattern = (std::filesystem::temp_directory_path() / "anglecrest-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_root = name.data();
    Adopt(m_root);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
    if (!InDeathTestChild())
        RemoveOrphans();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

int runCommand(const std::string& commandLine)
{
    return std::system(commandLine.c_str());
}

std::string commandOutput(const std::string& commandLine)
{
    std::string out;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}
} // namespace test_support
