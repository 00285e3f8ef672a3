// Marks a controller record as under construction while its source mesh is built, so that a skin or
// morph whose source leads back to itself is refused instead of recursing without end.
#pragma once

#include <vector>

namespace irr
{
namespace collada
{

class SourceGuard
{
public:
    explicit SourceGuard(const void* record) : m_record(record), m_first(true)
    {
        for (const void* open : stack())
            if (open == record)
                m_first = false;
        if (m_first)
            stack().push_back(record);
    }
    ~SourceGuard()
    {
        if (m_first)
            stack().pop_back();
    }
    SourceGuard(const SourceGuard&) = delete;
    SourceGuard& operator=(const SourceGuard&) = delete;

    //! False when the record was already under construction further up.
    bool isFirst() const { return m_first; }
    //! True while the record is under construction.
    static bool isOpen(const void* record)
    {
        for (const void* open : stack())
            if (open == record)
                return true;
        return false;
    }

private:
    static std::vector<const void*>& stack()
    {
        static thread_local std::vector<const void*> open;
        return open;
    }

    const void* m_record;
    bool m_first;
};

} // namespace collada
} // namespace irr
