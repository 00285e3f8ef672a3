// The fish the player has landed and kept: the list of the running mission, which the mission
// objectives count and weigh, the list of free fishing, and the running totals of a small save
// file of its own ("<game>_save.data", 187 bytes), written after every kept fish. The mission list
// also goes into the mission save through SaveFishesVector.
#pragma once

#include "CSingleton.h"
#include "FishStats.h"
#include "FishTables.h"
#include "IStoreable.h"
#include "WeekCalendar.h"

#include <cstdio>
#include <vector>

class Fish;

class Livewell : public CSingleton<Livewell>, public IStoreable
{
public:
    //! Bytes of the save file.
    static constexpr int kFileBytes = 187;
    //! Size of the buffers of GetFirstWeekdayDateAsString and GetYearWeekAsString.
    static constexpr int kDateTextSize = WeekCalendar::kDateTextSize;

    //! The defaults in memory; Init reads the file over them.
    Livewell();

    //! Loads the save file (or writes the defaults when there is none).
    void Init() { Load(); }

    //! Records a kept fish in the free list (free) or the mission list and saves the totals.
    //! A fish without a species of the table is not recorded (one logged line).
    void StoreFishStats(Fish* fish, bool free);
    //! Empties the free list (true) or the mission list; the totals stay.
    void Reset(bool free) { (free ? m_freeFishes : m_missionFishes).clear(); }
    int GetFishCount(bool free) const { return static_cast<int>((free ? m_freeFishes : m_missionFishes).size()); }
    std::vector<FishStats> GetFishesCatched(bool free) const { return free ? m_freeFishes : m_missionFishes; }
    //! Empties both lists and writes the defaults.
    void ResetValues();

    //! save: writes the mission list's count and records; false when a write failed. Otherwise
    //! reads a count and up to that many records (no more than the file holds), appending those
    //! whose species is in the table.
    bool SaveFishesVector(bool save, FILE* file);

    // Mission-list queries; every bound is strict.
    int GetMissionFishTypeCount(int species, float minWeight, float minLength, float maxWeight, float maxLength) const;
    //! Species -1: every fish of the list, bounds ignored.
    float GetMissionFishTypeTotalWeight(int species, float minWeight, float minLength) const;
    float GetMissionFishTypeHeaviestWeight(int species, float minWeight, float minLength) const;
    float GetMissionFishTypeBiggestSize(int species, float minWeight, float minLength) const;
    float GetMissionFishTypeTotalSize(int species, float minWeight, float minLength) const;

    //! The year and week now as "%d%02d" with the week minus one (out holds 16 bytes).
    static void GetYearWeekAsString(char* out);
    //! The date text of the Sunday of this week at the time of day now (out holds kDateTextSize).
    static void GetFirstWeekdayDateAsString(char* out);
    //! Whole weeks from one date text to the other; 0 when either does not parse.
    static int GetWeeksFromDates(const char* from, const char* to);

    // IStoreable
    irr::core::string<char> GetFileName() override;
    void SetInitialValues() override;
    void InitializeStoreable() override;

    std::vector<FishStats> m_missionFishes;
    std::vector<FishStats> m_freeFishes;
    int32_t m_speciesCount[FISH_SPECIES_COUNT];
    int32_t m_fishCount;
    float m_totalWeight;
    float m_weekWeight;
    //! Date text of the Sunday starting the week of m_weekWeight.
    char m_weekStart[kDateTextSize];
    //! A fish was stored in a later week; the online leaderboard clears it.
    bool m_newWeek;
    FishStats m_heaviest;
    FishStats m_lightest;

private:
    //! Counts this week's weight for a fish stored now.
    void CountWeek(float weight);
    //! Calls visit for every mission-list fish of the species above both minimums.
    template <class Visit> void ForMatching(int species, float minWeight, float minLength, Visit visit) const;
};
