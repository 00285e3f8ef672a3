#include "MissionObjectiveText.h"

#include "AnglecrestGame.h"
#include "Corelet/Util.h"
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "Progress/ProgressData.h"
#include "data/FishTables.h"

#include <cstdio>
#include <vector>

namespace
{
const int kJapanese = 5;

// String ids of the text's pieces.
enum
{
    STR_OBJECTIVE_LABEL = 729,
    STR_LURE_LABEL = 682,
    STR_LURE_FAMILY_NAMES = 584,
    STR_TACKLE_LABEL = 683,
    STR_THIRD_LURE = 550,
    STR_FOURTH_ROD = 571,
    STR_FOURTH_LINE = 581,
    STR_FOURTH_REEL = 576,
    STR_MISSING_TACKLE = 684,
    STR_LENGTH_LABEL = 731,
    STR_LENGTH_UNIT = 823,
    STR_WEIGHT_LABEL = 730,
    STR_WEIGHT_UNIT = 822,
    STR_TIME_LABEL = 732,
    STR_TIME_UNIT = 818,
    STR_AT_LEAST = 819,
    STR_AT_THE_MOST = 820,
    STR_BETWEEN = 821,
    STR_PLURAL_OFFSET = 29
};

// Pieces of an objective sentence that are not string ids.
enum
{
    PIECE_NAME = -1,
    PIECE_PLURAL = -2,
    PIECE_COUNT = -3,
    //! The name for a count of at most 1, else the plural.
    PIECE_NAME_BY_COUNT = -4
};

AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

irr::core::stringw Text(int id)
{
    return Game() ? Game()->GetString(id) : irr::core::stringw();
}

int Language()
{
    return Game() ? Game()->GetLanguageIndex() : 0;
}

const FishInfo* Species(int species)
{
    return species >= 0 && species < FISH_SPECIES_COUNT ? &FishSpeciesTable()[species] : nullptr;
}

//! The pieces of the sentence in their order; other languages put a space between them.
std::vector<int> SentencePieces(bool tournament, int kind, int count, bool japanese)
{
    if (!tournament)
    {
        switch (kind)
        {
        case 0:
            return japanese ? std::vector<int>{PIECE_COUNT, 835, PIECE_NAME_BY_COUNT}
                            : std::vector<int>{835, PIECE_COUNT, PIECE_NAME_BY_COUNT};
        case 1:
            return {831, PIECE_PLURAL};
        case 2:
        case 3:
        case 4:
            return {829, PIECE_PLURAL};
        case 5:
        case 6:
            return japanese ? std::vector<int>{PIECE_PLURAL, 833} : std::vector<int>{833, PIECE_PLURAL};
        case 7:
            return japanese ? std::vector<int>{PIECE_COUNT, 835, 864} : std::vector<int>{835, PIECE_COUNT, 864};
        default:
            return {};
        }
    }
    // A best-of tournament speaks of one fish when the count is 1 or negative.
    const bool single = count == 1 || count < 0;
    switch (kind)
    {
    case 0:
        return japanese ? std::vector<int>{PIECE_NAME, 834} : std::vector<int>{834, PIECE_NAME};
    case 2:
    case 4:
        return {single ? 831 : 832, PIECE_NAME};
    case 3:
        return {single ? 829 : 830, PIECE_NAME};
    case 5:
    case 6:
        return japanese ? std::vector<int>{PIECE_PLURAL, 863} : std::vector<int>{835, PIECE_PLURAL};
    default:
        return {};
    }
}

irr::core::stringw Sentence(bool tournament, const Objectives& objective)
{
    const bool japanese = Language() == kJapanese;
    const FishInfo* species = Species(objective.m_species);
    irr::core::stringw sentence;
    bool first = true;
    for (int piece : SentencePieces(tournament, objective.m_type, objective.m_target, japanese))
    {
        if (!first && !japanese)
            sentence.append(L' ');
        first = false;
        if (piece == PIECE_NAME_BY_COUNT)
            piece = objective.m_target <= 1 ? PIECE_NAME : PIECE_PLURAL;
        if (piece == PIECE_COUNT)
            sentence += static_cast<irr::s32>(objective.m_target);
        else if (piece == PIECE_NAME || piece == PIECE_PLURAL)
        {
            // A species outside the table has no name.
            if (species)
                sentence.append(Text(species->nameId + (piece == PIECE_PLURAL ? STR_PLURAL_OFFSET : 0)));
        }
        else
            sentence.append(Text(piece));
    }
    return sentence;
}

//! The name of the tackle the reward needs; empty for a kind or lure family outside the tables.
irr::core::stringw RewardTackle(int kind, int item)
{
    switch (kind)
    {
    case ProgressData::TACKLE_LURE:
        return item >= 0 && item < LURE_FAMILY_COUNT ? Text(STR_THIRD_LURE + 4 * item) : irr::core::stringw();
    case ProgressData::TACKLE_ROD:
        return Text(STR_FOURTH_ROD);
    case ProgressData::TACKLE_LINE:
        return Text(STR_FOURTH_LINE);
    case ProgressData::TACKLE_REEL:
        return Text(STR_FOURTH_REEL);
    default:
        return irr::core::stringw();
    }
}

//! Text id with its first '#' replaced by number; unchanged without a '#'.
irr::core::stringw ReplaceFirstMark(const irr::core::stringw& text, const irr::core::stringw& number)
{
    const irr::s32 mark = text.findFirst(L'#');
    if (mark < 0)
        return text;
    irr::core::stringw result = text.subString(0, mark);
    result.append(number);
    result.append(text.subString(static_cast<irr::u32>(mark) + 1, static_cast<irr::s32>(text.size()) - mark - 1));
    return result;
}

//! The phrase of the length or weight bound, or false without one; the bound's label and unit.
//! A bound of 0 or the open bound limits nothing and has no line.
bool BoundLine(const Objectives& objective, irr::core::stringw& phrase, int& label, int& unit)
{
    const bool length = Objectives::Limits(objective.m_minLength) || Objectives::Limits(objective.m_maxLength);
    const bool weight = Objectives::Limits(objective.m_minWeight) || Objectives::Limits(objective.m_maxWeight);
    if (!length && !weight)
        return false;
    float low = length ? objective.m_minLength : objective.m_minWeight;
    float high = length ? objective.m_maxLength : objective.m_maxWeight;
    const bool hasLow = Objectives::Limits(low);
    const bool hasHigh = Objectives::Limits(high);
    const NumberUnit measure = length ? NUMBER_UNIT_LENGTH : NUMBER_UNIT_WEIGHT;
    Util::CheckNumberUnit(low, measure);
    Util::CheckNumberUnit(high, measure);
    if (hasLow)
        phrase = hasHigh ? MissionObjectiveText::Between(low, high) : MissionObjectiveText::AtLeast(low);
    else
        phrase = MissionObjectiveText::AtTheMost(high);
    label = length ? STR_LENGTH_LABEL : STR_WEIGHT_LABEL;
    unit = length ? STR_LENGTH_UNIT : STR_WEIGHT_UNIT;
    return true;
}
} // namespace

