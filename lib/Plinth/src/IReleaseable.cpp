/*
 * Defers deletion of objects: Release marks an object once and queues it in the static list shared
 * by every instance. Update2 calls Update on each queued object and deletes those whose
 * CanBeReleased returns true. DeleteAll deletes whatever is still queued.
 */
#include "IReleaseable.h"

#include <cstdio>

irr::core::array<IReleaseable*> IReleaseable::s_releaseables;

void IReleaseable::Release()
{
    if (m_released)
        return;
    m_released = true;
    s_releaseables.push_back(this);
}

void IReleaseable::Update2()
{
    for (irr::u32 i = 0; i < s_releaseables.size();)
    {
        IReleaseable* object = s_releaseables[i];
        object->Update();
        if (object->CanBeReleased())
        {
            std::printf("Releasing!\n");
            // The index is not advanced, because erasing shifts the next queued object into slot
            // i.
            s_releaseables.erase(i);
            delete object;
        }
        else
        {
            ++i;
        }
    }
}

void IReleaseable::DeleteAll()
{
    while (!s_releaseables.empty())
    {
        IReleaseable* object = s_releaseables.getLast();
        s_releaseables.erase(s_releaseables.size() - 1);
        delete object;
    }
}
