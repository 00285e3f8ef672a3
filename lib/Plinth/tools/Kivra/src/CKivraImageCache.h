// The client's named picture cache: sprites that name the same ".gtx" picture share one texture.
// It holds at most 20 pictures and owns those it holds; a picture it has no room for stays with the
// sprite that made it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kivra
{

class CKivraImage;

class CKivraImageCache
{
public:
    static constexpr int kCapacity = 20;

    CKivraImageCache() = default;
    ~CKivraImageCache() { Clear(); }
    CKivraImageCache(const CKivraImageCache&) = delete;
    CKivraImageCache& operator=(const CKivraImageCache&) = delete;

    //! The picture cached under key, or null.
    CKivraImage* GetImageByName(const char* key) const;
    //! Takes the picture under key; false (the caller keeps it) when the cache is full.
    bool Add(const char* key, CKivraImage* image);
    //! Deletes every cached picture.
    void Clear();
    int Count() const { return static_cast<int>(m_images.size()); }

    //! The cache sprites use: the open client's (set by CKivra while it is open; tests set their
    //! own); with none, every sprite keeps its own picture.
    static CKivraImageCache* Current();
    static void SetCurrent(CKivraImageCache* cache);

private:
    std::vector<std::pair<std::string, CKivraImage*>> m_images;
};

} // namespace kivra
