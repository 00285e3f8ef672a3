// The live objects of a kind, oldest first, for calls made to all of them (the pages' memory
// warnings, the catalogue's timers). Objects add themselves when made and remove themselves when
// destroyed. A call may make or destroy objects of the list: forEach walks the objects live when it
// began and skips those destroyed meanwhile. Main thread only.
#pragma once

#include <algorithm>
#include <vector>

namespace host
{

template <class T> class LiveList
{
public:
    void add(T* object) { m_objects.push_back(object); }
    void remove(T* object)
    {
        m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
    }

    template <class F> void forEach(F&& call) const
    {
        const std::vector<T*> snapshot = m_objects;
        for (T* object : snapshot)
            if (std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end())
                call(*object);
    }

private:
    std::vector<T*> m_objects;
};

} // namespace host
