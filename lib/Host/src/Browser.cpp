#include "host/Browser.h"

#include "host/Record.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace host
{

namespace
{
// How long the opener is given to say that it failed. A desktop's opener hands the address over and
// ends at once; one that runs the browser itself keeps going while the browser shows the page.
constexpr auto kVerdictWait = std::chrono::milliseconds(3000);
constexpr auto kPollStep = std::chrono::milliseconds(10);
} // namespace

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
    // An opener that finds no browser ends with a failure: the link was not opened, as when there is
    // no opener at all.
    const auto giveUp = std::chrono::steady_clock::now() + kVerdictWait;
    for (;;)
    {
        int status = 0;
        pid_t ended = 0;
        // A signal that lands during the wait says nothing of the opener: ask again.
        do
            ended = waitpid(pid, &status, WNOHANG);
        while (ended < 0 && errno == EINTR);
        if (ended == pid)
        {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return true;
            std::printf("xdg-open could not open %s\n", url.c_str());
            return false;
        }
        if (ended < 0)
            return false;
        if (std::chrono::steady_clock::now() >= giveUp)
            break;
        std::this_thread::sleep_for(kPollStep);
    }
    // Still going: it shows the page; it is reaped without holding anyone up.
    std::thread(
        [pid]
        {
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
    return true;
}

} // namespace host
