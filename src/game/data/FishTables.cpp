/*
 * Holds the fish data: named five-value fight patterns, one FishInfo row per species, a
 * per-species lure attraction table and a 3-by-3 table of values. Each species row takes a
 * LureFamilies entry and twelve of the named patterns. FishSpeciesTable gives the species array to
 * code outside the fish class. The species table and the attraction table list species in the same
 * order, so a species' position indexes both.
 */
#include "FishTables.h"

#include "game/Actors/Fish.h" // the species table is the fish class's own member, defined here with the data

// Tables are laid out one record per row.
// clang-format off
namespace
{
// The named fight patterns (there is no X4 or X5).
constexpr AttractionPattern E0 = {"E0", {2, 3, 2, 5, 2}};
// Each pattern holds a two-letter name matching its constant and five values, all within 0 to 6.
// The name is a string stored in the pattern, so renaming a constant does not change it.
constexpr AttractionPattern E1 = {"E1", {2, 6, 2, 0, 2}};
constexpr AttractionPattern E2 = {"E2", {0, 2, 4, 2, 3}};
constexpr AttractionPattern E3 = {"E3", {6, 2, 5, 2, 1}};
constexpr AttractionPattern E4 = {"E4", {3, 2, 0, 2, 3}};
constexpr AttractionPattern E5 = {"E5", {5, 2, 1, 2, 6}};
constexpr AttractionPattern E6 = {"E6", {0, 2, 0, 2, 6}};
constexpr AttractionPattern E7 = {"E7", {1, 2, 5, 2, 0}};
constexpr AttractionPattern E8 = {"E8", {4, 2, 3, 2, 1}};
constexpr AttractionPattern E9 = {"E9", {5, 2, 1, 2, 3}};
// The E, M and H sets each have ten patterns, numbered 0 to 9. Species lists mostly take their E
// patterns first, then M, then H.
constexpr AttractionPattern M0 = {"M0", {2, 0, 2, 6, 0}};
constexpr AttractionPattern M1 = {"M1", {2, 1, 2, 4, 5}};
constexpr AttractionPattern M2 = {"M2", {3, 1, 2, 3, 2}};
constexpr AttractionPattern M3 = {"M3", {4, 6, 2, 1, 2}};
constexpr AttractionPattern M4 = {"M4", {1, 0, 2, 3, 2}};
constexpr AttractionPattern M5 = {"M5", {5, 0, 2, 1, 2}};
constexpr AttractionPattern M6 = {"M6", {4, 2, 3, 6, 2}};
constexpr AttractionPattern M7 = {"M7", {0, 2, 5, 0, 2}};
constexpr AttractionPattern M8 = {"M8", {1, 2, 1, 4, 2}};
constexpr AttractionPattern M9 = {"M9", {6, 2, 0, 1, 2}};
// A species' H picks usually repeat the digits of its M picks: Amberjack uses M1, M3, M4, M6 and
// H1, H3, H4, H6; Bonefish uses M2, M5, M8 and H2, H5, H8.
constexpr AttractionPattern H0 = {"H0", {3, 5, 0, 2, 3}};
constexpr AttractionPattern H1 = {"H1", {1, 4, 6, 2, 1}};
constexpr AttractionPattern H2 = {"H2", {0, 5, 2, 0, 6}};
constexpr AttractionPattern H3 = {"H3", {0, 6, 2, 6, 3}};
constexpr AttractionPattern H4 = {"H4", {5, 4, 2, 0, 6}};
constexpr AttractionPattern H5 = {"H5", {5, 0, 2, 5, 0}};
constexpr AttractionPattern H6 = {"H6", {4, 2, 3, 1, 3}};
constexpr AttractionPattern H7 = {"H7", {0, 2, 6, 4, 5}};
constexpr AttractionPattern H8 = {"H8", {1, 2, 5, 0, 5}};
constexpr AttractionPattern H9 = {"H9", {6, 2, 3, 1, 4}};
// Only the X patterns defined here exist, and species lists use them only in their last places, as
// the rows for Arapaima, Arowana, BlueMarlin, BrownBullhead and Salmon do.
constexpr AttractionPattern X0 = {"X0", {6, 4, 1, 3, 2}};
constexpr AttractionPattern X1 = {"X1", {3, 6, 3, 1, 2}};
constexpr AttractionPattern X2 = {"X2", {2, 5, 0, 5, 0}};
constexpr AttractionPattern X3 = {"X3", {2, 0, 6, 3, 5}};
constexpr AttractionPattern X6 = {"X6", {1, 4, 6, 3, 5}};
constexpr AttractionPattern X7 = {"X7", {3, 6, 3, 1, 3}};
constexpr AttractionPattern X8 = {"X8", {5, 0, 6, 0, 5}};
constexpr AttractionPattern X9 = {"X9", {4, 5, 0, 6, 3}};
} // namespace

