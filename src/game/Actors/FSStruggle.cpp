/*
 * Runs a hooked fish's fight as sub-states: the hook window, sideways runs circling the rod tip,
 * pushes back away from the boat, idling near the tip, being taken into the angler's hands, and
 * the escape. OnEnter makes the fish the angler's hooked fish, takes the line and loads the fish's
 * five-move pattern. Update dispatches by sub-state, and the movers pin the fish's mouth and the
 * line's end to each other. Common steps then set the clip speed from the energy, grant a one-time
 * second wind, and start the escape when the angler reports one or a broken line. SetStruggleState
 * is the single way into a new sub-state and clears the shared timers.
 */
#include "FSStruggle.h"

#include "AnimationManager.h"
#include "CPlayer.h"
#include "FSRandom.h"
#include "Fish.h"
#include "FishSurroundings.h"
#include "FishTutorialLinks.h"
#include "FishingLine.h"
#include "AnglecrestGame.h"
#include "Camera/CCameraControl.h"
#include "Device.h"
#include "GameStates/GSGame.h"
#include "Levels/CLevel.h"
#include "Menus/GSFishingDiary.h" // the diary's singleton: the hook and break counts
#include "SpecialFX/ParticleManager.h"
#include "TouchScreen/CControlManager.h"
#include "Levels/WaterPatch.h"
#include "WorldTables.h"

#include "Corelet/Util.h"
#include "CVavorivo.h"
#include "GlobalServices.h"
#include "ISceneManager.h"
#include "ISceneNode.h"

#include <cmath>

// Static, so one sub-state timer is shared by every fight; ClearTimers resets it on each sub-state
// change.
unsigned int FSStruggle::m_subStateTime = 0;

namespace
{
// The side run's swing: whether it is rising, and its sign (flipped at each swing).
bool isMoveUpDown = false;
// File-wide rather than per state, so the swing's rise and sign carry over from one fight to the
// next.
bool directionUpDown = false;

// Clips of the fight.
const int kClipIdle = 8;
const int kClipPull = 18;
const int kClipEscapeSwim = 19;
const int kClipSideNegative = 21;
const int kClipTurnPositiveA = 32;
const int kClipTurnPositiveB = 33;
const int kClipTurnNegativeA = 34;
const int kClipTurnNegativeB = 35;
const int kClipEscapeStart = 36;
// Clip speed while the fish has no energy left, and during the hook window.
const float kTiredClipSpeed = 0.2f;

// Sounds, voices and jingles.
const int kVoiceBite = 76;
const int kVoiceHooked = 75;
const int kJingleEscape = 11;
const int kSoundLineBroken = 30;

// Example: with dt 16 the heading moves 2.72 degrees toward its goal per update.
const float kHeadingRate = 0.17f; //!< degrees per ms
// Within 5 degrees of the goal, EaseHeading snaps the heading to its settled value.
const float kHeadingSnap = 5.f;
// Side-run voices play at most once per 4000 ms (PlaySideVfx).
const unsigned int kSideVoiceGapMs = 4000;
// A side run brought closer to the tip than this goes idle; a push back starts only below 2000 and
// continues only up to 2000.
const int kIdleTipDistance = 300;
const int kPushTipDistance = 2000;
//! The one spot of the fourth location where the fish pushes back only from closer in.
const int kNearPushLocation = 3;
const int kNearPushSpotName = 337;
const int kNearPushTipDistance = 1000;

GSGame* Play()
{
    return FishSurroundings::Play();
}

CPlayer* Angler()
{
    return FishSurroundings::Angler();
}

Tutorial* RunningTutorial()
{
    GSGame* play = Play();
    return play ? play->m_tutorial : nullptr;
}

AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

void PlaySound(int id)
{
    if (AnglecrestGame* game = Game())
        game->PlaySound(static_cast<unsigned int>(id), false);
}

void PlayVFX(int id, bool replace)
{
    if (GSGame* play = Play())
        play->PlayVFX(id, replace);
}

void Clip(Fish* fish, int clip, bool loop)
{
    if (!fish->m_animManager)
        return;
    fish->m_animManager->SetCurrentAnim(clip, false);
    fish->m_animManager->SetLoop(loop);
}

void ClipSpeed(Fish* fish, float speed)
{
    if (fish->m_animManager)
        fish->m_animManager->SetScale(speed);
}

void ClipLoop(Fish* fish, bool loop)
{
    if (fish->m_animManager)
        fish->m_animManager->SetLoop(loop);
}

int CurrentClip(const Fish* fish)
{
    return fish->m_animManager ? fish->m_animManager->GetCurrentAnim() : -1;
}

// Pattern moves 0, 3 and 4 run to the negative side and 1, 5 and 6 to the positive side; 2 is a
// push back, and any other value starts no run.
bool IsSideNegative(int move)
{
    return move == 0 || move == 3 || move == 4;
}

bool IsSidePositive(int move)
{
    return move == 1 || move == 5 || move == 6;
}

float SpeciesSpeed(const Fish* fish)
{
    return fish->m_info ? static_cast<float>(fish->m_info->speed) : 0.f;
}

float SpeciesEnergy(const Fish* fish)
{
    return fish->m_info ? fish->m_info->energy : 0.f;
}

void PlaceNode(Fish* fish)
{
    if (!fish->m_node)
        return;
    fish->m_node->setPosition(fish->m_position);
    fish->m_node->updateAbsolutePosition(true);
}

//! The vector turned about the vertical axis by the angle in degrees.
irr::core::vector3df RotateY(const irr::core::vector3df& v, float degrees)
{
    const float a = degrees * irr::core::DEGTORAD;
    const float c = std::cos(a), s = std::sin(a);
    return irr::core::vector3df(v.X * c - v.Z * s, v.Y, v.X * s + v.Z * c);
}

irr::core::vector3df Unit(irr::core::vector3df v)
{
    // A zero vector is returned unchanged instead of being normalized.
    return v.getLengthSQ() > 0.f ? v.normalize() : v;
}

bool WallBetween(const irr::core::vector3df& from, const irr::core::vector3df& to)
{
    irr::core::vector3df hit;
    // Only whether the segment hits a wall is used; the hit point is dropped.
    return CLevel::GetInstance()->CollidesWithWall(irr::core::line3df(from, to), hit);
}

// Breaks and hooks are counted separately, and the ratio is recomputed each time: 2 breaks over 8
// hooks gives 0.25.
void CountInDiary(bool broken)
{
    GSFishingDiary* diary = GSFishingDiary::GetInstance();
    if (broken)
        diary->m_struggleEventCount += 1.f;
    else
        diary->m_hookCount += 1.f;
    // No hooked fish yet: the ratio stays 0 instead of dividing by zero.
    diary->m_struggleEventRatio = diary->m_hookCount > 0.f ? diary->m_struggleEventCount / diary->m_hookCount : 0.f;
}
} // namespace

