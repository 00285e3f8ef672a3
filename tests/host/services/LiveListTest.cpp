#include "host/LiveList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using host::LiveList;

namespace
{

struct Item
{
    std::string name;
};

} // namespace

// A call that destroys the objects after it, adds new ones and destroys itself: the walk calls
// only those live when it began and still live when reached, in the order they were added.
TEST(LiveList, WalkSkipsObjectsGoneMeanwhileAndNewOnes)
{
    LiveList<Item> list;
    auto a = std::make_unique<Item>(Item{"a"});
    auto b = std::make_unique<Item>(Item{"b"});
    auto c = std::make_unique<Item>(Item{"c"});
    auto added = std::make_unique<Item>(Item{"added"});
    for (Item* item : {a.get(), b.get(), c.get()})
        list.add(item);

    std::string called;
    list.forEach(
        [&](Item& item)
        {
            called += item.name;
            if (item.name == "a")
            {
                list.remove(c.get());
                list.add(added.get());
                list.remove(a.get());
            }
        });
    EXPECT_EQ("ab", called);

    called.clear();
    list.forEach([&](Item& item) { called += item.name; });
    EXPECT_EQ("badded", called);
}
