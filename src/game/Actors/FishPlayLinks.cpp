/*
 * Each function fetches the lure again through CurrentLure and so keeps no pointer between calls.
 * When the player or lure is missing, the readers fall back to type 1 and drift 1, and the writers
 * do nothing.
 */
#include "FishPlayLinks.h"

#include "Actors/CPlayer.h"
#include "Actors/Lure.h"

namespace FishPlayLinks
{

Lure* CurrentLure()
{
    CPlayer* player = CSingletonFast<CPlayer>::s_instance;
    return player ? player->m_lure : nullptr;
}

int LureType()
{
    const Lure* lure = CurrentLure();
    // FishingLine sinks type 1 in OnRest and pulls it straight at the rod tip in AddReelingForce.
    return lure ? lure->m_type : 1;
}

float LureDriftFactor()
{
    const Lure* lure = CurrentLure();
    return lure ? lure->m_driftFactor : 1.f;
}

void LureSetBottomTime(int value)
{
    if (Lure* lure = CurrentLure())
        lure->m_bottomTime = value;
}

void LureOnCollisionWithWater(int dt)
{
    if (Lure* lure = CurrentLure())
        lure->OnCollisionWithWater(dt);
}

void LureOnCollisionWithBottom(int dt)
{
    if (Lure* lure = CurrentLure())
        lure->OnCollisionWithBottom(dt);
}

} // namespace FishPlayLinks
