// IStorageItem: one piece of a raw save file that writes itself to and reads itself from an open
// stdio file, at the file's current position.
#pragma once

#include <cstdio>

class IStorageItem
{
public:
    //! Reads the item's bytes; a short file leaves the unread part as it was.
    virtual void Load(FILE* file) = 0;
    //! Writes the item's bytes; false when they could not all be written.
    virtual bool Save(FILE* file) = 0;
    virtual ~IStorageItem() {}
};
