// Short-lived scratch buffers for the drivers (transformed vertices, batches, locked pixels),
// taken from one engine-wide heap used as a stack. Release them roughly in reverse order of
// allocation; any order is allowed, but space below a buffer still in use is only reused once
// everything above it has been given back.
#pragma once

#include "BaseTypes.h"
#include "ILogger.h"

namespace irr
{

//! Results of setProcessBufferHeapSize.
enum E_PROCESS_BUFFER_HEAP_RESULT
{
    EPBH_OK = 0,
    //! Blocks are still in use and the size would change: nothing was changed.
    EPBH_BUSY = 1,
    //! The storage could not be allocated (there is then no heap), or the size was negative.
    EPBH_NO_MEMORY = 2
};

//! A buffer of at least size bytes, aligned to 4 bytes: from the heap when it fits, otherwise
//! from the general heap (which may give null). A negative size is refused with null.
void* allocProcessBuffer(s32 size);

//! Gives a buffer back; accepts heap buffers, general-heap fall-backs and null.
void releaseProcessBuffer(void* buffer);

//! (Re)creates the heap with size bytes, 0 removes it; one of E_PROCESS_BUFFER_HEAP_RESULT.
s32 setProcessBufferHeapSize(s32 size);

//! Writes one line per buffer in use ("0x<address>: <bytes>") to the logger (none when it is
//! null) and returns how many buffers are in use.
s32 dumpProcessBufferAllocations(ILogger* logger, ELOG_LEVEL level);

} // namespace irr
