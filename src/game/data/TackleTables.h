// The tackle of the game: rods, lines, reels, lure families and lures. Everything else refers to
// tackle by its index into these tables; the position of a record is that index.
#pragma once

#include <cstdint>

enum
{
    ROD_COUNT = 5,
    LINE_COUNT = 5,
    REEL_COUNT = 5,
    LURE_FAMILY_COUNT = 5,
    LURE_COUNT = 20
};

//! Kinds of tackle the player's progress improves; each indexes its own table.
enum ROD
{
    ROD_0,
    ROD_1,
    ROD_2,
    ROD_3,
    ROD_4
};
enum LINE
{
    LINE_0,
    LINE_1,
    LINE_2,
    LINE_3,
    LINE_4
};
enum REEL
{
    REEL_0,
    REEL_1,
    REEL_2,
    REEL_3,
    REEL_4
};

//! Width of a file-name field: a zero-terminated name of at most 254 characters.
constexpr int kTackleFileNameSize = 255;

struct RodInfo
{
    int32_t name;
    float rating1; //!< carried, not read
    float rating2; //!< carried, not read
    int32_t spare;
    int32_t price; //!< 0: the shop does not sell it
    char model[kTackleFileNameSize];
};

struct LineInfo
{
    int32_t name;
    int32_t rating1; //!< carried, not read
    float rating2;   //!< carried, not read
    int32_t price;
    char model[kTackleFileNameSize];
};

struct ReelInfo
{
    int32_t name;
    int32_t price;
    char model[kTackleFileNameSize];
};

struct LureFamilyInfo
{
    int32_t lures[4]; //!< lure per improvement level 0 to 3
    int32_t family;
};

struct LureInfo
{
    int32_t name;
    int32_t rating1; //!< carried, not read
    int32_t rating2; //!< carried, not read
    int32_t rating3; //!< carried, not read
    int32_t price;
    char model[kTackleFileNameSize];
    char texture[kTackleFileNameSize];
    int32_t rewardLocation;
    int32_t rewardMission; //!< 0 with location 0: no mission gives the lure
};

extern const RodInfo RodTypes[ROD_COUNT];
extern const LineInfo LineTypes[LINE_COUNT];
extern const ReelInfo ReelTypes[REEL_COUNT];
extern const LureInfo LureTypes[LURE_COUNT];

// The families are visible at compile time: the fish species copy their favourite family's row.
constexpr LureFamilyInfo FamilyLureJig = {{0, 1, 2, 3}, 0};
constexpr LureFamilyInfo FamilyLureSurface = {{4, 5, 6, 7}, 1};
constexpr LureFamilyInfo FamilyLureSpoon = {{8, 9, 10, 11}, 2};
constexpr LureFamilyInfo FamilyLurePlug = {{12, 13, 14, 15}, 3};
constexpr LureFamilyInfo FamilyLureWorms = {{16, 17, 18, 19}, 4};

inline constexpr LureFamilyInfo LureFamilies[LURE_FAMILY_COUNT] = {FamilyLureJig, FamilyLureSurface, FamilyLureSpoon,
                                                                   FamilyLurePlug, FamilyLureWorms};