FSStruggle::FSStruggle()
    : IState<Fish>("FSStruggle"), m_secondWindTime(0), m_hookTime(0), m_moveStart(0), m_bobTime(0), m_moveDuration(0),
      m_heading(0.f), m_bobOffset(0.f), m_headingGoal(0.f), m_pushForce(0.f), m_pattern{}, m_patternIndex(0),
      m_turnNegative(false), m_turnPositive(false),
      m_box(irr::core::vector3df(-1.f, -1.f, -1.f), irr::core::vector3df(1.f, 1.f, 1.f)), m_wallTurn(-1),
      m_angularSpeed(0.f), m_sideSpeed(0.f), m_line(nullptr), m_pullOffset(0, 0, 0), m_tutorialHold(false),
      m_hookVoicePlayed(false), m_lastSideVoice(0), m_reportedNoMouth(false),
      m_reportedNoHolder(false)
{
}

void FSStruggle::ClearTimers()
{
    m_subStateTime = 0;
    m_moveStart = 0;
    m_bobTime = 0;
}

void FSStruggle::SetStruggleState(int state)
{
    // Asking for the current sub-state does nothing: the timers keep running, and no sound or
    // tutorial action repeats.
    if (state == m_subState)
        return;
    m_subState = state;
    ClearTimers();
    switch (state)
    {
    case kHook:
        PlayVFX(kVoiceBite, true);
        break;
    case kPushBack:
    case kPushSide:
        if (Tutorial* tutorial = RunningTutorial())
            tutorial->TriggerAction(Tutorial::TSTension1);
        break;
    case kTaken:
        // The taken fish's clip goes back to full speed; Update leaves the clip speed alone in
        // this sub-state.
        if (CPlayer* angler = Angler(); angler && angler->m_hookedFish)
            ClipSpeed(angler->m_hookedFish, 1.f);
        break;
    case kEscape:
        if (GSGame* play = Play())
            play->PlayJingle(kJingleEscape);
        break;
    default:
        break;
    }
}

void FSStruggle::OnEnter(Fish* fish, unsigned int now)
{
    IState<Fish>::OnEnter(fish, now);
    m_tutorialHold = false;
    // The fight always begins in the hook window, which plays the bite voice.
    SetStruggleState(kHook);
    CPlayer* angler = Angler();
    m_line = angler ? angler->m_fishingLine : nullptr;
    Clip(fish, kClipPull, true);
    ClipSpeed(fish, kTiredClipSpeed);
    if (angler)
    {
        angler->m_fishTaken = false;
        angler->m_hookedFish = fish;
        // Cleared so UpdateHook waits for a new strike.
        angler->m_isHooked = false;
    }
    fish->m_pullSpeed = 0.f;
    PlaceNode(fish);
    m_wallTurn = -1;
    ClearTimers();
    // 1 arms the one-time second wind; UpdateSecondWind sets it to 0 once it has been used.
    m_secondWindTime = 1;
    m_heading = 0.f;
    m_headingGoal = 0.f;
    m_angularSpeed = 0.f;
    // Side speed grows with the species speed class: class 2 runs at three times the default
    // speed.
    m_sideSpeed = (SpeciesSpeed(fish) + 1.f) * Fish::s_kDefaultSpeed;
    if (angler)
        angler->m_lineSlack = 0.5f;
    m_turnNegative = m_turnPositive = false;
    m_bobOffset = 0.f;
    m_patternIndex = 0;
    // The pattern's first word is its name in the tables: the moves are the five after it.
    const AttractionPattern pattern = fish->GetPattern();
    // Slot 0 stays 0 and is never read; NextMove reads slots 1 to 5.
    m_pattern[0] = 0;
    for (int i = 0; i < 5; ++i)
        m_pattern[i + 1] = pattern.values[i];
    // The line knows its fish through the angler's hooked fish, set above.
    if (fish->m_geometry)
        m_box = fish->m_geometry->getBoundingBox();
    if (CCameraControl* camera = CCameraControl::GetInstance())
        camera->SetControl(CAM_FIGHT);
    if (GSGame* play = Play())
        play->BGMGoAction(true);
    m_hookVoicePlayed = false;
    m_lastSideVoice = 0;
    if (Tutorial* tutorial = RunningTutorial())
    {
        tutorial->TriggerAction(Tutorial::TSHook);
        // The strike window cannot expire while this is set, so the tutorial waits for the
        // angler's strike.
        m_tutorialHold = true;
    }
}