// One row per species, alphabetical; the favourite family and the patterns are copied in.
const FishInfo Fish::FishSpecies[FISH_SPECIES_COUNT] = {
    {"Amberjack", 0, 370, "Fish_Amberjack.bdae", 18, 45, 16, 40, 60, 1, 1, 1, 0, LureFamilies[3], {4, 2, 1, 1}, 2,
     {E1, E3, E4, E6, M1, M3, M4, M6, H1, H3, H4, H6},
     100, 1, 1},
    {"Arapaima", 1, 371, "Fish_Arapaima.bdae", 60, 96, 120, 240, 100, 3, 1, 2, 3, LureFamilies[4], {4, 3, 3, 3}, 4,
     {E2, E3, M2, M3, M2, M3, H2, H3, H2, H3, X2, X3},
     93, 1, 2},
    {"Arowana", 2, 372, "Fish_Arowana.bdae", 36, 76, 64, 120, 100, 3, 1, 0, 3, LureFamilies[4], {4, 3, 3, 3}, 3,
     {E4, E7, M4, M7, M3, M4, M7, H7, H3, H4, H7, X7},
     92, 1, 2},
    {"Barracuda", 3, 373, "Fish_Barracuda.bdae", 38, 63, 12, 28, 60, 2, 2, 2, 2, LureFamilies[3], {2, 2, 1, 2}, 4,
     {E1, E5, E6, M5, M1, M5, M6, M7, H1, H5, H6, H7},
     100, 0, 1},
    {"BlueMarlin", 4, 374, "Fish_BlueMarlin.bdae", 72, 168, 250, 500, 200, 3, 1, 2, 3, LureFamilies[1], {4, 3, 4, 3}, 3,
     {E7, E9, M7, M9, M7, M9, H7, H9, H7, H9, X7, X9},
     102, 1, 2},
    {"Bonefish", 5, 375, "Fish_Bonefish.bdae", 30, 45, 9, 22, 60, 1, 1, 1, 1, LureFamilies[1], {2, 1, 1, 1}, 3,
     {E0, E2, E5, E8, E8, M2, M5, M8, M8, H2, H5, H8},
     102, 0, 0},
    {"BrookTrout", 6, 376, "Fish_BrookTrout.bdae", 18, 35, 6, 14, 75, 1, 0, 0, 0, LureFamilies[4], {3, 1, 1, 1}, 3,
     {E0, E1, E6, E7, E7, M1, M6, M7, M7, H1, H6, H7},
     91, 1, 0},
    {"BrownBullhead", 7, 377, "Fish_BrownBullhead.bdae", 8, 24, 1, 6, 90, 1, 2, 1, 1, LureFamilies[3], {3, 1, 1, 1}, 3,
     {E6, E8, M6, M8, M6, M8, H6, H8, H6, H8, X6, X8},
     96, 0, 0},
    {"BrownTrout", 8, 378, "Fish_BrownTrout.bdae", 22, 45, 21, 45, 50, 1, 1, 1, 1, LureFamilies[0], {4, 1, 1, 2}, 2,
     {E3, E5, E6, E8, E8, M3, M5, M6, M8, H3, H5, H6},
     99, 1, 1},
    {"CommonCarp", 9, 379, "Fish_CommonCarp.bdae", 17.6f, 40, 55, 80, 50, 2, 1, 1, 1, LureFamilies[1], {3, 2, 2, 2}, 2,
     {E2, E6, E7, M2, M2, M6, M7, M9, H2, H6, H7, H9},
     99, 0, 1},
    {"FlatHeadMullet", 10, 380, "Fish_FlatHeadMullet.bdae", 12, 39, 10, 17, 90, 1, 0, 2, 1, LureFamilies[4], {4, 1, 1, 1}, 2,
     {E0, E3, E8, M8, M0, M3, M6, M8, H0, H3, H6, H8},
     94, 0, 1},
    {"GoldenDorado", 11, 381, "Fish_GoldenDorado.bdae", 18, 54, 12, 40, 100, 1, 1, 2, 1, LureFamilies[2], {2, 2, 2, 1}, 1,
     {E2, E4, E6, M4, M2, M4, M5, M6, H2, H4, H5, H6},
     104, 1, 1},
    {"GrassCarp", 12, 382, "Fish_GrassCarp.bdae", 15, 54, 11, 88, 90, 2, 1, 0, 2, LureFamilies[4], {3, 2, 2, 2}, 3,
     {E5, E6, E9, M9, M0, M5, M6, M9, H0, H5, H6, H9},
     93, 0, 1},
    {"Grouper", 13, 383, "Fish_Grouper.bdae", 18, 40, 16, 44, 60, 1, 1, 1, 1, LureFamilies[2], {4, 2, 2, 2}, 2,
     {E0, E1, E3, M3, M0, M1, M3, M5, H0, H1, H3, H5},
     103, 0, 1},
    {"KingMackerel", 14, 384, "Fish_KingMackerel.bdae", 30, 66, 30, 80, 60, 1, 2, 1, 2, LureFamilies[3], {3, 2, 2, 2}, 3,
     {E0, E4, E7, M0, M0, M2, M4, M7, H0, H2, H4, H7},
     101, 1, 1},
    {"Muskies", 15, 385, "Fish_Muskies.bdae", 14, 30, 15, 48, 50, 1, 0, 2, 1, LureFamilies[1], {2, 1, 1, 2}, 3,
     {E1, E2, E4, M1, M0, M1, M2, M4, H0, H1, H2, H4},
     98, 1, 1},
    {"Piranha", 16, 386, "Fish_Piranha.bdae", 6, 18, 1, 3.5f, 100, 1, 0, 1, 2, LureFamilies[0], {1, 3, 1, 1}, 1,
     {E0, E1, E5, E7, E7, M1, M5, M7, M7, H1, H5, H7},
     92, 0, 0},
    {"RainbowSmelt", 17, 387, "Fish_RainbowSmelt.bdae", 5, 10, 0.5f, 3, 50, 0, 0, 0, 0, LureFamilies[0], {0, 0, 0, 0}, 1,
     {E0, E2, E6, E7, E6, M2, M6, M7, M6, H2, H6, H7},
     98, 0, 0},
    {"RainbowTrout", 18, 388, "Fish_RainbowTrout.bdae", 16, 36, 9, 20, 75, 1, 1, 0, 1, LureFamilies[0], {2, 1, 1, 1}, 2,
     {E3, E4, E5, E6, E4, M3, M4, M5, M4, H3, H4, H5},
     90, 0, 0},
    {"Salmon", 19, 389, "Fish_Salmon.bdae", 35, 58, 20, 42, 75, 1, 1, 2, 2, LureFamilies[1], {2, 2, 2, 2}, 4,
     {E0, E1, M0, M1, M0, M1, H0, H1, H0, H1, X0, X1},
     94, 1, 1},
    {"Silverside", 20, 390, "Fish_Silverside.bdae", 11, 18, 1, 3, 75, 0, 1, 1, 1, LureFamilies[2], {0, 0, 0, 0}, 3,
     {E1, E3, E5, M5, M1, M2, M3, M5, H1, H2, H3, H5},
     91, 0, 0},
    {"Snapper", 21, 391, "Fish_Snapper.bdae", 20, 40, 30, 50, 60, 1, 2, 0, 1, LureFamilies[2], {4, 1, 1, 1}, 2,
     {E0, E2, E4, M4, M0, M2, M4, M6, H0, H2, H4, H6},
     103, 1, 1},
    {"Tambaqui", 22, 392, "Fish_Tambaqui.bdae", 15.4f, 36, 38, 55, 100, 2, 2, 0, 2, LureFamilies[3], {2, 2, 2, 2}, 1,
     {E0, E2, E3, E5, E5, M2, M3, M5, M5, H2, H3, H5},
     104, 0, 1},
    {"Tarpon", 23, 393, "Fish_Tarpon.bdae", 60, 90, 150, 250, 60, 2, 1, 2, 2, LureFamilies[0], {3, 3, 3, 2}, 3,
     {E3, E6, E7, M6, M2, M3, M6, M7, H2, H3, H6, H7},
     101, 0, 2},
    {"Tench", 24, 394, "Fish_Tench.bdae", 10, 27.3f, 9, 16, 75, 1, 0, 2, 1, LureFamilies[3], {3, 2, 1, 2}, 2,
     {E2, E3, E7, E8, E8, M2, M3, M7, M8, H2, H3, H7},
     95, 1, 0},
    {"Walleye", 25, 395, "Fish_Walleye.bdae", 16, 30, 8, 15, 50, 1, 2, 1, 0, LureFamilies[0], {3, 1, 1, 1}, 2,
     {E0, E1, E2, E6, E6, M0, M1, M2, M6, H0, H1, H2},
     97, 1, 0},
    {"WhiteBass", 26, 396, "Fish_WhiteBass.bdae", 10, 22, 3, 7, 50, 1, 0, 2, 1, LureFamilies[0], {3, 1, 1, 1}, 2,
     {E0, E2, E4, E8, E4, M2, M4, M8, M4, H2, H4, H8},
     97, 0, 0},
    {"YellowPerch", 27, 397, "Fish_YellowPerch.bdae", 12, 25, 1.5f, 4.3f, 50, 1, 1, 0, 0, LureFamilies[0], {3, 1, 1, 1}, 2,
     {E1, E2, E5, E9, E2, M1, M5, M9, M2, H1, H5, H9},
     90, 1, 0},
    {"YellowEyedMullet", 28, 398, "Fish_YellowEyedMullet.bdae", 8, 18, 1, 3, 90, 0, 1, 0, 0, LureFamilies[4], {0, 0, 0, 0}, 1,
     {E1, E3, E4, E6, E3, M1, M4, M6, M3, H1, H4, H6},
     95, 0, 0},
};

