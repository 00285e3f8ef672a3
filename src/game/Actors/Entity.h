// The base of every simulated object that the play state updates each frame through its entity list:
// an active flag, the list it belongs to, and the per-frame update.
#pragma once

class EntityManager;

class Entity
{
public:
    Entity() : m_entityManager(nullptr), m_active(true) {}
    virtual ~Entity() {}
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    virtual void Update(unsigned int dt) = 0;

    //! Binds the entity to its list; returns the entity.
    Entity* SetEntityManager(EntityManager* manager);
    //! A changed value is stored and reported to the list, which moves the entity; the same value
    //! does nothing.
    void SetActive(bool active);
    bool IsActive() const { return m_active; }

    //! The list the entity belongs to; null until the list adds it.
    EntityManager* m_entityManager;
    bool m_active;
};
