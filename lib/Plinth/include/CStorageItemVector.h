// CStorageItemVector: a vector of its owner's records saved as a 32-bit little-endian count and the
// records one after the other. T offers kStoredBytes, Write(unsigned char*) and
// Read(const unsigned char*) for one record.
#pragma once

#include "IStorageItem.h"

#include <climits>
#include <vector>

template <class T> class CStorageItemVector : public IStorageItem
{
public:
    //! The vector stays the owner's.
    explicit CStorageItemVector(std::vector<T>* items) : m_items(items) {}

    //! Reads the count, then as many whole records as the count says and the file holds: the
    //! count is never trusted beyond the file's size. A negative count reads none. When the count
    //! itself cannot be read, the vector is left as it was.
    void Load(FILE* file) override
    {
        unsigned char bytes[4];
        if (std::fread(bytes, 1, sizeof(bytes), file) != sizeof(bytes))
            return;
        const int count =
            static_cast<int>(static_cast<unsigned int>(bytes[0]) | static_cast<unsigned int>(bytes[1]) << 8 |
                             static_cast<unsigned int>(bytes[2]) << 16 | static_cast<unsigned int>(bytes[3]) << 24);
        m_items->clear();
        unsigned char record[T::kStoredBytes];
        for (int i = 0; i < count; ++i)
        {
            if (std::fread(record, 1, sizeof(record), file) != sizeof(record))
                break;
            T item;
            item.Read(record);
            m_items->push_back(item);
        }
    }

    bool Save(FILE* file) override
    {
        if (m_items->size() > static_cast<size_t>(INT_MAX))
            return false;
        const unsigned int count = static_cast<unsigned int>(m_items->size());
        const unsigned char bytes[4] = {static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
                                        static_cast<unsigned char>(count >> 16),
                                        static_cast<unsigned char>(count >> 24)};
        if (std::fwrite(bytes, 1, sizeof(bytes), file) != sizeof(bytes))
            return false;
        unsigned char record[T::kStoredBytes];
        for (const T& item : *m_items)
        {
            item.Write(record);
            if (std::fwrite(record, 1, sizeof(record), file) != sizeof(record))
                return false;
        }
        return true;
    }

private:
    std::vector<T>* m_items;
};
