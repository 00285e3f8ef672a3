/*
 * Carves process buffers out of one storage array as a stack of tagged blocks; a request that does
 * not fit goes to operator new[] instead. alloc pushes a block at top, release frees one and
 * merges it with free neighbours or lowers top past it, and dump walks the tags from start to top.
 * A count of engine devices sizes the global heap.
 */
#include "os/CProcessBufferHeap.h"

#include "MemHint.h"
#include "OsServices.h"
#include "ProcessBuffer.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace irr
{
namespace
{
// 64 KB, which is 16,384 words of block area.
const s32 DeviceHeapSize = 0x10000;

u32 wordsFor(s32 bytes)
{
    // Bytes rounded up to whole words: 5 bytes give 2 words, and 0 gives 0.
    return (static_cast<u32>(bytes) + 3u) / 4u;
}

// One dump line: the payload address and its size in bytes.
void logBlock(ILogger* logger, ELOG_LEVEL level, const s32* head)
{
    c8 line[1024];
    // A block of n words holds 4n − 8 payload bytes once its two tags are taken off; n = 5 gives
    // 12.
    std::snprintf(line, sizeof(line), "0x%016" PRIxPTR ": %8d", reinterpret_cast<uintptr_t>(head + 1), 4 * head[0] - 8);
    logger->log(line, level);
}
} // namespace

CProcessBufferHeap ProcessBufferHeap;
s32 ProcessBufferInitCount = 0;

CProcessBufferHeap::CProcessBufferHeap(s32 defaultSize)
    : m_start(nullptr), m_end(nullptr), m_top(nullptr), m_defaultSize(defaultSize)
{
}

CProcessBufferHeap::~CProcessBufferHeap()
{
    if (!m_start)
        return;
    if (m_top > m_start)
    {
        os::Printer::log("Destroying process buffer heap with allocated blocks:", ELL_ERROR);
        dump(os::Printer::Logger, ELL_ERROR);
    }
    // The array begins at the guard word, one word before m_start.
    delete[](m_start - 1);
    m_start = m_end = m_top = nullptr;
}

bool CProcessBufferHeap::owns(const void* p) const
{
    // Compared as addresses: the pointer may come from anywhere.
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return m_start && a >= reinterpret_cast<uintptr_t>(m_start) && a < reinterpret_cast<uintptr_t>(m_end);
}

void* CProcessBufferHeap::alloc(s32 size)
{
    if (size < 0)
    {
        os::Printer::log("Refused a process buffer of negative size.", ELL_ERROR);
        return nullptr;
    }
    if (!m_start && m_defaultSize > 0)
        setSize(m_defaultSize);

    // Payload words plus the two tags: a 10-byte request takes 3 + 2 = 5 words.
    const u32 n = wordsFor(size) + 2;
    // This branch is also taken when there is no heap, because start, end and top are then all
    // null. release uses owns to tell such buffers apart.
    if (static_cast<s64>(n) > m_end - m_top)
        return ::operator new[](static_cast<size_t>(size), MemHint(0));

    m_top[0] = static_cast<s32>(n);
    m_top[n - 1] = static_cast<s32>(n);
    s32* payload = m_top + 1;
    m_top += n;
    return payload;
}

void CProcessBufferHeap::release(void* buffer)
{
    if (!owns(buffer))
    {
        if (buffer)
            ::operator delete[](buffer);
        return;
    }

    // A stale or foreign pointer would silently corrupt every block around it: stop on one.
    IRR_ASSERT((reinterpret_cast<uintptr_t>(buffer) - reinterpret_cast<uintptr_t>(m_start)) % sizeof(s32) == 0);
    s32* head = static_cast<s32*>(buffer) - 1;
    s32 n = head[0];
    IRR_ASSERT(n >= 2 && n <= m_top - head && head[n - 1] == n);
    head[0] = -n;
    head[n - 1] = -n;

    // The tail tag below top is negative only when the block just freed is the last one. Take A, 5
    // words and free, below B, 3 words: freeing B lowers top by 3, then finds A's tail tag of −5
    // and lowers top by 5 more, back to start.
    if (m_top[-1] < 0)
    {
        // The last block: bring top down past it and past a free block just below it.
        m_top += m_top[-1];
        if (m_top[-1] < 0)
            m_top += m_top[-1];
        return;
    }

    // The tail tag −m of a free block below sits just before head, so the merged block starts m
    // words lower and is n + m words long.
    if (head[-1] < 0)
    {
        s32* previous = head + head[-1];
        n -= head[-1];
        head = previous;
        head[0] = -n;
        head[n - 1] = -n;
    }
    // The freed block is not the last one here, so another block always follows it below top.
    const s32* next = head + n;
    if (next[0] < 0)
    {
        n -= next[0];
        head[0] = -n;
        head[n - 1] = -n;
    }
}

s32 CProcessBufferHeap::setSize(s32 size)
{
    if (size < 0)
    {
        os::Printer::log("Refused a process buffer heap of negative size.", ELL_ERROR);
        return EPBH_NO_MEMORY;
    }
    const u32 words = wordsFor(size);
    if (m_start)
    {
        // The same size succeeds even with blocks in use; any other size needs top back at start.
        if (static_cast<s64>(words) == m_end - m_start)
            return EPBH_OK;
        if (m_top > m_start)
            return EPBH_BUSY;
        delete[](m_start - 1);
        m_start = m_end = m_top = nullptr;
    }
    if (words == 0)
        return EPBH_OK;

    s32* storage = new (MemHint(0)) s32[words + 1];
    if (!storage)
        return EPBH_NO_MEMORY;
    storage[0] = 0;
    m_start = storage + 1;
    m_end = m_start + words;
    m_top = m_start;
    return EPBH_OK;
}

s32 CProcessBufferHeap::dump(ILogger* logger, ELOG_LEVEL level) const
{
    s32 inUse = 0;
    for (const s32* head = m_start; head && head < m_top; head += std::abs(head[0]))
    {
        IRR_ASSERT(head[0] != 0);
        if (head[0] > 0)
        {
            ++inUse;
            if (logger)
                logBlock(logger, level, head);
        }
    }
    return inUse;
}

void addProcessBufferHeapUser()
{
    // Only the first user sizes the heap.
    if (ProcessBufferInitCount++ == 0)
        ProcessBufferHeap.setSize(DeviceHeapSize);
}

void removeProcessBufferHeapUser()
{
    IRR_ASSERT(ProcessBufferInitCount > 0);
    if (--ProcessBufferInitCount != 0)
        return;
    // EPBH_BUSY leaves the heap in place.
    if (ProcessBufferHeap.setSize(0) == EPBH_BUSY)
    {
        os::Printer::log("Failed to free process buffer heap due to the following allocated blocks:", ELL_ERROR);
        ProcessBufferHeap.dump(os::Printer::Logger, ELL_ERROR);
    }
}

void* allocProcessBuffer(s32 size)
{
    return ProcessBufferHeap.alloc(size);
}

void releaseProcessBuffer(void* buffer)
{
    ProcessBufferHeap.release(buffer);
}

s32 setProcessBufferHeapSize(s32 size)
{
    return ProcessBufferHeap.setSize(size);
}

s32 dumpProcessBufferAllocations(ILogger* logger, ELOG_LEVEL level)
{
    return ProcessBufferHeap.dump(logger, level);
}

} // namespace irr
