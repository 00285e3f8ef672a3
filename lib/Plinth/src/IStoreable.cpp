#include "IStoreable.h"

#include "CStorageItem.h"
#include "SafeSave.h"
#include "host/Folders.h"

#include <cerrno>
#include <cstdio>

IStoreable::IStoreable() : m_initialised(false) {}

IStoreable::~IStoreable()
{
    SafeSave::Forget(this);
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
    // A save that fails is kept and written again once it can be (SafeSave), until this goes.
    return SafeSave::Write(
        GetFileName().c_str(),
        [this](FILE* file)
        {
            bool ok = true;
            for (IStorageItem* item : m_items)
                ok = item->Save(file) && ok;
            return ok;
        },
        this);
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
