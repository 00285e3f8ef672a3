#include "Actors/PSReeling.h"

#include "Actors/AnimationManager.h"
#include "Actors/CPlayer.h"
#include "Actors/FSChase.h"
#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Actors/FishTutorialLinks.h"
#include "Actors/FSRandom.h"
#include "Actors/FishingLine.h"
#include "Actors/Gear.h"
#include "Actors/Lure.h"
#include "Actors/PSRetrieve.h"
#include "AnglecrestGame.h"
#include "Camera/CCameraControl.h"
#include "Corelet/Util.h"
#include "Device.h"
#include "GameStates/GSGame.h"
#include "GlobalServices.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"
#include "Tutorial/TutorialState.h"

#include "CVavorivo.h"
#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ISceneNode.h"

#include <algorithm>

bool PSReeling::m_alreadyShownHintReel = false;
bool PSReeling::m_alreadyShownHintShake = false;
float PSReeling::fRadarRotation = 0.f;
float PSReeling::fArrowRotation = 0.f;

namespace
{
const float kReelCap = 45.f;
const int kReelBonusPerLevel = 7;
const unsigned int kHintAfterMs = 5000;
const int kVibrationFeature = 2;
const int kLureLandClip = 3;
const int kLureReelClip = 2;
const int kNoMessage = -1;
const int kHookMessage = 658;
//! Where on the screen the lesson brings a fish into view for its touch-a-fish step.
const irr::core::position2di kBroughtFishScreenPoint(320, 170);
const float kBroughtFishBeyond = 700.f;

AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

void Vibrate()
{
    Device* device = Device::s_instance;
    const AnglecrestGame* game = Game();
    if (device && game && game->m_settings.m_vibration != 0 && device->IsFeatureSupported(kVibrationFeature))
        device->Vibrate(PSReeling::kVibrateMs);
}

int PatternIndex(Fish* fish)
{
    const FSStruggle* fight = dynamic_cast<const FSStruggle*>(fish->GetCurrentState());
    return fight ? fight->m_patternIndex : -1;
}
} // namespace

bool PSReeling::Countered(float pullSpeed)
{
    const bool tiltedAgainst = pullSpeed > 0.f   ? fRadarRotation <= kRadarRest - kCounterTurn
                               : pullSpeed < 0.f ? fRadarRotation >= kRadarRest + kCounterTurn
                                                 : false;
    return tiltedAgainst && fRadarRotation + 230.f < fArrowRotation && fArrowRotation < fRadarRotation + 290.f;
}

bool PSReeling::ApplyFight(FightFrame& f)
{
    const float dt = static_cast<float>(f.dt);
    const float k = std::min(std::max(static_cast<float>(f.strength), 0.5f), 3.0f);
    float d = 0.f;
    bool spent = false;
    if (f.subState == FSStruggle::kPushBack)
    {
        if (f.tiltFwdBack < 0.f)
            d = dt * -0.000025f;
        else if (f.tiltFwdBack > 0.7f)
            d = dt * 0.000001f;
    }
    if (f.energy > 0.f && f.pullSpeed != 0.f && f.subState != FSStruggle::kIdle && f.clipLoops)
    {
        if (f.countered)
        {
            if (f.slack <= 0.4f)
                d += (dt + k) * 0.001f;
            if (f.newMove)
            {
                f.energy -= 10.f / (1.f + k);
                spent = true;
            }
        }
        else
            d += k * -0.0006f * dt * static_cast<float>(5 - f.rodRow);
    }
    if (f.reelSpeed == 0.f)
        d += dt * (f.slack <= 0.5f ? 0.00025f : f.slack <= 0.75f ? 0.0001875f : 0.000125f);
    else
    {
        d += f.reelSpeed * dt * (f.slack < 0.25f ? -2.5e-7f : -0.000001f);
        // Per frame, whatever its length.
        f.energy = std::max(f.energy - 0.06f + 0.015f * k, 0.f);
    }
    if (f.jerkFwdBack > 10.f || f.jerkFwdBack < -10.f || f.jerkLeftRight > 10.f || f.jerkLeftRight < -10.f)
        d += dt * -0.001f;
    if ((f.subState == FSStruggle::kPushBack || f.subState == FSStruggle::kPushSide) && f.clipLoops)
    {
        f.slack += d;
        if (d < 0.f)
        {
            f.energy += d;
            if (f.energy < 0.f)
                f.slack = 0.5f;
        }
    }
    return spent;
}

