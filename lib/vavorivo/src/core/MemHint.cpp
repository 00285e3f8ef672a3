#include "MemHint.h"

// Hinted allocation forwards size and hint unchanged to the application's hooks.

void* operator new(std::size_t size, irr::MemHint hint) noexcept
{
    return IrrAlloc(size, hint);
}

void* operator new[](std::size_t size, irr::MemHint hint) noexcept
{
    return IrrAllocArray(size, hint);
}

void operator delete(void* p, irr::MemHint) noexcept
{
    IrrFree(p);
}

void operator delete[](void* p, irr::MemHint) noexcept
{
    IrrFreeArray(p);
}
