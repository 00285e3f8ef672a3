/*
 * Works out an objective's elapsed time and measured value from the live well, and decides whether
 * the objective is met.
 */
#include "Objectives.h"

#include "GlobalServices.h"
#include "Progress/Livewell.h"

namespace
{
const float kOpen = Objectives::kOpenBound;
} // namespace

Objectives::Objectives(const ObjectiveScript& script)
    : m_elapsed(0), m_value(0.0f), m_start(0), m_success(false), m_type(script.type), m_target(script.target),
      m_species(script.species), m_timeLimit(script.timeLimit), m_minWeight(script.minWeight),
      m_maxWeight(script.maxWeight), m_minLength(script.minLength), m_maxLength(script.maxLength), m_clockHeld(false)
{
}

void Objectives::MeasureTime()
{
    if (!m_clockHeld)
        m_elapsed = static_cast<int32_t>(GetCurrentTimeMiliseconds() - static_cast<uint32_t>(m_start));
}

bool Objectives::TimeUp() const
{
    // Whole minutes by integer division: at 179999 ms with a 3-minute limit, 179999 / 60000 = 2,
    // not yet up; a limit of 0 is up at once.
    return m_elapsed / 60000 >= m_timeLimit;
}

bool ObjectiveMission::isComplete()
{
    // Cleared first so an unknown type or a missed target reports false.
    m_success = false;
    MeasureTime();
    const Livewell* well = Livewell::GetInstance();
    int count = 0;
    switch (m_type)
    {
    case 0:
    case 1:
        // Bounds a type does not use go in as 0 below and kOpen above, the values Limits counts as
        // no bound.
        count = well->GetMissionFishTypeCount(m_species, m_minWeight, 0.0f, kOpen, kOpen);
        break;
    case 2:
        count = well->GetMissionFishTypeCount(m_species, 0.0f, m_minLength, kOpen, kOpen);
        break;
    case 3:
    case 4:
        count = well->GetMissionFishTypeCount(m_species, 0.0f, m_minLength, kOpen, m_maxLength);
        break;
    case 5:
    case 6:
        count = well->GetMissionFishTypeCount(m_species, 0.0f, 0.0f, kOpen, kOpen);
        break;
    case 7:
        count = well->GetFishCount(false);
        break;
    default:
        return false;
    }
    m_value = static_cast<float>(count);
    // Equality: a fish beyond the target fails the objective again.
    m_success = m_type == 6 ? TimeUp() : static_cast<float>(m_target) == m_value;
    return m_success;
}

bool ObjectiveTournament::isComplete()
{
    MeasureTime();
    const Livewell* well = Livewell::GetInstance();
    switch (m_type)
    {
    case 0:
        m_value = well->GetMissionFishTypeTotalWeight(m_species, m_minWeight, 0.0f);
        break;
    case 1:
        m_value = well->GetMissionFishTypeTotalSize(m_species, m_minWeight, m_minLength);
        break;
    case 2:
        m_value = well->GetMissionFishTypeBiggestSize(m_species, m_minWeight, 0.0f);
        break;
    case 3:
        m_value = well->GetMissionFishTypeBiggestSize(m_species, m_minWeight, m_minLength);
        break;
    case 4:
        m_value = well->GetMissionFishTypeHeaviestWeight(m_species, m_minWeight, 0.0f);
        break;
    case 5:
        m_value = static_cast<float>(well->GetMissionFishTypeCount(m_species, 0.0f, m_minLength, kOpen, m_maxLength));
        break;
    case 6:
        m_value = static_cast<float>(well->GetMissionFishTypeCount(m_species, m_minWeight, 0.0f, m_maxWeight, kOpen));
        break;
    default:
        return false;
    }
    // A tournament runs its full time; the ranking decides who wins.
    if (!TimeUp())
        return false;
    // The measure stays in m_value for the ranking; success here only means the time ran out.
    m_success = true;
    return true;
}
