/*
 * Keeps the eighteen achievements' fixed data and their current levels, and turns the game's
 * statistics, the play state, the angler and a caught fish into level changes. Each public check
 * reads its value and passes it to CheckSingle for one-step achievements or to CheckLevels for
 * three-step ones. Both of these go through ReachLevel, which stores the level, reports the trophy
 * and pushes the pop-up. Save and Load move only the levels, four bytes each, in table order.
 */
#include "AchievementsManager.h"

#include "Actors/Fish.h" // reads the caught fish it is handed
#include "AnglecrestGame.h" // the game object's singleton
#include "Corelet/Util.h"
#include "FileFields.h"
#include "Progress/Statistics.h"
#include "Progress/ProgressData.h"
#include "GameStates/GSGame.h" // the play state's singleton
#include "Actors/CPlayer.h" // the angler's singleton: the tackle of the catch
#include "GameStates/GSShowAchievement.h" // the pop-up it pushes on the game's stack

namespace
{
// Index, name, description, sprite, levels, thresholds.
struct Row
{
    int name, desc, sprite;
    bool levels;
    int t1, t2, t3;
};

// Row order is the achievement index and must match the enum below and the trophy indices. Rows 13
// to 17 are the five locations, reached as FIRST_LOCATION plus the location.
const Row kTable[AchievementsManager::kCount] = {
    {263, 284, 58, true, 5, 25, 100},        // fish landed
    {264, 285, 53, true, 8, 15, 29},         // species met
    {265, 286, 71, true, 6, 10, 15},         // spots fished
    {266, 287, 66, true, 10, 20, 28},        // missions won
    {267, 288, 75, true, 8, 15, 22},         // tournaments won
    {268, 289, 69, false, 2000, 2000, 2000}, // money spent
    {269, 290, 74, false, 3, 3, 3},          // tonnes landed
    {270, 291, 56, false, 10, 10, 10},       // minutes of free fishing
    {271, 292, 79, true, 100, 250, 450},     // pounds of one fish
    {272, 293, 52, false, 0, 0, 0},          // first cast
    {273, 294, 78, false, 0, 0, 0},          // tutorial replayed
    {274, 295, 57, false, 0, 0, 0},          // trophy-sized fish
    {275, 296, 70, false, 100, 100, 100},    // fish released
    {276, 297, 63, false, 0, 0, 0},          // locations completed
    {277, 298, 62, false, 0, 0, 0},          {278, 299, 64, false, 0, 0, 0},
    {279, 300, 65, false, 0, 0, 0},          {280, 301, 61, false, 0, 0, 0},
};

enum
{
    LUCKY_STAR = 0,
    FISH_GURU = 1,
    EXPLORER = 2,
    HELPING_HAND = 3,
    ALL_STAR = 4,
    RICH_BOY = 5,
    FISHING_FRENZY = 6,
    FREESTYLER = 7,
    BIG_FISH = 8,
    ONE_CAST = 9,
    JOURNEYMAN = 10,
    THIS_ONE_TIME = 11,
    SPORT_FISHER = 12,
    FIRST_LOCATION = 13
};

const float kPoundThresholds[3] = {100.0f, 250.0f, 450.0f};
const float kKilogramThresholds[3] = {45.0f, 114.0f, 200.0f};

Statistics* Stats()
{
    return Statistics::GetInstance();
}
} // namespace

AchievementsManager::AchievementsManager()
{
    for (int i = 0; i < kCount; ++i)
    {
        const Row& row = kTable[i];
        AchievementInfo& a = m_achievements[i];
        a.m_nameStrId = row.name;
        a.m_descStrId = row.desc;
        a.m_spriteId = row.sprite;
        a.m_index = i;
        a.m_hasLevels = row.levels;
        a.m_level = 0;
        a.m_thresholds[0] = row.t1;
        a.m_thresholds[1] = row.t2;
        a.m_thresholds[2] = row.t3;
        for (int32_t& t : a.m_metricThresholds)
            t = 0;
    }
    // Only the weight achievement gets metric thresholds; the casts truncate them to 45, 114 and
    // 200.
    for (int n = 0; n < 3; ++n)
        m_achievements[BIG_FISH].m_metricThresholds[n] = static_cast<int32_t>(kKilogramThresholds[n]);
}

void AchievementsManager::ReachLevel(int index, int level)
{
    AchievementInfo& a = m_achievements[index];
    a.m_level = level;
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    if (!game)
        return;
    // Without a game object the level is still stored but nothing is shown. The trophy unlocks
    // only for a one-step achievement or at level 3, while the pop-up is pushed for every level
    // reached.
    if (!a.m_hasLevels || level == 3)
        game->UnlockTrophy(a.m_index);
    game->PushState(new GSShowAchievement(index, level));
}

int AchievementsManager::CheckSingle(int index, bool holds)
{
    AchievementInfo& a = m_achievements[index];
    // Level 1 marks a one-step achievement complete, so later calls report 0 and never push the
    // pop-up again.
    if (a.m_level == 1)
        return 0;
    if (!holds)
        return a.m_level;
    if (a.m_level > 0)
        return a.m_level;
    ReachLevel(index, 1);
    return 1;
}

