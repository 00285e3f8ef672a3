// The play state's spot set-up and its fish: the location and spot records with their ambient loops,
// one fish per species entry of the level's areas, and the fish given back to play after a mission.
#include "FishFixture.h"

#include "Actors/EntityManager.h"
#include "Levels/CLevel.h"
#include "Levels/FishesArea.h"
#include "data/WorldTables.h"

#include "ISceneManager.h"
#include "ISceneNode.h"

#include <string>
#include <vector>

namespace fish_test
{
namespace
{

class SpawnFishTest : public FishTest
{
protected:
    void SetUp() override
    {
        FishTest::SetUp();
        play = playState();
        addBottom(-1000.f);
    }

    //! Gives the level one fish area per list, each listing those species (the level owns them).
    void levelAreas(const std::vector<std::vector<int>>& areas)
    {
        CLevel* level = CLevel::GetInstance();
        for (const std::vector<int>& species : areas)
        {
            const float x = 500.f * static_cast<float>(level->m_fishesAreas.size());
            FishesArea* a = new FishesArea(level->m_fishesAreas.size(), irr::core::vector3df(x, 0, 0), 300.f,
                                           folder.path("missing.wp").c_str());
            for (int s : species)
                a->AddFishInfo(&Fish::FishSpecies[s]);
            level->m_fishesAreas.push_back(a);
        }
    }

    //! Spawns until done (at most limit calls); the calls made.
    int spawnAll(int limit = 20)
    {
        int area = 0, slot = 0, calls = 0;
        while (calls < limit)
        {
            ++calls;
            if (play->SpawnFish(area, slot))
                break;
        }
        return calls;
    }

