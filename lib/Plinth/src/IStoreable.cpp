#include "IStoreable.h"

#include "CStorageItem.h"
#include "host/Folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

IStoreable::IStoreable() : m_initialised(false) {}

IStoreable::~IStoreable()
{
    for (IStorageItem* item : m_items)
        delete item;
    m_items.clear();
}

void IStoreable::AddMemToStorage(void* address, int length)
{
    m_items.push_back(new CStorageItem(address, length));
}

void IStoreable::AddStorageItem(IStorageItem* item)
{
    if (item)
        m_items.push_back(item);
}

irr::core::string<char> IStoreable::GetFilePath()
{
    const std::string folder = host::Folders::documents();
    if (folder.empty())
        return irr::core::string<char>();
    irr::core::string<char> path(folder.c_str());
    if (path.lastChar() != '/')
        path += '/';
    path += GetFileName();
    return path;
}

void IStoreable::LazyInitialize()
{
    if (m_initialised)
        return;
    InitializeStoreable();
    m_initialised = true;
}

bool IStoreable::Save()
{
    LazyInitialize();
    const irr::core::string<char> path = GetFilePath();
    if (path.empty())
        return false;

    // Write beside the save, then replace it in one rename: the old file stays whole until the
    // new one is complete on disk.
    const irr::core::string<char> temp = path + ".tmp";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
    {
        std::printf("Cannot save %s\n", path.c_str());
        return false;
    }
    bool ok = true;
    for (IStorageItem* item : m_items)
        ok = item->Save(file) && ok;
    ok = ok && std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
    {
        std::remove(temp.c_str());
        std::printf("Cannot save %s\n", path.c_str());
    }
    return ok;
}

IStoreable::ELoadResult IStoreable::LoadFromFile(const irr::core::string<char>& path)
{
    if (path.empty())
        return LOAD_MISSING;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return errno == ENOENT ? LOAD_MISSING : LOAD_FAILED;
    for (IStorageItem* item : m_items)
        item->Load(file);
    // A short file is not an error (its missing part keeps its values); a failed read is.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? LOAD_FAILED : LOAD_OK;
}

void IStoreable::Load()
{
    LazyInitialize();
    const irr::core::string<char> path = GetFilePath();
    switch (LoadFromFile(path))
    {
    case LOAD_OK:
        return;
    case LOAD_MISSING:
        // First start: the defaults, written at once.
        SetInitialValues();
        Save();
        LoadFromFile(path);
        return;
    case LOAD_FAILED:
        // The save is there but unreadable: play on with the defaults and leave the file alone;
        // the next successful save replaces it.
        std::printf("Cannot read %s, using the defaults\n", path.c_str());
        SetInitialValues();
        return;
    }
}

void IStoreable::ResetToDefault()
{
    LazyInitialize();
    SetInitialValues();
    Save();
}
