// The play state's spot set-up and its fish: which location and spot it plays, the spot's level,
// one fish per species entry of every fish area, and giving the fish back to play after a mission.
#include "GameStates/GSGame.h"

#include "Actors/EntityManager.h" // the fish's entity manager it fills
#include "Actors/Fish.h" // the fish it makes for the spot's areas
#include "Levels/CLevel.h"
#include "Levels/FishesArea.h"
#include "data/WorldTables.h"

namespace
{
//! "sound/underwater.msadpcm", the loop of every spot under water.
const int kUnderwaterAmbient = 61;

int SpeciesCount(const CLevel* level, irr::u32 area)
{
    return static_cast<int>(level->m_fishesAreas[area]->GetFishInfos().size());
}
} // namespace

void GSGame::SetLocationAndSpot(int location, int spot)
{
    m_location = location;
    m_spot = spot;
    // Indices outside the design table leave the records empty rather than reading past it.
    const bool known = location >= 0 && location < LOCATION_COUNT && spot >= 0 && spot < SPOTS_PER_LOCATION;
    m_locationInfo = known ? &LevelDefinition[location] : nullptr;
    m_spotInfo = known ? &LevelDefinition[location].spots[spot] : nullptr;
    m_ambientUnderId = kUnderwaterAmbient;
    // Every spot of a location carries the same loop: the first spot's answers for all three.
    m_ambientUpId = known ? LevelDefinition[location].spots[0].ambientLoop : -1;
}

void GSGame::LoadLevel()
{
    if (m_spotInfo)
        CLevel::GetInstance()->Init(m_spotInfo->scene);
}

bool GSGame::SpawnFish(int& area, int& slot)
{
    if (!m_entityManager)
    {
        m_entityManager = new EntityManager();
        m_fishCount = 0;
    }
    const CLevel* level = CLevel::GetInstance();
    const int areas = static_cast<int>(level->m_fishesAreas.size());
    if (area < 0)
        area = 0;
    if (slot < 0)
        slot = 0;
    while (area < areas && slot >= SpeciesCount(level, static_cast<irr::u32>(area)))
    {
        ++area;
        slot = 0;
    }
    if (area >= areas)
        return true;

    FishesArea* where = level->m_fishesAreas[static_cast<irr::u32>(area)];
    Fish* fish = new Fish(where->GetFishInfos()[static_cast<irr::u32>(slot)]);
    m_fishes.push_back(fish);
    fish->Init(where);
    m_entityManager->AddEntity(fish);
    m_fishStats.push_back(FishStats{0, fish->GetSpecies(), fish->m_length, fish->m_weight});

    ++m_fishCount;
    if (++slot >= SpeciesCount(level, static_cast<irr::u32>(area)))
    {
        ++area;
        slot = 0;
    }
    return area >= areas;
}

void GSGame::ResetFishStats()
{
    m_fishCount = 0;
    const CLevel* level = CLevel::GetInstance();
    for (irr::u32 area = 0; area < level->m_fishesAreas.size(); ++area)
        for (int slot = 0; slot < SpeciesCount(level, area); ++slot)
        {
            // A level read after spawning may list more entries than there are fish: those wait.
            const size_t index = static_cast<size_t>(m_fishCount);
            if (index >= m_fishes.size() || index >= m_fishStats.size())
                return;
            m_fishes[index]->m_length = m_fishStats[index].m_length;
            m_fishes[index]->m_weight = m_fishStats[index].m_weight;
            ++m_fishCount;
        }
}

void GSGame::ReleaseFishes()
{
    for (int i = 0; i < m_fishCount && i < static_cast<int>(m_fishes.size()); ++i)
        m_fishes[static_cast<size_t>(i)]->m_taken = false;
}
