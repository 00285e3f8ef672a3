// A fresh temporary folder for tests that write files, and small file and command helpers.
#pragma once

#include <string>

namespace test_support
{
//! Made empty under the system's temporary folder; removed with its contents on destruction.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& root() const { return m_root; }
    //! root/name.
    std::string path(const std::string& name) const { return m_root + "/" + name; }

private:
    std::string m_root;
};

//! Writes the bytes to the file, making its folders first.
void writeBytes(const std::string& path, const std::string& bytes);

//! The whole file, or the empty text when it cannot be read.
std::string readBytes(const std::string& path);

//! Runs a command line the test built from fixed text and temporary paths; its exit status.
int runCommand(const std::string& commandLine);

//! The standard output of such a command line.
std::string commandOutput(const std::string& commandLine);
} // namespace test_support
