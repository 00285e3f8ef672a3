/*
 * Tests the two singleton bases. CSingleton builds its instance on the first GetInstance call,
 * returns that same pointer afterwards, and deleting the instance through the base empties the
 * static slot so the next call builds a new one. CSingletonFast never builds anything: the caller
 * stores the pointer, and destruction still empties the slot.
 */
#include "CSingleton.h"

#include <gtest/gtest.h>

namespace
{
// Counts constructions, so a fresh instance can be told from a reused one.
struct Lazy : CSingleton<Lazy>
{
    Lazy() { ++s_constructed; }
    static int s_constructed;
};
int Lazy::s_constructed = 0;

struct Fast : CSingletonFast<Fast>
{
};

TEST(SingletonTest, GetInstanceCreatesOnceAndAgainAfterDeletion)
{
    // The counter is static, so it is reset before counting.
    Lazy::s_constructed = 0;
    ASSERT_EQ(CSingleton<Lazy>::s_instance, nullptr);

    Lazy* first = CSingleton<Lazy>::GetInstance();
    EXPECT_EQ(CSingleton<Lazy>::GetInstance(), first);
    EXPECT_EQ(CSingleton<Lazy>::s_instance, first);
    EXPECT_EQ(Lazy::s_constructed, 1);

    // Deleting through the base's virtual destructor clears the slot.
    delete static_cast<CSingleton<Lazy>*>(first);
    EXPECT_EQ(CSingleton<Lazy>::s_instance, nullptr);

    Lazy* second = CSingleton<Lazy>::GetInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Lazy::s_constructed, 2);
    delete second;
    EXPECT_EQ(CSingleton<Lazy>::s_instance, nullptr);
}

TEST(SingletonTest, FastSingletonIsStoredByItsOwnerAndClearedOnDestruction)
{
    EXPECT_EQ(CSingletonFast<Fast>::s_instance, nullptr);
    // The fast variant is filled by hand, since it has no creating accessor.
    CSingletonFast<Fast>::s_instance = new Fast();
    EXPECT_NE(CSingletonFast<Fast>::s_instance, nullptr);
    delete static_cast<CSingletonFast<Fast>*>(CSingletonFast<Fast>::s_instance);
    EXPECT_EQ(CSingletonFast<Fast>::s_instance, nullptr);
}
} // namespace