void PSReeling::ApplyLimits(FightFrame& f)
{
    if (f.slack <= 0.f)
    {
        f.slack = 0.f;
        f.tautTime += f.dt;
    }
    else if (f.slack >= 1.f)
    {
        f.slack = 1.f;
        f.escaped = true;
    }
    else
        f.tautTime = 0;
}

float PSReeling::ReelSpeed(float factor, int reelLevel, bool exhausted)
{
    float speed = std::min(factor, kReelCap);
    if (speed > 0.f)
    {
        speed += static_cast<float>(kReelBonusPerLevel * reelLevel);
        if (exhausted)
            speed *= 2.f;
    }
    return speed;
}

float PSReeling::ReelPitch(float speed)
{
    return 0.6f + std::min(std::max(speed, 0.f), 30.f) * 0.0266667f;
}

unsigned int PSReeling::BreakAllowance(int lineRow, int location, bool superEasy)
{
    unsigned int allowed = 3000u + 500u * static_cast<unsigned int>(std::max(lineRow, 0));
    if (location == 0 || location == 1)
        allowed += 2000u;
    return superEasy ? allowed * 2u : allowed;
}

int PSReeling::NextReelInVoice(int lastVoice)
{
    if (lastVoice < kFirstReelInVoice || lastVoice > kLastReelInVoice)
        return getRand(kFirstReelInVoice, kLastReelInVoice);
    // One of the other three, evenly.
    const int pick = getRand(kFirstReelInVoice, kLastReelInVoice - 1);
    return pick >= lastVoice ? pick + 1 : pick;
}

PSReeling::PSReeling() : IState<CPlayer>("PSReeling")
{
    Clear();
}

void PSReeling::Clear()
{
    m_showReelHint = false;
    m_reelHintTime = 0;
    m_infoSlide = 0.f;
    m_infoVisible = false;
    m_newSpecies = false;
    m_infoTime = 0;
    m_infoFish = nullptr;
    m_showShakeHint = false;
    m_shakeHintTime = 0;
    m_tautTime = 0;
    m_reelSoundOn = false;
    m_tensionSoundOn = false;
    m_reelAlpha = 0.f;
    m_fightMsgIndex = 0;
    m_fightMsgX = 0;
    m_fightVoice = -1;
    m_lastPatternIndex = -1;
    m_slackWasPositive = true;
    m_biteVibrationArmed = true;
    m_lastWarnTime = 0;
    m_lastWarnVoice = -1;
    m_fightMsgOn = false;
    m_sideRunSeen = false;
    m_noFishSeenTime = 0;
    m_noChaseTime = 0;
    m_fishTipTime = 0;
    m_offReelTime = 0;
}

void PSReeling::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    player->m_lineSlack = 1.f;
    player->m_fishEscaped = false;
    if (Lure* lure = player->m_lure)
    {
        if (lure->m_node)
            lure->m_node->setVisible(true);
        if (lure->m_anim)
        {
            const bool landClip = lure->m_anim->GetAnimsCount() > kLureLandClip;
            lure->m_anim->SetCurrentAnim(landClip ? kLureLandClip : 0, false);
            lure->m_anim->SetLoop(!landClip);
        }
    }
    Clear();
    GSGame* play = Play();
    if (play)
        play->PaintMessage(kNoMessage, false, 0);
    if (CCameraControl* camera = CCameraControl::GetInstance())
        camera->SetControl(player->m_isHooked ? CAM_FIGHT : CAM_REEL);
    if (play)
    {
        play->SetUnderwater(true);
        play->m_underwaterTime = 0;
    }
    player->m_messageStrId = 0;
    player->m_extraMessageStrId = player->m_isHooked ? 0 : kHookMessage;
}

void PSReeling::OnExit(CPlayer*)
{
    if (AnglecrestGame* game = Game())
    {
        game->StopSound(kReelSound);
        game->StopSound(kTensionSound);
    }
    if (GSGame* play = Play())
        for (irr::scene::ISceneNode* arrow : play->m_arrowNodes)
            if (arrow)
                arrow->setVisible(false);
}

