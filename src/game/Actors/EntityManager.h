// The list of entities the play state updates once per frame. Active entities stand at the front, so
// a frame walks only that prefix; entities that fall asleep move to the back until woken. The list
// does not own its entities.
#pragma once

#include <vector>

class Entity;

class EntityManager
{
public:
    EntityManager() : m_activeCount(0) {}
    virtual ~EntityManager() {}
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    //! Binds the entity and adds it at the end of the active prefix when active, at the back
    //! otherwise; null is ignored.
    void AddEntity(Entity* entity);
    //! Moves an entity whose flag just changed: to the front when active, to the back otherwise.
    void NotifyActiveStatusChange(Entity* entity);
    //! Updates the active prefix. The count and the array are read afresh before every call, so an
    //! entity that deactivates itself leaves at once and the one that slides into its slot waits
    //! for the next frame.
    void Update(unsigned int dt);

    //! All entities; the first m_activeCount are the active ones.
    std::vector<Entity*> m_entities;
    int m_activeCount;
};
