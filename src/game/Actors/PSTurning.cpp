/*
 * The aiming state between casts. Touching the water places an aim arrow, and the angler turns
 * toward it; tilting the device back and then flicking it forward within 750 ms casts (PSCasting).
 * The state also owns the deck and PDA buttons, which switch to PSDeck or push GSPDA. For the
 * running mission it hints, one after another, at fish areas holding the mission's species, raises
 * a notice when the objective count or rank changes, and draws the mission status and the aim's
 * distance label. OnEnter and OnResume build the hint order and place the buttons; OnSuspend and
 * OnExit free them.
 */
#include "Actors/PSTurning.h"

#include "Actors/AnimationManager.h"
#include "Actors/CPlayer.h"
#include "Actors/FishingLine.h"
#include "Actors/Lure.h"
#include "Actors/PSCasting.h"
#include "AnglecrestGame.h"
#include "Camera/CCameraControl.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "GameStates/GSGame.h"
#include "GlobalServices.h"
#include "HUD/HUDSupport.h"
#include "Levels/CLevel.h"
#include "Levels/LevelServices.h"
#include "Menus/GSPDA.h" // the PDA its button pushes
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "Packs/WindowTexts.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"
#include "Tutorial/Tutorial.h"
#include "Levels/WaterPatch.h"
#include "Actors/PSDeck.h"

#include "ASprite.h"
#include "CFont.h"
#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "IVideoDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const int kHintSprite = 105;
const int kPromptSprite = 107;
const int kDeckHeldFrame = 13;
const int kPdaHeldFrame = 4;
// The clock blinks with this animation once under three minutes remain.
const int kClockBlinkAnimation = 2;
const int kDeckSound = 36;
const int kDeckOpenSound = 18;
const int kPdaOpenSound = 44;
const int kNewMailSound = 43;
const int kProgressJingle = 46;
const int kDistanceUnit = 601;
// Where the rank notice's text starts, on the notice's plate.
const int kRankTextX = 370;
const int kRankTextY = 90;

// The touch band that aims, the screen margin a touch is pulled in to, and the aim's distances.
const int kBandTop = 100;
const int kBandBottom = 300;
const int kMarginX = 40;
// Aims nearer than kNearest (kNearestTutorial in the tutorial) are pushed out, and farther than
// kFarthest pulled in. kNearest and kFarthest also bound m_aimFraction.
const float kNearest = 800.f;
const float kNearestTutorial = 1800.f;
const float kFarthest = 2500.f;
// The wall test runs at this height above the water plane.
const float kWallHeight = 5.f;
// The arrow sinks below the water by up to this much as the aim fraction goes from 0 to 1.
const float kArrowSink = 45.f;
// Gesture: tilted back below this, then a flick faster than this within the window.
const float kRodBackTilt = -0.3f;
const float kFlickSpeed = 5.f;
const unsigned int kFlickWindowMs = 750;
// The cast is allowed only while the angler faces the target within this many degrees.
const float kAlignedDegrees = 3.f;
// The turn target is clamped to this many degrees either side.
const float kTurnLimit = 70.f;
// Each turn step uses at most 30 ms of dt, so a long frame cannot swing the angler far past the
// target.
const unsigned int kLongestTurnStep = 30;
// A new hint every 5000 ms; notices show for 5000 ms; each hint animation plays twice.
const unsigned int kHintEveryMs = 5000;
const unsigned int kNoticeMs = 5000;
const int kHintPlays = 2;

AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

bool TutorialRuns()
{
    // This is false whenever GSGame is absent, so callers may then reach for the tutorial.
    return Play() && Play()->m_tutorial;
}

bool LeftHanded()
{
    // A true m_reelSide puts the layout on the left.
    return Game() && Game()->m_settings.m_reelSide;
}

bool ButtonsLocked()
{
    return ProgressData::GetInstance()->m_buttonLock != 0;
}

ASprite* Sprite(int id)
{
    return Game() ? Game()->GetLoadedSprite(id) : nullptr;
}

CFont* Font(int id)
{
    return Game() ? Game()->GetFont(id) : nullptr;
}

void ShowButton(HUD::Button* button, bool shown)
{
    if (!button)
        return;
    button->m_visible = shown;
    // A hidden button is also disabled, so it cannot be clicked while unseen.
    button->m_enabled = shown;
}

// The water's height under the point (0 without a water surface there).
float WaterHeight(const irr::core::vector3df& at)
{
    // Y starts at 0 and GetYPosition writes the water's height into it; without a water patch, the
    // result stays 0.
    irr::core::vector3df point(at.X, 0.f, at.Z);
    CLevel* level = CLevel::s_instance;
    if (level && level->m_waterPatch)
        level->m_waterPatch->GetYPosition(point);
    return point.Y;
}