void FSStruggle::OnExit(Fish* fish)
{
    if (CPlayer* angler = Angler())
        angler->m_hookedFish = nullptr;
    fish->m_skipOrientation = false;
    if (GSGame* play = Play())
        play->BGMGoAction(false);
}

int FSStruggle::NextMove()
{
    // Example: index 4 reads slot 5 and wraps to 0, so the moves cycle through slots 1 to 5 and
    // then start again.
    const int move = m_pattern[m_patternIndex + 1];
    m_patternIndex = m_patternIndex >= 4 ? 0 : m_patternIndex + 1;
    return move;
}

irr::core::vector3df FSStruggle::MouthPosition(Fish* fish)
{
    if (fish->m_biteNode)
        return fish->m_biteNode->getAbsolutePosition();
    if (!m_reportedNoMouth)
    {
        // Without a mouth node the line holds the model's origin.
        m_reportedNoMouth = true;
        CVavorivo::Log("The fish model has no \"d_bite\" node: the line holds the fish by its node");
    }
    return fish->m_position;
}

void FSStruggle::PinToLine(Fish* fish)
{
    if (!m_line)
        return;
    PlaceNode(fish);
    // Shifts the fish by the gap between the line's lure point and its mouth, so the mouth lands
    // on the line. The node is placed before so the mouth's absolute position is current, and
    // after so the node follows.
    fish->m_position += m_line->m_points[FishingLine::kLure] - MouthPosition(fish);
    PlaceNode(fish);
}

void FSStruggle::PinLineToMouth(Fish* fish)
{
    PlaceNode(fish);
    if (m_line)
        m_line->SetBottomVertex(MouthPosition(fish));
}

void FSStruggle::EaseHeading(Fish* fish, unsigned int dt, float settled)
{
    // Example: heading 0, goal -90 and dt 16 give -2.72 after one step. Within 5 degrees the
    // heading and goal snap to the settled value, which may differ from the goal, and the clip
    // loops again.
    if (m_heading != m_headingGoal)
    {
        if (std::fabs(m_heading - m_headingGoal) <= kHeadingSnap)
        {
            ClipLoop(fish, true);
            m_heading = m_headingGoal = settled;
        }
        else
        {
            const float step = kHeadingRate * static_cast<float>(dt);
            m_heading += m_heading < m_headingGoal ? std::fmin(step, m_headingGoal - m_heading)
                                                   : -std::fmin(step, m_heading - m_headingGoal);
        }
    }
    // Each call turns the direction Update aimed at the angler by the current heading.
    fish->m_direction = RotateY(fish->m_direction, m_heading);
}

void FSStruggle::Splash(const Fish* fish)
{
    // Skips whenever the time divided by a random period of 500 to 1000 is even, so splashes come
    // in irregular stretches.
    if ((GetCurrentTimeMiliseconds() / static_cast<unsigned int>(getRand(500, 1000))) % 2 == 0)
        return;
    PlaySound(getRand(6, 8));
    ParticleManager* particles = ParticleManager::GetInstance();
    particles->AddParticle(fish->m_position, true, PARTICLE_BUBBLE);
    const float o = static_cast<float>(getRand(-2, 2));
    particles->AddParticle(fish->m_position + irr::core::vector3df(o, o, o), true, PARTICLE_BUBBLE);
}

void FSStruggle::UpdateSecondWind(Fish* fish, unsigned int dt)
{
    // Nothing happens while energy is left; at zero or below, energy is held at 0 and the
    // second-wind timer counts if still armed.
    if (fish->m_energy > 0.f)
        return;
    fish->m_energy = 0.f;
    if (m_secondWindTime == 0)
        return;
    m_secondWindTime += dt;
    GSGame* play = Play();
    const int location = play ? play->GetLocationIndex() : 0;
    // After kSecondWindMs minus the location index, the fish recovers half its species energy once
    // and the angler gets the second-wind messages.
    if (m_secondWindTime <= kSecondWindMs - static_cast<unsigned int>(location))
        return;
    m_secondWindTime = 0;
    fish->m_energy = SpeciesEnergy(fish) * 0.5f;
    if (CPlayer* angler = Angler())
    {
        angler->m_extraMessageStrId = kSecondWindExtraMsg;
        angler->m_messageStrId = kSecondWindMsg;
    }
}

