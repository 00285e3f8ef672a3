// STAND-IN link from the fishing line to the lure until the lure is built: the lure the angler
// holds has no kind, drift, bottom time or contact reports yet, so this storage answers for them.
// Each function names the member it stands for; the lure work points each body at that member and
// drops the storage below.
#pragma once

namespace FishPlayLinks
{

//! CPlayer::s_instance->m_lure->m_type, m_driftFactor.
int LureType();
float LureDriftFactor();
//! CPlayer::s_instance->m_lure->m_bottomTime = value.
void LureSetBottomTime(int value);
//! CPlayer::s_instance->m_lure->OnCollisionWithWater(dt), OnCollisionWithBottom(dt).
void LureOnCollisionWithWater(int dt);
void LureOnCollisionWithBottom(int dt);

//! STAND-IN storage of the lure's values above, which the tests set; goes with the lure work.
struct LureStandIn
{
    int lureType = 1;
    float lureDriftFactor = 1.f;
    int lureBottomTime = 0;
    //! Calls of the lure's contact reports.
    int lureWaterContacts = 0;
    int lureBottomContacts = 0;
};
LureStandIn& Links();

} // namespace FishPlayLinks