float HorizontalDistance(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    const float dx = a.X - b.X;
    const float dz = a.Z - b.Z;
    return std::sqrt(dx * dx + dz * dz);
}

// The tutorial's first step waits for the player to touch the water before any cast.
bool TutorialWaitsForFirstAim()
{
    // Call this only after TutorialRuns, since it reaches the tutorial without a check.
    return Play()->m_tutorial->m_currentAction == Tutorial::TSCast1;
}

// The sprite's current animation frame, and whether drawing it just now wrapped to the start.
bool PaintAnimationWrapped(ASprite* sprite, int animation, const irr::core::vector3df& at)
{
    // A missing sprite or an out-of-range animation counts as wrapped, so RenderHint still ends
    // the hint after two calls.
    if (!sprite || animation < 0 || animation >= static_cast<int>(sprite->m_anims.size()))
        return true;
    const int before = sprite->m_anims[animation].current;
    sprite->PaintAnimation3D(animation, at, 0, true, 4.f, 4.f);
    // A wrap shows as the frame index going down, for example from 7 back to 0.
    return sprite->m_anims[animation].current < before;
}
} // namespace

PSTurning::PSTurning()
    : IState<CPlayer>("PSTurning"), m_aligned(true), m_rodBackTime(0), m_hintTimer(0), m_hintPosition(0, 0, 0),
      m_hintActive(false), m_hintAnim(0), m_hintLoops(0), m_hintIndex(0), m_hintCount(0), m_aimFraction(0.f),
      m_deckButton(nullptr), m_pdaButton(nullptr), m_newMailSoundPlayed(false), m_progressSoundPending(false),
      m_aimLabelVisible(true), m_aimScreenPos(0, 0), m_aimDistance(0.f), m_showObjectiveNotice(false),
      m_showRankNotice(false), m_noticeTime(0), m_blinkAlpha(0), m_blinkRising(true)
{
}

GameObjectives* PSTurning::RunningMission()
{
    const GSGame* play = Play();
    ProgressData* progress = ProgressData::GetInstance();
    // There is no mission without an active one, or when the location is outside 0 to
    // LOCATION_COUNT - 1.
    if (!play || !progress->m_missionActive || play->m_location < 0 || play->m_location >= LOCATION_COUNT)
        return nullptr;
    return progress->GetEntry(play->m_location, progress->m_currentMission[play->m_location]);
}

void PSTurning::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    // Hint progress starts afresh; m_aligned starts true.
    m_hintIndex = m_hintCount = 0;
    m_hintTimer = 0;
    m_hintLoops = 0;
    m_hintActive = false;
    m_aligned = true;
    BuildHintOrder();

    for (irr::scene::ISceneNode* node : {player->m_rodNode, player->m_reelNode, player->m_anglerNode})
        if (node)
            node->setVisible(true);
    // The lure that PSThrowing hid at the landing shows again at full scale.
    if (player->m_lure && player->m_lure->m_node)
    {
        player->m_lure->m_node->setVisible(true);
        player->m_lure->m_node->setScale(irr::core::vector3df(1.f, 1.f, 1.f));
    }
    m_rodBackTime = 0;
    CCameraControl::GetInstance()->SetControl(CAM_AIM);
    player->SetFishermanAnim("idle", true, false);
    if (player->m_anglerAnim)
        player->m_anglerAnim->SetLoop(true);
    if (player->m_aimArrowNode)
        player->m_aimArrowNode->setVisible(true);
    if (player->m_fishingLine)
        player->m_fishingLine->setVisible(true);

    // The buttons start with empty rects; PlaceButtons then sizes and places them from their
    // sprite frames.
    if (HUD* hud = HUD::s_instance)
    {
        ASprite* notice = Sprite(kNoticeSprite);
        m_deckButton = hud->AddButton(irr::core::rect<int>(0, 0, 0, 0), notice, kDeckFrame, kDeckHeldFrame, kDeckSound,
                                      -1, nullptr, 0, 0, 255, 0, 0);
        m_pdaButton = hud->AddButton(irr::core::rect<int>(0, 0, 0, 0), notice, kPdaFrame, kPdaHeldFrame, -1, -1,
                                     nullptr, 0, 0, 255, 0, 0);
        PlaceButtons();
    }

    // The queued voice plays once, and -1 marks it as used.
    if (player->m_voiceId >= 0)
    {
        if (GSGame* play = Play())
            play->PlayVFX(player->m_voiceId, true);
        player->m_voiceId = -1;
    }
    if (TutorialRuns())
    {
        Tutorial* tutorial = Play()->m_tutorial;
        tutorial->TriggerAction(Tutorial::TSCast1);
        // Back from a fight: its steps left open are closed, so none is left hanging.
        if (tutorial->m_actionDone[Tutorial::TSHook])
            for (Tutorial::TUTORIAL_ACTIONS step : {Tutorial::TSTension1, Tutorial::TSTension2, Tutorial::TSStruggle1,
                                                    Tutorial::TSStruggle2})
                tutorial->SetActionComplete(step, false);
    }

    if (GSGame* play = Play())
        play->SetUnderwater(false);
    m_aimFraction = 0.f;
    m_newMailSoundPlayed = false;
    // Update shows the buttons again each frame unless the tutorial runs or the buttons are
    // locked, so this only covers the time before the first update.
    if (TutorialRuns() || ButtonsLocked())
        EnableButtons(false);

    RaiseNotices(now);
    m_blinkAlpha = 0;
    m_blinkRising = true;
    // A fade-in of 1000 ms starts only when the HUD reports fader action 2.
    if (HUD* hud = HUD::s_instance)
        if (hud->GetFaderAction() == 2)
            hud->FadeIn(1000);
    // The first RenderNotices after entering plays the progress jingle once.
    m_progressSoundPending = true;

    // During a camera glide the pause button hides too; Update shows it again once the glide ends.
    if (player->m_cameraGlide || ButtonsLocked())
    {
        EnableButtons(false);
        if (Play())
            ShowButton(Play()->m_pauseButton, false);
    }
}

