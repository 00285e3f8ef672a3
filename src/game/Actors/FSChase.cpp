/*
 * Runs a fish's pursuit of the lure. Each frame the attraction is updated and sorted into a
 * sub-state: interested and attracted fish turn and swim to the lure, a darting fish speeds up and
 * then plays a bite towards it, and a fish losing interest turns to its target and pops the state.
 * The angler's m_chasingFish is a single claim that shuts out every other fish. A dart reaching
 * the lure nibbles, backs off and pauses, or bites and hands over to FSStruggle.
 */
#include "FSChase.h"

#include "AnimationManager.h"
#include "CPlayer.h"
#include "FSRandom.h"
#include "FSStruggle.h"
#include "Fish.h"
#include "FishClips.h"
#include "FishSurroundings.h"
#include "FishTutorialLinks.h"
#include "FishingLine.h"
#include "GameStates/GSGame.h"

#include "GlobalServices.h"
#include "ISceneNode.h"

#include <cmath>

// Shared by every chasing fish and reset on each OnEnter. UpdateSubState squares it as the reach
// within which a fish at the dart threshold darts.
float FSChase::s_kDistanceToMoveQuickly = 0.f;

namespace
{
// Thresholds, highest first. At 80 a fish may claim the lure and dart, at 60 it is attracted, at
// 40 interested; below that it loses interest.
const int kDartAttraction = 80;
const int kAttractedAttraction = 60;
const int kInterestAttraction = 40;
//! Within 150 units a fish inspects the lure or touches it.
const float kCloseSq = 150.f * 150.f;
// Speed gained per millisecond while closing in from afar, capped at the chase speed. From rest, a
// chase speed of 0.05 is reached after 500 ms.
const float kDartAcceleration = 0.0001f;
//! The bite clip's last 150 ms are not part of the dart.
const int kBiteTail = 150;
//! A nibble backs off to this part of the way and pauses there.
const float kBackOff = 0.8f;
const unsigned int kPauseMs = 400;
//! From this many nibbles on, a touch always bites.
const int kMaxNibbles = 2;

void SwitchClip(Fish* fish, int clip, bool loop)
{
    // A fish without an animation manager keeps its clip. The loop flag is set before the clip.
    if (!fish->m_animManager)
        return;
    fish->m_animManager->SetLoop(loop);
    fish->m_animManager->SetCurrentAnim(clip, false);
}

int CurrentClip(const Fish* fish)
{
    return fish->m_animManager ? fish->m_animManager->GetCurrentAnim() : -1;
}

bool IsZero(const irr::core::vector3df& v)
{
    // m_biteStart within this tolerance of the origin means no dart has started yet.
    const float e = 0.000001f;
    return std::fabs(v.X) <= e && std::fabs(v.Y) <= e && std::fabs(v.Z) <= e;
}

void MoveTo(Fish* fish, const irr::core::vector3df& position)
{
    // Keeps the fish's position and its scene node in step.
    fish->m_position = position;
    if (fish->m_node)
        fish->m_node->setPosition(position);
}
} // namespace

FSChase::FSChase()
    : IState<Fish>("FSChase"), m_chaseSpeed(0.f), m_biteStart(0, 0, 0), m_biteTime(0), m_pauseTime(0), m_nibbleCount(0),
      m_retreating(false), m_pausing(false)
{
}

void FSChase::OnEnter(Fish* fish, unsigned int now)
{
    IState<Fish>::OnEnter(fish, now);
    s_kDistanceToMoveQuickly = static_cast<float>(Fish::CloseDistanceValue) * 100.f;
    if (fish->m_animManager)
        fish->m_animManager->SetScale(1.0f);
    SwitchClip(fish, FishClips::kHover, true);
    m_chaseSpeed = 0.f;
    m_biteTime = 0;
    // The sub-state is chosen before the dart fields are reset; UpdateSubState reads none of them.
    UpdateSubState(fish);

    m_biteStart.set(0, 0, 0);
    const GSGame* play = FishSurroundings::Play();
    // While a fish chases, the tutorial's reel step is marked as not done.
    if (play && play->m_tutorial)
        FishTutorialLinks::SetActionComplete(play->m_tutorial, FishTutorialLinks::TSReel, false);
    m_nibbleCount = 0;
    m_pauseTime = 0;
    m_retreating = false;
    m_pausing = false;
}

void FSChase::SetSubState(Fish* fish, int subState, bool fast, int clip)
{
    // Repeating the current sub-state changes nothing, so speed and clip are not restarted each
    // frame. A species outside the table keeps the previous speed, and fast takes the pair's
    // second value.
    if (m_subState == subState)
        return;
    m_subState = subState;
    const int species = fish->GetSpecies();
    if (species >= 0 && species < FISH_SPECIES_COUNT)
        m_chaseSpeed = fast ? Fish::AttractedSpeedsFromHQ[species].second : Fish::AttractedSpeedsFromHQ[species].first;
    SwitchClip(fish, clip, true);
}

