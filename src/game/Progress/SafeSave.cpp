#include "SafeSave.h"

#include "Progress/SaveData.h"
#include "host/Folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

namespace SafeSave
{
namespace
{
//! The files whose last save failed, each with the writer that failed.
std::map<std::string, std::function<bool(FILE*)>> s_failing;
//! Whether the player was told of the spell under way.
bool s_told = false;
//! The time since the failing files were last tried.
unsigned s_sinceTry = 0;

//! One try; errno's reason for a failure, empty on success.
std::string TryWrite(const std::string& path, const std::function<bool(FILE*)>& write)
{
    if (path.empty())
        return "the folder cannot be made";
    const std::string temp = path + ".tmp";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
        return std::strerror(errno);
    errno = 0;
    bool ok = write(file);
    ok = ok && std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
    int error = ok ? 0 : errno;
    if (std::fclose(file) != 0 && ok)
    {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0)
    {
        ok = false;
        error = errno;
    }
    if (ok)
        return std::string();
    std::remove(temp.c_str());
    return error ? std::strerror(error) : "the file could not be written whole";
}

//! quiet: a retry's failure, which the line of the save that failed first already told.
bool WriteOnce(const std::string& name, const std::function<bool(FILE*)>& write, bool quiet)
{
    const std::string reason = TryWrite(SaveData::GetFileName(name.c_str()), write);
    if (reason.empty())
    {
        s_failing.erase(name);
        if (s_failing.empty())
            s_told = false;
        return true;
    }
    if (!quiet)
        std::printf("Cannot save %s in %s: %s\n", name.c_str(), Folder().c_str(), reason.c_str());
    // Held by copy: the caller's writer may be a temporary.
    if (s_failing.empty())
        s_sinceTry = 0;
    s_failing[name] = write;
    return false;
}
} // namespace

bool Write(const char* name, const std::function<bool(FILE*)>& write)
{
    const bool ok = WriteOnce(name ? name : "", write, false);
    // A save that went through is the next chance for the files that did not.
    if (ok && !s_failing.empty())
        Retry();
    return ok;
}

bool Retry()
{
    // Each file is tried once; a writer is copied out, since a try replaces or drops its entry.
    std::map<std::string, std::function<bool(FILE*)>> failing = s_failing;
    for (const auto& entry : failing)
        WriteOnce(entry.first, entry.second, true);
    return s_failing.empty();
}

void Tick(unsigned elapsedMs)
{
    if (s_failing.empty())
        return;
    s_sinceTry += elapsedMs;
    if (s_sinceTry < kRetryMs)
        return;
    s_sinceTry = 0;
    Retry();
}

bool Failing()
{
    return !s_failing.empty();
}

bool TakeUntold()
{
    if (s_failing.empty() || s_told)
        return false;
    s_told = true;
    return true;
}

std::string Folder()
{
    // Named even when it cannot be made: that may be why the saves fail.
    std::string folder = host::Folders::documentsPath();
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

void Forget()
{
    s_failing.clear();
    s_told = false;
    s_sinceTry = 0;
}

} // namespace SafeSave