void PSTurning::OnExit(CPlayer*)
{
    // This undoes the mission pause set when the deck or PDA opened.
    ProgressData::GetInstance()->SetMissionPause(false);
    if (HUD* hud = HUD::s_instance)
    {
        hud->RemoveButton(m_deckButton);
        hud->RemoveButton(m_pdaButton);
    }
    // With the pointers cleared, later ShowButton or PlaceButtons calls do nothing to the removed
    // buttons.
    m_deckButton = m_pdaButton = nullptr;
    FreeHintOrder();
}

void PSTurning::OnSuspend(CPlayer*, unsigned int)
{
    EnableButtons(false);
    // The hint order is rebuilt in OnResume, since the running mission may have changed meanwhile.
    FreeHintOrder();
}

void PSTurning::OnResume(CPlayer*, unsigned int)
{
    if (!TutorialRuns() && !ButtonsLocked())
        EnableButtons(true);
    // The rank notice is dropped on return, and hints restart from the first area.
    m_showRankNotice = false;
    PlaceButtons();
    m_hintIndex = 0;
    BuildHintOrder();
}

void PSTurning::BuildHintOrder()
{
    FreeHintOrder();
    CLevel* level = CLevel::s_instance;
    if (!level)
        return;
    const GameObjectives* mission = RunningMission();
    // Without a mission, every area is chosen. With one, only areas whose first fish info has the
    // mission's species; a negative species chooses none.
    const int species = mission ? mission->GetSpecies() : 0;
    std::vector<int> chosen;
    for (irr::u32 i = 0; i < level->m_fishesAreas.size(); ++i)
    {
        const FishesArea* area = level->m_fishesAreas[i];
        if (!mission)
            chosen.push_back(static_cast<int>(i));
        else if (species >= 0 && area && !area->GetFishInfos().empty() && area->GetFishInfos()[0] &&
                 area->GetFishInfos()[0]->species == species)
            chosen.push_back(static_cast<int>(i));
    }
    // Each index goes to a random slot, or to the first free one when that is taken; a slot holding
    // 0 counts as free, so index 0 ends up in the slot left over.
    m_hintOrder.assign(chosen.size(), 0);
    const int count = static_cast<int>(chosen.size());
    for (int index : chosen)
    {
        // Example: with chosen 3, 7, 9 and draws 1, 1, 0, the 3 takes slot 1. The 7 finds slot 1
        // taken and goes to slot 0. The 9 finds slot 0 taken and scans to slot 2, giving [7, 3,
        // 9].
        int slot = getRand(0, count - 1);
        if (m_hintOrder[static_cast<size_t>(slot)] != 0)
        {
            slot = 0;
            while (slot < count && m_hintOrder[static_cast<size_t>(slot)] != 0)
                ++slot;
        }
        if (slot < count)
            m_hintOrder[static_cast<size_t>(slot)] = index;
    }
    // Update wraps m_hintIndex at this count and skips hinting when it is 0.
    m_hintCount = count;
}

void PSTurning::FreeHintOrder()
{
    m_hintOrder.clear();
    m_hintCount = 0;
    m_hintActive = false;
}