    GSGame* play = nullptr;
};

TEST_F(SpawnFishTest, EverySpeciesEntryOfEveryAreaGivesOneFishAndEmptyAreasAreSkipped)
{
    struct Call
    {
        int area, slot;
        bool done;
    };
    const struct
    {
        const char* what;
        std::vector<std::vector<int>> areas;
        std::vector<Call> calls;
        std::vector<int> species;
        std::vector<int> areaOfFish;
    } cases[] = {
        {"three and one",
         {{0, 1, 0}, {2}},
         {{0, 1, false}, {0, 2, false}, {1, 0, false}, {2, 0, true}},
         {0, 1, 0, 2},
         {0, 0, 0, 1}},
        {"empty areas between and after",
         {{1}, {}, {2}, {}},
         {{1, 0, false}, {3, 0, false}, {4, 0, true}},
         {1, 2},
         {0, 2}},
        {"no areas", {}, {{0, 0, true}}, {}, {}},
    };
    irr::scene::ISceneNode* root = scene.smgr->getRootSceneNode();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const size_t sceneBefore = root->getChildren().size();
        levelAreas(c.areas);
        const CLevel* level = CLevel::GetInstance();
        int area = 0, slot = 0;
        for (const Call& expected : c.calls)
        {
            EXPECT_EQ(play->SpawnFish(area, slot), expected.done);
            EXPECT_EQ(area, expected.area);
            EXPECT_EQ(slot, expected.slot);
        }

        ASSERT_NE(play->m_entityManager, nullptr) << "the first call makes the list";
        ASSERT_EQ(play->m_fishes.size(), c.species.size());
        ASSERT_EQ(play->m_fishStats.size(), c.species.size());
        EXPECT_EQ(play->m_fishCount, static_cast<int>(c.species.size()));
        EXPECT_EQ(play->m_entityManager->m_entities.size(), c.species.size());
        EXPECT_EQ(play->m_entityManager->m_activeCount, static_cast<int>(c.species.size()));
        for (size_t i = 0; i < c.species.size(); ++i)
        {
            const Fish* fish = play->m_fishes[i];
            EXPECT_EQ(fish->m_info, &Fish::FishSpecies[c.species[i]]);
            EXPECT_EQ(fish->m_area, level->m_fishesAreas[static_cast<irr::u32>(c.areaOfFish[i])]);
            EXPECT_NE(fish->m_node, nullptr) << "initialised";
            EXPECT_EQ(play->m_entityManager->m_entities[i], fish);
            EXPECT_EQ(fish->m_entityManager, play->m_entityManager);
            // The record holds the size the fish has after its set-up, with no name.
            const FishStats& stats = play->m_fishStats[i];
            EXPECT_EQ(stats.m_nameId, 0);
            EXPECT_EQ(stats.m_species, c.species[i]);
            EXPECT_EQ(stats.m_length, fish->m_length);
            EXPECT_EQ(stats.m_weight, fish->m_weight);
        }

        // A play state dropped before it was entered takes its fish and their models along.
        dropPlayState();
        EXPECT_EQ(root->getChildren().size(), sceneBefore);
        delete CLevel::s_instance;
        addBottom(-1000.f);
        play = playState();
    }
}

TEST_F(SpawnFishTest, ResetFishStatsGivesEachFishItsSpawnSizeBackAndRecounts)
{
    levelAreas({{0, 1, 0}, {2}});
    ASSERT_EQ(spawnAll(), 4);
    // A landed fish put back into play with a new size.
    Fish* resized = play->m_fishes[2];
    const float length = resized->m_length;
    for (int i = 0; i < 50 && resized->m_length == length; ++i)
        resized->SetRandomSize();
    ASSERT_NE(resized->m_length, length);
    play->m_fishCount = 0;

    play->ResetFishStats();
    EXPECT_EQ(play->m_fishCount, 4);
    for (size_t i = 0; i < play->m_fishes.size(); ++i)
    {
        EXPECT_EQ(play->m_fishes[i]->m_length, play->m_fishStats[i].m_length) << i;
        EXPECT_EQ(play->m_fishes[i]->m_weight, play->m_fishStats[i].m_weight) << i;
    }

    // A level listing more entries than were spawned restores the fish there are, and no more.
    levelAreas({{1}});
    play->ResetFishStats();
    EXPECT_EQ(play->m_fishCount, 4);
}

TEST_F(SpawnFishTest, ReleaseFishesClearsOnlyTheKeptMarkOfTheCountedFish)
{
    levelAreas({{0, 1, 2}});
    ASSERT_EQ(spawnAll(), 3);
    for (Fish* fish : play->m_fishes)
        fish->m_taken = true;
    play->m_fishes[0]->SetVisible(false);
    std::vector<irr::core::vector3df> positions;
    for (const Fish* fish : play->m_fishes)
        positions.push_back(fish->m_node->getPosition());
    play->m_fishCount = 2;

    play->ReleaseFishes();
    const bool taken[] = {false, false, true};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(play->m_fishes[i]->m_taken, taken[i]) << i;
        EXPECT_EQ(play->m_fishes[i]->m_node->getPosition(), positions[i]) << i;
        EXPECT_EQ(play->m_fishes[i]->m_node->isVisible(), i != 0) << i;
    }
}

TEST_F(SpawnFishTest, EverySpotOfALocationHasTheLocationsAmbientLoops)
{
    const int aboveWater[LOCATION_COUNT] = {27, 40, 27, 29, 28};
    for (int location = 0; location < LOCATION_COUNT; ++location)
        for (int spot = 0; spot < SPOTS_PER_LOCATION; ++spot)
        {
            SCOPED_TRACE(std::to_string(location) + " " + std::to_string(spot));
            play->SetLocationAndSpot(location, spot);
            EXPECT_EQ(play->GetLocationIndex(), location);
            EXPECT_EQ(play->GetSpotIndex(), spot);
            EXPECT_EQ(play->GetLocation(), &LevelDefinition[location]);
            EXPECT_EQ(play->GetSpot(), &LevelDefinition[location].spots[spot]);
            EXPECT_EQ(play->m_ambientUpId, aboveWater[location]);
            EXPECT_EQ(play->m_ambientUnderId, 61);
        }

    // Indices outside the table give no records instead of reading past it, and no level.
    for (const auto& bad : {std::make_pair(-1, 0), std::make_pair(5, 0), std::make_pair(0, 3)})
    {
        play->SetLocationAndSpot(bad.first, bad.second);
        EXPECT_EQ(play->GetLocation(), nullptr);
        EXPECT_EQ(play->GetSpot(), nullptr);
        EXPECT_EQ(play->m_ambientUpId, -1);
        play->LoadLevel();
        EXPECT_EQ(CLevel::GetInstance()->m_fishesAreas.size(), 0u);
    }
}

} // namespace
} // namespace fish_test
