/*
 * Exercises irr::core::array: its growth policy under different granularities, copying, erasing
 * and resizing, storage handed in through set_pointer, heapsort, and binary search with its
 * on-demand sort. Element lifetimes are checked with Tracked, whose s_live count is expected back
 * at 0 once each array in a block is destroyed. The contents helper flattens an array's values
 * into a std::vector so whole sequences can be compared in one check.
 */
#include "CoreArray.h"
#include "Tracked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using irr::s32;
using irr::u32;
using irr::core::array;

namespace
{
// Copies each element's value, in index order.
std::vector<int> contents(const array<Tracked>& a)
{
    std::vector<int> v;
    for (u32 i = 0; i < a.size(); ++i)
        v.push_back(a[i].value);
    return v;
}

// Small deterministic generator for sort inputs.
u32 nextRandom(u32& state)
{
    state = state * 1664525u + 1013904223u;
    // The state sequence is the same on every run; only the upper 24 bits of the 32-bit state are
    // returned.
    return state >> 8;
}
} // namespace

TEST(Array, GrowthFollowsTheGranularity)
{
    struct Case
    {
        u32 granularity;
        u32 expected;
    };
    // The 8th push into a full capacity of 7 asks for 2 × 7 + 1 = 15. Granularity 8 rounds that up
    // to 16, while 5 divides 15 and leaves it. Granularity 0 behaves like 1.
    const Case cases[] = {{1, 15}, {8, 16}, {5, 15}, {0, 15}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.granularity);
        array<int> a;
        a.reallocate(7);
        for (int i = 0; i < 7; ++i)
            a.push_back(i);
        ASSERT_EQ(a.allocated_size(), 7u);
        a.setAllocGranularity(c.granularity);
        a.push_back(7);
        EXPECT_EQ(a.allocated_size(), c.expected);
        EXPECT_EQ(a.size(), 8u);
        EXPECT_EQ(a[7], 7);
    }

    array<int> plain;
    array<int> byEight;
    byEight.setAllocGranularity(8);
    // Without granularity, each growth goes from n to 2n + 1: 0 → 1 → 3 → 7 → 15. With granularity
    // 8 the requests 1 and 17 round up to 8 and 24, and reallocate(30) rounds up to 32.
    const u32 plainCapacities[] = {1, 3, 3, 7, 7, 7, 7, 15, 15};
    const u32 eightCapacities[] = {8, 8, 8, 8, 8, 8, 8, 8, 24};
    for (u32 i = 0; i < 9; ++i)
    {
        plain.push_back(0);
        byEight.push_back(0);
        EXPECT_EQ(plain.allocated_size(), plainCapacities[i]);
        EXPECT_EQ(byEight.allocated_size(), eightCapacities[i]);
    }
    byEight.reallocate(30);
    EXPECT_EQ(byEight.allocated_size(), 32u);
}

// The pushed element lives in the storage that growing releases.
TEST(Array, PushingAnOwnElementWhenFull)
{
    {
        array<Tracked> a;
        a.push_back(Tracked(10));
        a.push_back(Tracked(11));
        a.push_back(Tracked(12));
        ASSERT_EQ(a.size(), a.allocated_size());
        // a[0] is a reference into the storage that this push replaces; the expected contents show
        // its value still arrives intact.
        a.push_back(a[0]);
        // a[3] is a reference into the array, and inserting at the front shifts the elements it
        // points among.
        a.insert(a[3], 0);
        EXPECT_EQ(contents(a), (std::vector<int>{10, 10, 11, 12, 10}));
        EXPECT_EQ(a[0].text, a[4].text);
    }
    EXPECT_EQ(Tracked::s_live, 0);
}

TEST(Array, InsertAndErase)
{
    {
        array<Tracked> a;
        for (int i = 0; i < 6; ++i)
            a.push_back(Tracked(i));
        a.push_front(Tracked(-1));
        a.insert(Tracked(99), 3);
        a.insert(Tracked(100), a.size());
        EXPECT_EQ(contents(a), (std::vector<int>{-1, 0, 1, 99, 2, 3, 4, 5, 100}));

        a.erase(3);
        EXPECT_EQ(contents(a), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 100}));
        // The second argument is a count: three elements from index 1 (0, 1 and 2) go.
        a.erase(1, 3);
        EXPECT_EQ(contents(a), (std::vector<int>{-1, 3, 4, 5, 100}));
        // A count running past the end erases only up to the end.
        a.erase(3, 50);
        EXPECT_EQ(contents(a), (std::vector<int>{-1, 3, 4}));
        EXPECT_EQ(a.getLast().value, 4);
        // Erased elements are destroyed, not just hidden.
        EXPECT_EQ(Tracked::s_live, 3);

        EXPECT_EQ(a.linear_search(Tracked(3)), 1);
        EXPECT_EQ(a.linear_search(Tracked(7)), -1);
        EXPECT_EQ(a.linear_reverse_search(Tracked(-1)), 0);
    }
    EXPECT_EQ(Tracked::s_live, 0);
}

