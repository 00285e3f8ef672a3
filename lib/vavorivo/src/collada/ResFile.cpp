/*
 * Checks a binary resource image and prepares its pointer words so other code can follow and
 * re-list them. Init() works on an image handed over with setImage() and keeps it in place: the
 * offset table stays where it is, and the caller keeps ownership. Init(FileReader*) reads a file
 * into an owned image that leaves the offset table out, so the body moves down and offsets past
 * the table are shifted by the table's size. Both paths run checkHeader, then checkTable.
 * checkTable fills m_listed, one bit per 4-byte word of the image, marking every pointer word the
 * table names; list() adds to it later.
 */
#include "ResFile.h"

#include <memory>

namespace irr
{
namespace res
{

namespace
{
const u8 Signature[4] = {'B', 'R', 'E', 'S'};
const u32 FlagsAt = 6;
const u32 TableStartAt = 8;
const u32 CountAt = 16;
const u32 TableAt = 20;
const u32 RootAt = 28;

// Copies four bytes rather than dereferencing, so the offset need not be aligned; the value is
// read in host byte order.
u32 wordAt(const u8* image, u32 at)
{
    u32 value;
    std::memcpy(&value, image + at, 4);
    return value;
}

u16 flagsOf(const u8* image)
{
    u16 value;
    std::memcpy(&value, image + FlagsAt, 2);
    return value;
}

void setLoaded(u8* image)
{
    const u16 flags = flagsOf(image) | File::LoadedFlag;
    std::memcpy(image + FlagsAt, &flags, 2);
}
} // namespace

File::File() : m_image(nullptr), m_valid(false), m_size(0), m_bodyStart(HeaderSize), m_ownsImage(false) {}

File::~File()
{
    release();
}

// Frees the image only when Init(FileReader*) allocated it. An image given to setImage() stays
// with its owner.
void File::release()
{
    if (m_ownsImage)
        delete[] m_image;
    m_image = nullptr;
    m_ownsImage = false;
    m_valid = false;
    m_size = 0;
    m_listed.clear();
}

void File::setImage(void* image, u32 size)
{
    release();
    m_image = static_cast<u8*>(image);
    m_size = image ? size : 0;
}

// Needs at least HeaderSize readable bytes at m_image. Both table words must equal HeaderSize, and
// n may be at most the number of 4-byte words after the header.
bool File::checkHeader(u32 fileSize, u32& n) const
{
    if (std::memcmp(m_image, Signature, 4) != 0)
        return false;
    n = wordAt(m_image, CountAt);
    return wordAt(m_image, TableStartAt) == HeaderSize && wordAt(m_image, TableAt) == HeaderSize &&
           n <= (fileSize - HeaderSize) / 4;
}

bool File::list(const void* word)
{
    // Turns a word pointer into a byte offset and marks its bit. For example, at = 136 is word 34,
    // so it is bit 2 of bitmap word 1 (136 / 128 = 1, 34 % 32 = 2).
    const uintptr_t at = uintptr_t(word) - uintptr_t(m_image);
    if (at >= m_size || at % 4 != 0 || at / 128 >= m_listed.size())
        return false;
    m_listed[at / 128] |= 1u << (at / 4 % 32);
    return true;
}

bool File::checkTable(const u32* table, u32 n, u32 tableEnd, u32 shift)
{
    // One bit per image word, rounded up to whole 32-bit words. It is rebuilt on each check, so
    // stale marks never survive.
    m_listed.assign((m_size / 4 + 31) / 32, 0);
    // Where a raw offset lands in this image; ~0 for one in the table.
    const auto place = [&](u32 raw) { return raw < HeaderSize ? raw : raw < tableEnd ? ~0u : raw - shift; };

    bool ok = true;
    // Entry 0 is skipped. A word listed twice fails the duplicate-bit test, as does any word
    // outside RootAt or the body. A target must be 0 or land inside the image after placing; a
    // target inside the table places at ~0 and fails.
    for (u32 i = 1; ok && i < n; ++i)
    {
        const u32 at = place(table[i]);
        ok = at % 4 == 0 && (at == RootAt || (at >= m_bodyStart && u64(at) + 4 <= m_size)) &&
             !(m_listed[at / 128] & (1u << (at / 4 % 32)));
        if (!ok)
            break;
        m_listed[at / 128] |= 1u << (at / 4 % 32);
        const u32 target = wordAt(m_image, at);
        ok = target == 0 || (target >= HeaderSize && place(target) < m_size);
    }
    if (!ok)
    {
        m_listed.clear();
        return false;
    }
    // Offsets are rewritten only after every entry has passed. A failed table leaves the image
    // bytes unchanged. For example, with a 12-byte table, raw HeaderSize + 20 becomes HeaderSize +
    // 8.
    if (shift)
    {
        for (u32 i = 1; i < n; ++i)
        {
            u32* word = reinterpret_cast<u32*>(m_image + place(table[i]));
            if (*word)
                *word = place(*word);
        }
    }
    return true;
}

s32 File::Init()
{
    u32 n = 0;
    // In-place images must be 4-byte aligned because words are later read through u32 pointers.
    if (!m_image || m_size < HeaderSize || uintptr_t(m_image) % 4 != 0 || !checkHeader(m_size, n))
        return -1;
    // Loaded through this File before: the checks and the words linked since stand.
    if (!m_listed.empty() && (flagsOf(m_image) & LoadedFlag))
        return 0;
    // Here the table stays inside the image, so the body starts after it and no shift is needed.
    m_bodyStart = HeaderSize + 4 * n;
    const u32* table = reinterpret_cast<const u32*>(m_image + HeaderSize);
    if (!checkTable(table, n, m_bodyStart, 0))
        return -1;
    setLoaded(m_image);
    return 0;
}

s32 File::Init(FileReader* reader)
{
    release();
    const s32 fileSize = reader ? reader->getSize() : -1;
    u8 header[HeaderSize];
    if (fileSize < s32(HeaderSize) || !reader->seek(0, false) || reader->read(header, HeaderSize) != s32(HeaderSize))
        return 1;

    // Points m_image at the stack header just long enough to reuse checkHeader. It is reset before
    // any return, so nothing keeps the stack address.
    m_image = header;
    m_size = HeaderSize;
    u32 n = 0;
    const bool headerOk = checkHeader(u32(fileSize), n);
    m_image = nullptr;
    m_size = 0;
    if (!headerOk)
        return 1;

    const u32 tableBytes = 4 * n;
    // The owned image is the file minus its table. The table gets its own buffer with at least one
    // element so new[] is never zero-sized. Both buffers are freed by unique_ptr on every early
    // return.
    const u32 imageSize = u32(fileSize) - tableBytes;
    std::unique_ptr<u32[]> table(new u32[n ? n : 1]);
    std::unique_ptr<u8[]> image(new u8[imageSize]);
    std::memcpy(image.get(), header, HeaderSize);
    const u32 bodyBytes = imageSize - HeaderSize;
    if (reader->read(table.get(), tableBytes) != s32(tableBytes) ||
        reader->read(image.get() + HeaderSize, bodyBytes) != s32(bodyBytes))
        return 1;

    m_image = image.get();
    m_size = imageSize;
    m_bodyStart = HeaderSize;
    // An image saved after loading already holds copy offsets.
    const bool loaded = flagsOf(m_image) & LoadedFlag;
    // A saved image with LoadedFlag set already holds table-free offsets. That case uses tableEnd
    // HeaderSize and shift 0; otherwise offsets past the table move down by tableBytes.
    if (!checkTable(table.get(), n, loaded ? HeaderSize : HeaderSize + tableBytes, loaded ? 0 : tableBytes))
    {
        m_image = nullptr;
        m_size = 0;
        return 1;
    }
    setLoaded(m_image);
    // Ownership passes to the File only after success, and release() will later delete[] it.
    m_image = image.release();
    m_ownsImage = true;
    m_valid = true;
    return 0;
}

} // namespace res
} // namespace irr