void FSStruggle::Update(Fish* fish, unsigned int dt)
{
    IState<Fish>::Update(fish, dt);
    // The shared timer advances first, so every handler sees this frame's time included.
    m_subStateTime += dt;
    GSGame* play = Play();
    Tutorial* tutorial = RunningTutorial();
    if (tutorial && play)
        play->m_safeLine = true;
    CPlayer* angler = Angler();
    if (angler && angler->m_anglerNode && m_line)
        fish->m_direction = Unit(angler->m_anglerNode->getPosition() - m_line->m_points[FishingLine::kLure]);

    // A taken fish overrides every sub-state, including the escape.
    if (angler && angler->m_fishTaken)
    {
        SetStruggleState(kTaken);
        UpdateTaken(fish, dt);
    }
    else
    {
        switch (m_subState)
        {
        case kHook:
            UpdateHook(fish, dt);
            break;
        case kPushBack:
            UpdatePushBack(fish, dt);
            Splash(fish);
            break;
        case kPushSide:
            UpdatePushSide(fish, dt);
            if (tutorial && FishTutorialLinks::ActionDone(tutorial, Tutorial::TSTension1) &&
                FishTutorialLinks::ActionDone(tutorial, Tutorial::TSTension2))
                tutorial->TriggerAction(Tutorial::TSStruggle1);
            // A side run drawn within 300 of the tip goes idle: no pull, the heading goal back to
            // 0, and the idle clip at double speed.
            if (angler && angler->m_lineTipDistance < kIdleTipDistance)
            {
                SetStruggleState(kIdle);
                fish->m_pullSpeed = 0.f;
                m_headingGoal = 0.f;
                Clip(fish, kClipIdle, true);
                ClipSpeed(fish, 2.f);
            }
            Splash(fish);
            break;
        case kTaken:
            UpdateTaken(fish, dt);
            break;
        case kEscape:
        {
            // The escape's end hands the fish to another state, which deletes this one: nothing of
            // it is used after that.
            const bool ends = m_subStateTime > kEscapeMs;
            UpdateEscape(fish, dt);
            if (ends)
                return;
            break;
        }
        case kIdle:
            UpdateIdle(fish, dt);
            break;
        default:
            break;
        }
    }
    if (m_subState != kTaken)
        ClipSpeed(fish, fish->m_energy > 0.f ? 1.f : kTiredClipSpeed);
    UpdateSecondWind(fish, dt);
    // The escape is started only once, since the test skips it while escaping; a broken line is
    // also counted in the diary and stops the vibration.
    if (angler && (angler->m_fishEscaped || angler->m_lineBroken) && m_subState != kEscape)
    {
        SetStruggleState(kEscape);
        Clip(fish, kClipEscapeStart, false);
        if (angler->m_lineBroken)
        {
            CountInDiary(true);
            if (AnglecrestGame* game = Game())
                game->QueueSound(kSoundLineBroken, 0, false, true);
            if (Device::s_instance)
                Device::s_instance->StopVibrating();
        }
    }
    if (angler)
        angler->m_fightSubState = m_subState;
}

void FSStruggle::UpdateHook(Fish* fish, unsigned int)
{
    CPlayer* angler = Angler();
    CControlManager* controls = CControlManager::GetInstance();
    // A strike is a forward and back rotation speed below kStrikeSpeed; its time starts the delay
    // before the fight.
    if (angler && controls && controls->GetAccelRotSpeedFwdBack() < kStrikeSpeed && !angler->m_isHooked)
    {
        angler->m_isHooked = true;
        angler->m_hasBite = false;
        m_hookTime = m_subStateTime;
    }
    if (m_line)
        m_line->AddReelingForce(0.01f);
    fish->RestrainPosition();
    PinLineToMouth(fish);
    if (!angler)
        return;
    if (!angler->m_isHooked)
    {
        if (m_subStateTime > kStrikeWindowMs && !m_tutorialHold)
        {
            // Too late: the fish lets go; the next frame starts its escape.
            if (m_line)
                m_line->SetPause(false);
            ClipSpeed(fish, 1.f);
            angler->m_fishEscaped = true;
            angler->m_hasBite = false;
            angler->m_isHooked = false;
            angler->m_missedHook = true;
        }
        return;
    }
    if (Tutorial* tutorial = RunningTutorial())
    {
        FishTutorialLinks::SetActionComplete(tutorial, Tutorial::TSHook, false);
        m_tutorialHold = false;
    }
    if (!m_hookVoicePlayed)
    {
        m_hookVoicePlayed = true;
        PlayVFX(kVoiceHooked, true);
    }
    // Example: after a strike at sub-state time 300, the fight starts once the time passes 300
    // plus kFightDelayMs.
    if (m_subStateTime - m_hookTime > kFightDelayMs)
        StartFight(fish);
}

