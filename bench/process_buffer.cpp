// Per-frame scratch buffers: the process-buffer heap against the general heap, with the pattern
// the drivers use (a few buffers of mixed sizes taken, then given back in reverse order), and
// the heap once more with the buffers given back in the order they were taken.
#include "os/CProcessBufferHeap.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

const irr::s32 FrameSizes[] = {1536, 96, 4096, 640, 12, 2048, 256, 3072};
const int FrameBuffers = sizeof(FrameSizes) / sizeof(FrameSizes[0]);

struct HeapBuffers
{
    HeapBuffers() { heap.setSize(0x10000); }
    void* alloc(irr::s32 size) { return heap.alloc(size); }
    void release(void* p) { heap.release(p); }
    irr::CProcessBufferHeap heap;
};

struct MallocBuffers
{
    void* alloc(irr::s32 size) { return std::malloc(static_cast<size_t>(size)); }
    void release(void* p) { std::free(p); }
};

// state.range(0): 1 gives the buffers back in reverse order, 0 in the order they were taken.
template <class Buffers> void BM_Frame(benchmark::State& state)
{
    Buffers buffers;
    const bool reverse = state.range(0) != 0;
    void* taken[FrameBuffers];
    for (auto _ : state)
    {
        for (int i = 0; i < FrameBuffers; ++i)
        {
            taken[i] = buffers.alloc(FrameSizes[i]);
            static_cast<volatile char*>(taken[i])[0] = 1;
        }
        for (int i = 0; i < FrameBuffers; ++i)
            buffers.release(taken[reverse ? FrameBuffers - 1 - i : i]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * FrameBuffers);
}
BENCHMARK_TEMPLATE(BM_Frame, HeapBuffers)->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(BM_Frame, MallocBuffers)->Arg(1)->Arg(0);

} // namespace
