/*
 * Drives a wandering fish each frame. While a play runs, it first checks for a hooked fish, which
 * sends this fish fleeing, and sets visibility from the camera distance and frustum. It then lets
 * a pending turn clip finish, advances the mood timer and picks a new target when needed. Finally
 * it steers and moves the fish and turns its attraction into a chase or a flight. The mood and
 * target timers live in the state and are reset on every entry, so a fish returning from a chase
 * or flight starts a fresh mood.
 */
#include "FSRandom.h"

#include "AnimationManager.h"
#include "CPlayer.h"
#include "FSChase.h"
#include "FSFlee.h"
#include "Fish.h"
#include "FishClips.h"
#include "FishSurroundings.h"
#include "FishTutorialLinks.h"
#include "GameStates/GSGame.h"
#include "Levels/CGraphNode.h"
#include "Levels/FishesArea.h"

#include "CVavorivo.h"
#include "GlobalServices.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"

#include <cmath>

namespace
{
//! A new target is chosen on the first update: the time marker starts here.
const unsigned int kFirstTarget = 5000;
//! Squared distances to the target: below the first the target is reached, between the two it is near.
const float kReachedSq = 1000.f;
// Example: a fish 50 units from its target has s = 2500, which lies between 1000 and 20000, so it
// is near; at 30 units s = 900 and the target counts as reached.
const float kNearSq = 20000.f;
//! A fish is shown only within 2200 units of the camera.
const float kShowDistanceSq = 2200.f * 2200.f;
// Swim clamps the height between this and K_FISH_MAX_HEIGHT.
const float kLowestY = -1000.f;
//! No decision during the first moments in the state.
const unsigned int kDecisionDelay = 4000;
//! Time under water before a fish of middling attraction may chase.
const unsigned int kUnderwaterDelay = 5000;
// Decide uses these as bands: 80 or more chases at once, 40 to 79 chases only under the extra
// conditions, 1 to 19 flees, and 0 or 20 to 39 does nothing.
const int kChaseAttraction = 80;
const int kInterestAttraction = 40;
const int kFleeAttraction = 19;
// Starting best distance: a fish whose squared distance to the lure is not below this is never
// chosen.
const float kNoFishFarther = 9999999.f;

// Length of a swimming mood, drawn between 15000 and 20000 in the units of dt; resting moods get
// 3000 to 10000 in UpdateMood.
unsigned int SwimmingMood()
{
    return static_cast<unsigned int>(getRand(15000, 20000));
}
} // namespace

FSRandom::FSRandom()
    : IState<Fish>("FSRandom"), m_targetTime(kFirstTarget), m_moodTime(0), m_moodDuration(0), m_moving(false)
{
}

void FSRandom::OnEnter(Fish* fish, unsigned int now)
{
    IState<Fish>::OnEnter(fish, now);
    m_targetTime = kFirstTarget;
    m_moodTime = 0;
    // Only draws above 10 start in the swimming mood; the rest start at rest with the hover clip.
    m_moving = getRand(0, 100) > 10;
    m_moodDuration = SwimmingMood();

    // Swim accumulates its steering onto this yaw, so steering restarts from 0 on every entry.
    fish->m_yawAngle = 0.f;
    if (fish->m_animManager)
    {
        fish->m_animManager->SetLoop(true);
        fish->m_animManager->SetCurrentAnim(m_moving ? FishClips::kSwim : FishClips::kHover, false);
        // From its start, even when the fish was already playing it.
        fish->m_animManager->PlayCurrentAnim();
    }
    ChooseTarget(fish);
}

void FSRandom::ChooseTarget(Fish* fish)
{
    // A fish without a waypoint, or whose waypoint has no neighbours, falls back to a random point
    // of its area.
    const int count = fish->m_waypoint ? static_cast<int>(fish->m_waypoint->GetNeighbours().size()) : 0;
    if (count > 0)
    {
        // The waypoint itself advances to the chosen neighbour, so the fish walks the graph one
        // edge per target.
        fish->m_waypoint = fish->m_waypoint->GetNeighbours()[static_cast<irr::u32>(getRand(0, count - 1))];
        fish->m_target = fish->m_waypoint->GetPosition();
    }
    else
    {
        fish->CalculateRandomPosition(fish->m_target);
    }
}

