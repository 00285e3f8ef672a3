// The fish species and the two constant tables the start-up state copies into the fish class's
// attraction statics.
#pragma once

#include <cstdint>

#include "TackleTables.h"

enum
{
    FISH_SPECIES_COUNT = 29,
    FISH_PATTERN_COUNT = 12
};

//! Which of a fish area's three waypoint graphs a species follows.
enum F_DEPTH
{
    F_DEPTH_SHALLOW,
    F_DEPTH_MIDDLE,
    F_DEPTH_DEEP
};

//! A fight pattern: a cycle of five fight moves (values 0 to 6).
struct AttractionPattern
{
    const char* name;
    int32_t values[5];
};

struct FishInfo
{
    char name[128]; //!< level files select a species by it
    int32_t species;
    int32_t nameId; //!< 370 + species
    char model[256];
    float minLength; //!< inches
    float maxLength;
    float minWeight; //!< pounds
    float maxWeight;
    float energy;
    int32_t strength; //!< 0 to 3
    int32_t depth;    //!< F_DEPTH
    int32_t motion;   //!< row of the motion values
    int32_t spare;    //!< carried, not read
    LureFamilyInfo favouriteFamily;
    int32_t ratings[4];                             //!< carried, not read
    int32_t speed;                                  //!< 1 to 4
    AttractionPattern patterns[FISH_PATTERN_COUNT]; //!< three groups of four; the fight uses the second
    int32_t sprite;
    int32_t frame;
    int32_t sizeClass; //!< 0 light, 1 medium, 2 huge
};

//! The species table, FISH_SPECIES_COUNT rows: the fish class's own, for readers that know no fish.
const FishInfo* FishSpeciesTable();
//! Base attraction (0 to 100) of each species to each lure family.
extern const int32_t KFishAttraction[FISH_SPECIES_COUNT][LURE_FAMILY_COUNT];
//! Attraction by motion class (row) and lure state: still, moving, shaken.
extern const int32_t KMOTION_VALUES[3][3];
