// The game's allocation hooks for the engine: the global heap, so that the engine's hinted
// allocations are released by the plain delete and delete[]. The hint is ignored.
#include "MemHint.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace
{
// Running out of memory is not recoverable here: stop with a clear message instead of handing a
// null pointer to code that constructs into it.
void* checked(void* p, unsigned long size)
{
    if (!p)
    {
        std::fprintf(stderr, "Out of memory: could not allocate %lu bytes.\n", size);
        std::fflush(stderr);
        std::abort();
    }
    return p;
}
} // namespace

void* IrrAlloc(unsigned long size, irr::MemHint)
{
    return checked(::operator new(size, std::nothrow), size);
}

void IrrFree(void* p)
{
    ::operator delete(p);
}

void* IrrAllocArray(unsigned long size, irr::MemHint)
{
    return checked(::operator new[](size, std::nothrow), size);
}

void IrrFreeArray(void* p)
{
    ::operator delete[](p);
}
