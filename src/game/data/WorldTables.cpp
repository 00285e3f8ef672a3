/*
 * Defines the constant tables that the world header declares: the three anglers, the clip names
 * for each fish size class, the ambient particle kinds, the water blend for each spot, the five
 * locations with three spots each, and the lens flare elements. The locations hold copies of the
 * particle definitions rather than references, so a change to PDust and the others reaches them
 * only through this initialisation. Everything here is const; readers index the arrays with the
 * counts from the header.
 */
#include "WorldTables.h"

using irr::video::SColor;

// Tables are laid out one record per row.
// clang-format off
const CharacterInfo Characters[CHARACTER_COUNT] = {
    {"FisherWoman.bdae", 262, "FW_", "catch_fw", "release_fw", "keep_fw", 0, {0, 0}},
    {"FisherMan.bdae", 260, "FM1_", "catch_fm1", "release_fm1", "keep_fm1", 1, {0, 0}},
    {"FisherMan2.bdae", 261, "FM2_", "catch_fm2", "release_fm2", "keep_fm2", 2, {0, 0}},
};

// Index 0 is the light size class, 1 medium and 2 huge; the three arrays keep the same order.
const char* const F_SIZE_ANIM_NAME[3] = {"catch_light", "catch_medium", "catch_huge"};
const char* const F_RELEASE_ANIM_NAME[3] = {"release_light", "release_medium", "release_huge"};
const char* const F_KEEP_ANIM_NAME[3] = {"keep_light", "keep_medium", "keep_huge"};

// Defined before the locations, which copy five of them (initialised in order within this file).
const ParticleDef PDust = {"Dust2.png", 5, 8, 0, 0.5f, SColor(47, 255, 255, 255), 25};
const ParticleDef PDirt1 = {"Dirt1.png", 4, 9, 0, 0.5f, SColor(95, 255, 255, 255), 15};
const ParticleDef PLeaf1 = {"Leaf1.png", 5, 14, 0, 0.5f, SColor(50, 255, 255, 79), 25};
const ParticleDef PLeaf2 = {"Leaf2.png", 7, 10, 0, 0.5f, SColor(50, 255, 255, 63), 25};
const ParticleDef PLeaf3 = {"Leaf3.png", 4, 8, 0, 0.5f, SColor(50, 255, 255, 255), 25};
// Unlike the five kinds that the locations copy, PBubble and PDirt have a nonzero speed and a zero
// fourth field.
const ParticleDef PBubble = {"Bubble.png", 0.2f, 2, 0.15f, 0, SColor(255, 255, 255, 255), 25};
const ParticleDef PDirt = {"Dust.png", 6, 10, 0.01f, 0, SColor(63, 128, 64, 0), 25};


// With the index location * 3 + spot, entries 12 to 14 belong to the last location and give its
// waterColourAbove a quarter share; every other spot uses a tenth.
const float WATER_COLOR_BLEND_PERCENTAGE[LOCATION_COUNT * SPOTS_PER_LOCATION] = {
    0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.25f, 0.25f, 0.25f};