// Returns the array itself, holding the 29 rows above in alphabetical order. Each row's second
// field equals its position, from 0 for Amberjack to 28 for YellowEyedMullet.
const FishInfo* FishSpeciesTable()
{
    // In every row, the third field is 370 plus that position (Amberjack 370, YellowEyedMullet
    // 398), and the model file is "Fish_" plus the name. The fifth field never exceeds the sixth,
    // nor the seventh the eighth (CommonCarp: 17.6 and 40, 55 and 80). Each pattern list has
    // twelve entries, and repeats occur: Arapaima lists M2 and M3 twice each.
    return Fish::FishSpecies;
}

// Has one row per species in the species table's order, and one column per lure family. In every
// row the largest value sits in the column of the LureFamilies entry that species names: Amberjack
// names LureFamilies[3] and peaks at 55 in column 3; Grouper names LureFamilies[2] and peaks at 70
// there, above the 61 in column 0. BlueMarlin's row is 5 everywhere except 31 in column 1; all
// other values run from 20 to 70.
const int32_t KFishAttraction[FISH_SPECIES_COUNT][LURE_FAMILY_COUNT] = {
    {20, 30, 20, 55, 45}, // Amberjack
    {25, 30, 45, 20, 60}, // Arapaima
    {45, 25, 30, 20, 60}, // Arowana
    {30, 20, 25, 55, 45}, // Barracuda
    {5, 31, 5, 5, 5}, // BlueMarlin
    {45, 60, 35, 35, 35}, // Bonefish
    {30, 25, 20, 45, 60}, // BrookTrout
    {35, 35, 45, 60, 35}, // BrownBullhead
    {60, 45, 25, 20, 25}, // BrownTrout
    {45, 60, 30, 30, 20}, // CommonCarp
    {30, 20, 25, 45, 60}, // FlatHeadMullet
    {20, 30, 60, 45, 20}, // GoldenDorado
    {35, 35, 35, 45, 60}, // GrassCarp
    {61, 20, 70, 30, 20}, // Grouper
    {25, 20, 45, 60, 20}, // KingMackerel
    {45, 60, 30, 20, 20}, // Muskies
    {60, 35, 45, 35, 35}, // Piranha
    {60, 45, 20, 20, 30}, // RainbowSmelt
    {60, 30, 45, 20, 20}, // RainbowTrout
    {45, 60, 30, 20, 25}, // Salmon
    {35, 45, 60, 35, 35}, // Silverside
    {20, 30, 60, 45, 20}, // Snapper
    {20, 30, 25, 60, 35}, // Tambaqui
    {60, 45, 30, 20, 25}, // Tarpon
    {20, 45, 30, 60, 25}, // Tench
    {60, 45, 20, 20, 30}, // Walleye
    {60, 45, 25, 30, 25}, // WhiteBass
    {60, 35, 30, 25, 30}, // YellowPerch
    {25, 20, 30, 45, 60}, // YellowEyedMullet
};

// Indexed [row][column], with each index in 0 to 2. Values run from -30 to 30, and every row has
// both positive and negative entries.
const int32_t KMOTION_VALUES[3][3] = {{30, -10, -30}, {20, 20, -10}, {-10, 20, 30}};
// clang-format on
