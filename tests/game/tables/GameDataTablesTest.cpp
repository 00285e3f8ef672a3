// Invariants of the constant game data tables that the rest of the game relies on when it indexes them.
#include "Actors/Fish.h"
#include "TackleTables.h"
#include "WorldTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
TEST(TackleTables, FamiliesNameTheirOwnRowAndEveryLureOnceInOrder)
{
    std::vector<int> lures;
    // Concatenating each family's four lures in family order must give exactly 0 to LURE_COUNT −
    // 1. So families hold consecutive blocks of four, and LURE_COUNT equals 4 × LURE_FAMILY_COUNT.
    for (int f = 0; f < LURE_FAMILY_COUNT; ++f)
    {
        EXPECT_EQ(f, LureFamilies[f].family);
        lures.insert(lures.end(), LureFamilies[f].lures, LureFamilies[f].lures + 4);
    }
    std::vector<int> expected(LURE_COUNT);
    for (int i = 0; i < LURE_COUNT; ++i)
        expected[i] = i;
    EXPECT_EQ(expected, lures);
}

TEST(TackleTables, TheLastItemsAndEachFamilysLastLureAreNeverSold)
{
    // Index 4 of rods, lines and reels is priced 0, and so are lure slots 0 and 3 of every family.
    // Slot 1 and items 1 to 3 must each cost more than zero.
    EXPECT_EQ(0, RodTypes[4].price);
    EXPECT_EQ(0, LineTypes[4].price);
    EXPECT_EQ(0, ReelTypes[4].price);
    for (int f = 0; f < LURE_FAMILY_COUNT; ++f)
    {
        EXPECT_EQ(0, LureTypes[LureFamilies[f].lures[0]].price) << "family " << f << " starts with it";
        EXPECT_EQ(0, LureTypes[LureFamilies[f].lures[3]].price) << "family " << f;
        EXPECT_GT(LureTypes[LureFamilies[f].lures[1]].price, 0);
    }
    // The items between the first and the last form the upgrade path the shop sells.
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_GT(RodTypes[i].price, 0);
        EXPECT_GT(LineTypes[i].price, 0);
        EXPECT_GT(ReelTypes[i].price, 0);
    }
}

TEST(TackleTables, FileNamesAreKeptAsWrittenAndZeroPadded)
{
    // The exact stored spellings are checked, so file lookups depend on them character for
    // character.
    EXPECT_STREQ("Lure_AcroDeepDive.bdae", LureTypes[14].model);
    EXPECT_STREQ("Lure_AcroDeepDiver_Blue.png", LureTypes[14].texture);
    EXPECT_STREQ("Lure_LeeberBassRibbonTail.bdae", LureTypes[19].model);
    EXPECT_STREQ("Lure_Miller&UllmanJigs.bdae", LureTypes[2].model);
    EXPECT_STREQ("FlourLine.bdae", LineTypes[1].model);
    EXPECT_STREQ("FlourLine.bdae", LineTypes[4].model);
    EXPECT_STREQ("ThikLine.bdae", LineTypes[2].model);
    // The three spoons share one model and differ by texture.
    for (int lure : {8, 9, 10})
        EXPECT_STREQ("Lure_HollmanSpoonLure.bdae", LureTypes[lure].model);
    const char* field = LureTypes[0].texture;
    const size_t length = std::strlen(field);
    // Every byte after the terminator up to kTackleFileNameSize must be zero, so the fixed-size
    // field is zero padded.
    EXPECT_TRUE(std::all_of(field + length, field + kTackleFileNameSize, [](char c) { return c == 0; }));
}

TEST(WorldTables, LocationsAndSpots)
{
    for (int l = 0; l < LOCATION_COUNT; ++l)
    {
        const LevelInfo& location = LevelDefinition[l];
        EXPECT_EQ(l, location.location);
        // The name id steps by four per location: location 1 gives 327.
        EXPECT_EQ(323 + 4 * l, location.name);
        EXPECT_EQ(5, location.particleCount);
        EXPECT_STREQ("Leaf3.png", location.particles[4].texture);
        EXPECT_EQ(0, location.particles[5].texture[0]);
        for (const SpotInfo& spot : location.spots)
        {
            EXPECT_GE(spot.randomSoundCount, 0);
            EXPECT_LE(spot.randomSoundCount, MAX_RANDOM_SOUNDS);
            // Every spot of a location shares spot 0's ambient loop, and each random sound slot
            // past randomSoundCount holds 0.
            EXPECT_EQ(location.spots[0].ambientLoop, spot.ambientLoop);
            for (int i = spot.randomSoundCount; i < MAX_RANDOM_SOUNDS; ++i)
                EXPECT_EQ(0, spot.randomSounds[i]) << spot.scene;
        }
    }
    // Location 1 lists its spots C, A, B.
    const SpotInfo* spots = LevelDefinition[1].spots;
    EXPECT_STREQ("Level2C.irr", spots[0].scene);
    EXPECT_STREQ("Level2A.irr", spots[1].scene);
    EXPECT_STREQ("Level2B_intro.bdae", spots[2].introScene);
    // Spot names run 330, 329, 328, descending in list order.
    EXPECT_EQ((std::vector<int>{330, 329, 328}), (std::vector<int>{spots[0].name, spots[1].name, spots[2].name}));
    EXPECT_EQ(0u, LevelDefinition[0].fogColour.getAlpha());
    EXPECT_EQ(167u, LevelDefinition[1].fogColour.getGreen());
}

