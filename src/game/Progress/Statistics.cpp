/*
 * Keeps the lifetime play statistics: caught and released fish, missions and tournaments won,
 * money spent, total weight, and 0/1 flags for each species met and each spot fished. Fish events
 * from play feed the counters. Save writes the fields in a fixed order and Load reads them back in
 * that same order. When the loaded values fail IsSound, the whole block is reset.
 */
#include "Statistics.h"

#include "Actors/Fish.h" // reads the fish it is handed
#include "FileFields.h"
#include "GameStates/GSGame.h" // the play state's singleton

#include <cmath>
#include <cstring>

Statistics::Statistics()
{
    Reset();
}

// Returns -1 for a null fish or a species outside the table, so callers index m_speciesMet only
// with a valid species.
int Statistics::SpeciesOf(Fish* fish)
{
    if (!fish)
        return -1;
    const int species = fish->GetSpecies();
    return (species >= 0 && species < FISH_SPECIES_COUNT) ? species : -1;
}

void Statistics::OnFishMeet(Fish* fish)
{
    const int species = SpeciesOf(fish);
    if (species >= 0)
        m_speciesMet[species] = 1;
}

bool Statistics::IsFishSpecieMeet(Fish* fish)
{
    const int species = SpeciesOf(fish);
    return species >= 0 && m_speciesMet[species] != 0;
}

void Statistics::OnFishCatch(Fish* fish)
{
    if (!fish)
        return;
    // The count and the weight rise even when the species is unknown; only the meet flag needs a
    // valid species.
    ++m_fishCaught;
    m_totalWeight += fish->m_weight;
    if (const GSGame* game = CSingletonFast<GSGame>::s_instance)
    {
        // The spot is marked only while a play state exists and its location and spot fall inside
        // the table.
        if (game->m_location >= 0 && game->m_location < LOCATION_COUNT && game->m_spot >= 0 &&
            game->m_spot < SPOTS_PER_LOCATION)
            m_spotFished[game->m_location][game->m_spot] = 1;
    }
    OnFishMeet(fish);
}

void Statistics::OnEventFinish(int kind)
{
    // Kind 0 is a mission and kind 1 a tournament; any other kind changes nothing.
    if (kind == 0)
        ++m_missionsWon;
    else if (kind == 1)
        ++m_tournamentsWon;
}

int Statistics::GetFishMeetCount() const
{
    int count = 0;
    // Each flag is 0 or 1, so the sum is the number of species met; for example, flags 1,0,1,1
    // give 3.
    for (uint8_t met : m_speciesMet)
        count += met;
    return count;
}

int Statistics::GetSpotFishedCount() const
{
    int count = 0;
    for (const auto& location : m_spotFished)
        for (uint8_t fished : location)
            count += fished;
    return count;
}

void Statistics::Reset()
{
    m_fishCaught = 0;
    std::memset(m_speciesMet, 0, sizeof(m_speciesMet));
    std::memset(m_spotFished, 0, sizeof(m_spotFished));
    m_missionsWon = 0;
    m_tournamentsWon = 0;
    m_moneySpent = 0;
    m_totalWeight = 0.0f;
    m_fishReleased = 0;
    m_extraCount = 0;
}

void Statistics::Cheat()
{
    m_missionsWon = 27;
    m_tournamentsWon = 23;
    m_totalWeight = 9999.0f;
    m_fishCaught = 9999;
    m_moneySpent = 9999;
    m_fishReleased = 9999;
    m_extraCount = 99999999;
    // memset writes the byte 1 into every flag, so the cheated tables still pass IsSound's 0/1
    // test.
    std::memset(m_speciesMet, 1, sizeof(m_speciesMet));
    std::memset(m_spotFished, 1, sizeof(m_spotFished));
}

bool Statistics::Save(FILE* file)
{
    // ok is placed on the right of each &&, so every field is still written after a failure, and
    // the result is false if any write failed.
    bool ok = FileFields::WriteInt(file, m_fishCaught);
    ok = FileFields::WriteInt(file, m_missionsWon) && ok;
    ok = FileFields::WriteInt(file, m_tournamentsWon) && ok;
    ok = FileFields::WriteInt(file, m_moneySpent) && ok;
    ok = FileFields::WriteFloat(file, m_totalWeight) && ok;
    ok = FileFields::WriteInt(file, m_fishReleased) && ok;
    ok = FileFields::WriteInt(file, m_extraCount) && ok;
    ok = FileFields::WriteBytes(file, m_speciesMet, sizeof(m_speciesMet)) && ok;
    ok = FileFields::WriteBytes(file, m_spotFished, sizeof(m_spotFished)) && ok;
    return ok;
}

int Statistics::Load(FILE* file)
{
    // The starting position lets FileFields::Consumed measure the block that was read from here.
    const long start = std::ftell(file);
    // The first short read ends the block; the fields after it keep their values.
    (void)(FileFields::ReadInt(file, m_fishCaught) && FileFields::ReadInt(file, m_missionsWon) &&
           FileFields::ReadInt(file, m_tournamentsWon) && FileFields::ReadInt(file, m_moneySpent) &&
           FileFields::ReadFloat(file, m_totalWeight) && FileFields::ReadInt(file, m_fishReleased) &&
           FileFields::ReadInt(file, m_extraCount) && FileFields::ReadBytes(file, m_speciesMet, sizeof(m_speciesMet)) &&
           FileFields::ReadBytes(file, m_spotFished, sizeof(m_spotFished)));
    // Values that play cannot produce reset every field, including those read correctly, and the
    // caller gets -1.
    if (!IsSound())
    {
        Reset();
        return -1;
    }
    return FileFields::Consumed(file, start);
}

bool Statistics::IsSound() const
{
    // The extra count is advanced by nothing and read by nothing: whatever it holds is kept.
    for (int32_t count : {m_fishCaught, m_missionsWon, m_tournamentsWon, m_moneySpent, m_fishReleased})
        if (count < 0)
            return false;
    // NaN, infinity and negative weights are all refused.
    if (!std::isfinite(m_totalWeight) || m_totalWeight < 0.0f)
        return false;
    for (uint8_t met : m_speciesMet)
        if (met > 1)
            return false;
    for (const auto& location : m_spotFished)
        for (uint8_t fished : location)
            if (fished > 1)
                return false;
    return true;
}
