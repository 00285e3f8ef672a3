/*
 * Turns the equipped tackle rows into records of the tackle tables. The constructor reads the
 * starting rows from the progress data. Each lookup passes its row through Row, so a row outside
 * its table reads row 0 instead.
 */
#include "Actors/Gear.h"

#include "Actors/Fish.h"
#include "Progress/ProgressData.h"

namespace
{
// Keeps a value that is a valid row of a table of count rows, and gives 0 otherwise: Row(2, 4)
// gives 2, while Row(4, 4) and Row(-1, 4) both give 0.
int Row(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}
} // namespace

Gear::Gear()
{
    ProgressData* progress = ProgressData::GetInstance();
    m_familyLureIndex = progress->m_equippedLure;
    m_reelIndex = static_cast<REEL>(progress->GetTackleImprove(ProgressData::TACKLE_REEL, 0));
    m_rodIndex = static_cast<ROD>(progress->GetTackleImprove(ProgressData::TACKLE_ROD, 0));
    m_lineIndex = static_cast<LINE>(progress->GetTackleImprove(ProgressData::TACKLE_LINE, 0));
}

const RodInfo* Gear::GetRodInfo() const
{
    return &RodTypes[Row(m_rodIndex, ROD_COUNT)];
}

const ReelInfo* Gear::GetReelInfo() const
{
    return &ReelTypes[Row(m_reelIndex, REEL_COUNT)];
}

const LureInfo* Gear::GetLureInfo() const
{
    const int family = Row(m_familyLureIndex, LURE_FAMILY_COUNT);
    // The family's improvement level picks one of the family's four lures; a level outside 0..3
    // falls back to 0, and the chosen lure row is clamped again against the lure table.
    const int level = Row(ProgressData::GetInstance()->GetTackleImprove(ProgressData::TACKLE_LURE, family), 4);
    return &LureTypes[Row(LureFamilies[family].lures[level], LURE_COUNT)];
}

int Gear::GetReelVsFishFactor(const Fish* fish) const
{
    // The species' strength, as Fish::GetStrength answers it.
    const int strength = fish && fish->m_info ? fish->m_info->strength : 0;
    // Integer division rounds odd strengths up: reel row 3 against strength 5 gives 3 - 3 = 0. A
    // null fish or a fish without info counts as strength 0 and leaves the reel row itself.
    return m_reelIndex - (strength + 1) / 2;
}