void PSTurning::PlaceButtons()
{
    int deckW = 0, deckH = 0, pdaW = 0, pdaH = 0;
    const ASprite* notice = Sprite(kNoticeSprite);
    HUDSupport::FrameSize(notice, kDeckFrame, deckW, deckH);
    HUDSupport::FrameSize(notice, kPdaFrame, pdaW, pdaH);
    // Handedness is read on each call, so OnResume picks up a changed setting.
    const bool left = LeftHanded();
    if (m_deckButton)
    {
        m_deckButton->m_rect = DeckButtonRect(deckW, deckH, left);
        // m_position follows the rect's corner; RenderNewMail draws over the PDA button there.
        m_deckButton->m_position = m_deckButton->m_rect.UpperLeftCorner;
    }
    if (m_pdaButton)
    {
        m_pdaButton->m_rect = PdaButtonRect(pdaW, pdaH, deckW, left);
        m_pdaButton->m_position = m_pdaButton->m_rect.UpperLeftCorner;
    }
}

void PSTurning::EnableButtons(bool enabled)
{
    ShowButton(m_deckButton, enabled);
    ShowButton(m_pdaButton, enabled);
}

void PSTurning::RaiseNotices(unsigned int now)
{
    m_showObjectiveNotice = m_showRankNotice = false;
    m_noticeTime = 0;
    GameObjectives* mission = RunningMission();
    if (!mission)
        return;
    // Only its call matters here; the result is not used.
    mission->isObjectiveComplete();
    ProgressData* progress = ProgressData::GetInstance();
    // For mission type 1, the notice is the player's rank. It shows when the rank differs from the
    // last one shown, and the shown rank is stored so each change notices once.
    if (mission->getMissionType() == 1)
    {
        const int rank = static_cast<int>(progress->GetPlayerRank());
        if (rank != progress->m_shownRank)
        {
            m_showRankNotice = true;
            m_noticeTime = now;
            progress->m_shownRank = rank;
        }
        return;
    }
    const Objectives* objective = mission->GetObjective(0);
    if (!objective)
        return;
    // Example: target 5 and value 3 leave 2. If the last shown count was 3, the notice rises and 2
    // is stored. A finished objective (0 or less) raises none.
    const int remaining = objective->m_target - static_cast<int>(objective->m_value);
    if (remaining > 0 && remaining != progress->m_shownCount)
    {
        m_showObjectiveNotice = true;
        m_noticeTime = now;
        progress->m_shownCount = remaining;
    }
}

