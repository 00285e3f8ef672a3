// The process-buffer heap: one block of 32-bit words used as a stack of tagged blocks.
//
// Storage of W words is an array of W + 1 words; word 0 is a guard holding 0 and the block area
// is words 1 … W. A block of n words has its head tag in word 0 and its tail tag in word n − 1,
// +n in use and −n free, with the payload between. Blocks lie back to back from start to top.
// After every release the block just below top is in use and no two free blocks are neighbours;
// the guard's 0 (neither in use nor free) stops every backward look.
#pragma once

#include "BaseTypes.h"
#include "ILogger.h"

namespace irr
{

class CProcessBufferHeap
{
public:
    //! defaultSize: bytes of a heap made on demand by the first allocation (0: never).
    explicit CProcessBufferHeap(s32 defaultSize = 0);

    //! Frees the storage, reporting the blocks still in use first.
    ~CProcessBufferHeap();

    CProcessBufferHeap(const CProcessBufferHeap&) = delete;
    CProcessBufferHeap& operator=(const CProcessBufferHeap&) = delete;

    void* alloc(s32 size);
    void release(void* buffer);
    s32 setSize(s32 size);
    s32 dump(ILogger* logger, ELOG_LEVEL level) const;

    //! First word of the block area (null without a heap), one past its end, and the first word
    //! not taken by a block.
    const s32* getStart() const { return m_start; }
    const s32* getEnd() const { return m_end; }
    const s32* getTop() const { return m_top; }

    //! True when the pointer lies in the block area.
    bool owns(const void* p) const;

private:
    s32* m_start;
    s32* m_end;
    s32* m_top;
    s32 m_defaultSize;
};

//! The engine-wide heap behind allocProcessBuffer and releaseProcessBuffer.
extern CProcessBufferHeap ProcessBufferHeap;

//! Engine devices alive; the heap exists while it is above 0.
extern s32 ProcessBufferInitCount;

//! The process-buffer steps of an engine device's construction and destruction: the first device
//! makes the 64 KB heap, the last one removes it, or reports the blocks still in use and leaves it.
void addProcessBufferHeapUser();
void removeProcessBufferHeapUser();

} // namespace irr
