// The objective texts of a mission or tournament: the goal sentence (the one the PDA's mails also
// show) and the size and weight ranges, in the current language. They read nothing of the play
// state.
#include "GameStates/GSGame.h"

#include "AnglecrestGame.h"
#include "Corelet/Util.h"
#include "Missions/MissionObjectiveText.h"
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"

namespace
{
enum
{
    STR_LENGTH_UNIT = 363,
    STR_OBJECTIVE = 729,
    STR_WEIGHT_UNIT = 822
};

AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

irr::core::stringw String(int id)
{
    AnglecrestGame* game = Game();
    return game ? game->GetString(id) : irr::core::stringw();
}

// A design value in the language's unit and number form.
irr::core::stringw Measure(float value, NumberUnit unit)
{
    Util::CheckNumberUnit(value, unit);
    return MissionObjectiveText::FormatNumber(value);
}

// "min - max unit", one bound alone, or nothing when neither bound limits the catch (0 or less,
// or the open bound the missions give where they want none).
irr::core::stringw Range(float low, float high, NumberUnit unit, int unitString)
{
    irr::core::stringw text;
    const bool hasLow = Objectives::Limits(low);
    const bool hasHigh = Objectives::Limits(high);
    if (!hasLow && !hasHigh)
        return text;
    if (hasLow)
        text += Measure(low, unit);
    if (hasLow && hasHigh)
        text += L" - ";
    if (hasHigh)
        text += Measure(high, unit);
    text += L" ";
    text += String(unitString);
    return text;
}

} // namespace

irr::core::stringw GSGame::GetSizeText(const Objectives* objective)
{
    if (!objective)
        return irr::core::stringw();
    return Range(objective->m_minLength, objective->m_maxLength, NUMBER_UNIT_LENGTH, STR_LENGTH_UNIT);
}

irr::core::stringw GSGame::GetWeightText(const Objectives* objective)
{
    if (!objective)
        return irr::core::stringw();
    return Range(objective->m_minWeight, objective->m_maxWeight, NUMBER_UNIT_WEIGHT, STR_WEIGHT_UNIT);
}

irr::core::stringw GSGame::GetObjectiveText(GameObjectives* mission)
{
    irr::core::stringw text = String(STR_OBJECTIVE);
    text += L" ";
    const Objectives* objective = mission ? mission->GetObjective(0) : nullptr;
    if (objective)
        text += MissionObjectiveText::Goal(mission->getMissionType() != 0, *objective);
    return text;
}
