// The hinted allocation every engine object and container buffer goes through.
#pragma once

#include <cstddef>

namespace irr
{
//! Passed with every engine allocation; 0 is the ordinary case and the only value in use.
enum MemHint
{
    MEMHINT_NONE = 0
};
} // namespace irr

//! The application's allocation hook: the only source of memory for the hinted operator new.
//! The result must be releasable with the plain global delete.
void* IrrAlloc(unsigned long size, irr::MemHint hint);

//! Releases memory from IrrAlloc; used when a constructor fails inside a hinted new.
void IrrFree(void* p);

//! The application's hook for the hinted operator new[]: its memory must be releasable with the
//! plain global delete[] (kept apart from IrrAlloc so that every allocation pairs with its release).
void* IrrAllocArray(unsigned long size, irr::MemHint hint);

//! Releases memory from IrrAllocArray; used when a constructor fails inside a hinted new[].
void IrrFreeArray(void* p);

// Hinted allocation: `new (irr::MemHint(0)) T` and `new (irr::MemHint(0)) T[n]`, released with
// the plain delete and delete[]. They may return null (the new-expression then yields null
// instead of constructing), hence noexcept.
void* operator new(std::size_t size, irr::MemHint hint) noexcept;
void* operator new[](std::size_t size, irr::MemHint hint) noexcept;
void operator delete(void* p, irr::MemHint hint) noexcept;
void operator delete[](void* p, irr::MemHint hint) noexcept;
