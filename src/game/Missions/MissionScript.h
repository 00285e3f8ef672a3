// The records of the mission script file "scripts.dat" as the game reads them: one per mission
// entry, with the entry's place, objectives, trigger, reward and competitor range.
#pragma once

#include <cstdint>

//! Where and what an entry is. number is 0-based in memory (the file stores it one higher).
struct MissionScript
{
    int32_t location;
    int32_t number;
    int32_t type; //!< 0 mission, anything else tournament
    int32_t spot;
};

struct ObjectiveScript
{
    int32_t type;
    int32_t target; //!< number of fish
    int32_t species;
    float minLength; //!< inches
    float maxLength;
    float minWeight; //!< pounds
    float maxWeight;
    int32_t timeLimit; //!< minutes
};

struct TriggerScript
{
    int32_t kind;
    int32_t fishCount;
    int32_t location;
    int32_t spot; //!< -1: any spot
};

//! A tackle reward: kind 0 lure (family x 4 + level), 1 rod, 2 line, 3 reel.
struct ItemsStruct
{
    int32_t kind;
    int32_t value;
};

//! A spot a reward opens.
struct PlaceSpot
{
    int32_t location;
    int32_t spot;
};

//! The competitors' results of a tournament lie in this range.
struct MaxMin
{
    int32_t minimum;
    int32_t maximum;
};

//! Everything one record of the file holds.
struct MissionRecord
{
    static constexpr int kMaxObjectives = 5;
    static constexpr int kMaxRewards = 5;

    MissionScript script;
    int32_t objectiveCount;
    ObjectiveScript objectives[kMaxObjectives];
    int32_t spotCount;
    int32_t itemCount;
    PlaceSpot spots[kMaxRewards];
    ItemsStruct items[kMaxRewards];
    int32_t money;
    TriggerScript trigger;
    MaxMin range;
};
