#include "MissionReward.h"

#include "Progress/ProgressData.h"
#include "Actors/CPlayer.h" // the angler's singleton rebuilds the tackle it rewards
#include "Actors/Gear.h" // the gear singleton
#include "Actors/Lure.h" // the angler's lure

#include <algorithm>

namespace
{
int Count(int count)
{
    return std::min(std::max(count, 0), MissionReward::kMax);
}

// The reward's rod, line or reel: value 4 is the one item a mission awards.
const int kRewardItem = 4;
} // namespace

MissionReward::MissionReward(int money, int itemCount, const ItemsStruct* items, int spotCount, const PlaceSpot* spots)
    : m_money(money), m_itemCount(Count(itemCount)), m_spotCount(Count(spotCount)), m_items{}, m_spots{}
{
    for (int i = 0; i < m_itemCount; ++i)
        m_items[i] = items[i];
    for (int i = 0; i < m_spotCount; ++i)
        m_spots[i] = spots[i];
}

void MissionReward::ApplyReward()
{
    ProgressData* progress = ProgressData::GetInstance();
    progress->AddMoney(m_money);
    for (int i = 0; i < m_spotCount; ++i)
        progress->UnlockSpot(m_spots[i].location, m_spots[i].spot);
    CPlayer* angler = CSingletonFast<CPlayer>::s_instance;
    for (int i = 0; i < m_itemCount; ++i)
    {
        const ItemsStruct& item = m_items[i];
        switch (item.kind)
        {
        case ProgressData::TACKLE_LURE:
        {
            // family x 4 + the level the lure stands for; the shop sells levels 1 and 2.
            const int family = item.value / 4;
            const int level = item.value % 4;
            if (item.value < 0 || family >= LURE_FAMILY_COUNT || (level != 0 && level != 3))
                break;
            progress->AddTackleImprove(ProgressData::TACKLE_LURE, family);
            if (level == 3 && angler && angler->m_lure)
                angler->m_lure->Init();
            break;
        }
        case ProgressData::TACKLE_ROD:
        case ProgressData::TACKLE_REEL:
        {
            if (item.value != kRewardItem)
                break;
            progress->AddTackleImprove(item.kind, kRewardItem);
            if (!angler)
                break;
            // The equipment takes the new level and the angler rebuilds the piece.
            const int level = progress->GetTackleImprove(item.kind, 0);
            if (item.kind == ProgressData::TACKLE_ROD)
            {
                Gear::GetInstance()->SetRodIndex(static_cast<ROD>(level));
                angler->InitRod();
            }
            else
            {
                Gear::GetInstance()->SetReelIndex(static_cast<REEL>(level));
                angler->InitReel();
            }
            break;
        }
        case ProgressData::TACKLE_LINE:
            if (item.value == kRewardItem)
                progress->AddTackleImprove(ProgressData::TACKLE_LINE, kRewardItem);
            break;
        default:
            break;
        }
    }
}
