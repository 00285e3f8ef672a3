// The engine's doubly linked list; nodes come from the hinted allocation, the end position is null.
#pragma once

#include "BaseTypes.h"
#include "MemHint.h"

#include <type_traits>

namespace irr
{
namespace core
{
template <class T> class list
{
private:
    struct SKListNode
    {
        explicit SKListNode(const T& e) : Next(nullptr), Prev(nullptr), Element(e) {}

        SKListNode* Next;
        SKListNode* Prev;
        T Element;
    };

public:
    //! A position in the list; ValueT is T or const T.
    template <class ValueT> class IteratorT
    {
    public:
        IteratorT() : m_current(nullptr) {}

        //! A mutable position converts to a constant one.
        template <class OtherT> IteratorT(const IteratorT<OtherT>& other) : m_current(other.m_current)
        {
            static_assert(std::is_const<ValueT>::value || !std::is_const<OtherT>::value,
                          "a constant position does not convert to a mutable one");
        }

        IteratorT& operator++()
        {
            m_current = m_current->Next;
            return *this;
        }
        IteratorT& operator--()
        {
            m_current = m_current->Prev;
            return *this;
        }
        IteratorT operator++(int)
        {
            IteratorT tmp = *this;
            m_current = m_current->Next;
            return tmp;
        }
        IteratorT operator--(int)
        {
            IteratorT tmp = *this;
            m_current = m_current->Prev;
            return tmp;
        }

        template <class OtherT> bool operator==(const IteratorT<OtherT>& other) const
        {
            return m_current == other.m_current;
        }
        template <class OtherT> bool operator!=(const IteratorT<OtherT>& other) const
        {
            return m_current != other.m_current;
        }

        ValueT& operator*() const { return m_current->Element; }
        ValueT* operator->() const { return &m_current->Element; }

    private:
        explicit IteratorT(SKListNode* node) : m_current(node) {}

        SKListNode* m_current;

        template <class OtherT> friend class IteratorT;
        friend class list<T>;
    };

    typedef IteratorT<T> Iterator;
    typedef IteratorT<const T> ConstIterator;

    list() : m_first(nullptr), m_last(nullptr), m_size(0) {}

    list(const list& other) : list() { *this = other; }

    ~list() { clear(); }

    list& operator=(const list& other)
    {
        if (&other == this)
            return *this;
        clear();
        for (SKListNode* node = other.m_first; node; node = node->Next)
            push_back(node->Element);
        return *this;
    }

    u32 size() const { return m_size; }
    u32 getSize() const { return m_size; }
    bool empty() const { return m_first == nullptr; }

    //! Frees every node.
    void clear()
    {
        while (m_first)
        {
            SKListNode* next = m_first->Next;
            delete m_first;
            m_first = next;
        }
        m_last = nullptr;
        m_size = 0;
    }

    //! Appends a copy of element as the new last node.
    void push_back(const T& element)
    {
        SKListNode* node = new (irr::MemHint(0)) SKListNode(element);
        node->Prev = m_last;
        if (m_last)
            m_last->Next = node;
        else
            m_first = node;
        m_last = node;
        ++m_size;
    }

    //! Prepends a copy of element as the new first node.
    void push_front(const T& element)
    {
        SKListNode* node = new (irr::MemHint(0)) SKListNode(element);
        node->Next = m_first;
        if (m_first)
            m_first->Prev = node;
        else
            m_last = node;
        m_first = node;
        ++m_size;
    }

    Iterator begin() { return Iterator(m_first); }
    ConstIterator begin() const { return ConstIterator(m_first); }
    Iterator end() { return Iterator(nullptr); }
    ConstIterator end() const { return ConstIterator(nullptr); }

    //! Position of the last node (the end position when empty).
    Iterator getLast() { return Iterator(m_last); }
    ConstIterator getLast() const { return ConstIterator(m_last); }

    //! Inserts a copy of element after the node at it (it must not be the end).
    void insert_after(const Iterator& it, const T& element)
    {
        IRR_ASSERT(it.m_current);
        SKListNode* node = new (irr::MemHint(0)) SKListNode(element);
        node->Prev = it.m_current;
        node->Next = it.m_current->Next;
        if (node->Next)
            node->Next->Prev = node;
        else
            m_last = node;
        it.m_current->Next = node;
        ++m_size;
    }

    //! Inserts a copy of element before the node at it; before the end position means at the end.
    void insert_before(const Iterator& it, const T& element)
    {
        if (!it.m_current)
        {
            push_back(element);
            return;
        }
        SKListNode* node = new (irr::MemHint(0)) SKListNode(element);
        node->Next = it.m_current;
        node->Prev = it.m_current->Prev;
        if (node->Prev)
            node->Prev->Next = node;
        else
            m_first = node;
        it.m_current->Prev = node;
        ++m_size;
    }

    //! Unlinks and frees the node at it; returns the position after it (the end position stays).
    Iterator erase(Iterator it)
    {
        SKListNode* node = it.m_current;
        if (!node)
            return it;
        Iterator next(node->Next);
        if (node == m_first)
            m_first = node->Next;
        else
            node->Prev->Next = node->Next;
        if (node == m_last)
            m_last = node->Prev;
        else
            node->Next->Prev = node->Prev;
        delete node;
        --m_size;
        return next;
    }

    //! Exchanges the contents with another list.
    void swap(list& other)
    {
        SKListNode* f = m_first;
        SKListNode* l = m_last;
        const u32 s = m_size;
        m_first = other.m_first;
        m_last = other.m_last;
        m_size = other.m_size;
        other.m_first = f;
        other.m_last = l;
        other.m_size = s;
    }

private:
    SKListNode* m_first;
    SKListNode* m_last;
    u32 m_size;
};
} // namespace core
} // namespace irr