bool FSRandom::WatchThePlay(Fish* fish)
{
    const CPlayer* player = FishSurroundings::Angler();
    if (player && player->m_hookedFish)
    {
        // Every wandering fish flees while a fish is on the line.
        fish->PushState(new FSFlee);
        return false;
    }
    // Without a scene or an active camera, visibility is left as it was.
    const irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr;
    if (camera)
    {
        const bool close = fish->m_position.getDistanceFromSQ(camera->getAbsolutePosition()) < kShowDistanceSq;
        // A fish 2200 units or more from the camera is hidden even in view; Update then stops for
        // it, so hidden fish neither move nor decide.
        fish->SetVisible(close && fish->IsInFrustum(0.f));
    }
    return true;
}

void FSRandom::Update(Fish* fish, unsigned int dt)
{
    IState<Fish>::Update(fish, dt);
    GSGame* play = FishSurroundings::Play();
    // False means a flight was pushed for this fish; the rest of the update is skipped.
    if (play && !WatchThePlay(fish))
        return;
    if (!fish->m_node || !fish->m_node->isVisible())
        return;

    AnimationManager* clips = fish->m_animManager;
    const int clip = clips ? clips->GetCurrentAnim() : -1;
    // Only turn clips stop the update here; clips is non-null inside because clip is -1 without a
    // manager.
    if (clip == FishClips::kTurnOneWay || clip == FishClips::kTurnOtherWay)
    {
        // A turn begun while chasing ends before the fish swims on.
        if (clips->IsCurrentAnimFinished(FishClips::kTurnOneWay) ||
            clips->IsCurrentAnimFinished(FishClips::kTurnOtherWay))
        {
            clips->SetLoop(true);
            clips->SetCurrentAnim(FishClips::kSwim, false);
        }
        return;
    }

    m_moodTime += dt;
    const float s = fish->m_position.getDistanceFromSQ(fish->m_target);
    // Near excludes reached: below kReachedSq the fish gets a new target instead of slowing.
    const bool near = s > kReachedSq && s < kNearSq;
    UpdateMood(fish, near);

    const float radius = fish->m_area ? fish->m_area->GetRadius() : 0.f;
    // A new target is chosen on the first update, when the target is reached, or when it lies
    // farther from the fish than the area's radius. With no area the radius is 0, so any positive
    // distance forces a new target every frame.
    if (m_targetTime == kFirstTarget || s < kReachedSq || s > radius * radius)
        ChooseTarget(fish);
    // Once dt is added, the marker leaves 5000, so only the first update (or one with a zero dt)
    // forces the choice by this test.
    m_targetTime += dt;

    Swim(fish, dt, near);
    if (play)
        Decide(fish, dt);
}

void FSRandom::UpdateMood(Fish* fish, bool near)
{
    AnimationManager* clips = fish->m_animManager;
    // A mood ends when its time runs out, or at once when a swimming fish comes near its target,
    // so it slows into a rest before arriving.
    if (m_moodTime > m_moodDuration || (near && m_moving))
    {
        m_moodTime = 0;
        m_moving = !m_moving;
        // The duration is drawn for the mood just entered: 15000 to 20000 swimming, 3000 to 10000
        // resting.
        m_moodDuration = m_moving ? SwimmingMood() : static_cast<unsigned int>(getRand(3000, 10000));
        if (clips)
        {
            clips->SetLoop(false);
            clips->SetCurrentAnim(m_moving ? FishClips::kStartSwim : FishClips::kStopSwim, false);
        }
    }
    if (!clips)
        return;
    // Each mood's clips run into the next: start, swim; stop, settle, hover.
    static const struct
    {
        int from, to;
        bool loop;
    } kChain[] = {{FishClips::kStartSwim, FishClips::kStartSwimEnd, false},
                  {FishClips::kStartSwimEnd, FishClips::kSwim, true},
                  {FishClips::kStopSwim, FishClips::kSwimToHover, false},
                  {FishClips::kSwimToHover, FishClips::kHover, true}};
    // At most one link fires per call, so the chain advances one clip for each finished clip.
    for (const auto& link : kChain)
        if (clips->IsCurrentAnimFinished(link.from))
        {
            clips->SetLoop(link.loop);
            clips->SetCurrentAnim(link.to, false);
            break;
        }
}

