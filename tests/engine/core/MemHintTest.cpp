#include "MemHint.h"
#include "SanitizerDefaults.h"
#include "Tracked.h"

#include <gtest/gtest.h>

#include <stdexcept>

int Tracked::s_live = 0;

// Lets the address sanitizer answer an impossible request with null, as the plain heap does, so
// that the hook's own handling of a failed allocation is what the test sees; the project's own
// defaults still apply.
extern "C" const char* __asan_default_options()
{
    return ANGLECREST_ASAN_DEFAULT_OPTIONS ":allocator_may_return_null=1";
}

namespace
{
struct Thrower
{
    Thrower() { throw std::runtime_error("constructor failed"); }
    char payload[64];
};
} // namespace

// Hinted allocations are released by the plain delete and delete[]; the sanitizer checks the pairs.
TEST(MemHint, HintedNewIsReleasedWithPlainDelete)
{
    Tracked* one = new (irr::MemHint(0)) Tracked(7);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->value, 7);
    EXPECT_EQ(Tracked::s_live, 1);
    delete one;
    EXPECT_EQ(Tracked::s_live, 0);

    Tracked* many = new (irr::MemHint(0)) Tracked[5];
    EXPECT_EQ(Tracked::s_live, 5);
    delete[] many;
    EXPECT_EQ(Tracked::s_live, 0);

    irr::u8* bytes = new (irr::MemHint(0)) irr::u8[100];
    bytes[99] = 1;
    delete[] bytes;
}

// A constructor that throws inside a hinted new gives the memory back through the hinted delete
// (the leak checker would report it otherwise).
TEST(MemHint, FailedConstructionReleasesTheMemory)
{
    EXPECT_THROW(new (irr::MemHint(0)) Thrower, std::runtime_error);
    EXPECT_THROW(new (irr::MemHint(0)) Thrower[3], std::runtime_error);
}

// A failed allocation stops with a clear message instead of returning null into a constructor.
TEST(MemHintDeathTest, FailedAllocationStopsWithAMessage)
{
    const unsigned long impossible = 1ul << 62;
    EXPECT_DEATH(IrrAlloc(impossible, irr::MemHint(0)), "Out of memory: could not allocate 4611686018427387904 bytes");
    EXPECT_DEATH(IrrAllocArray(impossible, irr::MemHint(0)), "Out of memory");
}
