// The entity list: active entities first, moves on activation changes, and the frame walk that reads
// the count afresh after every update.
#include "Actors/Entity.h"
#include "Actors/EntityManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

//! An entity that records its updates in a shared log and may run an action inside its update.
class LoggingEntity : public Entity
{
public:
    LoggingEntity(const std::string& n, std::vector<std::string>& log) : name(n), m_log(log) {}
    void Update(unsigned int) override
    {
        m_log.push_back(name);
        if (onUpdate)
            onUpdate();
    }
    std::function<void()> onUpdate;
    const std::string name;

private:
    std::vector<std::string>& m_log;
};

class EntityManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"a", "b", "c", "d"})
            entities.emplace_back(new LoggingEntity(name, log));
        for (LoggingEntity* e : entities)
            list.AddEntity(e);
    }
    void TearDown() override
    {
        for (LoggingEntity* e : entities)
            delete e;
    }

    //! The names in list order, with a bar after the active prefix.
    std::string order() const
    {
        std::string names;
        for (size_t i = 0; i < list.m_entities.size(); ++i)
        {
            if (static_cast<int>(i) == list.m_activeCount)
                names += "|";
            names += static_cast<const LoggingEntity*>(list.m_entities[i])->name;
        }
        return names;
    }

    std::vector<std::string> log;
    std::vector<LoggingEntity*> entities;
    EntityManager list;
};

TEST_F(EntityManagerTest, KeepsActiveEntitiesFirstAndIgnoresNullAndUnchangedFlags)
{
    list.AddEntity(nullptr);
    EXPECT_EQ(list.m_entities.size(), 4u);
    EXPECT_EQ(entities[0]->m_entityManager, &list);
    EXPECT_EQ(order(), "abcd");

    entities[1]->SetActive(false);
    EXPECT_EQ(order(), "acd|b");
    entities[0]->SetActive(false);
    EXPECT_EQ(order(), "cd|ba");
    // The same value again leaves the list as it is.
    entities[0]->SetActive(false);
    entities[2]->SetActive(true);
    EXPECT_EQ(order(), "cd|ba");
    EXPECT_EQ(list.m_activeCount, 2);

    entities[1]->SetActive(true);
    EXPECT_EQ(order(), "bcd|a");
    EXPECT_EQ(list.m_activeCount, 3);
}

TEST_F(EntityManagerTest, AnEntityAddedInactiveIsNotCounted)
{
    LoggingEntity sleeper("z", log);
    sleeper.SetActive(false);
    EXPECT_EQ(sleeper.m_entityManager, nullptr);
    list.AddEntity(&sleeper);
    EXPECT_EQ(list.m_activeCount, 4);
    EXPECT_EQ(order(), "abcd|z");
    list.m_entities.pop_back();
}

TEST_F(EntityManagerTest, AnEntityAddedActiveAfterADeactivationIsUpdated)
{
    entities[1]->SetActive(false);
    LoggingEntity late("z", log);
    list.AddEntity(&late);
    EXPECT_EQ(order(), "acdz|b");
    list.Update(16);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d", "z"}));
    late.SetActive(false);
    list.m_entities.pop_back();
}

TEST_F(EntityManagerTest, UpdateWalksTheActivePrefixAndSkipsTheEntitySlidingIntoAVacatedSlot)
{
    entities[3]->SetActive(false);
    list.Update(16);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));

    // b leaves during its own update: c slides into its slot and waits for the next frame.
    log.clear();
    entities[1]->onUpdate = [this] { entities[1]->SetActive(false); };
    list.Update(16);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    entities[1]->onUpdate = nullptr;

    log.clear();
    list.Update(16);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}
} // namespace