// Called only from UpdateHook after the angler was checked, which the unchecked angler below
// relies on.
void FSStruggle::StartFight(Fish* fish)
{
    CPlayer* angler = Angler();
    angler->m_isHooked = false;
    // Backdated by 3000, so the first side voice can play 1000 later instead of after the full
    // 4000 gap.
    m_lastSideVoice = GetCurrentTimeMiliseconds() - 3000u;
    m_moveDuration = static_cast<unsigned int>(getRand(5000, 9000));
    ClipSpeed(fish, 1.f);
    CountInDiary(false);
    const int move = NextMove();
    const bool negative = IsSideNegative(move);
    if (negative || IsSidePositive(move))
    {
        if (fish->m_energy > 0.f)
            PlaySound(getRand(51, 53));
        m_sideSpeed = (negative ? -1.f : 1.f) * (SpeciesSpeed(fish) + 1.f) * Fish::s_kDefaultSpeed;
        Clip(fish, negative ? kClipSideNegative : kClipPull, true);
        if (m_line)
            m_line->SetPause(false);
        SetStruggleState(kPushSide);
        // A side run starts at heading 0 and eases to -90.
        m_headingGoal = -90.f;
        m_heading = 0.f;
    }
    else if (move == 2)
    {
        PlaySound(getRand(51, 53));
        PlaySound(getRand(19, 21));
        if (m_line)
            m_line->SetPause(false);
        SetStruggleState(kPushBack);
        fish->m_pullSpeed = 0.f;
        m_headingGoal = -180.f;
        // The push force falls with strength: strength 2 gives 3. The clip stops looping, so it
        // counts as turning until the heading settles.
        m_pushForce = 5.f - static_cast<float>(fish->GetStrength());
        ClipLoop(fish, false);
    }
}

void FSStruggle::UpdateIdle(Fish* fish, unsigned int dt)
{
    // Idle settles the heading at 0 and keeps the fish on the line's end.
    EaseHeading(fish, dt, 0.f);
    PinToLine(fish);
    fish->RestrainPosition();
    PinLineToMouth(fish);
}

void FSStruggle::UpdateTaken(Fish* fish, unsigned int)
{
    fish->m_skipOrientation = true;
    if (!fish->m_node)
        return;
    fish->m_node->setScale(irr::core::vector3df(1.f, 1.f, 1.f));
    CPlayer* angler = Angler();
    const int size = fish->m_info ? fish->m_info->sizeClass : 0;
    // Size classes 0 to 2 index the angler's keep and release clip names; other sizes count as in
    // the hands only while the huge catch is shown.
    const bool sizeKnown = size >= 0 && size < 3;
    AnimationManager* anglerClip = angler ? angler->m_anglerAnim : nullptr;
    const bool inHands = angler && (angler->m_showHugeCatch ||
                                    (anglerClip && sizeKnown &&
                                     (anglerClip->IsCurrentAnim(F_KEEP_ANIM_NAME[size]) ||
                                      anglerClip->IsCurrentAnim(F_RELEASE_ANIM_NAME[size]))));
    // Until the angler holds it, the fish hangs upright from the lure point.
    if (!inHands)
    {
        fish->SetVisible(true);
        Clip(fish, kClipPull, true);
        if (m_line)
            fish->m_position = m_line->m_points[FishingLine::kLure];
        fish->m_direction.set(0.f, 1.f, 0.f);
        PlaceNode(fish);
        return;
    }
    if (!angler->m_anglerNode)
        return;
    irr::core::quaternion rotation = angler->m_anglerNode->getRotation();
    irr::core::vector3df position = angler->m_anglerNode->getPosition();
    if (size == 2)
    {
        // For the largest size class, a fixed turn about the vertical axis is applied before the
        // angler's rotation, and the fish is held at the boat's holder node when there is one.
        const irr::core::quaternion turn(0.f, std::sin(1.4748032f), 0.f, std::cos(1.4748032f));
        rotation = turn * rotation;
        irr::scene::ISceneNode* holder =
            angler->m_boatNode && CVavorivo::s_scene
                ? CVavorivo::s_scene->getSceneNodeFromName("D_fish_huge", angler->m_boatNode)
                : nullptr;
        if (holder)
            position = holder->getAbsolutePosition();
        else if (!m_reportedNoHolder)
        {
            m_reportedNoHolder = true;
            CVavorivo::Log("The boat has no \"D_fish_huge\" node: the huge fish is held at the angler");
        }
    }
    fish->m_node->setRotation(rotation);
    fish->m_position = position;
    PlaceNode(fish);
}

