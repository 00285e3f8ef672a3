/*
 * Checks a heap that carves blocks out of one word array by moving a top pointer, plus the
 * engine-wide heap that engine devices share. Each block holds its size in words in a head tag
 * just before the payload and in a matching tail tag; a free block holds the negative size. Only
 * releasing the block just under top lowers top, and then top drops past any free blocks below it.
 * Requests that do not fit, or that come before the heap is sized, go to the general heap instead.
 * Logged reports go through RecordingLogger, installed with ScopedPrinterLogger when the heap logs
 * on its own.
 */
#include "ProcessBuffer.h"
#include "os/CProcessBufferHeap.h"

#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

namespace irr_test
{
namespace
{

using namespace test_support;

using irr::CProcessBufferHeap;
using irr::s32;

// Pointer difference of two s32 pointers, so the result counts words, not bytes.
long topWords(const CProcessBufferHeap& heap)
{
    return heap.getTop() - heap.getStart();
}

// The head tag is the s32 just before the payload pointer that alloc returns.
const s32* headOf(const void* payload)
{
    return static_cast<const s32*>(payload) - 1;
}

// Builds the text that dump logs for one block: the address as 16 hex digits, then the byte count
// right-aligned in 8 columns. Each char is widened on its own, which is enough because the text is
// ASCII only.
std::wstring dumpLine(const void* payload, int bytes)
{
    char line[64];
    std::snprintf(line, sizeof(line), "0x%016" PRIxPTR ": %8d", reinterpret_cast<uintptr_t>(payload), bytes);
    return std::wstring(line, line + std::strlen(line));
}

// The report of a heap with one block still in use: a heading, then the block's dump line.
void expectReportOfOneBlock(const RecordingLogger& logger, const wchar_t* heading, const void* payload, int bytes)
{
    // Exactly two entries, so no other block and no other message was logged.
    ASSERT_EQ(logger.calls.size(), 2u);
    EXPECT_EQ(logger.calls[0].text, heading);
    EXPECT_EQ(logger.calls[1].text, dumpLine(payload, bytes));
    for (const LogCall& call : logger.calls)
        EXPECT_EQ(call.level, irr::ELL_ERROR);
}

TEST(ProcessBufferHeapTest, BlocksCarryTheirWordCountInBothTags)
{
    struct Case
    {
        s32 bytes;
        s32 words;
    };
    // Words are the payload rounded up to whole words plus two tags: 0 bytes gives 0 + 2 = 2, 5
    // bytes gives 2 + 2 = 4, 13 bytes gives 4 + 2 = 6.
    const Case cases[] = {{0, 2}, {1, 3}, {4, 3}, {5, 4}, {10, 5}, {12, 5}, {13, 6}};
    CProcessBufferHeap heap;
    ASSERT_EQ(heap.setSize(1024), irr::EPBH_OK);
    for (const Case& c : cases)
    {
        void* p = heap.alloc(c.bytes);
        ASSERT_TRUE(heap.owns(p)) << c.bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4, 0u);
        const s32* head = headOf(p);
        EXPECT_EQ(head[0], c.words) << c.bytes;
        // The tail tag is the last word of the block, so a block can also be found by walking down
        // from the block above it.
        EXPECT_EQ(head[c.words - 1], c.words) << c.bytes;
        EXPECT_EQ(heap.getTop(), head + c.words) << c.bytes;
        // Fills the whole payload, so any overlap with the tail tag would show up in the release
        // that follows.
        std::memset(p, 0xAB, static_cast<size_t>(c.bytes));
        heap.release(p);
        EXPECT_EQ(topWords(heap), 0) << c.bytes;
    }
}

// Each scenario allocates blocks of the given byte sizes, then releases them in order; after
// each release, top (in words from start) must be as listed.
TEST(ProcessBufferHeapTest, ReleaseOrderMovesTopAndMergesFreeBlocks)
{
    struct Case
    {
        const char* name;
        std::vector<s32> sizes;         // blocks: 4 bytes → 3 words, 8 → 4 words, 12 → 5 words
        std::vector<int> releaseOrder;  // indices into sizes
        std::vector<long> topAfterEach; // in words
    };
    // In the fourth case the blocks are 3, 4, 5 and 3 words, so top is 15. Releasing B and then C
    // leaves top at 15 with one free run of 9 words. Releasing D, the top block, drops top past D
    // and that run, down to A's 3 words.
    const Case cases[] = {
        {"A B C; B, C, A", {4, 4, 4}, {1, 2, 0}, {9, 3, 0}},
        {"A B; A, B", {4, 8}, {0, 1}, {7, 0}},
        {"reverse order", {4, 8, 12}, {2, 1, 0}, {7, 3, 0}},
        {"B C merge, then D lowers past both", {4, 8, 12, 4}, {1, 2, 3}, {15, 15, 3}},
        {"C joins free B and D", {4, 4, 4, 4, 4}, {1, 3, 2, 4, 0}, {15, 15, 15, 3, 0}},
    };
    for (const Case& c : cases)
    {
        CProcessBufferHeap heap;
        ASSERT_EQ(heap.setSize(256), irr::EPBH_OK);
        std::vector<void*> blocks;
        for (s32 size : c.sizes)
            blocks.push_back(heap.alloc(size));
        for (size_t i = 0; i < c.releaseOrder.size(); ++i)
        {
            heap.release(blocks[c.releaseOrder[i]]);
            EXPECT_EQ(topWords(heap), c.topAfterEach[i]) << c.name << ", release #" << i;
        }
    }
}

TEST(ProcessBufferHeapTest, MergedFreeBlockHasTheSummedSizeInBothTags)
{
    CProcessBufferHeap heap;
    ASSERT_EQ(heap.setSize(256), irr::EPBH_OK);
    void* a = heap.alloc(4);  // 3 words
    void* b = heap.alloc(8);  // 4 words
    void* c = heap.alloc(12); // 5 words
    void* d = heap.alloc(4);  // 3 words
    void* e = heap.alloc(4);

    heap.release(b);
    heap.release(d);
    heap.release(c);
    const s32* head = headOf(b);
    // B, C and D are 4 + 5 + 3 = 12 words, merged into one free block tagged -12 at both ends.
    // head[11] is its last word.
    EXPECT_EQ(head[0], -12);
    EXPECT_EQ(head[11], -12);
    // Only A and E are still in use; free blocks are not counted.
    EXPECT_EQ(heap.dump(nullptr, irr::ELL_ERROR), 2);

    // The space is reused only once top comes down past it.
    void* f = heap.alloc(4);
    // The 12 free words below E are not reused while E sits on top, so F is placed above E.
    EXPECT_GT(f, e);
    heap.release(f);
    heap.release(e);
    // Releasing F and then E lowers top past the merged free block, so top comes to rest at B's
    // head.
    EXPECT_EQ(heap.getTop(), headOf(b));
    EXPECT_EQ(heap.alloc(4), b);
    heap.release(b);
    heap.release(a);
    EXPECT_EQ(topWords(heap), 0);
}

TEST(ProcessBufferHeapTest, RequestsThatDoNotFitComeFromTheGeneralHeap)
{
    CProcessBufferHeap heap;
    // No setSize has been called yet, so there is no heap to take the block from.
    void* noHeap = heap.alloc(16);
    ASSERT_NE(noHeap, nullptr);
    EXPECT_FALSE(heap.owns(noHeap));
    heap.release(noHeap);

    ASSERT_EQ(heap.setSize(64), irr::EPBH_OK); // 16 words
    // 56 bytes are 14 payload words plus two tags, which is all 16 words.
    void* whole = heap.alloc(56);              // exactly 16 words
    EXPECT_TRUE(heap.owns(whole));
    EXPECT_EQ(heap.getTop(), heap.getEnd());
    // Even a zero-byte block needs two tag words, and none are left.
    void* outside = heap.alloc(0);
    ASSERT_NE(outside, nullptr);
    EXPECT_FALSE(heap.owns(outside));
    std::memset(whole, 1, 56);

    // Releasing blocks the heap does not own, or nullptr, must leave top unchanged.
    heap.release(outside);
    heap.release(nullptr);
    EXPECT_EQ(heap.getTop(), heap.getEnd());
    heap.release(whole);
    EXPECT_EQ(topWords(heap), 0);
}

TEST(ProcessBufferHeapTest, ResizeCodes)
{
    CProcessBufferHeap heap;
    EXPECT_EQ(heap.setSize(0), irr::EPBH_OK);
    EXPECT_EQ(heap.getStart(), nullptr);

    // 65,533 … 65,536 bytes are all 16,384 words.
    for (s32 bytes : {65536, 65533, 65534, 65535})
    {
        EXPECT_EQ(heap.setSize(bytes), irr::EPBH_OK) << bytes;
        EXPECT_EQ(heap.getEnd() - heap.getStart(), 16384) << bytes;
    }
    const s32* start = heap.getStart();

    void* p = heap.alloc(100);
    // A block is in use, so only a request for the current size is accepted; any other size,
    // including 0, returns EPBH_BUSY and keeps the storage.
    EXPECT_EQ(heap.setSize(65536), irr::EPBH_OK);
    EXPECT_EQ(heap.setSize(1024), irr::EPBH_BUSY);
    EXPECT_EQ(heap.setSize(0), irr::EPBH_BUSY);
    EXPECT_EQ(heap.getStart(), start);
    EXPECT_EQ(heap.getEnd() - heap.getStart(), 16384);
    heap.release(p);

    EXPECT_EQ(heap.setSize(1024), irr::EPBH_OK);
    EXPECT_EQ(heap.getEnd() - heap.getStart(), 256);
    // A word below the start, read here as 0, so the walk down through tail tags has something to
    // stop at.
    EXPECT_EQ(heap.getStart()[-1], 0); // the guard word
    EXPECT_EQ(heap.setSize(0), irr::EPBH_OK);
    EXPECT_EQ(heap.getStart(), nullptr);
}

TEST(ProcessBufferHeapTest, NegativeSizesAreRefused)
{
    RecordingLogger logger;
    ScopedPrinterLogger installed(&logger);

    CProcessBufferHeap heap;
    ASSERT_EQ(heap.setSize(256), irr::EPBH_OK);
    const s32* start = heap.getStart();

    // The smallest s32 is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int.
    for (s32 bytes : {-1, -4, -2147483647 - 1})
    {
        EXPECT_EQ(heap.alloc(bytes), nullptr) << bytes;
        EXPECT_EQ(heap.setSize(bytes), irr::EPBH_NO_MEMORY) << bytes;
    }
    EXPECT_EQ(heap.getStart(), start);
    EXPECT_EQ(topWords(heap), 0);
    // Three sizes, each refused by both alloc and setSize, and each refusal logged once: 6
    // entries.
    ASSERT_EQ(logger.calls.size(), 6u);
    for (const LogCall& call : logger.calls)
        EXPECT_EQ(call.level, irr::ELL_ERROR);
}

TEST(ProcessBufferHeapTest, DefaultSizeMakesTheHeapOnFirstUse)
{
    // The constructor only stores 64 bytes as the size to use; the storage is made by the first
    // alloc, as 16 words.
    CProcessBufferHeap heap(64);
    EXPECT_EQ(heap.getStart(), nullptr);
    void* p = heap.alloc(8);
    EXPECT_TRUE(heap.owns(p));
    EXPECT_EQ(heap.getEnd() - heap.getStart(), 16);
    heap.release(p);
}

TEST(ProcessBufferHeapTest, DumpListsBlocksInUseWithTheirPayloadSize)
{
    CProcessBufferHeap heap;
    ASSERT_EQ(heap.setSize(256), irr::EPBH_OK);
    // Payload sizes are reported rounded to whole words, so the 10-byte block shows as 12. The
    // released block B is left out.
    void* a = heap.alloc(10);
    void* b = heap.alloc(3);
    void* c = heap.alloc(0);
    heap.release(b);

    RecordingLogger logger;
    EXPECT_EQ(heap.dump(&logger, irr::ELL_WARNING), 2);
    ASSERT_EQ(logger.calls.size(), 2u);
    const std::wstring lines[] = {dumpLine(a, 12), dumpLine(c, 0)};
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(logger.calls[i].form, "text");
        EXPECT_EQ(logger.calls[i].text, lines[i]);
        EXPECT_EQ(logger.calls[i].level, irr::ELL_WARNING);
    }