void FSChase::UpdateSubState(Fish* fish)
{
    // Once losing interest, the fish never leaves that sub-state here.
    if (m_subState == kLosingInterest)
        return;
    CPlayer* player = FishSurroundings::Angler();
    irr::core::vector3df lure;
    const bool inWater = FishSurroundings::LurePosition(lure);
    const int a = fish->m_attraction;
    // One fish at a time holds the lure; the others lose interest whatever their attraction.
    if (player && a >= kDartAttraction && !player->m_chasingFish)
        player->m_chasingFish = fish;
    // Without an angler every fish counts as held by another.
    const bool heldByOther = !player || (player->m_chasingFish && player->m_chasingFish != fish);
    if (!heldByOther)
    {
        const float quick = s_kDistanceToMoveQuickly;
        // Worked: attraction 85 with the lure in the water and within reach darts. 85 farther off
        // is only attracted, 50 is interested, and 30 loses interest and drops its claim.
        if (a >= kDartAttraction && inWater && fish->m_position.getDistanceFromSQ(lure) < quick * quick)
            return SetSubState(fish, kDarting, true, FishClips::kFastSwim);
        if (a >= kAttractedAttraction)
            return SetSubState(fish, kAttracted, false, FishClips::kSwim);
        if (a >= kInterestAttraction)
            return SetSubState(fish, kInterested, false, FishClips::kSwim);
    }
    m_subState = kLosingInterest;
    if (player && player->m_chasingFish == fish)
        player->m_chasingFish = nullptr;
}

void FSChase::Update(Fish* fish, unsigned int dt)
{
    IState<Fish>::Update(fish, dt);
    // Attraction and sub-state are brought up to date before the leave check and the movement
    // below.
    fish->UpdateAttractionFactor(dt);
    UpdateSubState(fish);

    const CPlayer* player = FishSurroundings::Angler();
    if (!GSGame::m_underWater || (player && player->m_hookedFish))
    {
        // Back to wandering; a fish that held the lure keeps its claim until the cast ends.
        fish->SetState(new FSRandom);
        return;
    }
    if (m_subState == kInterested || m_subState == kAttracted)
        UpdateTowardsInterested(fish, dt);
    else if (m_subState == kDarting)
        UpdateTowardsAttracted(fish, dt);
    else if (!TurnToLure(fish->m_target, fish, dt))
        fish->PopState();
}

bool FSChase::TurnToLure(irr::core::vector3df point, Fish* fish, unsigned int dt)
{
    irr::core::vector3df v = point - fish->m_position;
    const float length = v.getLength();
    if (length != 0.f)
    {
        v.X /= length;
        v.Z /= length;
    }
    const irr::core::vector3df& d = fish->m_direction;
    // c is the vertical part of the cross product of the heading and the direction to the point.
    // Its sign picks the side, and a square of at most 0.01 ends the turn with false.
    const float c = d.X * v.Z - d.Z * v.X;
    if (c * c <= 0.01f)
        return false;
    // A 16 ms frame turns the yaw by 1.12 × s_kTurnAngle, and the heading is rebuilt flat from the
    // yaw.
    float step = Fish::s_kTurnAngle * 0.07f * static_cast<float>(dt);
    if (c < 0.f)
    {
        SwitchClip(fish, FishClips::kTurnOneWay, false);
        step = -step;
    }
    else
    {
        SwitchClip(fish, FishClips::kTurnOtherWay, false);
    }
    fish->m_yawAngle += step;
    fish->m_useYawAngle = true;
    fish->m_direction.set(std::cos(fish->m_yawAngle), 0.f, std::sin(fish->m_yawAngle));
    return true;
}