void FSRandom::Swim(Fish* fish, unsigned int dt, bool near)
{
    const irr::core::vector3df p0 = fish->m_position;
    irr::core::vector3df direction = fish->m_direction;
    irr::core::vector3df v = fish->m_target - p0;
    v.normalize();
    // c is the vertical part of the cross product of the heading and the goal direction in the
    // horizontal plane, and its sign picks the turn side. With unit horizontal vectors, c squared
    // above 0.01 means the sine of the angle between them exceeds 0.1, about 6 degrees; inside
    // that the heading is kept.
    const float c = direction.X * v.Z - direction.Z * v.X;
    if (c * c > 0.01f)
    {
        const float step = Fish::s_kTurnAngle * 0.01f * static_cast<float>(dt);
        fish->m_yawAngle += c < 0.f ? -step : step;
        // The new heading copies its Y from the goal direction, so the fish climbs or sinks toward
        // the target only while it is turning.
        direction.set(std::cos(fish->m_yawAngle), v.Y, std::sin(fish->m_yawAngle));
    }
    fish->m_useYawAngle = true;

    // Speed grows by 0.0005 per unit of dt while swimming and decays by 0.00001 while resting,
    // then is clamped. The cap is half the maximum wander speed times the species speed class:
    // class 2 reaches the full maximum, and class 0 or no info pins the speed at the floor.
    fish->m_speed += static_cast<float>(dt) * (m_moving ? 0.0005f : -0.00001f);
    const float speedClass = fish->m_info ? static_cast<float>(fish->m_info->speed) : 0.f;
    const float top = Fish::s_kMaxWanderSpeed * 0.5f * speedClass;
    // Near the target the speed never falls below 0.01, so even a resting fish keeps creeping.
    const float floor = near ? 0.01f : 0.f;
    if (fish->m_speed > top)
        fish->m_speed = top;
    if (fish->m_speed < floor)
        fish->m_speed = floor;

    irr::core::vector3df position = p0 + direction * fish->m_speed * static_cast<float>(dt);
    if (position.Y < kLowestY)
        position.Y = kLowestY;
    if (position.Y > K_FISH_MAX_HEIGHT)
        position.Y = K_FISH_MAX_HEIGHT;
    fish->m_position = position;
    // m_node is used unchecked; Update has already returned when it is null.
    fish->m_node->setPosition(position);
    fish->m_direction = direction;
}

void FSRandom::Decide(Fish* fish, unsigned int dt)
{
    const GSGame* play = FishSurroundings::Play();
    // During a tutorial no fish decides until the fish-info step is done.
    if (play->m_tutorial && !FishTutorialLinks::ActionDone(play->m_tutorial, FishTutorialLinks::TSFishInfo))
        return;
    // A false return ends the decision for this frame.
    if (!fish->UpdateAttractionFactor(dt))
        return;
    // The fish must have spent kDecisionDelay in this state before any chase or flight.
    if (m_timeInState < kDecisionDelay)
        return;
    const int a = fish->m_attraction;
    if (a >= kChaseAttraction)
        fish->PushState(new FSChase);
    else if (a >= kInterestAttraction)
    {
        // Middling attraction chases only after the play has been under water past the delay, and
        // only for the fish nearest the lure among all visible fish that have not inspected it.
        if (play->m_underwaterTime > kUnderwaterDelay && GetNearestAtractedFish() == fish)
            fish->PushState(new FSChase);
    }
    else if (a >= 1 && a <= kFleeAttraction)
        fish->PushState(new FSFlee);
}

Fish* FSRandom::GetNearestAtractedFish()
{
    const GSGame* play = FishSurroundings::Play();
    irr::core::vector3df lure;
    // No play or no lure position gives null.
    if (!play || !FishSurroundings::LurePosition(lure))
        return nullptr;
    Fish* nearest = nullptr;
    float best = kNoFishFarther;
    for (Fish* candidate : play->m_fishes)
    {
        if (!candidate || !candidate->m_node || !candidate->m_node->isVisible() || candidate->m_lureInspected)
            continue;
        const float d = candidate->m_position.getDistanceFromSQ(lure);
        if (d < best)
        {
            best = d;
            nearest = candidate;
        }
    }
    return nearest;
}
