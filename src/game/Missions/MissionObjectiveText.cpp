#include "MissionObjectiveText.h"

#include "AnglecrestGame.h"
#include "Corelet/Util.h"
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "Progress/ProgressData.h"
#include "data/FishTables.h"

#include <cstdio>

namespace
{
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

// The goal frames: one whole sentence a language words as it likes, with '#' for the count, '@' for
// the species' name (the name or its plural, as the frame's kind counts it) and '&' for its plural
// (where the language's sentence speaks of several fish whatever the kind).
enum
{
    FRAME_CATCH_COUNT = 835,       //!< so many of the species (the name for one, else the plural)
    FRAME_CATCH_MANY = 833,        //!< as many of the species as can be caught in the time
    FRAME_CATCH_ONE_FISH = 863,    //!< so many fish of any species, for a count of one
    FRAME_CATCH_FISH = 864,        //!< the same for any other count
    FRAME_TOTAL_WEIGHT = 834,      //!< the heaviest catch of the species together
    FRAME_TOTAL_LENGTH = 832,      //!< the longest catch of the species together
    FRAME_LONGEST = 829,           //!< the longest fish of the species
    FRAME_HEAVIEST = 831,          //!< the heaviest fish of the species
    FRAME_MOST = 830               //!< the most fish of the species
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

const int kEnglish = 0;
const int kFrench = 1;
const int kSpanish = 3;
const int kItalian = 4;

// Languages that write a species in lower case inside a sentence (English, French, Spanish and
// Italian); German keeps its nouns' capitals, and the Asian scripts have none.
bool LowersNames(int language)
{
    return language == kEnglish || language == kFrench || language == kSpanish || language == kItalian;
}

// Whether the character is a letter of the Latin alphabets the names use (ASCII and Latin-1).
bool IsLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

// Whether the text so far ends in the word "de " (not merely in "de ", as "grande " does), which
// French elides before a vowel.
bool EndsWithDe(const irr::core::stringw& text)
{
    const irr::u32 size = text.size();
    return size >= 3 && text.subString(size - 3, 3) == L"de " && (size == 3 || !IsLetter(text[size - 4]));
}

// Lower case of the Latin letters the species names use (ASCII and Latin-1).
irr::core::stringw Lowered(const irr::core::stringw& text)
{
    irr::core::stringw out(text);
    for (irr::u32 i = 0; i < out.size(); ++i)
    {
        const wchar_t c = out[i];
        if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            out[i] = static_cast<wchar_t>(c + 0x20);
    }
    return out;
}

// Whether a written name starts with a vowel, before which French writes "de" as "d'".
bool StartsWithVowel(const irr::core::stringw& name)
{
    if (name.empty())
        return false;
    const irr::core::stringw first = Lowered(name.subString(0, 1));
    static const wchar_t vowels[] = L"aeiouy\u00E0\u00E2\u00E9\u00E8\u00EA\u00EE\u00F4\u00FB";
    for (const wchar_t* v = vowels; *v; ++v)
        if (first[0] == *v)
            return true;
    return false;
}

//! The frame with '#' replaced by the count, '@' by the name in the form the goal counts it and
//! '&' by the plural.
irr::core::stringw FillFrame(const irr::core::stringw& frame, int count, const irr::core::stringw& name,
                             const irr::core::stringw& plural)
{
    const int language = Language();
    irr::core::stringw text;
    for (irr::u32 i = 0; i < frame.size(); ++i)
    {
        if (frame[i] == L'#')
            text += static_cast<irr::s32>(count);
        else if (frame[i] == L'@' || frame[i] == L'&')
        {
            const irr::core::stringw& word = frame[i] == L'@' ? name : plural;
            if (language == kFrench && StartsWithVowel(word) && EndsWithDe(text))
            {
                text = text.subString(0, static_cast<irr::s32>(text.size()) - 1);
                text[text.size() - 1] = L'\'';
            }
            text.append(i == 0 || !LowersNames(language) ? word : Lowered(word));
        }
        else
            text.append(frame[i]);
    }
    return text;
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

int MissionObjectiveText::GoalFrame(bool tournament, int kind, int count, bool& plural)
{
    plural = true;
    if (!tournament)
    {
        switch (kind)
        {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            plural = count > 1;
            return FRAME_CATCH_COUNT;
        case 6:
            return FRAME_CATCH_MANY;
        case 7:
            return count == 1 ? FRAME_CATCH_ONE_FISH : FRAME_CATCH_FISH;
        default:
            return 0;
        }
    }
    switch (kind)
    {
    case 0:
        return FRAME_TOTAL_WEIGHT;
    case 1:
        return FRAME_TOTAL_LENGTH;
    case 2:
    case 3:
        plural = false;
        return FRAME_LONGEST;
    case 4:
        plural = false;
        return FRAME_HEAVIEST;
    case 5:
    case 6:
        return FRAME_MOST;
    default:
        return 0;
    }
}

irr::core::stringw MissionObjectiveText::Goal(bool tournament, const Objectives& objective)
{
    bool plural = true;
    const int frame = GoalFrame(tournament, objective.m_type, objective.m_target, plural);
    if (frame == 0)
        return irr::core::stringw();
    // A species outside the table has no name.
    const FishInfo* species = Species(objective.m_species);
    const irr::core::stringw many = species ? Text(species->nameId + STR_PLURAL_OFFSET) : irr::core::stringw();
    const irr::core::stringw one = species ? Text(species->nameId) : irr::core::stringw();
    return FillFrame(Text(frame), objective.m_target, plural ? many : one, many);
}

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
    text.append(Goal(mission->getMissionType() != 0, *objective));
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
