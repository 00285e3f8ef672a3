// The engine's growable array: elements in one block of raw storage from the hinted allocation,
// copy-constructed in place; growth is geometric (2 × used + 1), optionally in steps of a granularity.
#pragma once

#include "BaseTypes.h"
#include "CoreAllocator.h"
#include "HeapSort.h"

namespace irr
{
namespace core
{
template <class T, typename TAlloc = irrAllocator<T>> class array
{
public:
    array() : m_data(nullptr), m_allocated(0), m_used(0), m_freeWhenDestroyed(true), m_isSorted(true), m_granularity(1)
    {
    }

    //! Empty array with room for start_count elements.
    explicit array(u32 start_count) : array() { reallocate(start_count); }

    array(const array& other) : array() { *this = other; }

    ~array()
    {
        if (m_freeWhenDestroyed)
            release(m_data, m_used);
    }

    //! Copies the other's elements, capacity, sorted flag and granularity; the copy always owns
    //! (and frees) its own storage.
    array& operator=(const array& other)
    {
        if (this == &other)
            return *this;
        releaseOwned();
        m_allocated = other.m_allocated;
        m_data = m_allocated ? m_alloc.allocate(m_allocated) : nullptr;
        for (u32 i = 0; i < other.m_used; ++i)
            m_alloc.construct(&m_data[i], other.m_data[i]);
        m_used = other.m_used;
        m_freeWhenDestroyed = true;
        m_isSorted = other.m_isSorted;
        m_granularity = other.m_granularity;
        return *this;
    }

    bool operator==(const array& other) const
    {
        if (m_used != other.m_used)
            return false;
        for (u32 i = 0; i < m_used; ++i)
            if (!(m_data[i] == other.m_data[i]))
                return false;
        return true;
    }

    bool operator!=(const array& other) const { return !(*this == other); }

    //! Capacities are rounded up to a multiple of this when it is above 1 (0 counts as 1).
    void setAllocGranularity(u32 granularity) { m_granularity = granularity ? granularity : 1; }
    u32 getAllocGranularity() const { return m_granularity; }

    //! Moves to storage for exactly this many elements (rounded up to the granularity), keeping
    //! the leading elements; a smaller capacity cuts the array.
    void reallocate(u32 new_size)
    {
        if (m_granularity > 1 && new_size % m_granularity)
            new_size = (new_size / m_granularity + 1) * m_granularity;
        if (new_size == m_allocated)
            return;
        T* old = m_data;
        const u32 keep = m_used < new_size ? m_used : new_size;
        m_data = new_size ? m_alloc.allocate(new_size) : nullptr;
        for (u32 i = 0; i < keep; ++i)
            m_alloc.construct(&m_data[i], old[i]);
        // Storage handed in from outside (free when destroyed cleared) is left to its owner;
        // the new block is this array's.
        if (m_freeWhenDestroyed)
            release(old, m_used);
        m_freeWhenDestroyed = true;
        m_allocated = new_size;
        m_used = keep;
    }

    //! Appends a copy of element, which may be an element of this array.
    void push_back(const T& element)
    {
        if (m_used + 1 > m_allocated)
        {
            // The element may live in the storage that reallocation releases.
            const T e(element);
            reallocate(m_used * 2 + 1);
            m_alloc.construct(&m_data[m_used], e);
        }
        else
        {
            m_alloc.construct(&m_data[m_used], element);
        }
        ++m_used;
        m_isSorted = false;
    }

    //! Inserts a copy of element at the front.
    void push_front(const T& element) { insert(element, 0); }

    //! Inserts a copy of element before index (index ≤ size()).
    void insert(const T& element, u32 index = 0)
    {
        IRR_ASSERT(index <= m_used);
        const T e(element);
        if (m_used + 1 > m_allocated)
            reallocate(m_used * 2 + 1);
        if (index == m_used)
        {
            m_alloc.construct(&m_data[m_used], e);
        }
        else
        {
            m_alloc.construct(&m_data[m_used], m_data[m_used - 1]);
            for (u32 i = m_used - 1; i > index; --i)
                m_data[i] = m_data[i - 1];
            m_data[index] = e;
        }
        ++m_used;
        m_isSorted = false;
    }

    //! Removes every element and releases the storage.
    void clear()
    {
        releaseOwned();
        m_data = nullptr;
        m_allocated = 0;
        m_used = 0;
        m_isSorted = true;
    }

    //! Takes over outside storage holding size constructed elements (capacity = size).
    void set_pointer(T* newPointer, u32 size, bool isSorted = false, bool freeWhenDestroyed = true)
    {
        releaseOwned();
        m_data = newPointer;
        m_allocated = m_used = size;
        m_isSorted = isSorted;
        m_freeWhenDestroyed = freeWhenDestroyed;
    }

    //! When cleared, the destructor leaves the storage alone (its owner is elsewhere).
    void set_free_when_destroyed(bool f) { m_freeWhenDestroyed = f; }

    //! Sets the number of elements: new ones are value-initialised, dropped ones destroyed.
    void set_used(u32 usedNow)
    {
        if (m_allocated < usedNow)
            reallocate(usedNow);
        for (u32 i = m_used; i < usedNow; ++i)
            m_alloc.construct(&m_data[i]);
        for (u32 i = usedNow; i < m_used; ++i)
            m_alloc.destruct(&m_data[i]);
        if (usedNow > m_used)
            m_isSorted = false;
        m_used = usedNow;
    }

    T& operator[](u32 index)
    {
        IRR_ASSERT(index < m_used);
        return m_data[index];
    }

    const T& operator[](u32 index) const
    {
        IRR_ASSERT(index < m_used);
        return m_data[index];
    }

    T& getLast()
    {
        IRR_ASSERT(m_used > 0);
        return m_data[m_used - 1];
    }

    const T& getLast() const
    {
        IRR_ASSERT(m_used > 0);
        return m_data[m_used - 1];
    }

    T* pointer() { return m_data; }
    const T* const_pointer() const { return m_data; }

    u32 size() const { return m_used; }
    u32 allocated_size() const { return m_allocated; }
    bool empty() const { return m_used == 0; }
    bool is_sorted() const { return m_isSorted; }
    void set_sorted(bool sorted) { m_isSorted = sorted; }

    //! Heap-sorts the elements with their less-than unless they are known to be sorted.
    void sort()
    {
        if (!m_isSorted && m_used > 1)
            heapsort(m_data, static_cast<s32>(m_used));
        m_isSorted = true;
    }

    //! Index of an element equal to element (sorting first), or −1.
    s32 binary_search(const T& element)
    {
        sort();
        return binary_search(element, 0, static_cast<s32>(m_used) - 1);
    }

    //! Index of an element equal to element within [left, right] of the sorted array, or −1.
    s32 binary_search(const T& element, s32 left, s32 right) const
    {
        if (!m_used || left > right || left < 0 || right >= static_cast<s32>(m_used))
            return -1;
        s32 m;
        do
        {
            m = (left + right) >> 1;
            if (element < m_data[m])
                right = m - 1;
            else
                left = m + 1;
        } while ((element < m_data[m] || m_data[m] < element) && left <= right);
        if (!(element < m_data[m]) && !(m_data[m] < element))
            return m;
        return -1;
    }

    //! Index of the first element equal to element, or −1.
    s32 linear_search(const T& element) const
    {
        for (u32 i = 0; i < m_used; ++i)
            if (element == m_data[i])
                return static_cast<s32>(i);
        return -1;
    }

    //! Index of the last element equal to element, or −1.
    s32 linear_reverse_search(const T& element) const
    {
        for (s32 i = static_cast<s32>(m_used) - 1; i >= 0; --i)
            if (m_data[i] == element)
                return i;
        return -1;
    }

    //! Removes the element at index.
    void erase(u32 index) { erase(index, 1); }

    //! Removes count elements from index (clipped at the end); index must be inside the array.
    void erase(u32 index, s32 count)
    {
        IRR_ASSERT(index < m_used);
        if (count < 1)
            return;
        u32 n = static_cast<u32>(count);
        if (n > m_used - index)
            n = m_used - index;
        for (u32 i = index + n; i < m_used; ++i)
            m_data[i - n] = m_data[i];
        for (u32 i = m_used - n; i < m_used; ++i)
            m_alloc.destruct(&m_data[i]);
        m_used -= n;
    }

    //! Exchanges contents and settings with another array.
    void swap(array& other)
    {
        swapValue(m_data, other.m_data);
        swapValue(m_allocated, other.m_allocated);
        swapValue(m_used, other.m_used);
        swapValue(m_freeWhenDestroyed, other.m_freeWhenDestroyed);
        swapValue(m_isSorted, other.m_isSorted);
        swapValue(m_granularity, other.m_granularity);
    }

private:
    template <class V> static void swapValue(V& a, V& b)
    {
        V t = a;
        a = b;
        b = t;
    }

    void release(T* data, u32 count)
    {
        for (u32 i = 0; i < count; ++i)
            m_alloc.destruct(&data[i]);
        m_alloc.deallocate(data);
    }

    // Destroys the elements and releases the storage only when this array owns it.
    void releaseOwned()
    {
        if (m_freeWhenDestroyed)
            release(m_data, m_used);
        m_freeWhenDestroyed = true;
    }

    T* m_data;
    u32 m_allocated;
    u32 m_used;
    bool m_freeWhenDestroyed;
    bool m_isSorted;
    u32 m_granularity;
    TAlloc m_alloc;
};
} // namespace core
} // namespace irr