// Each row's first value equals its row index. With particleCount 5, only the first five of the
// ten particle slots are filled; aggregate initialisation zeroes the remaining slots, the shares
// beyond five and the unused random-sound slots. Each spot's randomSoundCount matches the ids
// listed after it (6, 5 or 8). The second location lists its spots as C, A, B, so its spot 0 loads
// Level2C.irr.
const LevelInfo LevelDefinition[LOCATION_COUNT] = {
    {0, 323, SColor(220, 9, 21, 30), SColor(220, 9, 21, 30), SColor(0, 35, 47, 50), 0, 1500, 0.001f, 5,
     {PDust, PDirt1, PLeaf1, PLeaf2, PLeaf3}, {100, 100, 100, 100, 100}, "Water_0_%d",
     {{"Level1A.irr", "Level1A_intro.bdae", 324, 27, 6, {1, 2, 3, 4, 5, 22}},
      {"Level1B.irr", "Level1B_intro.bdae", 325, 27, 6, {1, 2, 3, 4, 5, 22}},
      {"Level1C.irr", "Level1C_intro.bdae", 326, 27, 6, {1, 2, 3, 4, 5, 22}}}},
    {1, 327, SColor(192, 12, 86, 95), SColor(192, 9, 92, 110), SColor(192, 65, 167, 176), 500, 2200, 0.001f, 5,
     {PDust, PDirt1, PLeaf1, PLeaf2, PLeaf3}, {100, 100, 100, 100, 100}, "Water_0_%d",
     {{"Level2C.irr", "Level2C_intro.bdae", 330, 40, 5, {1, 2, 3, 4, 5}},
      {"Level2A.irr", "Level2A_intro.bdae", 329, 40, 5, {1, 2, 3, 4, 5}},
      {"Level2B.irr", "Level2B_intro.bdae", 328, 40, 5, {1, 2, 3, 4, 5}}}},
    {2, 331, SColor(192, 12, 61, 95), SColor(192, 10, 70, 81), SColor(192, 10, 70, 81), 0, 1500, 0, 5,
     {PDust, PDirt1, PLeaf1, PLeaf2, PLeaf3}, {100, 100, 100, 100, 100}, "Water_0_%d",
     {{"Level3A.irr", "Level3A_intro.bdae", 332, 27, 8, {2, 3, 4, 5, 22, 13, 23, 24}},
      {"Level3B.irr", "Level3B_intro.bdae", 333, 27, 8, {2, 3, 4, 5, 22, 13, 23, 24}},
      {"Level3C.irr", "Level3C_intro.bdae", 334, 27, 8, {2, 3, 4, 5, 22, 13, 23, 24}}}},
    {3, 335, SColor(192, 22, 61, 76), SColor(192, 22, 61, 76), SColor(0, 103, 148, 143), 0, 1500, 0.001f, 5,
     {PDust, PDirt1, PLeaf1, PLeaf2, PLeaf3}, {100, 100, 100, 100, 100}, "Water_0_%d",
     {{"Level4A.irr", "Level4A_intro.bdae", 336, 29, 8, {1, 2, 3, 4, 5, 13, 23, 24}},
      {"Level4B.irr", "Level4B_intro.bdae", 337, 29, 8, {1, 2, 3, 4, 5, 13, 23, 24}},
      {"Level4C.irr", "Level4C_intro.bdae", 338, 29, 8, {1, 2, 3, 4, 5, 13, 23, 24}}}},
    {4, 339, SColor(192, 30, 26, 0), SColor(192, 48, 48, 24), SColor(0, 49, 49, 26), 0, 1200, 0.001f, 5,
     {PDust, PDirt1, PLeaf1, PLeaf2, PLeaf3}, {100, 100, 100, 100, 100}, "Water_0_%d",
     {{"Level5A.irr", "Level5A_intro.bdae", 340, 28, 8, {1, 2, 3, 4, 5, 13, 23, 24}},
      {"Level5B.irr", "Level5B_intro.bdae", 341, 28, 8, {1, 2, 3, 4, 5, 13, 23, 24}},
      {"Level5C.irr", "Level5C_intro.bdae", 342, 28, 8, {1, 2, 3, 4, 5, 13, 23, 24}}}},
};

// The elements run from near the sun (position 0.01) towards the screen centre (0.8); the first is
// the 600 by 600 element, with the lowest maxAlpha.
const FlareDef k_flareDef[FLARE_ELEMENT_COUNT] = {
    {600, 600, SColor(10, 220, 220, 255), "Flare_1.png", 0.01f, 60},
    {20, 20, SColor(10, 161, 79, 164), "Flare_1.png", 0.2f, 140},
    {45, 45, SColor(10, 204, 104, 105), "Flare_3.png", 0.4f, 100},
    {30, 30, SColor(20, 123, 239, 172), "Flare_1.png", 0.6f, 120},
    {95, 95, SColor(10, 237, 178, 86), "Flare_3.png", 0.8f, 80},
};
// clang-format on
