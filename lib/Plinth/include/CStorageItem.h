// CStorageItem: a raw memory block of its owner, saved exactly as it lies in memory.
#pragma once

#include "IStorageItem.h"

class CStorageItem : public IStorageItem
{
public:
    //! The block stays the owner's; the item never frees it.
    CStorageItem(void* address, int length);

    void Load(FILE* file) override;
    bool Save(FILE* file) override;

private:
    void* m_address;
    int m_length;
};
