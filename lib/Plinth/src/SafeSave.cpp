#include "SafeSave.h"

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
//! A file whose last save failed: what writes it again, and whose writer that is.
struct Pending
{
    std::function<bool()> attempt;
    const void* owner = nullptr;
};

//! The files whose last save failed. Never freed: an owner may go during the program's exit,
//! after the statics of this file.
std::map<std::string, Pending>& FailingFiles()
{
    static auto* failing = new std::map<std::string, Pending>();
    return *failing;
}
//! Whether the player was told of the spell under way.
bool s_told = false;
//! The time since the failing files were last tried.
unsigned s_sinceTry = 0;

//! The file's path in the Documents folder; empty when there is none.
std::string PathOf(const std::string& name)
{
    const std::string folder = host::Folders::documents();
    if (folder.empty())
        return std::string();
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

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

//! Records how a try of the file went: a success drops it from the failing files (and ends the
//! spell with the last of them), a failure keeps attempt for the next try.
bool Settle(const std::string& name, bool ok, const Pending& pending)
{
    std::map<std::string, Pending>& failing = FailingFiles();
    if (ok)
    {
        failing.erase(name);
        if (failing.empty())
            s_told = false;
        return true;
    }
    if (failing.empty())
        s_sinceTry = 0;
    failing[name] = pending;
    return false;
}
} // namespace

bool Write(const char* name, const std::function<bool(FILE*)>& write, const void* owner)
{
    const std::string file = name ? name : "";
    const std::string reason = TryWrite(PathOf(file), write);
    if (!reason.empty())
        std::printf("Cannot save %s in %s: %s\n", file.c_str(), Folder().c_str(), reason.c_str());
    // Held by copy: the caller's writer may be a temporary.
    const Pending pending{[file, write] { return TryWrite(PathOf(file), write).empty(); }, owner};
    const bool ok = Settle(file, reason.empty(), pending);
    // A save that went through is the next chance for the files that did not.
    if (ok && Failing())
        Retry();
    return ok;
}

void Keep(const char* name, const std::function<bool()>& attempt, const void* owner)
{
    const std::string file = name ? name : "";
    std::printf("Cannot save %s in %s\n", file.c_str(), Folder().c_str());
    Settle(file, false, Pending{attempt, owner});
}

bool Retry()
{
    // Each file is tried once; the entries are copied out, since a try replaces or drops its own.
    const std::map<std::string, Pending> failing = FailingFiles();
    for (const auto& entry : failing)
        Settle(entry.first, entry.second.attempt(), entry.second);
    return !Failing();
}

void Tick(unsigned elapsedMs)
{
    if (!Failing())
        return;
    s_sinceTry += elapsedMs;
    if (s_sinceTry < kRetryMs)
        return;
    s_sinceTry = 0;
    Retry();
}

bool Failing()
{
    return !FailingFiles().empty();
}

bool TakeUntold()
{
    if (!Failing() || s_told)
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
    FailingFiles().clear();
    s_told = false;
    s_sinceTry = 0;
}

void Forget(const void* owner)
{
    if (!owner)
        return;
    std::map<std::string, Pending>& failing = FailingFiles();
    for (auto entry = failing.begin(); entry != failing.end();)
        entry = entry->second.owner == owner ? failing.erase(entry) : std::next(entry);
    if (failing.empty())
        s_told = false;
}

} // namespace SafeSave
