// In-place heap sort using only the elements' less-than.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace core
{
//! Sinks the element at heap position element (counted from 1) within the first max − 1 positions;
//! heap position k is array_[k − 1].
template <class T> inline void heapsink(T* array_, s32 element, s32 max)
{
    while ((element << 1) < max)
    {
        s32 child = element << 1;
        if (child + 1 < max && array_[child - 1] < array_[child])
            child = child + 1;
        if (!(array_[element - 1] < array_[child - 1]))
            return;
        T t = array_[child - 1];
        array_[child - 1] = array_[element - 1];
        array_[element - 1] = t;
        element = child;
    }
}

//! Sorts size elements ascending; not stable.
template <class T> inline void heapsort(T* array_, s32 size)
{
    for (s32 i = (size - 1) / 2; i >= 0; --i)
        heapsink(array_, i + 1, size + 1);
    for (s32 i = size - 1; i > 0; --i)
    {
        T t = array_[0];
        array_[0] = array_[i];
        array_[i] = t;
        heapsink(array_, 1, i + 1);
    }
}
} // namespace core
} // namespace irr