void PSTurning::Update(CPlayer* player, unsigned int dt)
{
    IState<CPlayer>::Update(player, dt);
    const unsigned int now = GetCurrentTimeMiliseconds();
    GSGame* play = Play();
    if (!player->m_cameraGlide)
    {
        // Buttons show whenever no glide runs. The tutorial or the lock then hides them again, so
        // the hide must stay after the show.
        EnableButtons(true);
        if (play)
            ShowButton(play->m_pauseButton, true);
    }
    if (TutorialRuns() || ButtonsLocked())
        EnableButtons(false);

    // Turning toward the target; a difference under 3 degrees (whole degrees) snaps.
    const int difference = static_cast<int>(player->m_initialTurnAngle - player->m_turnAngle);
    if (difference != 0)
    {
        const float sign = player->m_initialTurnAngle > player->m_turnAngle ? 1.f : -1.f;
        // Example: with K_TURNING_SPEED scaled by a 50 ms frame capped to 30, the angle moves 30
        // times the speed toward the target.
        player->m_turnAngle += static_cast<float>(std::min(dt, kLongestTurnStep)) * CPlayer::K_TURNING_SPEED * sign;
        if (std::abs(difference) < 2.5)
            player->m_turnAngle = player->m_initialTurnAngle;
    }

    ProgressData* progress = ProgressData::GetInstance();
    AnglecrestGame* game = Game();
    // The click is cleared before the state changes. Nothing of this state is used after SetState,
    // hence the return.
    if (m_deckButton && m_deckButton->m_clicked)
    {
        m_deckButton->m_clicked = false;
        if (play)
            play->m_paintMissionDeck = false;
        progress->SetMissionPause(true);
        if (game)
            game->QueueSound(kDeckOpenSound, 0, false, true);
        player->SetState(new PSDeck());
        return;
    }
    // GSPDA is pushed over the game, so this state is suspended, not replaced; the new-mail notice
    // is cleared first.
    if (m_pdaButton && m_pdaButton->m_clicked)
    {
        m_pdaButton->m_clicked = false;
        progress->m_newMailNotice = 0;
        if (play)
            play->m_paintMissionDeck = false;
        progress->SetMissionPause(true);
        if (game)
        {
            game->QueueSound(kPdaOpenSound, 0, false, true);
            game->PushState(new GSPDA());
        }
        return;
    }

    CControlManager* input = CControlManager::GetInstance();
    // The time the rod was last tilted back; the flick must come within kFlickWindowMs of it.
    if (input->GetAccelRotFwdBack() < kRodBackTilt)
        m_rodBackTime = now;

    if (!player->m_cameraGlide)
        AimByTouch(player);

    if (irr::scene::ISceneNode* arrow = player->m_aimArrowNode)
    {
        irr::core::vector3df at = arrow->getPosition();
        // Example: at fraction 0.5, the arrow stands 22.5 units under the water surface.
        at.Y = WaterHeight(at) - kArrowSink * m_aimFraction;
        arrow->setPosition(at);
    }

    m_hintTimer += dt;
    const GameObjectives* mission = RunningMission();
    if (mission && m_hintTimer >= kHintEveryMs && mission->GetSpecies() >= 0)
    {
        m_hintTimer = 0;
        // The index wraps, so the hints cycle through the areas in the shuffled order.
        if (m_hintIndex >= m_hintCount)
            m_hintIndex = 0;
        // No area of the level holds the species: nothing to hint at.
        CLevel* level = CLevel::s_instance;
        if (m_hintCount > 0 && level)
        {
            const int area = m_hintOrder[static_cast<size_t>(m_hintIndex)];
            if (area >= 0 && area < static_cast<int>(level->m_fishesAreas.size()))
            {
                m_hintPosition = level->m_fishesAreas[static_cast<irr::u32>(area)]->GetCenter();
                m_hintAnim = getRand(0, 5);
                m_hintActive = true;
            }
        }
    }
    // The hint follows the water's height every frame, even between hints.
    m_hintPosition.Y = WaterHeight(m_hintPosition);

    // A cast needs no glide, the angler aligned, a back tilt less than 750 ms ago, a forward speed
    // over 5 and the device now tilted forward. In the tutorial, it also needs the first-aim step
    // to be over.
    if ((!TutorialRuns() || !TutorialWaitsForFirstAim()) && !player->m_cameraGlide && m_aligned &&
        now - m_rodBackTime < kFlickWindowMs && input->GetAccelRotSpeedFwdBack() > kFlickSpeed &&
        input->GetAccelRotFwdBack() > 0.f)
    {
        // The cast is counted before the state changes.
        ++player->m_castCount;
        player->SetState(new PSCasting());
        return;
    }

    UpdateTurnTarget(player);
    if (player->m_anglerNode)
    {
        // A rotation about Y by the turn angle plus the base yaw, written as a quaternion from
        // half the angle.
        const float h = (player->m_turnAngle + player->m_baseYaw) * irr::core::DEGTORAD * 0.5f;
        player->m_anglerNode->setRotation(irr::core::quaternion(0.f, std::sin(h), 0.f, std::cos(h)));
    }
    player->UpdateBoatMovement();
    UpdateAimLabel(player);

    // Notices hide 5000 ms after they were raised; a time of 0 means none was raised.
    if (m_noticeTime != 0 && now - m_noticeTime > kNoticeMs)
        m_showObjectiveNotice = m_showRankNotice = false;
    // The blink runs back and forth between 0 and 255, moving dt/2 per frame. For example, a 32 ms
    // frame moves it by 16.
    m_blinkAlpha += static_cast<int>(dt / 2) * (m_blinkRising ? 1 : -1);
    if (m_blinkAlpha >= 255)
    {
        m_blinkAlpha = 255;
        m_blinkRising = false;
    }
    else if (m_blinkAlpha <= 0)
    {
        m_blinkAlpha = 0;
        m_blinkRising = true;
    }
}

bool PSTurning::AimByTouch(CPlayer* player)
{
    const CTouch* touch = nullptr;
    // Only the first touch between y 100 and 300 aims; touches above or below that band are
    // ignored.
    for (const CTouch* candidate : CControlManager::GetInstance()->GetTouches())
        if (candidate->m_pos.Y > kBandTop && candidate->m_pos.Y < kBandBottom)
        {
            touch = candidate;
            break;
        }
    if (!touch)
        return false;
    if (TutorialRuns())
        Play()->m_tutorial->SetActionComplete(Tutorial::TSCast1, true);

    CLevel* level = CLevel::s_instance;
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (!level || !scene || !scene->getSceneCollisionManager())
        return false;
    // x is kept 40 pixels from each edge of the 480-pixel screen before the ray is cast.
    const int x = std::min(std::max(touch->m_pos.X, kMarginX), 480 - kMarginX);
    const irr::core::line3df ray = scene->getSceneCollisionManager()->getRayFromScreenCoordinates(
        irr::core::position2di(x, touch->m_pos.Y), scene->getActiveCamera());
    const irr::core::vector3df hit = level->GetCollisionWithWaterPlane(ray);
    // A hit at the origin counts as no hit on the water plane.
    if (hit == irr::core::vector3df(0.f, 0.f, 0.f))
        return false;

    irr::core::vector3df v = hit - player->m_basePos;
    const float nearest = TutorialRuns() ? kNearestTutorial : kNearest;
    const float length = v.getLength();
    // Example: 3000 units scale down to 2500, and 500 scale up to 800 (1800 in the tutorial). A
    // zero length stays unchanged.
    if (length > kFarthest)
        v *= kFarthest / length;
    else if (length < nearest && length > 0.f)
        v *= nearest / length;
    const irr::core::vector3df candidate = player->m_basePos + v;

    const irr::core::line3df segment(player->m_basePos.X, kWallHeight, player->m_basePos.Z, candidate.X, kWallHeight,
                                     candidate.Z);
    irr::core::vector3df aim = candidate;
    irr::core::vector3df wall;
    // A wall between the boat and the aim pulls the aim back to the wall.
    if (level->CollidesWithWall(segment, wall))
        aim = wall;

    if (irr::scene::ISceneNode* arrow = player->m_aimArrowNode)
    {
        arrow->setPosition(aim);
        arrow->updateAbsolutePosition();
        // Example: an aim 1650 units out gives (1650 - 800) / 1700 = 0.5 and an arrow scale of
        // 1.75; 2500 units give 1 and 2.5.
        m_aimFraction = ((aim - player->m_basePos).getLength() - kNearest) / (kFarthest - kNearest);
        const float scale = 1.f + 1.5f * m_aimFraction;
        arrow->setScale(irr::core::vector3df(scale, scale, scale));
        if (player->m_fishingLine)
            m_aimDistance = HorizontalDistance(aim, player->m_fishingLine->m_points[0]);
    }
    return true;
}

