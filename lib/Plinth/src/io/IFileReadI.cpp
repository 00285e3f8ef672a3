/*
 * Reads a file through a 64 KiB cache: Read copies from the cache and calls FillCache whenever it
 * runs dry, while Skip and FSeek move the position. m_pFPtr is the file offset just past the
 * cached bytes, and m_nCachePos and m_nAvailable mark the unread part, so the next byte read is at
 * m_pFPtr - m_nAvailable.
 */
#include "io/IFileReadI.h"

#include "BaseTypes.h"

#include <climits>
#include <cstring>
#include <new>

namespace
{
const int kCacheSize = 0x10000;
// Refills are whole multiples of this many bytes.
const int kRefillUnit = 32;
} // namespace

IFileReadI::IFileReadI()
    : m_nFileSize(0), m_nCachePos(0), m_nCacheSize(0), m_pCache(nullptr), m_nAvailable(0), m_pFPtr(0), m_pFile(nullptr)
{
}

IFileReadI::~IFileReadI()
{
    if (m_pFile)
        std::fclose(m_pFile);
    delete[] m_pCache;
}

// Null when the path is null or the file cannot be opened, measured or cached; the half-opened
// reader is deleted, and its destructor closes the file.
IFileReadI* IFileReadI::Open(const char* path)
{
    IFileReadI* reader = new IFileReadI();
    if (!reader->OpenResource(path))
    {
        delete reader;
        return nullptr;
    }
    return reader;
}

void IFileReadI::Close(IFileReadI*& reader)
{
    delete reader;
    reader = nullptr;
}

IFileReadI* IFileReadI::OpenResource(const char* path)
{
    if (!path)
        return nullptr;
    m_pFile = std::fopen(path, "rb");
    if (!m_pFile)
        return nullptr;
    if (std::fseek(m_pFile, 0, SEEK_END) != 0)
        return nullptr;
    const long size = std::ftell(m_pFile);
    // Positions are held as int, so files over INT_MAX bytes are refused.
    if (size < 0 || size > INT_MAX || std::fseek(m_pFile, 0, SEEK_SET) != 0)
        return nullptr;
    m_nFileSize = static_cast<int>(size);
    m_pFPtr = 0;
    m_nCacheSize = kCacheSize;
    m_pCache = new (std::nothrow) unsigned char[m_nCacheSize];
    if (!m_pCache)
        return nullptr;
    m_nCachePos = 0;
    m_nAvailable = 0;
    return this;
}

unsigned int IFileReadI::Read(void* dst, unsigned int count)
{
    unsigned char* out = static_cast<unsigned char*>(dst);
    unsigned int copied = 0;
    while (copied < count)
    {
        // Refills only once the cache is drained, as FillCache asserts; a refill of zero bytes
        // means the end of the file or a failed seek.
        if (m_nAvailable == 0 && FillCache() == 0)
            break;
        unsigned int take = count - copied;
        if (take > static_cast<unsigned int>(m_nAvailable))
            take = static_cast<unsigned int>(m_nAvailable);
        std::memcpy(out + copied, m_pCache + m_nCachePos, take);
        m_nCachePos += static_cast<int>(take);
        m_nAvailable -= static_cast<int>(take);
        copied += take;
    }
    return copied;
}

int IFileReadI::FillCache()
{
    IRR_ASSERT(m_nAvailable == 0);
    m_nCachePos = 0;
    const int remaining = m_nFileSize - m_pFPtr;
    if (remaining <= 0)
        return 0;
    const int len = remaining < m_nCacheSize ? remaining : m_nCacheSize;
    // Round the last, short refill up to a whole unit by starting it earlier; near the start of a
    // short file there may be fewer bytes before the position than that.
    int back = len % kRefillUnit ? kRefillUnit - len % kRefillUnit : 0;
    if (back > m_pFPtr)
        back = m_pFPtr;
    m_pFPtr -= back;
    if (std::fseek(m_pFile, m_pFPtr, SEEK_SET) != 0)
    {
        // Undoes the step back so a failed seek leaves the position unchanged.
        m_pFPtr += back;
        return 0;
    }
    // Example: 100 bytes left at offset 1000 gives back 28, so 128 bytes are read from 972;
    // m_pFPtr becomes 1100 and the first 28 are dropped, leaving 100 from cache offset 28.
    const size_t got = std::fread(m_pCache, 1, static_cast<size_t>(len + back), m_pFile);
    m_pFPtr += static_cast<int>(got);
    m_nAvailable = static_cast<int>(got);
    // Drop the bytes taken before the position.
    const int drop = back < m_nAvailable ? back : m_nAvailable;
    m_nCachePos = drop;
    m_nAvailable -= drop;
    return m_nAvailable;
}

// Always returns 0. A skip inside the cache only moves the cache position; a skip equal to what is
// cached drains it and ends at the count check.
int IFileReadI::Skip(int count)
{
    if (count <= 0)
        return 0;
    if (m_nAvailable > count)
    {
        m_nCachePos += count;
        m_nAvailable -= count;
        return 0;
    }
    m_nCachePos += m_nAvailable;
    count -= m_nAvailable;
    m_nAvailable = 0;
    if (count == 0)
        return 0;
    // Positions past the end read nothing, so the skip stops there.
    if (count >= m_nFileSize - m_pFPtr)
    {
        m_pFPtr = m_nFileSize;
        std::fseek(m_pFile, m_pFPtr, SEEK_SET);
        return 0;
    }
    // Seeks over the multiple of 4 and reads the remaining 0 to 3 bytes through Read, which
    // refills the cache there; skipping 10 moves 8 and reads 2.
    const int rest = count % 4;
    m_pFPtr += count - rest;
    std::fseek(m_pFile, m_pFPtr, SEEK_SET);
    unsigned char scratch[4];
    Read(scratch, static_cast<unsigned int>(rest));
    return 0;
}

// Drops the cache, clamps the offset to the file size and returns fseek's result, 0 on success.
int IFileReadI::FSeek(unsigned int offset)
{
    m_nAvailable = 0;
    m_nCachePos = 0;
    if (offset > static_cast<unsigned int>(m_nFileSize))
        offset = static_cast<unsigned int>(m_nFileSize);
    m_pFPtr = static_cast<int>(offset);
    return std::fseek(m_pFile, m_pFPtr, SEEK_SET);
}
