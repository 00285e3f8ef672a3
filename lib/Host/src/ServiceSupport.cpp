/*
 * Reports service errors both on standard error and to the caller, and replaces a file by writing
 * a temporary copy, syncing it and renaming it over the target.
 */
#include "ServiceSupport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace host
{

bool serviceFailure(const char* service, std::string* error, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", service, message.c_str());
    if (error)
        *error = message;
    return false;
}

bool writeFileAtomically(const std::string& path, const std::string& content, std::string* error)
{
    std::string temporary = path + ".XXXXXX";
    // mkstemp replaces the XXXXXX in place and creates the file next to path, so the later rename
    // stays within one folder.
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
    {
        if (error)
            *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (ok && done < content.size())
    {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        // A write cut short by a signal is retried; a zero-byte write ends the loop as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // errno is saved before close, which may overwrite it.
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    // The reason comes from rename when writing, syncing and closing succeeded, and from the saved
    // errno otherwise; the temporary file is removed in either case.
    const std::string reason = std::strerror(ok ? errno : savedErrno);
    std::remove(temporary.c_str());
    if (error)
        *error = "cannot write " + path + ": " + reason;
    return false;
}

} // namespace host
