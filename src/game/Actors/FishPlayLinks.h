// The fishing line's view of the angler's lure. A line without an angler or lure (the line on its
// own, as the fish tests drive it) sees a sinking lure of drift 1 and reports its contacts to no one.
#pragma once

class Lure;

namespace FishPlayLinks
{

//! CPlayer::s_instance->m_lure, or null.
Lure* CurrentLure();
//! The lure's m_type and m_driftFactor.
int LureType();
float LureDriftFactor();
//! The lure's m_bottomTime = value.
void LureSetBottomTime(int value);
//! The lure's OnCollisionWithWater(dt), OnCollisionWithBottom(dt).
void LureOnCollisionWithWater(int dt);
void LureOnCollisionWithBottom(int dt);

} // namespace FishPlayLinks
