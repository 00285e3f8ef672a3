/*
 * Moves a fleeing fish in a straight, level line away from the lure at the default speed, one step
 * per update. Once the fish leaves the camera's view, the state swaps in wandering and hides and
 * deactivates the fish. OnEnter fixes the heading and the start point once. OnExit moves the fish
 * and its scene node back to that start point, so the fish waits where it began to flee.
 */
#include "FSFlee.h"

#include "AnimationManager.h"
#include "FSRandom.h"
#include "Fish.h"
#include "FishClips.h"
#include "FishSurroundings.h"

#include "ISceneNode.h"

FSFlee::FSFlee() : IState<Fish>("FSChase"), m_startPosition(0, 0, 0) {}

void FSFlee::OnEnter(Fish* fish, unsigned int now)
{
    IState<Fish>::OnEnter(fish, now);
    m_startPosition = fish->m_position;
    if (fish->m_animManager)
    {
        fish->m_animManager->SetLoop(true);
        fish->m_animManager->SetCurrentAnim(FishClips::kFastSwim, true);
    }
    irr::core::vector3df lure;
    if (FishSurroundings::LurePosition(lure))
    {
        irr::core::vector3df away = fish->m_position - lure;
        // Y is zeroed before normalizing, so the flight stays level; with no lure position the
        // fish keeps the direction it already had.
        away.Y = 0.f;
        fish->m_direction = away.normalize();
    }
    fish->m_speed = Fish::s_kDefaultSpeed;
}

void FSFlee::OnExit(Fish* fish)
{
    fish->m_position = m_startPosition;
    if (fish->m_node)
        fish->m_node->setPosition(m_startPosition);
}

void FSFlee::Update(Fish* fish, unsigned int dt)
{
    IState<Fish>::Update(fish, dt);
    // The step is computed first but only applied while the fish is still in view; a fish leaving
    // the view does not take its last step.
    const irr::core::vector3df next = fish->m_position + fish->m_direction * fish->m_speed * static_cast<float>(dt);
    if (!fish->IsInFrustum(0.f))
    {
        // Out of view: this state is gone after the call; the fish waits hidden at its start.
        fish->SetState(new FSRandom);
        fish->SetVisible(false);
        fish->SetActive(false);
        return;
    }
    fish->m_position = next;
    if (fish->m_node)
        fish->m_node->setPosition(next);
}
