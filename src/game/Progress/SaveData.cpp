#include "Progress/SaveData.h"

#include "host/Folders.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

FILE* SaveData::OpenFile(const char* name, const char* mode, bool inDocuments)
{
    if (!name || !mode)
        return nullptr;
    if (!inDocuments)
        return std::fopen(name, mode);
    const std::string path = GetFileName(name);
    return path.empty() ? nullptr : std::fopen(path.c_str(), mode);
}

std::string SaveData::GetFileName(const char* name)
{
    const std::string folder = host::Folders::documents();
    if (folder.empty())
        return std::string();
    std::string path = folder;
    if (path.back() != '/')
        path += '/';
    return path + (name ? name : "");
}

std::string SaveData::KeepDamaged(const char* name)
{
    const std::string path = GetFileName(name);
    if (path.empty())
        return std::string();
    // A hard link is made only under a free name, so that a copy kept before stays whole; the
    // damaged file's own name then goes. Where the folder takes no links, a free name is renamed to.
    const int kMaxCopies = 1000;
    for (int copy = 1; copy <= kMaxCopies; ++copy)
    {
        const std::string kept = path + ".damaged" + (copy == 1 ? std::string() : "-" + std::to_string(copy));
        if (link(path.c_str(), kept.c_str()) == 0)
        {
            unlink(path.c_str());
            return kept;
        }
        if (errno == EEXIST)
            continue;
        struct stat taken;
        if (stat(kept.c_str(), &taken) == 0)
            continue;
        return std::rename(path.c_str(), kept.c_str()) == 0 ? kept : std::string();
    }
    return std::string();
}

void SaveData::CloseFile(FILE* file)
{
    if (file)
        std::fclose(file);
}