void PSReeling::UpdateReelSpeed(CPlayer* player, unsigned int dt)
{
    CControlManager* controls = CControlManager::GetInstance();
    Util::Blend(m_reelAlpha, controls && !controls->GetTouches().empty() ? 255.f : 80.f, 5.f, static_cast<int>(dt));
    CCameraControl* camera = CCameraControl::GetInstance();
    Fish* fish = player->m_hookedFish;
    if (!camera || !camera->m_dragging)
    {
        const ProgressData* progress = ProgressData::GetInstance();
        player->m_reelSpeed = ReelSpeed(player->UpdateReelingFactor(), progress ? progress->GetTackleImprove(3, 0) : 0,
                                        fish && fish->m_energy <= 0.f);
    }
    // While the view is dragged the last frame's speed stays.
    AnglecrestGame* game = Game();
    if (player->m_reelSpeed > 0.f && game)
    {
        if (!m_reelSoundOn)
            game->PlaySound(kReelSound, true);
        m_reelSoundOn = true;
        game->SetSoundPitch(kReelSound, ReelPitch(player->m_reelSpeed));
    }
    else if (player->m_reelSpeed == 0.f && m_reelSoundOn)
    {
        if (game)
            game->StopSound(kReelSound);
        m_reelSoundOn = false;
    }
    if (fish && fish->GetCurrentFightState() == FSStruggle::kHook)
        player->m_reelSpeed = 0.f;
}

void PSReeling::UpdateHints(CPlayer* player, unsigned int dt)
{
    GSGame* play = Play();
    const Tutorial* tutorial = play ? play->m_tutorial : nullptr;
    if (!m_alreadyShownHintReel)
    {
        if (player->m_reelSpeed == 0.f)
            m_reelHintTime += dt;
        // The tutorial's reel step shows it at once; its other steps keep it hidden.
        m_showReelHint = tutorial ? tutorial->m_currentAction == Tutorial::TSReel : m_reelHintTime > kHintAfterMs;
        if (player->m_reelSpeed != 0.f)
        {
            m_alreadyShownHintReel = true;
            m_showReelHint = false;
        }
    }
    else
        m_showReelHint = false;
    if (m_alreadyShownHintReel && !m_alreadyShownHintShake)
    {
        m_shakeHintTime += dt;
        m_showShakeHint = m_shakeHintTime > kHintAfterMs;
        if (player->m_fishingLine && player->m_fishingLine->m_shaking)
        {
            m_alreadyShownHintShake = true;
            m_showShakeHint = false;
        }
    }
    UpdateInfoPanel(dt);
}

void PSReeling::UpdateInfoPanel(unsigned int dt)
{
    GSGame* play = Play();
    const bool wasVisible = m_infoVisible;
    m_infoTime -= static_cast<int>(dt);
    m_infoVisible = m_infoTime > 0;
    if (wasVisible && !m_infoVisible)
    {
        m_newSpecies = false;
        if (play)
            play->m_lureIconMode = 0;
    }
    if (m_infoVisible)
        m_infoSlide = std::min(m_infoSlide + 0.12f * static_cast<float>(m_timeInState), 180.f);
}

void PSReeling::UpdateFight(CPlayer* player, Fish* fish, unsigned int dt)
{
    CControlManager* controls = CControlManager::GetInstance();
    const Gear* gear = Gear::GetInstance();
    FightFrame f;
    f.dt = dt;
    f.subState = fish->GetCurrentFightState();
    f.clipLoops = fish->IsClipLooping();
    f.slack = player->m_lineSlack;
    f.energy = fish->m_energy;
    f.strength = fish->GetStrength();
    f.pullSpeed = fish->m_pullSpeed;
    f.reelSpeed = player->m_reelSpeed;
    if (controls)
    {
        f.tiltFwdBack = controls->GetAccelRotFwdBack();
        f.jerkFwdBack = controls->GetAccelRotSpeedFwdBack();
        f.jerkLeftRight = controls->GetAccelRotSpeedLeftRight();
    }
    f.countered = Countered(f.pullSpeed);
    const int pattern = PatternIndex(fish);
    f.newMove = pattern != m_lastPatternIndex;
    f.rodRow = gear ? gear->GetRodIndex() : 0;
    // The counter-tilt tip is done once the player has countered a side pull while it showed and
    // it has been up long enough to be read.
    GSGame* play = Play();
    Tutorial* tutorial = play ? play->m_tutorial : nullptr;
    if (tutorial && tutorial->ShowsStep(Tutorial::TSStruggle1))
    {
        if (f.countered && f.energy > 0.f && f.subState != FSStruggle::kIdle && f.clipLoops)
            tutorial->m_currentState->FlagAsComplete();
        if (static_cast<const TSStruggle1*>(tutorial->m_currentState)->Done())
            FishTutorialLinks::SetActionComplete(tutorial, Tutorial::TSStruggle1, true);
    }
    if (ApplyFight(f))
        m_lastPatternIndex = pattern;
    player->m_lineSlack = f.slack;
    fish->m_energy = f.energy;
}

