// Allocation policy of the engine's containers: raw storage from the hinted new, released with
// the plain delete; elements constructed and destroyed in place.
#pragma once

#include "BaseTypes.h"
#include "MemHint.h"

#include <new>

namespace irr
{
namespace core
{
template <typename T> class irrAllocator
{
public:
    //! Raw storage for cnt elements (nothing constructed).
    T* allocate(size_t cnt) { return static_cast<T*>(::operator new(cnt * sizeof(T), irr::MemHint(0))); }

    //! Releases storage from allocate (null is allowed).
    void deallocate(T* ptr) { ::operator delete(static_cast<void*>(ptr)); }

    //! Copy-constructs e at ptr.
    void construct(T* ptr, const T& e) { new (static_cast<void*>(ptr)) T(e); }

    //! Value-initialises an element at ptr.
    void construct(T* ptr) { new (static_cast<void*>(ptr)) T(); }

    //! Destroys the element at ptr without releasing its storage.
    void destruct(T* ptr) { ptr->~T(); }
};
} // namespace core
} // namespace irr
