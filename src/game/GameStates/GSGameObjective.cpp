// The objective texts of a mission or tournament: the objective sentence and the size and weight
// ranges, in the current language. They read nothing of the play state.
#include "GameStates/GSGame.h"

#include "AnglecrestGame.h"
#include "Corelet/Util.h"
#include "Missions/MissionObjectiveText.h"
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "data/FishTables.h"

namespace
{
enum
{
    STR_LENGTH_UNIT = 363,
    STR_OBJECTIVE = 729,
    STR_WEIGHT_UNIT = 822,
    STR_CATCH_ONE_OF = 829,
    STR_CATCH_SOME_OF = 830,
    STR_BIGGEST_ONE = 831,
    STR_BIGGEST_SOME = 832,
    STR_HEAVIEST = 833,
    STR_MOST = 834,
    STR_CATCH = 835,
    STR_FISH = 864,
    STR_MOST_JA = 863,
    // The plural of a species name follows its name at this distance.
    PLURAL_OFFSET = 29
};

const int kLangJapanese = 5;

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

// Joins the parts: with blanks between them in the general word order, without in Japanese.
class Sentence
{
public:
    explicit Sentence(bool japanese) : m_japanese(japanese) {}
    Sentence& operator<<(const irr::core::stringw& part)
    {
        if (m_parts++ > 0 && !m_japanese)
            m_text += L" ";
        m_text += part;
        return *this;
    }
    const irr::core::stringw& Text() const { return m_text; }

private:
    bool m_japanese;
    int m_parts = 0;
    irr::core::stringw m_text;
};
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
    Objectives* objective = mission ? mission->GetObjective(0) : nullptr;
    if (!objective)
        return text;
    AnglecrestGame* game = Game();
    const bool japanese = game && game->GetLanguageIndex() == kLangJapanese;
    const int kind = objective->getType();
    const int n = objective->m_target;
    // A species outside the table has no name.
    const int species = objective->m_species;
    const bool known = species >= 0 && species < FISH_SPECIES_COUNT;
    const irr::core::stringw name = known ? String(FishSpeciesTable()[species].nameId) : irr::core::stringw();
    const irr::core::stringw plural =
        known ? String(FishSpeciesTable()[species].nameId + PLURAL_OFFSET) : irr::core::stringw();
    const bool one = n <= 1 && n != 0;
    const bool few = n < 2;
    irr::core::stringw count;
    count += n;

    Sentence sentence(japanese);
    if (mission->getMissionType() == 0)
    {
        switch (kind)
        {
        case 0:
            if (japanese)
                sentence << count << String(STR_CATCH) << (few ? name : plural);
            else
                sentence << String(STR_CATCH) << count << (few ? name : plural);
            break;
        case 1:
            sentence << String(one ? STR_BIGGEST_ONE : STR_BIGGEST_SOME) << name;
            break;
        case 2:
        case 3:
        case 4:
            sentence << String(one ? STR_CATCH_ONE_OF : STR_CATCH_SOME_OF) << name;
            break;
        case 5:
        case 6:
            if (japanese)
                sentence << name << String(STR_HEAVIEST);
            else
                sentence << String(STR_HEAVIEST) << name;
            break;
        case 7:
            if (japanese)
                sentence << count << String(STR_CATCH) << String(STR_FISH);
            else
                sentence << String(STR_CATCH) << count << String(STR_FISH);
            break;
        default:
            break;
        }
    }
    else
    {
        switch (kind)
        {
        case 0:
            if (japanese)
                sentence << name << String(STR_MOST);
            else
                sentence << String(STR_MOST) << name;
            break;
        case 2:
        case 4:
            sentence << String(one ? STR_BIGGEST_ONE : STR_BIGGEST_SOME) << name;
            break;
        case 3:
            sentence << String(one ? STR_CATCH_ONE_OF : STR_CATCH_SOME_OF) << name;
            break;
        case 5:
        case 6:
            if (japanese)
                sentence << plural << String(STR_MOST_JA);
            else
                sentence << String(STR_CATCH) << plural;
            break;
        default:
            break;
        }
    }
    text += sentence.Text();
    return text;
}