void PSReeling::UpdateLimits(CPlayer* player, unsigned int dt)
{
    GSGame* play = Play();
    if (play && play->m_safeLine)
    {
        // The unbreakable line (the lesson's, or the cheat) neither breaks nor lets the fish go,
        // but its slack still stays within the gauge: a line held taut for long must not take as
        // long again to ease once the player stops reeling.
        m_tautTime = 0;
        player->m_lineSlack = std::min(std::max(player->m_lineSlack, 0.f), 1.f);
    }
    else
    {
        FightFrame f;
        f.dt = dt;
        f.slack = player->m_lineSlack;
        f.tautTime = m_tautTime;
        ApplyLimits(f);
        player->m_lineSlack = f.slack;
        m_tautTime = f.tautTime;
        player->m_fishEscaped = player->m_fishEscaped || f.escaped;
    }
    const unsigned int now = GetCurrentTimeMiliseconds();
    if ((!play || !play->m_safeLine) && player->m_isHooked && player->m_lineSlack >= 0.5f &&
        now - m_lastWarnTime > kReelInVoiceGapMs)
    {
        m_lastWarnVoice = NextReelInVoice(m_lastWarnVoice);
        m_lastWarnTime = now;
        if (play)
            play->PlayVFX(m_lastWarnVoice, false);
    }
    const Gear* gear = Gear::GetInstance();
    const unsigned int allowed = BreakAllowance(gear ? gear->GetLineIndex() : 0, play ? play->GetLocationIndex() : 0,
                                                play && play->m_cheatAttract);
    player->m_lineBroken = m_tautTime > allowed;
}

void PSReeling::UpdateLure(CPlayer* player, Fish* fish)
{
    Lure* lure = player->m_lure;
    AnimationManager* anim = lure ? lure->m_anim : nullptr;
    if (player->m_reelSpeed == 0.f)
    {
        if (anim && ((anim->GetCurrentAnim() == kLureLandClip && anim->IsCurrentAnimFinished()) ||
                     anim->GetCurrentAnim() == kLureReelClip))
        {
            anim->SetCurrentAnim(0, false);
            anim->SetLoop(true);
        }
        if (lure)
            lure->SetAnimSpeed(0.f);
        for (AnimationManager* clip : {player->m_anglerAnim, player->m_rodAnim})
            if (clip)
                clip->SetLoop(false);
        return;
    }
    const Gear* gear = Gear::GetInstance();
    if (fish && gear)
        player->m_reelSpeed += 5.f * static_cast<float>(gear->GetReelVsFishFactor(fish));
    if (FishingLine* line = player->m_fishingLine)
    {
        line->AddReelingForce(player->m_reelSpeed * 0.002f);
        if (line->m_reeling && lure)
        {
            lure->SetAnimSpeed(player->m_reelSpeed * 0.05f);
            if (anim)
                anim->SetCurrentAnim(kLureReelClip, true);
        }
    }
    if (anim)
        anim->SetLoop(true);
}

void PSReeling::UpdateIndicator(const Fish* fish, unsigned int dt)
{
    const int step = static_cast<int>(dt);
    Util::Blend(fArrowRotation, fish->m_pullSpeed > 0.f ? 197.f : fish->m_pullSpeed == 0.f ? 287.f : 377.f, 2.f, step);
    CControlManager* controls = CControlManager::GetInstance();
    Util::Blend(fRadarRotation, (controls ? controls->GetAccelRotLeftRight() : 0.f) * -300.f + 30.f, 2.f, step);
    fRadarRotation = std::min(std::max(fRadarRotation, -60.f), 120.f);
}

void PSReeling::UpdateVibration(CPlayer* player)
{
    if (player->m_hasBite)
    {
        if (m_biteVibrationArmed)
        {
            Vibrate();
            m_biteVibrationArmed = false;
        }
    }
    else
        m_biteVibrationArmed = true;
    if (player->m_lineSlack == 0.f && !player->m_lineBroken && m_slackWasPositive)
    {
        m_slackWasPositive = false;
        Vibrate();
        if (GSGame* play = Play())
            play->PlayVFX(kFirstWarningVoice + getRand(0, 2), false);
    }
    if (player->m_lineSlack > 0.f)
        m_slackWasPositive = true;
}

