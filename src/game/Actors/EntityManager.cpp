#include "EntityManager.h"

#include "Entity.h"

#include <algorithm>

void EntityManager::AddEntity(Entity* entity)
{
    if (!entity)
        return;
    entity->SetEntityManager(this);
    // An active entity joins the end of the active prefix, so that it is updated even when some
    // entities were deactivated before it came.
    if (entity->m_active)
    {
        m_entities.insert(m_entities.begin() + std::min<std::ptrdiff_t>(m_activeCount, m_entities.size()), entity);
        ++m_activeCount;
    }
    else
        m_entities.push_back(entity);
}

void EntityManager::NotifyActiveStatusChange(Entity* entity)
{
    const std::vector<Entity*>::iterator at = std::find(m_entities.begin(), m_entities.end(), entity);
    if (at == m_entities.end())
        return;
    m_entities.erase(at);
    if (entity->m_active)
    {
        m_entities.insert(m_entities.begin(), entity);
        ++m_activeCount;
    }
    else
    {
        m_entities.push_back(entity);
        --m_activeCount;
    }
}

void EntityManager::Update(unsigned int dt)
{
    for (int i = 0; i < m_activeCount && static_cast<size_t>(i) < m_entities.size(); ++i)
        m_entities[i]->Update(dt);
}