TEST(WorldTables, AnglersClipsParticlesAndFlare)
{
    // arrays[a][s] must read verb_size: a = 1 with s = 2 is "release_huge".
    const char* const* arrays[] = {F_SIZE_ANIM_NAME, F_RELEASE_ANIM_NAME, F_KEEP_ANIM_NAME};
    const char* verbs[] = {"catch", "release", "keep"};
    const char* sizes[] = {"light", "medium", "huge"};
    for (int a = 0; a < 3; ++a)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(std::string(verbs[a]) + "_" + sizes[s], arrays[a][s]);

    for (int c = 0; c < CHARACTER_COUNT; ++c)
        EXPECT_EQ(c, Characters[c].index);
    EXPECT_STREQ("FM1_", Characters[1].prefix);
    EXPECT_STREQ("keep_fm2", Characters[2].keepClip);

    EXPECT_EQ(15, PDirt1.material);
    EXPECT_FLOAT_EQ(0.15f, PBubble.speed);
    EXPECT_EQ(0u, PDirt.colour.getBlue());
    EXPECT_EQ(63u, PDirt.colour.getAlpha());
    EXPECT_STREQ("Flare_3.png", k_flareDef[4].texture);
    EXPECT_EQ(140, k_flareDef[1].maxAlpha);
}

TEST(FishSpecies, RecordsNameTheirIndexAndCarryTheirFavouriteFamily)
{
    for (int i = 0; i < FISH_SPECIES_COUNT; ++i)
    {
        const FishInfo& fish = Fish::FishSpecies[i];
        SCOPED_TRACE(fish.name);
        EXPECT_EQ(i, fish.species);
        EXPECT_EQ(370 + i, fish.nameId);
        // Species i has name id 370 + i and model "Fish_<name>.bdae".
        EXPECT_EQ("Fish_" + std::string(fish.name) + ".bdae", fish.model);

        const int family = fish.favouriteFamily.family;
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(4 * family + level, fish.favouriteFamily.lures[level]);
        const int32_t* row = KFishAttraction[i];
        // max_element returns the first maximum, so the favourite family must be the first peak of
        // the species' row: a tie with an earlier family fails.
        EXPECT_EQ(family, std::max_element(row, row + LURE_FAMILY_COUNT) - row);

        EXPECT_GE(fish.speed, 1);
        EXPECT_LE(fish.speed, 4);
        EXPECT_GE(fish.sizeClass, 0);
        EXPECT_LE(fish.sizeClass, 2);
    }
}

TEST(FishSpecies, PatternsAreCopiesOfTheNamedPatterns)
{
    // Two species sharing pattern M3 hold the same values; X4 and X5 appear nowhere.
    const AttractionPattern& amberjack = Fish::FishSpecies[0].patterns[5];
    const AttractionPattern& arapaima = Fish::FishSpecies[1].patterns[5];
    EXPECT_STREQ("M3", amberjack.name);
    EXPECT_STREQ("M3", arapaima.name);
    // Pattern M3 holds 4, 6, 2, 1, 2. The second species' copy must match it value for value.
    EXPECT_EQ((std::vector<int>{4, 6, 2, 1, 2}), std::vector<int>(amberjack.values, amberjack.values + 5));
    EXPECT_TRUE(std::equal(amberjack.values, amberjack.values + 5, arapaima.values));
    const AttractionPattern& x9 = Fish::FishSpecies[4].patterns[11];
    EXPECT_STREQ("X9", x9.name);
    EXPECT_EQ((std::vector<int>{4, 5, 0, 6, 3}), std::vector<int>(x9.values, x9.values + 5));

    for (const FishInfo& fish : Fish::FishSpecies)
        for (const AttractionPattern& pattern : fish.patterns)
        {
            EXPECT_STRNE("X4", pattern.name);
            EXPECT_STRNE("X5", pattern.name);
            for (int value : pattern.values)
            {
                // Every value of every pattern of every species must lie from 0 to 6.
                EXPECT_GE(value, 0);
                EXPECT_LE(value, 6);
            }
        }
}

TEST(FishSpecies, SizeClassIsADesignValueNotDerivedFromWeight)
{
    struct Case
    {
        int species;
        float minWeight, maxWeight;
        int sizeClass;
    } cases[] = {{5, 9, 22, 0}, {24, 9, 16, 0}, {0, 16, 40, 1}, {4, 250, 500, 2}};
    for (const Case& c : cases)
    {
        const FishInfo& fish = Fish::FishSpecies[c.species];
        EXPECT_FLOAT_EQ(c.minWeight, fish.minWeight) << fish.name;
        EXPECT_FLOAT_EQ(c.maxWeight, fish.maxWeight) << fish.name;
        EXPECT_EQ(c.sizeClass, fish.sizeClass) << fish.name;
    }
    // These single values pin further fields of species 9 and 16.
    EXPECT_FLOAT_EQ(17.6f, Fish::FishSpecies[9].minLength);
    EXPECT_FLOAT_EQ(3.5f, Fish::FishSpecies[16].maxWeight);
}
} // namespace