TEST(Array, ReallocateCopyAndSetUsedKeepElementsBalanced)
{
    {
        array<Tracked> a;
        for (int i = 0; i < 10; ++i)
            a.push_back(Tracked(i));
        // Reallocating below the size truncates to 4 and destroys the other 6.
        a.reallocate(4);
        EXPECT_EQ(contents(a), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(Tracked::s_live, 4);

        array<Tracked> b(a);
        // Self-assignment must leave b's elements intact.
        b = b;
        b.push_back(Tracked(4));
        EXPECT_EQ(contents(a), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(contents(b), (std::vector<int>{0, 1, 2, 3, 4}));

        b.set_used(7);
        // Growing with set_used fills the new slots with default elements, which hold -1.
        EXPECT_EQ(contents(b), (std::vector<int>{0, 1, 2, 3, 4, -1, -1}));
        b.set_used(2);
        EXPECT_EQ(contents(b), (std::vector<int>{0, 1}));
        // 6 = a's four elements plus b's two.
        EXPECT_EQ(Tracked::s_live, 6);

        a.swap(b);
        EXPECT_EQ(contents(a), (std::vector<int>{0, 1}));
        a.clear();
        EXPECT_TRUE(a.empty());
        // clear releases the storage as well as the elements.
        EXPECT_EQ(a.allocated_size(), 0u);
    }
    EXPECT_EQ(Tracked::s_live, 0);
}

// Storage handed in from outside (free when destroyed cleared) stays its owner's, elements
// included, when the array grows, is copied or is destroyed; what the array allocates itself it
// releases. The leak checker and the sanitizer watch both sides.
TEST(Array, OutsideStorageIsLeftToItsOwner)
{
    {
        std::vector<Tracked> outside = {Tracked(1), Tracked(2), Tracked(3)};
        {
            array<Tracked> a;
            // Both false flags leave ownership with outside. Growing moves the elements into
            // storage the array allocates itself, which is why the pointer changes below.
            a.set_pointer(outside.data(), 3, false, false);
            a.push_back(Tracked(4));
            EXPECT_NE(a.const_pointer(), outside.data());
            EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3, 4}));

            array<Tracked> b;
            b.set_pointer(outside.data(), 3, false, false);
            array<Tracked> copy;
            copy = b;
            EXPECT_NE(copy.const_pointer(), outside.data());
            EXPECT_EQ(contents(copy), (std::vector<int>{1, 2, 3}));
        }
        // Only outside's three elements remain; everything the arrays allocated was destroyed with
        // them.
        EXPECT_EQ(Tracked::s_live, 3);
        EXPECT_EQ(outside[0].value, 1);
        EXPECT_EQ(outside[2].text, outside[0].text);
    }
    EXPECT_EQ(Tracked::s_live, 0);
}

TEST(Array, HeapSortMatchesAnOrdinarySort)
{
    // Covers empty, single, already sorted, reversed and duplicate inputs. The 1,000-element input
    // draws from 0–199, so it is full of duplicates.
    std::vector<std::vector<int>> inputs = {{}, {5}, {2, 1}, {1, 2}, {3, 3, 3}, {5, 4, 3, 2, 1}, {1, 5, 2, 5, 1, 0, 9}};
    u32 state = 12345;
    std::vector<int> big;
    for (int i = 0; i < 1000; ++i)
        big.push_back(static_cast<int>(nextRandom(state) % 200));
    inputs.push_back(big);

    for (const std::vector<int>& in : inputs)
    {
        SCOPED_TRACE(in.size());
        std::vector<int> expected = in;
        std::sort(expected.begin(), expected.end());
        std::vector<int> sorted = in;
        irr::core::heapsort(sorted.data(), static_cast<s32>(sorted.size()));
        EXPECT_EQ(sorted, expected);
    }
}

TEST(Array, BinarySearch)
{
    array<int> empty;
    EXPECT_EQ(empty.binary_search(3), -1);

    array<int> a;
    for (int v : {40, 10, 30, 20, 50})
        a.push_back(v);
    EXPECT_FALSE(a.is_sorted());
    // Searching an unsorted array sorts it first; 30 then sits at index 2 of 10, 20, …, 50.
    EXPECT_EQ(a.binary_search(30), 2);
    EXPECT_TRUE(a.is_sorted());
    for (u32 i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], static_cast<int>(10 * (i + 1)));

    for (int v : {10, 20, 30, 40, 50})
        EXPECT_EQ(a.binary_search(v), v / 10 - 1);
    for (int v : {0, 15, 55})
        EXPECT_EQ(a.binary_search(v), -1);
    // The extra arguments bound the indices searched. 40 is at index 3, so 0–2 miss it and 2–4
    // find it. An end of 9, past the last index, gives -1 here.
    EXPECT_EQ(a.binary_search(40, 0, 2), -1);
    EXPECT_EQ(a.binary_search(40, 2, 4), 3);
    EXPECT_EQ(a.binary_search(40, 3, 9), -1);

    // Pushing a value smaller than the last clears the sorted flag, so the next search sorts again
    // and finds 5 at the front.
    a.push_back(5);
    EXPECT_FALSE(a.is_sorted());
    EXPECT_EQ(a.binary_search(5), 0);
}