void FSChase::UpdateTowardsInterested(Fish* fish, unsigned int dt)
{
    irr::core::vector3df lure;
    // The fish moves only when the lure is in the water and already faced. Its new heading is the
    // normalized sum of the old heading and the direction to the lure, so each frame it turns part
    // of the way.
    if (FishSurroundings::LurePosition(lure) && !TurnToLure(lure, fish, dt))
    {
        fish->m_flatOrientation = true;
        fish->m_speed = m_chaseSpeed;
        irr::core::vector3df towards = lure - fish->m_position;
        towards.normalize();
        fish->m_direction = (towards + fish->m_direction).normalize();
        MoveTo(fish, fish->m_position + fish->m_direction * m_chaseSpeed * static_cast<float>(dt));
        if (fish->m_position.getDistanceFromSQ(lure) < kCloseSq)
        {
            // Seen close up and turned away from: never the nearest attracted fish again.
            fish->m_lureInspected = true;
            m_subState = kLosingInterest;
            CPlayer* player = FishSurroundings::Angler();
            if (player && player->m_chasingFish == fish)
                player->m_chasingFish = nullptr;
        }
    }
    AnimationManager* clips = fish->m_animManager;
    // Once a one-shot turn clip has played out, the looping swim clip takes over.
    if (clips && (clips->IsCurrentAnimFinished(FishClips::kTurnOneWay) ||
                  clips->IsCurrentAnimFinished(FishClips::kTurnOtherWay)))
        SwitchClip(fish, FishClips::kSwim, true);
}

bool FSChase::Touch(Fish* fish)
{
    // A bite comes when getRand gives 0 or after kMaxNibbles nibbles. Otherwise the nibble is
    // counted and the dart clock restarts, so the retreat begins at the lure.
    if (getRand(0, 1) == 0 || m_nibbleCount >= kMaxNibbles)
    {
        if (CPlayer* player = FishSurroundings::Angler())
            player->m_hasBite = true;
        if (GSGame* play = FishSurroundings::Play())
            play->m_lureIconMode = 0;
        // The fight replaces the whole stack, this state included.
        fish->SetState(new FSStruggle);
        // After SetState nothing touches this state's members.
        return true;
    }
    ++m_nibbleCount;
    m_retreating = true;
    m_biteTime = 0;
    return false;
}

void FSChase::UpdateTowardsAttracted(Fish* fish, unsigned int dt)
{
    fish->m_flatOrientation = true;
    irr::core::vector3df lure;
    const FishingLine* line = FishSurroundings::Line();
    if (!FishSurroundings::LurePosition(lure))
        return;
    irr::core::vector3df position;
    // Beyond 150 units the fish accelerates along its heading. Within them it moves from
    // m_biteStart towards the lure by the clip fraction t.
    if (fish->m_position.getDistanceFromSQ(lure) >= kCloseSq)
    {
        fish->m_speed += static_cast<float>(dt) * kDartAcceleration;
        if (fish->m_speed > m_chaseSpeed)
            fish->m_speed = m_chaseSpeed;
        position = fish->m_position + fish->m_direction * fish->m_speed * static_cast<float>(dt);
    }
    else
    {
        if (CurrentClip(fish) != FishClips::kBite && !m_pausing)
            SwitchClip(fish, FishClips::kBite, false);
        // The dart lasts the bite clip less its tail, and at least a millisecond.
        const int clipLength = fish->m_animManager ? fish->m_animManager->GetAnimLength(FishClips::kBite) : 0;
        // Worked: a 650 ms bite clip gives a 500 ms dart, so after 250 ms the fish is halfway from
        // the start to the lure.
        const float length = static_cast<float>(clipLength - kBiteTail > 1 ? clipLength - kBiteTail : 1);

        if (IsZero(m_biteStart))
            m_biteStart = fish->m_position;
        // The start point drifts with the lure.
        m_biteStart += line->m_reelForce * static_cast<float>(dt);
        m_biteTime += dt;
        float t = static_cast<float>(m_biteTime) / length;
        t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);

        // Worked, with a 500 ms dart: after a nibble t runs from 1 down, and once below 0.8, after
        // 100 ms, the pause starts. For 400 ms t is held at 0.8; then the clock is set to 400 and
        // the clip jumps to that frame, so the dart resumes from 80 % of the way.
        if (m_pausing)
        {
            m_pauseTime += dt;
            SwitchClip(fish, FishClips::kPause, false);
            if (m_pauseTime > kPauseMs)
            {
                m_pausing = false;
                m_biteTime = static_cast<unsigned int>(length * kBackOff);
                SwitchClip(fish, FishClips::kBite, false);
                if (fish->m_animManager)
                    fish->m_animManager->SetCurrentAnimFrame(static_cast<int>(m_biteTime));
            }
            t = kBackOff;
        }
        if (m_retreating)
        {
            t = 1.f - t;
            if (t < kBackOff)
            {
                m_retreating = false;
                m_pausing = true;
                m_pauseTime = 0;
            }
        }
        position = m_biteStart + (lure - m_biteStart) * t;
        // A touch leaves the fish where it was this frame.
        if (t == 1.f)
        {
            Touch(fish);
            return;
        }
    }
    MoveTo(fish, position);
    irr::core::vector3df towards = lure - position;
    // After each move the heading points from the new position to the lure.
    fish->m_direction = towards.normalize();
}
