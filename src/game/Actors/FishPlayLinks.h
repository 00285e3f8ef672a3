// STAND-IN links from the fish, the entity list and the fishing line to the play state, the angler,
// the equipped tackle, the lure and the clip controller, whose real classes are being built in
// parallel. Each function names the member it stands for; the merge points each body at that member
// and drops the stand-in storage below.
#pragma once

#include "Vector3d.h"

class AnimationManager;
class Fish;
class FishingLine;

namespace irr
{
namespace scene
{
class ISceneNode;
class ISceneNodeAnimator;
} // namespace scene
} // namespace irr

namespace FishPlayLinks
{

//! CSingletonFast<GSGame>::s_instance != null.
bool PlayStateExists();
//! GSGame::s_instance->m_cheatAttract (the super-easy toggle).
bool GameCheatAttract();
//! GSGame::m_underWater.
bool GameUnderWater();

//! CSingleton<Gear>::GetInstance()->GetFamilyLureIndex().
int GearFamilyLureIndex();

//! CPlayer::s_instance->m_hookedFish (null without an angler).
Fish* PlayerHookedFish();
//! CPlayer::s_instance->m_fishEscaped, m_lineBroken (false without an angler).
bool PlayerFishEscaped();
bool PlayerLineBroken();
//! CPlayer::s_instance->m_fishingLine (null without an angler).
FishingLine* PlayerFishingLine();
//! CPlayer::s_instance->m_aimPoint, m_basePos.
irr::core::vector3df PlayerAimPoint();
irr::core::vector3df PlayerBasePos();
//! CPlayer::s_instance->m_anglerNode->getPosition() (the origin without a node).
irr::core::vector3df PlayerAnglerNodePosition();
//! CPlayer::s_instance->m_baseYaw, m_turnAngle (degrees).
float PlayerBaseYaw();
float PlayerTurnAngle();

//! CPlayer::s_instance->m_lure->m_type, m_driftFactor.
int LureType();
float LureDriftFactor();
//! CPlayer::s_instance->m_lure->m_bottomTime = value.
void LureSetBottomTime(int value);
//! CPlayer::s_instance->m_lure->OnCollisionWithWater(dt), OnCollisionWithBottom(dt).
void LureOnCollisionWithWater(int dt);
void LureOnCollisionWithBottom(int dt);

//! new AnimationManager(animator), then SetLoop(loop) and SetCurrentAnim(clip, false).
AnimationManager* NewAnimationManager(irr::scene::ISceneNodeAnimator* animator, bool loop, int clip);
//! delete manager.
void DeleteAnimationManager(AnimationManager* manager);
//! manager->GetLoop().
bool AnimationGetLoop(const AnimationManager* manager);

//! STAND-IN storage of the values above, which the tests set; goes at the merge.
struct StandIn
{
    bool playState = false;
    bool cheatAttract = false;
    bool underWater = false;
    int familyLureIndex = 0;
    bool player = false;
    Fish* hookedFish = nullptr;
    bool fishEscaped = false;
    bool lineBroken = false;
    FishingLine* fishingLine = nullptr;
    irr::core::vector3df aimPoint{0, 0, 0};
    irr::core::vector3df basePos{0, 0, 0};
    irr::scene::ISceneNode* anglerNode = nullptr;
    float baseYaw = 0.f;
    float turnAngle = 0.f;
    int lureType = 1;
    float lureDriftFactor = 1.f;
    int lureBottomTime = 0;
    //! Calls of the lure's contact reports.
    int lureWaterContacts = 0;
    int lureBottomContacts = 0;
};
StandIn& Links();

} // namespace FishPlayLinks
