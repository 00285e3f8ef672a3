// IStoreable: base of an object kept in a small raw save file in the Documents folder.
// The owner registers its memory blocks (or self-writing items) in InitializeStoreable; the file is
// their bytes back to back in registration order, with no header, count or checksum.
#pragma once

#include "CoreString.h"
#include "IStorageItem.h"

#include <vector>

class IStoreable
{
public:
    IStoreable();
    virtual ~IStoreable();

    //! The file name, relative to the Documents folder.
    virtual irr::core::string<char> GetFileName() = 0;
    //! Writes the default values into the registered blocks.
    virtual void SetInitialValues() = 0;
    //! Registers the owner's blocks with AddMemToStorage and AddStorageItem.
    virtual void InitializeStoreable() = 0;

    //! Registers a raw block of the owner's memory.
    void AddMemToStorage(void* address, int length);
    //! Registers an item; the storeable owns and deletes it.
    void AddStorageItem(IStorageItem* item);

    //! Documents folder + "/" + GetFileName(); empty when there is no Documents folder.
    irr::core::string<char> GetFilePath();

    //! Writes every item to a temporary file beside the save and renames it over the old file, so
    //! a failed or interrupted save leaves the previous one whole. False (and one logged line) when
    //! anything could not be written; the save is then written again at the next chance (SafeSave)
    //! for as long as this object lives.
    bool Save();
    //! Reads every item from the file. When there is no file yet, the initial values are set and
    //! written first. A file that exists but cannot be opened or read is left as it is: the
    //! initial values are used in memory only (one logged line).
    void Load();
    //! Sets the initial values and saves them.
    void ResetToDefault();

private:
    void LazyInitialize();
    enum ELoadResult
    {
        LOAD_OK,
        //! No file there (or no Documents folder).
        LOAD_MISSING,
        //! A file there that could not be opened or read.
        LOAD_FAILED
    };
    ELoadResult LoadFromFile(const irr::core::string<char>& path);

    std::vector<IStorageItem*> m_items;
    bool m_initialised;
};