int AchievementsManager::CheckLevels(int index, float value, const float thresholds[3])
{
    AchievementInfo& a = m_achievements[index];
    if (a.m_level == 3)
        return 0;
    // One level per call, the highest reached.
    for (int level = 3; level >= 1; --level)
    {
        // Take thresholds 5, 25 and 100, level 0 and a value of 30: level 3 fails and level 2
        // passes, so level 2 is reached and level 1 is never shown. At level 2 with the same value
        // nothing passes, and 2 is returned.
        if (value >= thresholds[level - 1] && a.m_level <= level - 1)
        {
            ReachLevel(index, level);
            return level;
        }
    }
    return a.m_level;
}

int AchievementsManager::CheckLevels(int index, int value)
{
    const AchievementInfo& a = m_achievements[index];
    const float thresholds[3] = {static_cast<float>(a.m_thresholds[0]), static_cast<float>(a.m_thresholds[1]),
                                 static_cast<float>(a.m_thresholds[2])};
    return CheckLevels(index, static_cast<float>(value), thresholds);
}

int AchievementsManager::CheckLuckyStarAngler()
{
    return CheckLevels(LUCKY_STAR, Stats()->m_fishCaught);
}

int AchievementsManager::CheckFishGuru()
{
    return CheckLevels(FISH_GURU, Stats()->GetFishMeetCount());
}

int AchievementsManager::CheckExplorer()
{
    return CheckLevels(EXPLORER, Stats()->GetSpotFishedCount());
}

int AchievementsManager::CheckHelpingHand()
{
    return CheckLevels(HELPING_HAND, Stats()->m_missionsWon);
}

int AchievementsManager::CheckAllStar()
{
    return CheckLevels(ALL_STAR, Stats()->m_tournamentsWon);
}

int AchievementsManager::CheckRichBoy()
{
    return CheckSingle(RICH_BOY, Stats()->m_moneySpent >= 2000);
}

int AchievementsManager::CheckFishingFrenzy()
{
    // Multiplying the landed weight by 0.0004536 turns pounds into tonnes, so about 6614 pounds
    // reach the 3-tonne mark.
    return CheckSingle(FISHING_FRENZY, Stats()->m_totalWeight * 0.0004536f >= 3.0f);
}

int AchievementsManager::CheckFreestyler()
{
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    // The free-fishing time must exceed 599999, so 600000 is the first value that counts. Without
    // a play state the rule does not hold.
    return CheckSingle(FREESTYLER, play && play->m_freeFishingTime > 599999u);
}

int AchievementsManager::CheckThisBadMuchGreat(Fish* fish)
{
    // A null fish only re-checks progress against zero, which reaches no level.
    if (!fish)
        return CheckLevels(BIG_FISH, 0.0f, kPoundThresholds);
    float weight = fish->m_weight;
    Util::CheckNumberUnit(weight, NUMBER_UNIT_WEIGHT);
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    // Language index 0, or no game object at all, compares the weight against pounds; every other
    // language uses kilograms.
    const bool english = !game || game->GetLanguageIndex() == 0;
    return CheckLevels(BIG_FISH, weight, english ? kPoundThresholds : kKilogramThresholds);
}

int AchievementsManager::CheckOneCastCatch()
{
    const CPlayer* player = CSingletonFast<CPlayer>::s_instance;
    return CheckSingle(ONE_CAST, player && player->m_castCount == 1);
}

int AchievementsManager::CheckJourneymanFisher()
{
    return CheckSingle(JOURNEYMAN, true);
}

int AchievementsManager::CheckThisOneTime(Fish* fish)
{
    // A species whose maxLength is 40, for example, needs a length of at least 38.
    const bool holds = fish && fish->m_info && fish->m_length >= 0.95f * fish->m_info->maxLength;
    return CheckSingle(THIS_ONE_TIME, holds);
}

int AchievementsManager::CheckSportFisher()
{
    return CheckSingle(SPORT_FISHER, Stats()->m_fishReleased >= 100);
}

int AchievementsManager::CheckLocationCompleted()
{
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    if (!play || play->m_location < 0 || play->m_location >= 5)
        return 0;
    const int location = play->m_location;
    // The location counts only while its current mission index equals 9.
    if (ProgressData::GetInstance()->m_currentMission[location] != 9)
        return 0;
    // No already-complete test: every call while the rule holds reaches the level again.
    const int index = FIRST_LOCATION + location;
    ReachLevel(index, 1);
    return m_achievements[index].m_level;
}

void AchievementsManager::UnlockAll()
{
    for (AchievementInfo& a : m_achievements)
        a.m_level = a.m_hasLevels ? 3 : 1;
}

void AchievementsManager::Reset()
{
    for (AchievementInfo& a : m_achievements)
        a.m_level = 0;
}

bool AchievementsManager::Save(FILE* file)
{
    bool ok = true;
    for (const AchievementInfo& a : m_achievements)
        ok = FileFields::WriteInt(file, a.m_level) && ok;
    return ok;
}

int AchievementsManager::Load(FILE* file)
{
    const long start = std::ftell(file);
    for (AchievementInfo& a : m_achievements)
    {
        int32_t level = 0;
        // A short read stops the loop. The achievements after it keep their levels, and the bytes
        // read so far are still reported.
        if (!FileFields::ReadInt(file, level))
            break;
        const int32_t top = a.m_hasLevels ? 3 : 1;
        // A stored 2 for a one-step achievement, for example, is out of range and loads as 0.
        a.m_level = (level >= 0 && level <= top) ? level : 0;
    }
    return FileFields::Consumed(file, start);
}