    // With no logger, dump only counts the blocks in use.
    EXPECT_EQ(heap.dump(nullptr, irr::ELL_ERROR), 2);
    heap.release(c);
    heap.release(a);
    EXPECT_EQ(heap.dump(&logger, irr::ELL_ERROR), 0);
}

TEST(ProcessBufferHeapTest, DestroyingWithBlocksInUseReportsThemAndFreesTheStorage)
{
    RecordingLogger logger;
    ScopedPrinterLogger installed(&logger);
    void* p = nullptr;
    {
        CProcessBufferHeap heap;
        ASSERT_EQ(heap.setSize(256), irr::EPBH_OK);
        p = heap.alloc(20);
    }
    // The heap's destructor logs the heading and the still-used block at error level.
    expectReportOfOneBlock(logger, L"Destroying process buffer heap with allocated blocks:", p, 20);
}

TEST(ProcessBufferHeapDeathTest, ReleasingABufferTwiceStops)
{
    CProcessBufferHeap heap;
    ASSERT_EQ(heap.setSize(256), irr::EPBH_OK);
    void* a = heap.alloc(8);
    void* b = heap.alloc(8);
    heap.release(a);
    // Releasing A twice, or a pointer 2 bytes into B, trips an assertion in the child process the
    // death test runs.
    EXPECT_DEATH(heap.release(a), "Assertion failed");
    EXPECT_DEATH(heap.release(static_cast<char*>(b) + 2), "Assertion failed");
    heap.release(b);
}

