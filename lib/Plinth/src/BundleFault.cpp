/*
 * Reports a bundle file that is broken or cannot be opened on stderr, with its path inside the
 * bundle folder and the advice to rebuild the bundle. BundleWarning only prints; BundleFault and
 * BundleOpenFault print and then end the process with status 2.
 */
#include "BundleFault.h"

#include "host/Folders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void BundleWarning(const std::string& file, const std::string& problem)
{
    const std::string folder = host::Folders::bundle();
    // With bundle folder "/b" and file "x.png" the path is "/b/x.png"; with an empty folder the
    // file name is printed as it stands.
    const std::string path = folder.empty() ? file : folder + "/" + file;
    // The framework's log lines before this one go out first.
    std::fflush(stdout);
    std::fprintf(stderr, "anglecrest: %s %s: run ./play.sh, which rebuilds the bundle\n", path.c_str(),
                 problem.c_str());
    std::fflush(stderr);
}

void BundleFault(const std::string& file, const std::string& problem)
{
    BundleWarning(file, problem);
    // _Exit ends at once with status 2, without atexit handlers or static destructors;
    // BundleWarning has already flushed both streams.
    std::_Exit(2);
}

void BundleOpenFault(const std::string& file, int error)
{
    // Descriptor-limit errors get their own hint. An error of 0 prints as "unreadable", since
    // strerror has nothing to say for it.
    if (error == EMFILE || error == ENFILE)
        BundleFault(file, "cannot be opened: too many files are open (raise the limit, ulimit -n)");
    BundleFault(file, std::string("cannot be opened (") + (error ? std::strerror(error) : "unreadable") + ")");
}
