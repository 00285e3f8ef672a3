// An element type that counts its live instances and owns heap memory, so that leaked, doubly
// destroyed or dangling elements show up in the counts or under the address sanitizer.
#pragma once

#include "CoreString.h"

struct Tracked
{
    static int s_live;

    Tracked() : value(-1) { ++s_live; }
    Tracked(int v) : value(v), text("padding that does not fit inline") { ++s_live; }
    Tracked(const Tracked& o) : value(o.value), text(o.text) { ++s_live; }
    Tracked& operator=(const Tracked& o) = default;
    ~Tracked() { --s_live; }

    bool operator<(const Tracked& o) const { return value < o.value; }
    bool operator==(const Tracked& o) const { return value == o.value; }

    int value;
    irr::core::stringc text;
};