void FSStruggle::UpdateEscape(Fish* fish, unsigned int dt)
{
    if (fish->m_animManager && CurrentClip(fish) == kClipEscapeStart && fish->m_animManager->IsCurrentAnimFinished())
    {
        Clip(fish, kClipEscapeSwim, true);
        ClipSpeed(fish, 1.f);
    }
    CPlayer* angler = Angler();
    const irr::core::vector3df boat = angler ? angler->m_basePos : irr::core::vector3df(0, 0, 0);
    // The escape heads straight away from the boat at half the default speed times the species
    // speed class, so class 0 does not move.
    const irr::core::vector3df step = Unit(fish->m_position - boat) *
                                      (Fish::s_kDefaultSpeed * 0.5f * SpeciesSpeed(fish) * static_cast<float>(dt));
    irr::core::vector3df next = fish->m_position + step;
    const float halfHeight = (m_box.MaxEdge.Y - m_box.MinEdge.Y) * 0.5f;
    CLevel* level = CLevel::GetInstance();
    irr::core::vector3df surface = next;
    // Without a water patch height, the surface is taken at y = 0.
    if (!level->m_waterPatch || !level->m_waterPatch->GetYPosition(surface))
        surface.Y = 0.f;
    const float bottom = level->GetCollisionWithBottom(next).Y;
    // The fish is kept half its height below the surface and 20 plus half its height above the
    // bottom. The bottom clamp comes last, so it wins where the water is too shallow for both.
    if (next.Y > surface.Y - halfHeight)
        next.Y = surface.Y - halfHeight;
    if (next.Y < bottom + 20.f + halfHeight)
        next.Y = bottom + 20.f + halfHeight;
    fish->m_position = next;
    PlaceNode(fish);
    if (m_subStateTime > kEscapeMs)
    {
        // Setting the stack deletes this state: nothing of it is used after that.
        fish->SetState(new FSRandom);
        if (angler)
            angler->Reset();
    }
}

void FSStruggle::PlaySideVfx(bool positive)
{
    const unsigned int now = GetCurrentTimeMiliseconds();
    CPlayer* angler = Angler();
    // Unsigned time difference: within 4000 of the last voice, or with no hooked fish or one out
    // of energy, nothing plays.
    if (now - m_lastSideVoice < kSideVoiceGapMs || !angler || !angler->m_hookedFish ||
        angler->m_hookedFish->m_energy <= 0.f)
        return;
    m_lastSideVoice = now;
    // Positive runs pick a voice from 71 to 74, negative runs from 67 to 70.
    PlayVFX(positive ? getRand(71, 74) : getRand(67, 70), false);
}

void FSStruggle::UpdatePushBack(Fish* fish, unsigned int dt)
{
    EaseHeading(fish, dt, m_headingGoal);
    if (m_line)
        fish->m_position = m_line->m_points[FishingLine::kLure];
    CPlayer* angler = Angler();
    const float reelSpeed = angler ? angler->m_reelSpeed : 0.f;
    // Reeling wears the push down: reelSpeed 10 takes 0.01 per frame, and the force never drops
    // below 0.
    m_pushForce = std::fmax(m_pushForce - 0.001f * reelSpeed, 0.f);

    // Without reeling the fish turns further from the side it would run to; reeling turns it there.
    if (reelSpeed == 0.f)
    {
        // Goals already near 0 or -180 stay put; others drift 1.5 per frame away from -90, for
        // example -150 to -151.5.
        const bool settled = std::fabs(m_headingGoal) < 2.f || (m_headingGoal > -182.f && m_headingGoal < -178.f);
        if (!settled)
            m_headingGoal += m_headingGoal < -90.f ? -1.5f : 1.5f;
    }
    else
    {
        const float step = reelSpeed * 0.03f;
        // Example: goal -180 and reelSpeed 20 give a step of 0.6, so the goal becomes -179.4; it
        // never passes -90.
        m_headingGoal = m_headingGoal < -90.f ? std::fmin(m_headingGoal + step, -90.f)
                                              : std::fmax(m_headingGoal - step, -90.f);
    }

    // With dt 16, k is 0.0016. Slack drains by k, or 4k while the reel is grabbed; energy drains
    // by k either way.
    const float k = 0.0001f * static_cast<float>(dt);
    bool wall = false;
    if (angler && angler->m_reelGrabbed)
        angler->m_lineSlack -= 4.f * k;
    else
    {
        if (angler)
            angler->m_lineSlack -= k;
        irr::core::vector3df away = fish->m_position - (angler ? angler->m_basePos : irr::core::vector3df(0, 0, 0));
        // A fixed vertical part of -300 before normalizing makes the pull dive as well as move
        // away from the boat.
        away.Y = -300.f;
        m_pullOffset = Unit(away) * m_pushForce;
        if (m_line)
        {
            const irr::core::vector3df end = m_line->m_points[FishingLine::kLure];
            const irr::core::vector3df next = end + m_pullOffset;
            // Probes twice the box width along the pull; a wall leaves the line's end in place and
            // ends the push below.
            wall = WallBetween(end, end + Unit(m_pullOffset) * (2.f * BoxWidth()));
            if (!wall)
            {
                m_line->SetBottomVertex(next + m_line->m_reelForce * static_cast<float>(dt));
                m_line->RestrainLurePosition(static_cast<int>(dt));
            }
        }
    }
    fish->m_energy -= k;
    PinToLine(fish);

    // Turned means the goal has come within 5 degrees of -90.
    const bool turned = m_headingGoal > -95.f && m_headingGoal < -85.f;
    if (!turned && !wall)
    {
        // The push goes on while the fish has energy, the tip is within 2000, and the sub-state
        // time is under a limit drawn anew each frame between 4000 and 15000.
        const bool goesOn = fish->m_energy > 0.f && m_subStateTime <= static_cast<unsigned int>(getRand(4000, 15000)) &&
                            (!angler || angler->m_lineTipDistance <= kPushTipDistance);
        if (goesOn)
            return;
        const int move = NextMove();
        const bool negative = IsSideNegative(move);
        // A push move or an unknown move keeps the push back going and has still used up a pattern
        // slot.
        if (!negative && !IsSidePositive(move))
            return;
        if (fish->m_energy > 0.f)
            PlaySound(getRand(51, 53));
        m_moveDuration = static_cast<unsigned int>(getRand(5000, 9000));
        SetStruggleState(kPushSide);
        m_moveStart = 0;
        m_angularSpeed = 0.f;
        m_headingGoal = -90.f;
        ClipSpeed(fish, 1.f);
        // A negative run starts at heading 0 and a positive one at -180, both easing to -90.
        m_heading = negative ? 0.f : -180.f;
        m_sideSpeed = (negative ? -1.f : 1.f) * (SpeciesSpeed(fish) + 1.f) * Fish::s_kDefaultSpeed;
        Clip(fish, negative ? kClipSideNegative : kClipPull, false);
        return;
    }
    // Turned sideways by the angler, or against a wall: the run follows the side the clip shows.
    const bool negative = CurrentClip(fish) == kClipSideNegative;
    const int move = NextMove();
    // A pattern side that differs from the clip's side only raises a turn flag, which the next
    // UpdatePushSide clears; the run keeps the clip's side.
    if (IsSideNegative(move) && !negative)
        m_turnNegative = true;
    else if (IsSidePositive(move) && negative)
        m_turnPositive = true;
    if ((IsSideNegative(move) || IsSidePositive(move)) && fish->m_energy > 0.f)
        PlaySound(getRand(51, 53));
    m_sideSpeed = (negative ? -1.f : 1.f) * (SpeciesSpeed(fish) + 1.f) * Fish::s_kDefaultSpeed;
    m_moveDuration = static_cast<unsigned int>(getRand(5000, 9000));
    SetStruggleState(kPushSide);
    m_moveStart = 0;
    m_angularSpeed = 0.f;
    m_heading = m_headingGoal = -90.f;
    ClipSpeed(fish, 1.f);
}

