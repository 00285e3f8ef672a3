// Shared by the client's tests: a fresh bundle and Documents folder for the client's files, and
// the tests' Python writers.
#pragma once

#include "KvrPaths.h"

#include "host/Folders.h"
#include "support/TempFolder.h"

#include <unistd.h>

#include <string>

namespace kivra_test
{

//! The system's Python (a per-user shim starts far more slowly).
inline std::string python()
{
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

//! Runs a writer of the client's tests (a path below tests/online/) with arguments already quoted.
inline int runWriter(const std::string& script, const std::string& arguments)
{
    return test_support::runCommand(python() + " '" ANGLECREST_SOURCE_DIR "/tests/online/" + script + "' " + arguments);
}

//! A temporary folder as the bundle, its "Documents" as the Documents folder, the client's paths
//! filled from them; both go back to the defaults afterwards.
class ClientBundle
{
public:
    ClientBundle()
    {
        host::Folders::setBundle(m_folder.root());
        host::Folders::setDocuments(m_folder.path("Documents"));
        InitMacPathForKvr();
    }
    ~ClientBundle()
    {
        host::Folders::setBundle("");
        host::Folders::setDocuments("");
    }
    ClientBundle(const ClientBundle&) = delete;
    ClientBundle& operator=(const ClientBundle&) = delete;

    const std::string& root() const { return m_folder.root(); }
    std::string path(const std::string& name) const { return m_folder.path(name); }

private:
    test_support::TempFolder m_folder;
};

} // namespace kivra_test