void PSReeling::UpdateTutorialStuff(CPlayer* player, unsigned int dt)
{
    GSGame* play = Play();
    Tutorial* tutorial = play ? play->m_tutorial : nullptr;
    if (!tutorial)
        return;
    switch (tutorial->m_currentAction)
    {
    case Tutorial::TSTension1:
        // The fight lifts the slack limits while the tutorial runs, so a taut line reads at or
        // below zero rather than exactly zero.
        if (player->m_reelSpeed > 0.f && player->m_lineSlack <= 0.f)
            FishTutorialLinks::SetActionComplete(tutorial, Tutorial::TSTension1, true);
        break;
    case Tutorial::TSTension2:
        // "Stop reeling for a moment": the line easing does it, and so does a moment off the reel
        // while the tip shows (a fish pushing back holds the line taut without reeling).
        m_offReelTime =
            tutorial->ShowsStep(Tutorial::TSTension2) && player->m_reelSpeed == 0.f ? m_offReelTime + dt : 0;
        if (player->m_lineSlack > 0.f || m_offReelTime >= kEaseOffReelMs)
            FishTutorialLinks::SetActionComplete(tutorial, Tutorial::TSTension2, false);
        break;
    case Tutorial::TSCast2:
    case Tutorial::TSFishInfo:
    {
        // The touch-a-fish tip comes with a fish that the player sees and a touch can open. It
        // asks no longer than kFishAwaitMs for one that is not there: with no fish in sight for
        // that long (before the tip or while it shows) the lesson goes on to reeling. Nor does it
        // wait longer than kFishTipMs shown for a touch that does not come.
        if (tutorial->m_currentAction == Tutorial::TSCast2 && !tutorial->m_actionDone[Tutorial::TSCast2])
            break;
        m_fishTipTime = tutorial->ShowsStep(Tutorial::TSFishInfo) ? m_fishTipTime + dt : 0;
        if (m_fishTipTime > kFishTipMs)
        {
            tutorial->PassOver(Tutorial::TSFishInfo);
            break;
        }
        irr::core::position2di at;
        if (SeenFish(at))
        {
            m_noFishSeenTime = 0;
            tutorial->TriggerAction(Tutorial::TSFishInfo);
            break;
        }
        // Wandering fish out of view stand still, so one seldom swims into view by itself: after
        // a moment the lesson brings the nearest into view beside the lure, heading for it.
        const unsigned int before = m_noFishSeenTime;
        m_noFishSeenTime += dt;
        if (before < kBringFishMs && m_noFishSeenTime >= kBringFishMs)
            BringFishIntoView(player, false);
        if (m_noFishSeenTime > kFishAwaitMs)
            tutorial->PassOver(Tutorial::TSFishInfo);
        break;
    }
    case Tutorial::TSReel:
        // "Circle the reel" until a fish bites, whatever else is in sight: a fish left behind the
        // view stands still, and one in view may not care for the lure, so whenever no fish has
        // gone for the lure for a moment the lesson brings one that takes it beside the lure.
        if (player->m_hasBite || LureChased(player))
            m_noChaseTime = 0;
        else if ((m_noChaseTime += dt) >= kBringBiterMs)
        {
            m_noChaseTime = 0;
            BringFishIntoView(player, true);
        }
        break;
    default:
        break;
    }
}

bool PSReeling::LureChased(CPlayer* player)
{
    Fish* chaser = player->m_chasingFish;
    if (chaser && !dynamic_cast<FSChase*>(chaser->GetCurrentState()))
    {
        // A fish that went back to wandering holds the lure no longer: the others may go for it.
        player->m_chasingFish = nullptr;
        chaser = nullptr;
    }
    return chaser != nullptr;
}

