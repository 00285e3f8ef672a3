// A loaded binary scene image and the checks through which its pointer words are read.
//
// The image starts with a 32-byte header ("BRES", flags at 6 with bit 15 marking a loaded image,
// table start at 8 and 20, entry count n at 16, root word at 28), then the table of the n image
// offsets of the pointer words (entry 0 names a word that needs none), then the body. Words stay
// offsets after loading. Loading checks the header, the table and every listed word's target before
// anything changes; afterwards a word resolves only when it is listed, lies in this image and its
// target (with the size asked for) lies in the body, aligned. Anything else reads as null.
#pragma once

#include "ResPointer.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace irr
{
namespace res
{

//! The source of a copy-mode load.
class FileReader
{
public:
    virtual ~FileReader() {}
    //! Bytes read, fewer at the end.
    virtual s32 read(void* buffer, u32 size) = 0;
    virtual bool seek(long offset, bool relative) = 0;
    virtual s32 getSize() = 0;
};

class File
{
public:
    static const u32 HeaderSize = 32;
    static const u16 LoadedFlag = 0x8000;

    File();
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    //! The block an in-place load works on: writable, owned by the caller, kept while this lives.
    void setImage(void* image, u32 size);

    //! Loads the block given to setImage in place: 0 on success (also for a block loaded before,
    //! which stays as it is), -1 for a wrong signature or a block that fails the checks. The
    //! validity flag is the caller's to set.
    s32 Init();

    //! Loads a private copy from the reader, without the table: 0 on success, 1 for a wrong
    //! signature, a short read or a failed check. Sets the validity flag.
    s32 Init(FileReader* reader);

    bool isValid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; }
    u8* getImage() const { return m_image; }
    u32 getSize() const { return m_size; }

    //! The record the root word (offset 28) names, or null.
    template <class T> T* root() const
    {
        return m_valid ? get(*reinterpret_cast<const Ptr<T>*>(m_image + 28)) : nullptr;
    }

    //! The count consecutive Ts the word names, or null.
    template <class T> T* get(const Ptr<T>& word, u32 count = 1) const { return getAs<T>(word, count); }

    //! The same for a word whose targets are read as another type (the elements of a source).
    template <class T, class U> T* getAs(const Ptr<U>& word, u32 count = 1) const
    {
        const u32 target = targetOf(&word);
        const u32 align = alignof(T) < 4 ? alignof(T) : 4;
        if (target == 0 || target % align != 0 || u64(target) + u64(sizeof(T)) * count > m_size)
            return nullptr;
        return reinterpret_cast<T*>(m_image + target);
    }

    //! The text, or null when the word does not resolve or the text is not terminated in the image.
    const c8* get(const String& text) const
    {
        const u32 target = targetOf(&text.Text);
        if (target == 0 || !std::memchr(m_image + target, 0, m_size - target))
            return nullptr;
        return reinterpret_cast<const c8*>(m_image + target);
    }

    //! The elements of the vector; empty for a negative count or an array that does not resolve.
    template <class T> Span<T> items(const vector<T>& array) const
    {
        T* data = array.Count > 0 ? get(array.Data, u32(array.Count)) : nullptr;
        return Span<T>{data, data ? u32(array.Count) : 0u};
    }

    //! Image offset of a byte inside the image, for the post-load step that turns index words into
    //! pointer words.
    u32 offsetOf(const void* inside) const { return u32(static_cast<const u8*>(inside) - m_image); }

    //! Writes the target offset into a word of the image and lists it (post-load step). A word
    //! outside the image is left alone.
    template <class T> void link(Ptr<T>& word, u32 target)
    {
        if (list(&word))
            word.Offset = target;
    }

    //! Lists a word that an earlier post-load step already linked (a block loaded again).
    template <class T> void relist(const Ptr<T>& word) { list(&word); }

    //! True when the word lies in this image and is listed.
    bool isListed(const void* word) const
    {
        const uintptr_t at = uintptr_t(word) - uintptr_t(m_image);
        return at < m_size && at % 4 == 0 && at / 128 < m_listed.size() && (m_listed[at / 128] & (1u << (at / 4 % 32)));
    }

private:
    //! The offset the word holds when it is a listed word of this image that points into the body;
    //! 0 otherwise.
    u32 targetOf(const void* word) const
    {
        if (!isListed(word))
            return 0;
        const u32 target = *static_cast<const u32*>(word);
        return target >= m_bodyStart && target < m_size ? target : 0;
    }

    bool list(const void* word);
    //! Checks the header of the image at m_image; n is stored when it fits.
    bool checkHeader(u32 fileSize, u32& n) const;
    //! Checks the table entries 1..n-1 and the words they name, then lists the words and moves
    //! their targets down by shift. Raw offsets below 32 are the header, those in [32, tableEnd)
    //! the table; the others move down by shift. False refuses the image and changes nothing.
    bool checkTable(const u32* table, u32 n, u32 tableEnd, u32 shift);
    void release();

    u8* m_image;
    bool m_valid;
    u32 m_size;
    u32 m_bodyStart;
    bool m_ownsImage;
    std::vector<u32> m_listed;
};

} // namespace res
} // namespace irr
