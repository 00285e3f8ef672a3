// What the player has done over the whole game: fish landed and released with their weight,
// species met, spots fished, money spent, missions and tournaments won. The achievements read the
// counts; the progress file keeps them as one 72-byte block.
#pragma once

#include "CSingleton.h"
#include "FishTables.h"
#include "WorldTables.h"

#include <cstdint>
#include <cstdio>

class Fish;

class Statistics : public CSingleton<Statistics>
{
public:
    //! Bytes of the progress file's block.
    static constexpr int kBlockBytes = 72;

    Statistics();

    void OnFishMeet(Fish* fish);
    bool IsFishSpecieMeet(Fish* fish);
    //! A landed fish: counts, weight, the play state's spot and the species.
    void OnFishCatch(Fish* fish);
    void OnFishRelease() { ++m_fishReleased; }
    void OnMoneySpent(int amount) { m_moneySpent += amount; }
    //! 0: a mission won; 1: a tournament won; anything else nothing.
    void OnEventFinish(int kind);
    int GetFishMeetCount() const;
    int GetSpotFishedCount() const;
    void Reset();
    //! Debug fill: everything met, fished and won.
    void Cheat();

    //! Writes the block; false when a write failed.
    bool Save(FILE* file);
    //! Reads the block field by field; returns the bytes consumed. A short block keeps the fields
    //! it did not reach. A block that holds what no play can make (a negative count, a weight
    //! that is negative or not a number, a flag other than 0 or 1) is damaged: every field goes
    //! back to its default and the result is -1.
    int Load(FILE* file);

    int32_t m_fishCaught;
    uint8_t m_speciesMet[FISH_SPECIES_COUNT];
    uint8_t m_spotFished[LOCATION_COUNT][SPOTS_PER_LOCATION];
    int32_t m_missionsWon;
    int32_t m_tournamentsWon;
    int32_t m_moneySpent;
    float m_totalWeight;
    int32_t m_fishReleased;
    //! Advanced by nothing; 99999999 after Cheat.
    int32_t m_extraCount;

private:
    //! Whether every field holds what play can make.
    bool IsSound() const;
    //! The fish's species index, or -1 when it has none in the table.
    static int SpeciesOf(Fish* fish);
};
