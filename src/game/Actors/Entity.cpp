/*
 * Links an entity to its list and reports each real change of the active flag, so the list can
 * move it.
 */
#include "Entity.h"

#include "EntityManager.h"

Entity* Entity::SetEntityManager(EntityManager* manager)
{
    m_entityManager = manager;
    return this;
}

void Entity::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (m_entityManager)
        m_entityManager->NotifyActiveStatusChange(this);
}