void PSTurning::UpdateTurnTarget(CPlayer* player)
{
    if (!player->m_aimArrowNode || !player->m_anglerNode)
        return;
    const irr::core::vector3df arrow = player->m_aimArrowNode->getPosition();
    const irr::core::vector3df angler = player->m_anglerNode->getPosition();
    // The bearing to the arrow in degrees, measured from +Z toward +X, brought into 0 to 360.
    double a = std::atan2(static_cast<double>(arrow.X) - angler.X, static_cast<double>(arrow.Z) - angler.Z) * 180.0 /
               3.14159265358979323846;
    a = std::fmod(a, 360.0);
    if (a < 0.0)
        a += 360.0;
    // Example: with base yaw 0, an arrow along +X has bearing 90 and target 0, while one along +Z
    // has bearing 0 and target 90, clamped below to 70. The integer % can go negative; the loops
    // then bring the target within 180 of the current angle.
    float target = static_cast<float>((450 - static_cast<int>(a) - static_cast<int>(player->m_baseYaw)) % 360);
    while (target > player->m_turnAngle + 180.f)
        target -= 360.f;
    while (target < player->m_turnAngle - 180.f)
        target += 360.f;
    target = std::min(std::max(target, -kTurnLimit), kTurnLimit);
    player->m_initialTurnAngle = target;
    // This flag gates the cast in Update and the hand prompt in Render.
    m_aligned = std::fabs(player->m_turnAngle - target) < kAlignedDegrees;
}

void PSTurning::UpdateAimLabel(CPlayer* player)
{
    irr::scene::ISceneNode* arrow = player->m_aimArrowNode;
    if (!arrow)
        return;
    irr::core::vector3df at = arrow->getPosition();
    irr::scene::ISceneNode* mesh =
        player->m_anglerNode ? player->m_anglerNode->getSceneNodeFromType(level::kSkinnedMeshNode) : nullptr;
    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr;
    // Without the angler's mesh nothing hides the arrow.
    m_aimLabelVisible = true;
    if (mesh && camera)
        m_aimLabelVisible =
            !mesh->getTransformedBoundingBox().intersectsWithLine(irr::core::line3df(camera->getPosition(), at));
    m_aimScreenPos = CVavorivo::GetPositionInScreen(at);
    // Only a distance of 0 is filled in here; AimByTouch refreshes it on each aim.
    if (m_aimDistance == 0.f && player->m_fishingLine)
        m_aimDistance = HorizontalDistance(at, player->m_fishingLine->m_points[0]);
}

