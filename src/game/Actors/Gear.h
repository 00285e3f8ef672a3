// The tackle the player has equipped: one rod, line and reel row and one lure family. The angler
// builds its rod and reel from it, the lure its model, the fish their attraction; the tackle shop
// and mission rewards change it through the setters.
#pragma once

#include "CSingleton.h"
#include "TackleTables.h"

#include <cstdint>

class Fish;

class Gear : public CSingleton<Gear>
{
public:
    //! Takes the equipment from the progress data (made when missing).
    Gear();

    void SetRodIndex(ROD rod) { m_rodIndex = rod; }
    void SetLineIndex(LINE line) { m_lineIndex = line; }
    void SetReelIndex(REEL reel) { m_reelIndex = reel; }
    void SetFamilyLureIndex(int family) { m_familyLureIndex = family; }
    int GetRodIndex() const { return m_rodIndex; }
    int GetLineIndex() const { return m_lineIndex; }
    int GetReelIndex() const { return m_reelIndex; }
    int GetFamilyLureIndex() const { return m_familyLureIndex; }

    //! The equipped rod's and reel's records; a row outside the table reads row 0.
    const RodInfo* GetRodInfo() const;
    const ReelInfo* GetReelInfo() const;
    //! The lure of the equipped family at the family's improvement level; a family the player does
    //! not own counts as level 0, a family outside the table as family 0.
    const LureInfo* GetLureInfo() const;
    //! Reel row minus half the fish's strength, rounded up: (strength + 1) / 2.
    int GetReelVsFishFactor(const Fish* fish) const;

    ROD m_rodIndex;
    LINE m_lineIndex;
    REEL m_reelIndex;
    int32_t m_familyLureIndex;
};
