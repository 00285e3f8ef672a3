/*
 * Tests the engine's map, a red-black tree, in two ways. A repeatable stream of random inserts and
 * removals is mirrored into std::map while the tree's colour, ordering, parent-link and
 * black-height rules are rechecked. A string-keyed map exercises insert, set, find, remove,
 * indexing, in-order iteration and clear.
 */
#include "CoreMap.h"
#include "CoreString.h"

#include <gtest/gtest.h>

#include <map>

using irr::u32;
using irr::core::map;
using irr::core::stringc;

namespace
{
typedef map<int, int>::Node Node;

// Checks the red-black rules and the parent links; returns the black height of the subtree.
int checkSubtree(const Node* n, const Node* parent)
{
    // An empty child counts as a black leaf of height 1, so a lone black node reports height 2.
    if (!n)
        return 1;
    EXPECT_EQ(n->getParent(), parent);
    if (n->isRed())
    {
        EXPECT_FALSE(n->getLeftChild() && n->getLeftChild()->isRed());
        EXPECT_FALSE(n->getRightChild() && n->getRightChild()->isRed());
    }
    if (n->getLeftChild())
    {
        // Only direct children are compared, and strictly, so a duplicate key would fail here.
        EXPECT_LT(n->getLeftChild()->getKey(), n->getKey());
    }
    if (n->getRightChild())
    {
        EXPECT_LT(n->getKey(), n->getRightChild()->getKey());
    }
    const int left = checkSubtree(n->getLeftChild(), n);
    const int right = checkSubtree(n->getRightChild(), n);
    // Both sides must hold the same number of black nodes; a red node adds nothing to the height
    // it returns.
    EXPECT_EQ(left, right);
    return left + (n->isRed() ? 0 : 1);
}

void expectSame(const map<int, int>& m, const std::map<int, int>& expected)
{
    ASSERT_EQ(m.size(), expected.size());
    if (m.getRoot())
    {
        // The root must be black; an empty tree has no root to check.
        EXPECT_FALSE(m.getRoot()->isRed());
    }
    checkSubtree(m.getRoot(), nullptr);
    std::map<int, int>::const_iterator e = expected.begin();
    // The iterator must visit keys in ascending order, matching std::map one to one with the same
    // values.
    for (map<int, int>::ConstIterator it = m.getConstIterator(); !it.atEnd(); ++it, ++e)
    {
        ASSERT_TRUE(e != expected.end());
        EXPECT_EQ(it->getKey(), e->first);
        EXPECT_EQ(it->getValue(), e->second);
    }
    EXPECT_TRUE(e == expected.end());
}
} // namespace

// Random inserts and removals against the standard map, checking the tree's rules on the way.
TEST(Map, StaysOrderedAndBalanced)
{
    map<int, int> m;
    std::map<int, int> expected;
    u32 state = 99;
    for (int round = 0; round < 3000; ++round)
    {
        // A linear congruential step that wraps modulo 2 to the 32nd because state is u32; the
        // fixed seed makes every run identical.
        state = state * 1664525u + 1013904223u;
        // Keys fall in 0 to 256, so 3000 rounds often hit existing keys, giving both duplicate
        // inserts and removals of missing keys.
        const int key = static_cast<int>((state >> 8) % 257);
        if ((state >> 4) % 3 == 0)
        {
            EXPECT_EQ(m.remove(key), expected.erase(key) == 1);
        }
        else
        {
            // insert must report false for a present key and keep the old value, as
            // std::map::insert does, since the values are compared later.
            EXPECT_EQ(m.insert(key, round), expected.insert(std::make_pair(key, round)).second);
        }
        if (round % 100 == 0)
            expectSame(m, expected);
    }
    expectSame(m, expected);

    // The copy must be independent: emptying m leaves the copy whole and still balanced.
    map<int, int> copy(m);
    for (std::map<int, int>::const_iterator it = expected.begin(); it != expected.end(); ++it)
        EXPECT_TRUE(m.remove(it->first));
    expectSame(m, std::map<int, int>());
    expectSame(copy, expected);
}

TEST(Map, SetFindAndIndexing)
{
    map<stringc, int> files;
    EXPECT_TRUE(files.insert("b.bdae", 2));
    EXPECT_TRUE(files.insert("a.bdae", 1));
    // A repeated insert is refused and the value stays 1; set then overwrites it or adds the key.
    EXPECT_FALSE(files.insert("a.bdae", 10));
    EXPECT_EQ(files.find("a.bdae")->getValue(), 1);

    files.set("a.bdae", 10);
    files.set("c.bdae", 3);
    EXPECT_EQ(files.find("a.bdae")->getValue(), 10);
    EXPECT_EQ(files.find("missing"), nullptr);
    EXPECT_FALSE(files.remove("missing"));

    // Indexing a missing key adds it with 0, which is why the size becomes 4.
    EXPECT_EQ(files["new"], 0);
    files["new"] = 4;
    EXPECT_EQ(files.find("new")->getValue(), 4);
    EXPECT_EQ(files.size(), 4u);

    const char* order[] = {"a.bdae", "b.bdae", "c.bdae", "new"};
    u32 i = 0;
    for (map<stringc, int>::Iterator it = files.getIterator(); !it.atEnd(); ++it, ++i)
        EXPECT_TRUE(it->getKey() == order[i]);
    EXPECT_EQ(i, 4u);

    files.clear();
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(files.getIterator().atEnd());
}
