/*
 * Keeps name and picture pairs in the order they were added, behind a process-wide current-cache
 * pointer.
 */
#include "CKivraImageCache.h"

#include "CKivraImage.h"

namespace kivra
{

namespace
{
// The pointer does not own the cache. SetCurrent only stores it, and destroying a cache does not
// reset it.
CKivraImageCache* s_current = nullptr;
}

// This is a linear search. Duplicate keys are not refused by Add, so the first picture added under
// a key is the one found.
CKivraImage* CKivraImageCache::GetImageByName(const char* key) const
{
    for (const auto& entry : m_images)
        if (key && entry.first == key)
            return entry.second;
    return nullptr;
}

bool CKivraImageCache::Add(const char* key, CKivraImage* image)
{
    if (!key || !image || Count() >= kCapacity)
        return false;
    m_images.emplace_back(key, image);
    return true;
}

void CKivraImageCache::Clear()
{
    for (auto& entry : m_images)
        delete entry.second;
    m_images.clear();
}

CKivraImageCache* CKivraImageCache::Current()
{
    return s_current;
}

void CKivraImageCache::SetCurrent(CKivraImageCache* cache)
{
    s_current = cache;
}

} // namespace kivra
