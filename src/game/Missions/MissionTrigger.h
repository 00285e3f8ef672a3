// The trigger of a mission entry: its location offers the entries in number order, each when the
// previous one is done or, for the first, by the play there (fish kept, the location reached).
#pragma once

#include "MissionScript.h"
#include "Trigger.h"

#include <cstdint>

class MissionTrigger : public Trigger
{
public:
    MissionTrigger(const TriggerScript& script, int missionNumber)
        : m_kind(script.kind), m_fishCount(script.fishCount), m_location(script.location), m_spot(script.spot),
          m_missionNumber(missionNumber)
    {
    }

    //! Kind 0: the previous entry done, the free list holding the fish count at the trigger's
    //! location with any spot; 1: at the trigger's location; 2 and 3: the previous entry done.
    bool isTrigger() override;

    int32_t m_kind;
    int32_t m_fishCount;
    int32_t m_location;
    int32_t m_spot;
    //! The entry's own 0-based number.
    int32_t m_missionNumber;
};