void FSStruggle::UpdatePushSide(Fish* fish, unsigned int dt)
{
    EaseHeading(fish, dt, -90.f);
    CPlayer* angler = Angler();
    // A non-looping clip marks a turn, during which the fish has no pull and does not circle.
    const bool turning = fish->m_animManager && !fish->m_animManager->GetLoop();
    fish->m_pullSpeed = turning ? 0.f : m_sideSpeed;

    // The next move: a wall turn at once, the pattern's move when the current one has run its time.
    if (m_wallTurn != -1 && !turning)
    {
        // m_wallTurn 0 marks a wall ahead of a negative run, so the positive turn clip plays, and
        // 1 the reverse; the move time restarts.
        Clip(fish, m_wallTurn == 0 ? kClipTurnPositiveB : kClipTurnNegativeB, false);
        m_heading = m_headingGoal = -90.f;
        m_moveStart = m_subStateTime;
        m_wallTurn = -1;
    }
    else if (m_subStateTime - m_moveStart > m_moveDuration)
    {
        const int move = NextMove();
        m_moveDuration = static_cast<unsigned int>(getRand(5000, 9000));
        m_moveStart = m_subStateTime;
        // The pattern asks for the other side: a random turn clip of that side plays, and
        // m_sideSpeed flips half-way through it.
        if ((IsSidePositive(move) && m_sideSpeed < 0.f) || (IsSideNegative(move) && m_sideSpeed > 0.f))
        {
            const bool toPositive = IsSidePositive(move);
            const bool first = getRand(0, 1) == 0;
            Clip(fish, toPositive ? (first ? kClipTurnPositiveA : kClipTurnPositiveB)
                                  : (first ? kClipTurnNegativeA : kClipTurnNegativeB),
                 false);
            m_heading = m_headingGoal = -90.f;
        }
        else if (move == 2)
        {
            PlaySound(getRand(51, 53));
            PlaySound(getRand(19, 21));
            GSGame* play = Play();
            const bool nearSpot = play && play->GetLocationIndex() == kNearPushLocation && play->GetSpot() &&
                                  play->GetSpot()->name == kNearPushSpotName;
            const int reach = nearSpot ? kNearPushTipDistance : kPushTipDistance;
            if (fish->m_energy > 0.f && angler && angler->m_lineTipDistance < reach)
            {
                const bool negative = CurrentClip(fish) == kClipSideNegative;
                SetStruggleState(kPushBack);
                fish->m_pullSpeed = 0.f;
                m_pushForce = 5.f - static_cast<float>(fish->GetStrength());
                // The push starts on the side the run came from: heading goal 0 after a negative
                // run, -180 after a positive one.
                m_headingGoal = negative ? 0.f : -180.f;
                ClipLoop(fish, false);
                return;
            }
        }
    }

    // Turn clips: back to the run when done, the side flips half-way, a lunge from 60 % to 80 %.
    const int clip = CurrentClip(fish);
    if (AnimationManager* anim = fish->m_animManager; anim && clip >= kClipTurnPositiveA && clip <= kClipTurnNegativeB)
    {
        const bool toPositive = clip == kClipTurnPositiveA || clip == kClipTurnPositiveB;
        if (anim->IsCurrentAnimFinished())
            Clip(fish, toPositive ? kClipPull : kClipSideNegative, true);
        else
        {
            const int length = anim->GetCurrentAnimLength();
            const int frame = anim->GetCurrentAnimFrame();
            // Example: a 40-frame turn flips the side at frame 20 and lunges from frame 24 to
            // frame 32.
            if (length > 0 && frame * 2 >= length && (toPositive ? m_sideSpeed < 0.f : m_sideSpeed > 0.f))
            {
                m_sideSpeed = -m_sideSpeed;
                m_angularSpeed = 0.f;
            }
            if (length > 0 && frame * 10 >= length * 6 && frame * 10 <= length * 8 && angler)
            {
                // Turn clips A positive and B negative lunge toward the boat, the others away from
                // it.
                const bool towards = clip == kClipTurnPositiveA || clip == kClipTurnNegativeB;
                irr::core::vector3df line = angler->m_basePos - fish->m_position;
                line.Y = 0.f;
                fish->m_position += Unit(line) * ((towards ? 1.f : -1.f) * fish->m_speed * 0.25f * static_cast<float>(dt));
            }
        }
    }

    // The run swings up and down now and then.
    if (m_bobOffset == 0.f && m_subStateTime - m_bobTime > static_cast<unsigned int>(getRand(200, 2000)))
    {
        // A swing starts only from rest, a random 200 to 2000 after the last. The offset rises 2
        // per frame to 45 and then falls back by 2, and the height shifts by 0.1 per unit of
        // offset, up and down alternately.
        isMoveUpDown = true;
        m_bobTime = m_subStateTime;
        directionUpDown = !directionUpDown;
    }
    m_bobOffset += isMoveUpDown ? 2.f : -2.f;
    if (m_bobOffset >= 45.f)
    {
        m_bobOffset = 45.f;
        isMoveUpDown = false;
    }
    if (m_bobOffset < 0.f)
        m_bobOffset = 0.f;
    const float height = fish->m_position.Y + (directionUpDown ? 0.1f : -0.1f) * m_bobOffset;

    if (!turning && m_line)
    {
        Util::Blend(m_angularSpeed, m_sideSpeed, 1.f, static_cast<int>(dt) * 15);
        const float distance = angler ? static_cast<float>(angler->m_lineTipDistance) : 0.f;
        float step = m_angularSpeed;
        // Far from the tip, the angle step shrinks with distance so the run's arc speed stays
        // moderate: at 2000 it is halved, and at 500 it is divided by 0.75; within 100 it is used
        // as is.
        if (distance > 1000.f)
            step = m_angularSpeed / (0.001f * distance);
        else if (distance > 100.f)
            step = m_angularSpeed / (0.0015f * distance);
        const irr::core::vector3df tip = m_line->m_points[FishingLine::kTip];
        const irr::core::vector3df before = fish->m_position;
        // The fish circles the rod tip in the horizontal plane by step degrees, keeping its
        // distance to the tip.
        irr::core::vector3df next = tip + RotateY(irr::core::vector3df(before.X - tip.X, 0.f, before.Z - tip.Z), step);
        next.Y = height;
        fish->m_position = next;
        irr::core::vector3df ahead = next - before;
        ahead.Y = 0.f;
        // After the first 50 of a move, a wall within 1.5 box widths ahead sets a turn away for
        // the next frame.
        if (m_subStateTime - m_moveStart > 50 && ahead.getLengthSQ() > 0.f &&
            WallBetween(next, next + Unit(ahead) * (1.5f * BoxWidth())))
            m_wallTurn = m_sideSpeed < 0.f ? 0 : 1;
    }
    else
        fish->m_position.Y = height;

    // Reeling drags the fish along the line's reel force, scaled by dt.
    if (m_line)
        fish->m_position += m_line->m_reelForce * static_cast<float>(dt);
    fish->RestrainPosition();
    PinLineToMouth(fish);
    // The direction tilts with the swing: an offset of 45 adds 0.5 up or down to Y before
    // renormalizing.
    fish->m_direction.Y += (directionUpDown ? 1.f : -1.f) * m_bobOffset / 90.f;
    fish->m_direction = Unit(fish->m_direction);
    // The turn flags live for one frame only.
    m_turnNegative = m_turnPositive = false;
    PlaySideVfx(m_sideSpeed > 0.f);
}
