/*
 * Holds one mission's trigger, up to three objectives, its reward and its rank range, and deletes
 * all of them when it is destroyed. It keeps the objectives' clocks in step. setStartedTime,
 * holdClock and setPause each rebase every objective on a start time worked back from the current
 * clock and an elapsed time. getTimeMission and getCountDown read the time back from the first
 * objective.
 */
#include "GameObjectives.h"

#include "GlobalServices.h"
#include "MissionReward.h"
#include "Objectives.h"
#include "Trigger.h"

#include <algorithm>
#include <climits>

namespace
{
//! A saved time outside 0 … INT_MAX (a damaged file) counts from zero or from the longest time.
int32_t ValidElapsed(long alreadyElapsed)
{
    // A saved time of -5, for example, becomes 0.
    return static_cast<int32_t>(std::min<long>(std::max<long>(alreadyElapsed, 0), INT_MAX));
}
} // namespace

// objectives has to hold three entries, any of which may be null. The destructor deletes every
// pointer passed in here.
GameObjectives::GameObjectives(const MissionScript& script, MaxMin* range, Trigger* trigger,
                               Objectives* const* objectives, MissionReward* reward)
    : m_location(script.location), m_number(script.number), m_type(script.type),
      m_trigger(trigger), m_objectives{objectives[0], objectives[1], objectives[2]}, m_reward(reward), m_startTime(0),
      m_elapsed(0), m_done(false), m_spot(script.spot), m_rankRange(range)
{
}

GameObjectives::~GameObjectives()
{
    delete m_trigger;
    for (Objectives* objective : m_objectives)
        delete objective;
    delete m_reward;
    delete m_rankRange;
}

int GameObjectives::GetSpecies() const
{
    return m_objectives[0] ? m_objectives[0]->m_species : -1;
}

void GameObjectives::GetRewardEquipment(int& kind, int& value) const
{
    if (!m_reward || m_reward->m_itemCount <= 0)
    {
        kind = -1;
        value = -1;
        return;
    }
    kind = m_reward->m_items[0].kind;
    value = m_reward->m_items[0].value;
}

bool GameObjectives::isObjectiveTrigger()
{
    return m_trigger && m_trigger->isTrigger();
}

// Null objectives count as complete, so a mission with none at all reports true with m_done set.
// m_done stays true only when every objective has also succeeded.
bool GameObjectives::isObjectiveComplete()
{
    for (Objectives* objective : m_objectives)
        if (objective && !objective->isComplete())
            return false;
    m_done = true;
    for (Objectives* objective : m_objectives)
        if (objective && !objective->m_success)
            m_done = false;
    return true;
}

void GameObjectives::StartObjectivesAt(uint32_t now, int32_t elapsed, bool held)
{
    // The elapsed time is taken back from now in unsigned arithmetic. Now 10000 and elapsed 4000
    // give every objective a start of 6000.
    const uint32_t start = now - static_cast<uint32_t>(elapsed);
    // The clocks read this time from now on, not what an earlier run of the entry last measured.
    m_elapsed = elapsed;
    for (Objectives* objective : m_objectives)
        if (objective)
        {
            objective->m_start = static_cast<int32_t>(start);
            objective->m_elapsed = elapsed;
            objective->m_clockHeld = held;
        }
}

void GameObjectives::setStartedTime(long alreadyElapsed)
{
    const uint32_t now = GetCurrentTimeMiliseconds();
    m_startTime = static_cast<int32_t>(now);
    StartObjectivesAt(now, ValidElapsed(alreadyElapsed), false);
}

void GameObjectives::holdClock(long alreadyElapsed)
{
    StartObjectivesAt(GetCurrentTimeMiliseconds(), ValidElapsed(alreadyElapsed), true);
}

void GameObjectives::setPause()
{
    const Objectives* first = m_objectives[0];
    // The first objective's measured time, never below zero, becomes the new base, so the clocks
    // resume where they stood and keep that objective's held state.
    const int32_t elapsed = std::max<int32_t>(first ? first->m_elapsed : 0, 0);
    const uint32_t now = GetCurrentTimeMiliseconds();
    m_startTime = static_cast<int32_t>(now - static_cast<uint32_t>(elapsed));
    StartObjectivesAt(now, elapsed, first && first->m_clockHeld);
}

int GameObjectives::getTimeMission()
{
    m_elapsed = m_objectives[0] ? m_objectives[0]->m_elapsed : 0;
    return m_elapsed;
}

int GameObjectives::getCountDown()
{
    getTimeMission();
    // The limit is in minutes: a 5-minute limit with 120000 ms gone leaves 180000. Past the limit
    // the result is negative, clamped to the int range.
    const int64_t limit = m_objectives[0] ? static_cast<int64_t>(m_objectives[0]->m_timeLimit) * 60000 : 0;
    const int64_t left = limit - m_elapsed;
    return static_cast<int>(std::min<int64_t>(std::max<int64_t>(left, INT_MIN), INT_MAX));
}

void GameObjectives::setMissionDone(bool done)
{
    // Only a reset clears the objectives' clocks. m_elapsed keeps its last value until
    // getTimeMission reads the time again.
    if (!done)
        for (Objectives* objective : m_objectives)
            if (objective)
                objective->m_elapsed = 0;
    m_done = done;
}

void GameObjectives::ApplyReward()
{
    if (m_reward)
        m_reward->ApplyReward();
}
