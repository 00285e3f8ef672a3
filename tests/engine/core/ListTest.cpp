/*
 * Checks the engine's doubly linked list of Tracked elements. After each insert or erase the nodes
 * are walked forwards from begin and backwards from getLast, so a broken link shows as a mismatch
 * between the two walks. Tracked counts its live instances, so the count after each scope proves
 * that every element the list held was destroyed exactly once.
 */
#include "CoreList.h"
#include "Tracked.h"

#include <gtest/gtest.h>

#include <vector>

using irr::core::list;

namespace
{
std::vector<int> forwards(const list<Tracked>& l)
{
    std::vector<int> v;
    for (list<Tracked>::ConstIterator it = l.begin(); it != l.end(); ++it)
        v.push_back(it->value);
    return v;
}

std::vector<int> backwards(const list<Tracked>& l)
{
    std::vector<int> v;
    // Stepping back from the first node must reach end, or this loop would not stop.
    for (list<Tracked>::ConstIterator it = l.getLast(); it != l.end(); --it)
        v.push_back((*it).value);
    return v;
}
} // namespace

TEST(List, ErasingTheOnlyNodeLeavesAnEmptyList)
{
    {
        list<Tracked> l;
        l.push_back(Tracked(1));
        // Erasing the only node returns end, and both the first and last links must be cleared so
        // that later inserts start afresh.
        list<Tracked>::Iterator next = l.erase(l.begin());
        EXPECT_TRUE(next == l.end());
        EXPECT_EQ(l.size(), 0u);
        EXPECT_TRUE(l.empty());
        EXPECT_TRUE(l.begin() == l.end());
        EXPECT_TRUE(l.getLast() == l.end());

        // First and last were both reset: the list works again from scratch.
        l.push_back(Tracked(2));
        l.push_front(Tracked(1));
        EXPECT_EQ(forwards(l), (std::vector<int>{1, 2}));
        EXPECT_EQ(backwards(l), (std::vector<int>{2, 1}));
    }
    // Zero live objects after the scope means each stored element was destroyed exactly once,
    // including the temporaries passed to push_back.
    EXPECT_EQ(Tracked::s_live, 0);
}

TEST(List, LinksStayConsistentThroughInsertAndErase)
{
    {
        list<Tracked> l;
        l.push_back(Tracked(2));
        l.push_back(Tracked(4));
        l.push_front(Tracked(0));
        // Trace: [2,4], then 0 in front, 1 after the first, 3 before the last, 5 before end (which
        // appends), 6 after the last and -1 before the first.
        l.insert_after(l.begin(), Tracked(1));
        l.insert_before(l.getLast(), Tracked(3));
        l.insert_before(l.end(), Tracked(5));
        l.insert_after(l.getLast(), Tracked(6));
        l.insert_before(l.begin(), Tracked(-1));
        EXPECT_EQ(forwards(l), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(backwards(l), (std::vector<int>{6, 5, 4, 3, 2, 1, 0, -1}));
        EXPECT_EQ(l.getSize(), 8u);

        // Erase the first, a middle and the last node; each returns the position after it.
        list<Tracked>::Iterator it = l.erase(l.begin());
        EXPECT_EQ(it->value, 0);
        ++it;
        ++it;
        // After -1 is erased the iterator is at 0; two steps reach 2, and erasing it returns the
        // node holding 3.
        it = l.erase(it);
        EXPECT_EQ(it->value, 3);
        EXPECT_TRUE(l.erase(l.getLast()) == l.end());
        EXPECT_EQ(forwards(l), (std::vector<int>{0, 1, 3, 4, 5}));
        EXPECT_EQ(backwards(l), (std::vector<int>{5, 4, 3, 1, 0}));
        EXPECT_EQ(l.size(), 5u);

        // The copy holds its own elements: after l is cleared five remain live, all of them the
        // copy's.
        list<Tracked> copy(l);
        l.clear();
        EXPECT_TRUE(l.empty());
        EXPECT_EQ(forwards(copy), (std::vector<int>{0, 1, 3, 4, 5}));
        EXPECT_EQ(Tracked::s_live, 5);
    }
    EXPECT_EQ(Tracked::s_live, 0);
}