void PSTurning::Render(CPlayer* player)
{
    AnglecrestGame* game = Game();
    GSGame* play = Play();
    if (!game || game->m_paused || (play && !play->m_showHudWidgets))
        return;
    // The hint is drawn in 3D, before the 2D scene begins.
    if (m_hintActive)
        RenderHint();
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    const bool left = LeftHanded();
    const bool deck = play && play->IsPaintMissionDeck();
    driver->beginScene2D();
    // The hand that swings the device to cast; in a window Space casts, and no hand is shown.
    if (m_aligned && !player->m_cameraGlide && !deck && !WindowTexts::Windowed())
        if (ASprite* prompt = Sprite(kPromptSprite))
        {
            prompt->PaintFrame(20, 240, 283, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
            prompt->PaintAnimation(0, 240, 283, 0, 0, true, 100, 100, 0, 0, 255);
        }
    RenderNewMail(left);
    RenderMissionStatus(left);
    if (m_aimLabelVisible)
        RenderAimLabel();
    if (m_showObjectiveNotice && !deck && !player->m_cameraGlide)
        RenderNotices();
    if (m_showRankNotice && RunningMission())
        RenderRankNotice();
    driver->endScene2D();
}

void PSTurning::RenderHint()
{
    // After two complete plays the hint ends and the index moves on; the next hint waits for the
    // 5000 ms timer.
    if (PaintAnimationWrapped(Sprite(kHintSprite), m_hintAnim, m_hintPosition) && ++m_hintLoops >= kHintPlays)
    {
        m_hintLoops = 0;
        m_hintActive = false;
        ++m_hintIndex;
    }
}

void PSTurning::RenderNewMail(bool leftHanded)
{
    ProgressData* progress = ProgressData::GetInstance();
    const CPlayer* player = CSingletonFast<CPlayer>::s_instance;
    if (TutorialRuns() || !progress->m_newMailNotice || (player && player->m_cameraGlide))
        return;
    ASprite* notice = Sprite(kNoticeSprite);
    if (!notice)
        return;
    int w = 0, h = 0;
    HUDSupport::FrameSize(notice, 0, w, h);
    const int animation = leftHanded ? 3 : 1;
    const int x = leftHanded ? w / 2 : 480 - w / 2;
    // While the mail notice shows, the PDA button is hidden and its animation is drawn in its
    // place.
    if (m_pdaButton)
        m_pdaButton->m_visible = false;
    notice->PaintAnimation(animation, x, 50, 0, 0, false, 100, 100, 0, 0, 255);
    if (m_pdaButton)
        notice->PaintAnimation(0, m_pdaButton->m_position.X, m_pdaButton->m_position.Y, 0, 0, true, 100, 100, 0, 0,
                               255);
    const int frame = animation < static_cast<int>(notice->m_anims.size()) ? notice->m_anims[animation].current : 0;
    // At frame 18 the notice text is drawn; earlier frames queue the mail sound once per entry.
    if (frame == 18)
    {
        if (CFont* font = Font(3))
        {
            font->SetCharSpacing(-1);
            font->SetLineSpacing(-1);
            font->DrawPage(HUDSupport::String(827), leftHanded ? w / 2 + 5 : 480 - w / 2 - 5, h / 2 + 48, w - 3, 0x14,
                           false, 255);
            font->SetLineSpacingToDefault();
            // The spacings are reset, since the font is shared with other drawing.
            font->SetCharSpacing(0);
        }
    }
    else if (frame < 18 && !m_newMailSoundPlayed)
    {
        m_newMailSoundPlayed = true;
        Game()->QueueSound(kNewMailSound, 0, false, true);
    }
}

void PSTurning::RenderMissionStatus(bool leftHanded)
{
    GameObjectives* mission = RunningMission();
    ASprite* notice = Sprite(kNoticeSprite);
    if (!mission || !notice || ButtonsLocked())
        return;
    int deckW = 0, deckH = 0, pdaW = 0, pdaH = 0;
    HUDSupport::FrameSize(notice, kDeckFrame, deckW, deckH);
    HUDSupport::FrameSize(notice, kPdaFrame, pdaW, pdaH);
    const int top = StatusTop(deckW, deckH, pdaW, pdaH, leftHanded);
    char text[32];
    if (mission->getMissionType() == 1)
    {
        const int remaining = std::max(mission->getCountDown(), 0);
        const long seconds = remaining / 1000;
        // Example: 185000 ms leave 185 s, shown as 03:05.
        std::snprintf(text, sizeof(text), "%02ld:%02ld", seconds / 60, seconds % 60);
        const irr::core::stringw time(text);
        CFont* font = Font(kClockFont);
        const int faceX = ClockFaceX(leftHanded);
        int faceW = 0, faceH = 0;
        HUDSupport::FrameSize(notice, kClockFrame, faceW, faceH);
        const irr::core::rect<int> shown = ClockShownRect(faceW, faceH, font ? font->GetStringLength(time) : 0,
                                                          font ? font->GetGlyphHeight() : 0, top, leftHanded);
        // The status stands on a deep-sea tab, so that its white text reads over the sky.
        HUDSupport::LabelTab(StatusTabRect(shown, leftHanded));
        // Under 180000 ms (three minutes), the clock face blinks instead of standing still.
        if (remaining < 180000)
            notice->PaintAnimation(kClockBlinkAnimation, faceX, top, 0, 0, true, 100, 100, 0, 0, 255);
        else
            notice->PaintFrame(kClockFrame, faceX, top, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
        if (font)
            font->DrawString(time, ClockTimeX(leftHanded), top + kClockTimeMiddle, 0x14, 255, 0, 100, 100, false,
                             false);
        return;
    }
    const Objectives* objective = mission->GetObjective(0);
    if (!objective)
        return;
    // The objective shows as value over target, for example 3/5.
    std::snprintf(text, sizeof(text), "%d/%d", static_cast<int>(objective->m_value), objective->m_target);
    const irr::core::stringw count(text);
    CFont* font = Font(kCountFont);
    int markW = 0, markH = 0;
    HUDSupport::FrameSize(notice, kCountMarkFrame, markW, markH);
    const int textW = font ? font->GetStringLength(count) : 0, textH = font ? font->GetGlyphHeight() : 0;
    const irr::core::rect<int> textRect = CountTextRect(textW, textH, top, leftHanded);
    const irr::core::rect<int> mark = CountMarkRect(markW, markH, textRect, leftHanded);
    const irr::core::rect<int> shown = CountShownRect(textW, textH, markW, markH, top, leftHanded);
    HUDSupport::LabelTab(StatusTabRect(shown, leftHanded));
    if (font)
        font->DrawString(count, textRect.UpperLeftCorner.X, textRect.UpperLeftCorner.Y, 0, 255, 0, 100, 100, false,
                         false);
    notice->PaintFrame(kCountMarkFrame, mark.UpperLeftCorner.X, mark.UpperLeftCorner.Y, 0, 0, 0, 0, 255, 0, 100, 100, 0,
                       0);
}

void PSTurning::RenderAimLabel()
{
    CFont* font = Font(0);
    if (!font)
        return;
    float value = m_aimDistance * 0.01f;
    // Example: 1234 units become 12.34, converted to the language's unit and then written with one
    // decimal.
    Util::CheckNumberUnit(value, static_cast<NumberUnit>(2));
    char number[32];
    std::snprintf(number, sizeof(number), "%0.1f", static_cast<double>(value));
    irr::core::stringw text(number);
    Util::ChangeNumFormatByLang(text);
    text += L" ";
    text += HUDSupport::String(kDistanceUnit);
    HUDSupport::LabelTab(font, text, m_aimScreenPos.X, m_aimScreenPos.Y, ASprite::ANCHOR_HCENTER, 3, 1, 0);
    font->DrawString(text, m_aimScreenPos.X, m_aimScreenPos.Y, ASprite::ANCHOR_HCENTER, 255, 0, 100, 100, false, false);
}

void PSTurning::RenderRankNotice()
{
    if (ASprite* notice = Sprite(kNoticeSprite))
        notice->PaintFrame(16, 342, 86, 0, 0, 0, 0, m_blinkAlpha, 0, 100, 100, 0, 0);
    CFont* font = Font(4);
    if (!font)
        return;
    // The rank's name is string 701 plus the shown rank; a space separates it from string 700
    // except in Simplified Chinese.
    irr::core::stringw text = HUDSupport::String(701 + ProgressData::GetInstance()->m_shownRank);
    const char* language = Game()->GetLanguage();
    if (!language || std::strcmp(language, "SC") != 0)
        text += L" ";
    text += HUDSupport::String(700);
    HUDSupport::LabelTab(font, text, kRankTextX, kRankTextY, 0, 4, 3, 1, m_blinkAlpha);
    font->DrawString(text, kRankTextX, kRankTextY, 0, m_blinkAlpha, 0, 100, 100, false, false);
}

void PSTurning::RenderNotices()
{
    ASprite* notice = Sprite(kNoticeSprite);
    CFont* font = Font(3);
    if (!notice || !font)
        return;
    int w = 0, h = 0;
    HUDSupport::FrameSize(notice, 0, w, h);
    // The card is drawn with its right edge at kNoticeRight, and the heading is centred on it.
    const int centre = kNoticeRight - w / 2;
    notice->PaintFrame(0, kNoticeRight - w, kNoticeTop, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    const irr::core::stringw heading = HUDSupport::String(699);
    const int room = NoticeTextWidth(w);
    font->ReportTextLayout(heading,
                           irr::core::rect<int>(centre - room / 2, kNoticeTop, centre + room / 2, kNoticeTop + 28), true);
    font->DrawString(heading, centre, kNoticeTop + 14, 0x14, 255, 0, 100, 100, false, false);
    const int remaining = ProgressData::GetInstance()->m_shownCount;
    irr::core::stringw count(std::to_string(remaining).c_str());
    // A count under 2 uses string 711, otherwise 712.
    count += HUDSupport::String(remaining < 2 ? 711 : 712);
    // Across the card's width, centred under the heading: a long count takes a second line.
    const irr::core::rect<int> box = NoticeCountBox(w, h);
    font->ReportTextLayout(count, box, false);
    font->DrawPage(count, box.getCenter().X, box.getCenter().Y, box.getWidth(), 0x14, false, 255);
    // The jingle sounds once per entry, on the first frame the notice is drawn.
    if (m_progressSoundPending)
    {
        m_progressSoundPending = false;
        Game()->PlaySound(kProgressJingle, false);
    }
}