irr::core::stringw MissionObjectiveText::FormatNumber(float value)
{
    // "%.1f" of the largest float is 42 characters; the buffer holds any of them.
    char printed[64];
    std::snprintf(printed, sizeof(printed), "%.1f", static_cast<double>(value));
    irr::core::stringw number(printed);
    Util::ChangeNumFormatByLang(number);
    return number;
}

irr::core::stringw MissionObjectiveText::AtLeast(float value)
{
    return ReplaceFirstMark(Text(STR_AT_LEAST), FormatNumber(value));
}

irr::core::stringw MissionObjectiveText::AtTheMost(float value)
{
    return ReplaceFirstMark(Text(STR_AT_THE_MOST), FormatNumber(value));
}

irr::core::stringw MissionObjectiveText::Between(float low, float high)
{
    const irr::core::stringw text = Text(STR_BETWEEN);
    const irr::s32 first = text.findFirst(L'#');
    if (first < 0 || text.findNext(L'#', static_cast<irr::u32>(first) + 1) < 0)
        return irr::core::stringw();
    return ReplaceFirstMark(ReplaceFirstMark(text, FormatNumber(low)), FormatNumber(high));
}

irr::core::stringw MissionObjectiveText::Build(const MissionMail& mail, const TackleNeeds& needs)
{
    const GameObjectives* mission = ProgressData::GetInstance()->GetEntry(mail.m_location, mail.m_number);
    const Objectives* objective = mission ? mission->GetObjective(0) : nullptr;
    if (!objective)
        return irr::core::stringw();

    irr::core::stringw text = Text(STR_OBJECTIVE_LABEL);
    text.append(L"*4");
    text.append(Sentence(mission->getMissionType() != 0, *objective));
    text.append(L"4*\n\n");

    const FishInfo* species = Species(objective->m_species);
    const int family = species ? species->favouriteFamily.family : -1;
    if (family >= 0 && family < LURE_FAMILY_COUNT)
    {
        text.append(Text(STR_LURE_LABEL));
        text.append(L"*4");
        text.append(Text(STR_LURE_FAMILY_NAMES + family));
        text.append(L"4*");
    }

    if (needs.needImprove)
    {
        text.append(L"\n\n");
        text.append(Text(STR_TACKLE_LABEL));
        text.append(L"*4\n");
        text.append(RewardTackle(needs.rewardKind, needs.rewardItem));
        text.append(L"4*\n");
    }
    if (needs.needLure || needs.needImprove)
    {
        text.append(L"*4\n");
        text.append(Text(STR_MISSING_TACKLE));
        text.append(L"4*");
    }

    // One bound line: a length bound hides a weight bound.
    irr::core::stringw phrase;
    int label = 0;
    int unit = 0;
    if (BoundLine(*objective, phrase, label, unit))
    {
        text.append(L"\n\n");
        text.append(Text(label));
        text.append(L"*4");
        text.append(phrase);
        text.append(L' ');
        text.append(Text(unit));
        text.append(L"4*");
    }

    if (objective->m_timeLimit > 0)
    {
        text.append(L"\n\n");
        text.append(Text(STR_TIME_LABEL));
        text.append(L"*4");
        text += static_cast<irr::s32>(objective->m_timeLimit);
        text.append(L' ');
        text.append(Text(STR_TIME_UNIT));
        text.append(L"4*");
    }
    return text;
}
