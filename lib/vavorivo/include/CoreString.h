// The engine's text string: a zero-terminated array of narrow or wide characters with a small
// inline buffer, so that short names need no heap storage.
#pragma once

#include "BaseTypes.h"
#include "CoreAllocator.h"

#include <charconv>
#include <cstdio>
#include <type_traits>

namespace irr
{
namespace core
{
template <typename T, typename TAlloc = irrAllocator<T>> class string
{
public:
    typedef T char_type;

    //! Capacities up to this many elements (terminator included) use the inline buffer.
    static const u32 INLINE_CAPACITY = 15;

    //! Empty text.
    string() : m_data(m_inline), m_allocated(1), m_used(1), m_notOwner(false) { m_inline[0] = 0; }

    //! Copies the other's used elements; the capacity equals them.
    string(const string& other) : string() { *this = other; }

    //! Copies a string of the other width (see the text constructor).
    template <class B, class A> string(const string<B, A>& other) : string() { *this = other.c_str(); }

    //! Copies a zero-terminated text of either width; wide elements keep their low 8 bits in a
    //! narrow string, narrow bytes are widened as unsigned values. Null gives the empty text.
    template <class B> string(const B* text) : string() { *this = text; }

    //! Copies at most length elements of a text, stopping early at a terminator.
    template <class B> string(const B* text, u32 length) : string()
    {
        if (!text)
            return;
        u32 len = 0;
        while (len < length && text[len])
            ++len;
        reallocate(len + 1);
        for (u32 i = 0; i < len; ++i)
            m_data[i] = convertElement(text[i]);
        m_data[len] = 0;
        m_used = len + 1;
    }

    //! The decimal digits of a number ("0" for 0).
    explicit string(u32 number) : string() { *this += number; }

    //! The decimal digits of a number, with a leading "-" when negative.
    explicit string(s32 number) : string() { *this += number; }

    //! The number printed with "%0.6f".
    explicit string(f64 number) : string() { *this += number; }

    ~string() { releaseBuffer(m_data); }

    //! Assigns a text. Null empties the string in its current buffer; the string's own data
    //! changes nothing; otherwise capacity and used become the text's length + 1.
    template <class B> string& operator=(const B* text)
    {
        if (!text)
        {
            if (!m_data)
            {
                m_data = m_inline;
                m_allocated = 1;
            }
            m_used = 1;
            m_data[0] = 0;
            return *this;
        }
        if (static_cast<const void*>(text) == static_cast<const void*>(m_data))
            return *this;

        const u32 count = textLength(text) + 1;
        T* old = m_data;
        T* fresh = count <= INLINE_CAPACITY ? m_inline : m_alloc.allocate(count);
        // Forward copy: safe even when text lies further on in the inline buffer.
        for (u32 i = 0; i < count; ++i)
            fresh[i] = convertElement(text[i]);
        m_data = fresh;
        m_allocated = m_used = count;
        releaseBuffer(old);
        m_notOwner = false;
        return *this;
    }

    //! Assigns a copy of another string; self-assignment changes nothing.
    string& operator=(const string& other)
    {
        if (this == &other)
            return *this;
        releaseBuffer(m_data);
        m_notOwner = false;
        m_allocated = m_used = other.m_used;
        m_data = m_used <= INLINE_CAPACITY ? m_inline : m_alloc.allocate(m_used);
        for (u32 i = 0; i < m_used; ++i)
            m_data[i] = other.m_data[i];
        return *this;
    }

    //! Assigns a string of the other width.
    template <class B, class A> string& operator=(const string<B, A>& other) { return *this = other.c_str(); }

    //! Element access; the terminator at size() may be read and written.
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

    //! True when the text has the same elements; false for a null text.
    bool operator==(const T* text) const
    {
        if (!text)
            return false;
        u32 i = 0;
        for (; m_data[i] && text[i]; ++i)
            if (m_data[i] != text[i])
                return false;
        return m_data[i] == text[i];
    }

    bool operator==(const string& other) const
    {
        if (m_used != other.m_used)
            return false;
        for (u32 i = 0; i < m_used; ++i)
            if (m_data[i] != other.m_data[i])
                return false;
        return true;
    }

    bool operator!=(const T* text) const { return !(*this == text); }
    bool operator!=(const string& other) const { return !(*this == other); }

    //! Element by element; when one text ends first, the one with fewer elements is less.
    bool operator<(const string& other) const
    {
        for (u32 i = 0; m_data[i] && other.m_data[i]; ++i)
        {
            if (m_data[i] != other.m_data[i])
                return m_data[i] < other.m_data[i];
        }
        return m_used < other.m_used;
    }

    //! Less-than after folding ASCII letters to lower case.
    bool lower_ignore_case(const string& other) const
    {
        for (u32 i = 0; m_data[i] && other.m_data[i]; ++i)
        {
            const T a = toLower(m_data[i]);
            const T b = toLower(other.m_data[i]);
            if (a != b)
                return a < b;
        }
        return m_used < other.m_used;
    }

    //! Equality over the whole length, folding only the ASCII letters A to Z.
    bool equals_ignore_case(const string& other) const
    {
        if (m_used != other.m_used)
            return false;
        for (u32 i = 0; i < m_used; ++i)
            if (toLower(m_data[i]) != toLower(other.m_data[i]))
                return false;
        return true;
    }

    //! True when the first n elements are equal (or both texts end equal before n).
    bool equalsn(const T* text, u32 n) const
    {
        if (!text)
            return false;
        u32 i = 0;
        for (; i < n && m_data[i] && text[i]; ++i)
            if (m_data[i] != text[i])
                return false;
        return i == n || m_data[i] == text[i];
    }

    bool equalsn(const string& other, u32 n) const { return equalsn(other.c_str(), n); }

    //! Length of the text (used − 1).
    u32 size() const { return m_used - 1; }
    bool empty() const { return m_used <= 1; }

    //! Capacity in elements, the terminator included.
    u32 allocated_size() const { return m_allocated; }

    const T* c_str() const { return m_data; }

    //! The last element of the text (the terminator for an empty string).
    T lastChar() const { return m_used > 1 ? m_data[m_used - 2] : 0; }

    //! Adds 32 to every element from "A" to "Z".
    string& make_lower()
    {
        for (u32 i = 0; i + 1 < m_used; ++i)
            m_data[i] = toLower(m_data[i]);
        return *this;
    }

    //! Subtracts 32 from every element from "a" to "z".
    string& make_upper()
    {
        for (u32 i = 0; i + 1 < m_used; ++i)
            if (m_data[i] >= 'a' && m_data[i] <= 'z')
                m_data[i] = static_cast<T>(m_data[i] - 32);
        return *this;
    }

    //! Appends one element (capacity grows geometrically, as texts are often built this way).
    string& append(T c)
    {
        if (c == 0)
            return *this;
        if (m_used + 1 > m_allocated)
            reallocate(m_used * 2 < m_used + 1 ? m_used + 1 : m_used * 2);
        m_data[m_used - 1] = c;
        m_data[m_used] = 0;
        ++m_used;
        return *this;
    }

    //! Appends a text over the terminator; grows to exactly the needed capacity. Null adds nothing.
    string& append(const T* text)
    {
        if (!text)
            return *this;
        return appendElements(text, textLength(text));
    }

    //! Appends another string (this one included).
    string& append(const string& other) { return appendElements(other.m_data, other.m_used - 1); }

    //! Appends at most length elements of another string.
    string& append(const string& other, u32 length)
    {
        return appendElements(other.m_data, length < other.m_used - 1 ? length : other.m_used - 1);
    }

    string& operator+=(T c) { return append(c); }

    //! Appends a narrow character to a wide string as an element (not as a number).
    template <class C, class = typename std::enable_if<std::is_same<C, c8>::value && !std::is_same<T, c8>::value>::type>
    string& operator+=(C c)
    {
        return append(convertElement(c));
    }
    string& operator+=(const T* text) { return append(text); }
    string& operator+=(const string& other) { return append(other); }

    //! Appends the decimal digits of a number.
    string& operator+=(u32 number) { return appendNumber(number, false); }

    //! Appends the decimal digits of a number, with "-" when negative.
    string& operator+=(s32 number)
    {
        const bool negative = number < 0;
        const u32 magnitude = negative ? 0u - static_cast<u32>(number) : static_cast<u32>(number);
        return appendNumber(magnitude, negative);
    }

    //! Appends the number as "%0.6f" prints it in the C locale (at most 255 characters), whatever
    //! the process locale: files written with it read back everywhere.
    string& operator+=(f64 number)
    {
        char buffer[256];
        const std::to_chars_result printed =
            std::to_chars(buffer, buffer + sizeof(buffer) - 1, number, std::chars_format::fixed, 6);
        const u32 length = printed.ec == std::errc() ? static_cast<u32>(printed.ptr - buffer) : 0;
        T converted[256];
        for (u32 i = 0; i < length; ++i)
            converted[i] = convertElement(buffer[i]);
        converted[length] = 0;
        return append(converted);
    }

    string operator+(const string& other) const
    {
        string result(*this);
        result.append(other);
        return result;
    }

    string operator+(const T* text) const
    {
        string result(*this);
        result.append(text);
        return result;
    }

    //! Makes room for count elements (terminator included) without shrinking.
    void reserve(u32 count)
    {
        if (count > m_allocated)
            reallocate(count);
    }

    //! Moves to storage of exactly this capacity (inline when at most 15, at least 1), keeping the
    //! leading elements; a shorter capacity cuts the text and keeps it terminated.
    void reallocate(u32 capacity)
    {
        if (capacity < 1)
            capacity = 1;
        T* old = m_data;
        T* fresh = capacity <= INLINE_CAPACITY ? m_inline : m_alloc.allocate(capacity);
        const u32 keep = m_used < capacity ? m_used : capacity;
        if (fresh != old)
        {
            for (u32 i = 0; i < keep; ++i)
                fresh[i] = old[i];
        }
        m_data = fresh;
        m_allocated = capacity;
        m_used = keep;
        m_data[m_used - 1] = 0;
        if (fresh != old)
        {
            releaseBuffer(old);
            m_notOwner = false;
        }
    }

    //! Index of the first element equal to c, or −1.
    s32 findFirst(T c) const { return findNext(c, 0); }

    //! Index of the first element equal to c at or after startPos, or −1.
    s32 findNext(T c, u32 startPos) const
    {
        for (u32 i = startPos; i + 1 < m_used; ++i)
            if (m_data[i] == c)
                return static_cast<s32>(i);
        return -1;
    }

    //! Index of the last element equal to c at or before start (−1: from the end), or −1.
    s32 findLast(T c, s32 start = -1) const
    {
        const s32 last = static_cast<s32>(m_used) - 2;
        if (start < 0 || start > last)
            start = last;
        for (s32 i = start; i >= 0; --i)
            if (m_data[i] == c)
                return i;
        return -1;
    }

    //! Index of the first element that is one of the count given ones, or −1.
    s32 findFirstChar(const T* chars, u32 count) const
    {
        for (u32 i = 0; chars && i + 1 < m_used; ++i)
            if (inList(m_data[i], chars, count))
                return static_cast<s32>(i);
        return -1;
    }

    //! Index of the last element that is one of the count given ones, or −1.
    s32 findLastChar(const T* chars, u32 count) const
    {
        for (s32 i = static_cast<s32>(m_used) - 2; chars && i >= 0; --i)
            if (inList(m_data[i], chars, count))
                return i;
        return -1;
    }

    //! Index of the first element that is none of the count given ones, or −1.
    s32 findFirstCharNotInList(const T* chars, u32 count) const
    {
        for (u32 i = 0; i + 1 < m_used; ++i)
            if (!inList(m_data[i], chars, count))
                return static_cast<s32>(i);
        return -1;
    }

    //! Index of the last element that is none of the count given ones, or −1.
    s32 findLastCharNotInList(const T* chars, u32 count) const
    {
        for (s32 i = static_cast<s32>(m_used) - 2; i >= 0; --i)
            if (!inList(m_data[i], chars, count))
                return i;
        return -1;
    }

    //! Index of the first occurrence of a text at or after start, or −1 (an empty text is not found).
    template <class B> s32 find(const B* text, u32 start = 0) const
    {
        if (!text || !text[0])
            return -1;
        const u32 len = textLength(text);
        for (u32 i = start; i + len < m_used; ++i)
        {
            u32 j = 0;
            while (j < len && m_data[i + j] == convertElement(text[j]))
                ++j;
            if (j == len)
                return static_cast<s32>(i);
        }
        return -1;
    }

    //! At most length elements from begin, clipped at the end; empty when length ≤ 0 or begin is
    //! not inside the text.
    string subString(u32 begin, s32 length) const
    {
        string result;
        const u32 len = m_used - 1;
        if (length <= 0 || begin >= len)
            return result;
        u32 count = static_cast<u32>(length);
        if (count > len - begin)
            count = len - begin;
        result.reallocate(count + 1);
        for (u32 i = 0; i < count; ++i)
            result.m_data[i] = m_data[begin + i];
        result.m_data[count] = 0;
        result.m_used = count + 1;
        return result;
    }

    //! Removes every leading and trailing element found in the given set.
    string& trim(const string& whitespace = string(" \t\n\r"))
    {
        const s32 begin = findFirstCharNotInList(whitespace.c_str(), whitespace.size());
        if (begin < 0)
            return *this = static_cast<const T*>(nullptr);
        const s32 end = findLastCharNotInList(whitespace.c_str(), whitespace.size());
        return *this = subString(static_cast<u32>(begin), end - begin + 1);
    }

    //! Removes the element at index (which must be inside the text).
    string& erase(u32 index)
    {
        IRR_ASSERT(index + 1 < m_used);
        for (u32 i = index + 1; i < m_used; ++i)
            m_data[i - 1] = m_data[i];
        --m_used;
        return *this;
    }

    //! Replaces every element equal to from with to.
    string& replace(T from, T to)
    {
        for (u32 i = 0; i + 1 < m_used; ++i)
            if (m_data[i] == from)
                m_data[i] = to;
        return *this;
    }

private:
    template <class B> static T convertElement(B b)
    {
        // Bytes widen as unsigned values; wide elements narrow to their low 8 bits.
        if (sizeof(B) == 1 || sizeof(T) == 1)
            return static_cast<T>(static_cast<u8>(b));
        return static_cast<T>(b);
    }

    template <class B> static u32 textLength(const B* text)
    {
        u32 len = 0;
        while (text[len])
            ++len;
        return len;
    }

    static T toLower(T c) { return (c >= 'A' && c <= 'Z') ? static_cast<T>(c + 32) : c; }

    static bool inList(T c, const T* chars, u32 count)
    {
        for (u32 j = 0; j < count; ++j)
            if (chars[j] == c)
                return true;
        return false;
    }

    // Frees a buffer this string owns on the heap (never the inline one, never foreign storage).
    void releaseBuffer(T* buffer)
    {
        if (buffer && buffer != m_inline && !m_notOwner)
            m_alloc.deallocate(buffer);
    }

    string& appendElements(const T* text, u32 len)
    {
        const u32 needed = m_used + len;
        if (needed > m_allocated)
        {
            // The text may lie in this string's own buffer, which reallocation moves.
            const bool inside = text >= m_data && text < m_data + m_allocated;
            const u32 offset = inside ? static_cast<u32>(text - m_data) : 0;
            reallocate(needed);
            if (inside)
                text = m_data + offset;
        }
        // Only elements before the old terminator are read, so appending to itself is safe.
        for (u32 i = 0; i < len; ++i)
            m_data[m_used - 1 + i] = text[i];
        m_used += len;
        m_data[m_used - 1] = 0;
        return *this;
    }

    string& appendNumber(u32 magnitude, bool negative)
    {
        T digits[12];
        u32 pos = 11;
        digits[pos] = 0;
        do
        {
            digits[--pos] = static_cast<T>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (negative)
            digits[--pos] = '-';
        return append(digits + pos);
    }

    T* m_data;
    u32 m_allocated;
    u32 m_used;
    TAlloc m_alloc;
    T m_inline[16];
    bool m_notOwner;
};

//! Narrow (8-bit) text.
typedef string<c8> stringc;

//! Wide text, 4 bytes per element.
typedef string<wchar_t> stringw;
} // namespace core
} // namespace irr
