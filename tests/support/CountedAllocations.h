// Counts every allocation through the global operator new of a test program: include this header
// in exactly one source file of the program, since it replaces the global operators.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace test_support
{
inline std::atomic<long> g_countedAllocations{0};

//! The number of operator new calls (any form) so far.
inline long countedAllocations()
{
    return g_countedAllocations.load();
}

namespace detail
{
inline void* countedAllocation(std::size_t size)
{
    ++g_countedAllocations;
    return std::malloc(size ? size : 1);
}
} // namespace detail
} // namespace test_support

void* operator new(std::size_t size)
{
    if (void* p = test_support::detail::countedAllocation(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = test_support::detail::countedAllocation(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return test_support::detail::countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return test_support::detail::countedAllocation(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