void PSReeling::BringFishIntoView(CPlayer* player, bool biter)
{
    GSGame* play = Play();
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    irr::scene::ICameraSceneNode* camera = scene ? scene->getActiveCamera() : nullptr;
    if (!play || !camera || !scene->getSceneCollisionManager() || !player->m_fishingLine)
        return;
    const irr::core::vector3df lure = player->m_fishingLine->m_points[FishingLine::kLure];
    // A fish that swims (one of the areas in view) comes before a still one: a still fish brought
    // into view would never go for the lure. A biter must take the lure from where it is placed.
    Fish* nearest = nullptr;
    for (Fish* fish : play->m_fishes)
        if (fish && fish->m_node && fish->m_geometry && dynamic_cast<FSRandom*>(fish->GetCurrentState()) &&
            (!biter || fish->TakesLure(kBiterDistance)) &&
            (!nearest || (fish->IsActive() && !nearest->IsActive()) ||
             (fish->IsActive() == nearest->IsActive() &&
              fish->m_position.getDistanceFromSQ(lure) < nearest->m_position.getDistanceFromSQ(lure))))
            nearest = fish;
    if (!nearest)
        return;
    // On the view's ray through a point right of the lure, somewhat beyond it so that the whole
    // fish shows: clear of the reel and the tip's box, and within reach of the lure; a biter nearer,
    // where the lure draws it at once.
    const irr::core::vector3df eye = camera->getAbsolutePosition();
    const irr::core::line3df ray =
        scene->getSceneCollisionManager()->getRayFromScreenCoordinates(kBroughtFishScreenPoint, camera);
    irr::core::vector3df place = eye + ray.getVector().normalize() * (eye.getDistanceFrom(lure) + kBroughtFishBeyond);
    const float reach = biter ? kBiterDistance : Fish::kInfoReach * 0.8f;
    if (place.getDistanceFrom(lure) > reach)
        place = lure + (place - lure).normalize() * reach;
    place.Y = std::min(place.Y, FSRandom::K_FISH_MAX_HEIGHT);
    nearest->m_position = place;
    nearest->m_node->setPosition(place);
    nearest->m_node->updateAbsolutePosition();
    nearest->m_target = lure;
    // A still fish of an area out of view swims once brought.
    nearest->SetActive(true);
    nearest->SetVisible(true);
}

void PSReeling::UpdateFightMessage(const Fish* fish)
{
    const bool sideRun = fish->GetCurrentFightState() == FSStruggle::kPushSide && fish->IsClipLooping();
    if (sideRun && !m_sideRunSeen)
    {
        m_fightMsgIndex = getRand(0, 4);
        m_fightMsgX = kMessageStart;
        m_fightMsgOn = true;
    }
    m_sideRunSeen = sideRun;
}

void PSReeling::Update(CPlayer* player, unsigned int dt)
{
    m_timeInState = 2 * dt;
    UpdateTutorialStuff(player, dt);
    UpdateReelSpeed(player, dt);
    Fish* fish = player->m_hookedFish;
    if (!fish)
    {
        UpdateHints(player, dt);
        // The tap-fishing cheat's catch deletes this state: nothing of it is used after that.
        if (UpdatePanelTouch(player))
            return;
        CControlManager* controls = CControlManager::GetInstance();
        if (FishingLine* line = player->m_fishingLine; line && controls)
        {
            const float s = controls->GetAccelRotSpeedFwdBack();
            if (s < -10.f)
                line->Shake(std::max(s, -50.f));
            line->SetTilt(controls->GetAccelRotLeftRight() * 114.59155f);
        }
    }
    else
    {
        // A card opened just before the bite still closes after its time, not at the fight's end.
        UpdateInfoPanel(dt);
        UpdateFight(player, fish, dt);
        UpdateLimits(player, dt);
        UpdateFightMessage(fish);
    }
    UpdateLure(player, fish);
    if (player->IsLineNear())
    {
        // Setting the stack deletes this state: nothing of it is used after that.
        if (!fish || player->m_fishEscaped)
        {
            // The lure home with no bite while the lesson waits for one: a tip says to cast again.
            GSGame* play = Play();
            if (!fish && play && play->m_tutorial)
                play->m_tutorial->AskToCastAgain();
            player->Reset();
        }
        else
            player->SetState(new PSRetrieve());
        return;
    }
    if (fish)
    {
        if (player->m_lure && player->m_lure->m_node)
            player->m_lure->m_node->setScale(irr::core::vector3df(0.f, 0.f, 0.f));
        GSGame* play = Play();
        if (play && !play->m_arrowNodes.empty() && !player->m_hasBite)
        {
            UpdateIndicator(fish, dt);
            PlaceArrows(player, fish, Countered(fish->m_pullSpeed), dt);
        }
    }
    UpdateVibration(player);
    // The tutorial's fight steps: the slack held at full tension while it teaches the tension, the
    // fish's stamina held at a third until its fight steps are over.
    GSGame* play = Play();
    const Tutorial* tutorial = play ? play->m_tutorial : nullptr;
    if (!tutorial || !fish)
        return;
    if (tutorial->m_currentAction == Tutorial::TSTension2 && player->m_reelSpeed > 0.f)
        player->m_lineSlack = 0.f;
    else if (tutorial->m_currentAction <= Tutorial::TSStruggle1 && fish->m_info)
        fish->m_energy = fish->m_info->energy / 3.f;
}
