// The game's eighteen achievements: their names, descriptions and pictures, one level or three,
// and the checks the game calls when one of them can change. Reaching a level stores it, reports a
// completed achievement as the trophy of the same index and shows the achievement pop-up. The
// levels are one 72-byte block of the progress file.
#pragma once

#include "CSingleton.h"

#include <cstdint>
#include <cstdio>

class Fish;

struct AchievementInfo
{
    int32_t m_nameStrId;
    int32_t m_descStrId;
    //! Picture of level 1; level n shows m_spriteId + n - 1.
    int32_t m_spriteId;
    //! Also the trophy index.
    int32_t m_index;
    bool m_hasLevels;
    //! 0 none, 1 … 3.
    int32_t m_level;
    int32_t m_thresholds[3];
    //! Kilogram thresholds of the weight achievement only.
    int32_t m_metricThresholds[3];
};

class AchievementsManager : public CSingleton<AchievementsManager>
{
public:
    static constexpr int kCount = 18;
    static constexpr int kBlockBytes = kCount * 4;

    AchievementsManager();

    // Each check returns 0 when the achievement was already complete, the new level when it
    // reached one now, else the current level.
    int CheckLuckyStarAngler();
    int CheckFishGuru();
    int CheckExplorer();
    int CheckHelpingHand();
    int CheckAllStar();
    int CheckRichBoy();
    int CheckFishingFrenzy();
    int CheckFreestyler();
    int CheckThisBadMuchGreat(Fish* fish);
    int CheckOneCastCatch();
    //! The caller has decided: the tutorial replay ended.
    int CheckJourneymanFisher();
    int CheckThisOneTime(Fish* fish);
    int CheckSportFisher();
    //! The play state's location: reached again on every call while its last mission is running.
    int CheckLocationCompleted();

    //! Debug: every achievement complete, silently.
    void UnlockAll();
    void Reset();

    //! Writes the 18 levels; false when a write failed.
    bool Save(FILE* file);
    //! Reads the levels; returns the bytes consumed. A level the achievement cannot have loads as 0.
    int Load(FILE* file);

    AchievementInfo m_achievements[kCount];

private:
    //! Stores the level, reports a completed achievement and pushes the pop-up.
    void ReachLevel(int index, int level);
    int CheckSingle(int index, bool holds);
    int CheckLevels(int index, float value, const float thresholds[3]);
    int CheckLevels(int index, int value);
};
