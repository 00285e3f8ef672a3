#include "FishPlayLinks.h"

#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"

// STAND-IN of the clip controller: just what the fish asks of it. Its constructor is defined out of
// line on purpose, so that the real class meeting this one fails the link instead of passing quietly.
class AnimationManager
{
public:
    explicit AnimationManager(irr::scene::ISceneNodeAnimator* animator);
    irr::scene::ISceneNodeAnimator* m_animator;
    irr::scene::ITimelineController* m_timeline;
};

AnimationManager::AnimationManager(irr::scene::ISceneNodeAnimator* animator)
    : m_animator(animator), m_timeline(animator ? animator->getTimelineCtrl() : nullptr)
{
}

namespace FishPlayLinks
{

StandIn& Links()
{
    static StandIn links;
    return links;
}

bool PlayStateExists()
{
    return Links().playState;
}

bool GameCheatAttract()
{
    return Links().cheatAttract;
}

bool GameUnderWater()
{
    return Links().underWater;
}

int GearFamilyLureIndex()
{
    return Links().familyLureIndex;
}

Fish* PlayerHookedFish()
{
    return Links().player ? Links().hookedFish : nullptr;
}

bool PlayerFishEscaped()
{
    return Links().player && Links().fishEscaped;
}

bool PlayerLineBroken()
{
    return Links().player && Links().lineBroken;
}

FishingLine* PlayerFishingLine()
{
    return Links().player ? Links().fishingLine : nullptr;
}

irr::core::vector3df PlayerAimPoint()
{
    return Links().aimPoint;
}

irr::core::vector3df PlayerBasePos()
{
    return Links().basePos;
}

irr::core::vector3df PlayerAnglerNodePosition()
{
    return Links().anglerNode ? Links().anglerNode->getPosition() : irr::core::vector3df(0, 0, 0);
}

float PlayerBaseYaw()
{
    return Links().baseYaw;
}

float PlayerTurnAngle()
{
    return Links().turnAngle;
}

int LureType()
{
    return Links().lureType;
}

float LureDriftFactor()
{
    return Links().lureDriftFactor;
}

void LureSetBottomTime(int value)
{
    Links().lureBottomTime = value;
}

void LureOnCollisionWithWater(int)
{
    ++Links().lureWaterContacts;
}

void LureOnCollisionWithBottom(int dt)
{
    ++Links().lureBottomContacts;
    Links().lureBottomTime += dt;
}

AnimationManager* NewAnimationManager(irr::scene::ISceneNodeAnimator* animator, bool loop, int clip)
{
    AnimationManager* manager = new AnimationManager(animator);
    if (manager->m_timeline)
    {
        manager->m_timeline->setLoop(loop);
        manager->m_animator->setAnimationClip(clip);
        manager->m_timeline->jumpTo(manager->m_timeline->getCurrentClipStart());
    }
    return manager;
}

void DeleteAnimationManager(AnimationManager* manager)
{
    delete manager;
}

bool AnimationGetLoop(const AnimationManager* manager)
{
    return manager && manager->m_timeline ? manager->m_timeline->getLoop() : true;
}

} // namespace FishPlayLinks
