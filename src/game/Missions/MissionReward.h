// What winning a mission entry pays: money, tackle and open spots.
#pragma once

#include "MissionScript.h"

#include <cstdint>

class MissionReward
{
public:
    static constexpr int kMax = MissionRecord::kMaxRewards;

    //! Counts are limited to 0 … 5.
    MissionReward(int money, int itemCount, const ItemsStruct* items, int spotCount, const PlaceSpot* spots);

    //! Pays into the progress; saves nothing.
    void ApplyReward();

    int32_t m_money;
    int32_t m_itemCount;
    int32_t m_spotCount;
    ItemsStruct m_items[kMax];
    PlaceSpot m_spots[kMax];
};
