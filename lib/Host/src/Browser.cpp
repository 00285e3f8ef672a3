#include "host/Browser.h"

#include "host/Record.h"

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace host
{

bool Browser::open(const std::string& url)
{
    if (!Record::isAcceptableLink(url))
        return false;
    // "--" is not understood by xdg-open; an accepted link starts with its scheme, never with "-".
    char program[] = "xdg-open";
    std::string address = url;
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
    {
        std::printf("Cannot start xdg-open for %s\n", url.c_str());
        return false;
    }
    // The opener hands the address to the browser and ends; it is reaped without holding anyone up.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace host
