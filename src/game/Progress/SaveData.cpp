#include "Progress/SaveData.h"

#include "host/Folders.h"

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

void SaveData::CloseFile(FILE* file)
{
    if (file)
        std::fclose(file);
}