// The engine-wide heap lives while engine devices do.
TEST(ProcessBufferTest, DevicesMakeAndRemoveTheEngineHeap)
{
    // The engine heap has no users yet, so allocProcessBuffer falls back to the general heap.
    ASSERT_EQ(irr::ProcessBufferInitCount, 0);
    void* before = irr::allocProcessBuffer(16);
    EXPECT_FALSE(irr::ProcessBufferHeap.owns(before));
    irr::releaseProcessBuffer(before);

    irr::addProcessBufferHeapUser();
    irr::addProcessBufferHeapUser();
    // The first user sizes the engine heap to 16,384 words, which is 64 KiB.
    EXPECT_EQ(irr::ProcessBufferHeap.getEnd() - irr::ProcessBufferHeap.getStart(), 16384);

    void* p = irr::allocProcessBuffer(16);
    EXPECT_TRUE(irr::ProcessBufferHeap.owns(p));
    irr::releaseProcessBuffer(p);
    EXPECT_EQ(irr::dumpProcessBufferAllocations(nullptr, irr::ELL_ERROR), 0);

    // The heap stays while any user remains; only the last remove frees it.
    irr::removeProcessBufferHeapUser();
    EXPECT_NE(irr::ProcessBufferHeap.getStart(), nullptr);
    irr::removeProcessBufferHeapUser();
    EXPECT_EQ(irr::ProcessBufferHeap.getStart(), nullptr);
    EXPECT_EQ(irr::ProcessBufferInitCount, 0);
}

TEST(ProcessBufferTest, LastDeviceWithABufferTakenReportsItAndKeepsTheHeap)
{
    RecordingLogger logger;
    ScopedPrinterLogger installed(&logger);

    irr::addProcessBufferHeapUser();
    void* p = irr::allocProcessBuffer(10);
    irr::removeProcessBufferHeapUser();

    // With a block still taken, the last remove logs it (10 bytes reported as 12) and keeps the
    // storage so the pointer stays valid.
    expectReportOfOneBlock(logger, L"Failed to free process buffer heap due to the following allocated blocks:", p, 12);
    EXPECT_TRUE(irr::ProcessBufferHeap.owns(p));

    irr::releaseProcessBuffer(p);
    // Once the block is back, the storage can still be freed by setting the size to 0.
    EXPECT_EQ(irr::setProcessBufferHeapSize(0), irr::EPBH_OK);
    EXPECT_EQ(irr::ProcessBufferHeap.getStart(), nullptr);
}

} // namespace
} // namespace irr_test
