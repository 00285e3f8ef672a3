/*
 * Runs the catch scene that follows a landing flick: the fish is lifted out of the water, a
 * close-up follows, and the player picks keep or release. OnEnter loads the fish sprite, builds
 * the two hidden buttons, counts the catch and starts the lift through InitCam. Update then runs
 * three phases in order, chosen by m_showHugeCatch and m_choiceMade: UpdateCam drives the lift
 * until a fade hands over to DeinitCam; UpdateChoice waits for a button; and EndClipEnding starts
 * the closing fade. When that fade is ready, FinishCatch puts the fish back in the water and
 * resets the angler, which deletes this state. The file-scope counter is shared by every instance.
 */
#include "Actors/PSTakeFish.h"

#include "Actors/AnimationManager.h"
#include "Actors/CPlayer.h"
#include "Actors/FSRandom.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "Actors/Lure.h"
#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "Camera/CCameraControl.h"
#include "GameStates/GSGame.h"
#include "GlobalServices.h"
#include "HUD/HUDSupport.h"
#include "Menus/MenuDrawing.h" // the labels' fitting font, shared with the menus
#include "Progress/AchievementsManager.h"
#include "Progress/Livewell.h"
#include "Progress/Statistics.h"
#include "Progress/ProgressData.h"
#include "WorldTables.h"
#include "Tutorial/Tutorial.h"

#include "ICameraSceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"
#include "ISceneManager.h"
#include "ISceneNode.h"

#include <algorithm>
#include <cmath>

namespace
{
// Frames during which the close-up takes its camera from the angler model.
int counter = 0;

const int kLiftClip = 8;
// The lift camera heads for a point this far from the boat's base, along the horizontal line
// towards the fish, at this fixed absolute height.
const float kCamDistance = 600.f;
const float kCamHeight = 100.f;
// The line's end moves this many units per millisecond towards the rod tip; at 20 ms that is 4
// units a frame. It stops once it is within kLineEndNear of the tip.
const float kLineEndSpeed = 0.2f;
const float kLineEndNear = 10.f;

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

Tutorial* RunningTutorial()
{
    GSGame* play = Play();
    return play ? play->m_tutorial : nullptr;
}

HUD* Hud()
{
    return HUD::s_instance;
}

void SetFov(float fov)
{
    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr;
    if (camera)
        camera->setFOV(fov);
}

void Show(irr::scene::ISceneNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

float Clamp01(float v)
{
    return std::min(std::max(v, 0.f), 1.f);
}

//! The species' animation size index, 0..2.
int SizeIndex(const Fish* fish)
{
    // With no fish or no species info the index is 0. Out-of-range classes are clamped, so 5
    // becomes 2, because the index selects from three-entry clip name tables.
    const int size = fish && fish->m_info ? fish->m_info->sizeClass : 0;
    return std::min(std::max(size, 0), 2);
}

void PlayFishClip(Fish* fish, const char* name, bool loop)
{
    if (!fish || !fish->m_animManager || !name)
        return;
    fish->m_animManager->SetCurrentAnim(name, false);
    fish->m_animManager->SetLoop(loop);
}

void PlayAnglerClip(CPlayer* player, const char* name, bool loop)
{
    if (player->m_anglerAnim)
    {
        player->m_anglerAnim->SetCurrentAnim(name, false);
        player->m_anglerAnim->SetLoop(loop);
    }
}
} // namespace

PSTakeFish::PSTakeFish()
    : IState<CPlayer>("PSTakeFish"), m_choiceMade(false), m_keepButton(nullptr), m_releaseButton(nullptr),
      m_fishSprite(0), m_fadeTime(0), m_camFrom(0, 0, 0), m_camTo(0, 0, 0), m_camStart(0.f),
      m_fishRotGoal(0.f, 0.f, 0.f, 1.f), m_endFadeStarted(false), m_splashDone(false), m_liftFadeStarted(false),
      m_endClip(nullptr), m_viewMissingLogged(false)
{
}

// The yaw a is the angle between the horizontal direction from the line's end to the tip and -X.
// For example, v = (-1,0,0) gives a = 0, and v = (1,0,0) gives a = π. The result combines a turn
// of -a about Y with a -90° turn about Z, written out from the half angles h and q. The clamp
// keeps acos inside its domain against rounding. If the end lies straight below the tip, v stays
// zero, -v.X is 0 and a is π/2.
irr::core::quaternion PSTakeFish::RotationGoal(const irr::core::vector3df& lineEnd, const irr::core::vector3df& tip)
{
    irr::core::vector3df v(tip.X - lineEnd.X, 0.f, tip.Z - lineEnd.Z);
    if (v.X != 0.f || v.Z != 0.f)
        v.normalize();
    const float a = std::acos(std::min(std::max(-v.X, -1.f), 1.f));
    const float h = -a / 2.f;
    const float q = -irr::core::PI / 4.f;
    const float sh = std::sin(h), ch = std::cos(h), sq = std::sin(q), cq = std::cos(q);
    return irr::core::quaternion(-sh * sq, sh * cq, ch * sq, ch * cq);
}

// Share 0 returns current and share 1 returns goal. UpdateCam passes the node's rotation as it
// stands each frame, so the steps build on each other and the fish reaches the goal once share
// reaches 1.
irr::core::quaternion PSTakeFish::LiftRotation(const irr::core::quaternion& current, const irr::core::quaternion& goal,
                                               float share)
{
    irr::core::quaternion rotation;
    rotation.slerp(current, goal, share);
    return rotation;
}

void PSTakeFish::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    player->m_skipNextUpdate = false;
    m_choiceMade = false;
    m_endFadeStarted = false;
    Fish* fish = player->m_hookedFish;
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    // With no hooked fish, sprite 0 is marked as needed. OnExit releases the same id.
    m_fishSprite = fish ? fish->GetSprId() : 0;
    if (game)
    {
        game->SetSpriteNeeded(m_fishSprite, true);
        game->RefreshSprites();
    }
    if (HUD* hud = Hud())
    {
        ASprite* sprite = game ? game->GetLoadedSprite(kButtonSprite) : nullptr;
        int w = 0, h = 0;
        // Both buttons share one frame, so w and h from it size both rectangles and the label fit.
        HUDSupport::FrameSize(sprite, kButtonFrame, w, h);
        // A label wider than its button is drawn in the next smaller font.
        auto labelFont = [&](int string) -> CFont* {
            if (!game)
                return nullptr;
            // The label gets the button's width less a margin on each side. For example, a width
            // of 120 with a margin of 10 leaves 100 pixels.
            const int label = w - 2 * kButtonLabelMargin;
            return game->GetFont(
                MenuDrawing::FittingFont(game, game->GetString(string), label, kButtonFont, kSmallButtonFont));
        };
        // Keep is on the right and release on the left, on the same row. Both are created now but
        // stay hidden until DeinitCam shows the close-up.
        m_keepButton = hud->AddButton(irr::core::rect<int>(344, 235, 344 + w, 235 + h), sprite, kButtonFrame,
                                      kButtonHeldFrame, kButtonSound, kKeepString, labelFont(kKeepString), 0, 0, 255,
                                      0, 0);
        m_releaseButton =
            hud->AddButton(irr::core::rect<int>(224, 235, 224 + w, 235 + h), sprite, kButtonFrame, kButtonHeldFrame,
                           kButtonSound, kReleaseString, labelFont(kReleaseString), 0, 0, 255, 0, 0);
        ShowButtons(false);
    }
    GSGame* play = Play();
    if (play)
    {
        play->PaintMessage(-1, false, 0);
        // Free fishing (no mission taken here) counts the catch for its summary.
        const ProgressData* progress = ProgressData::GetInstance();
        const int location = play->GetLocationIndex();
        // A location index outside the table counts as no mission, so the catch goes into the
        // free-fishing totals.
        const bool missionTaken =
            location >= 0 && location < LOCATION_COUNT && progress->m_currentMission[location] != -1;
        if (!missionTaken && fish)
        {
            ++play->m_freeCatchCount;
            // The total is truncated to an integer on each catch, so fractions are lost each time:
            // 10 plus a 2.7 fish gives 12.
            play->m_freeCatchWeight = static_cast<int>(static_cast<float>(play->m_freeCatchWeight) + fish->m_weight);
        }
    }
    if (fish)
        Statistics::GetInstance()->OnFishMeet(fish);
    // Progress is saved here, before keep or release is chosen.
    ProgressData::GetInstance()->SaveGameProgress(true);
    if (play)
    {
        play->BGMGoAction(false);
        play->PlayJingle(kJingle);
    }
    m_fadeTime = 0;
    if (HUD* hud = Hud())
        hud->SetFaderColor(irr::video::SColor(255, 255, 255, 255));
    if (play)
        HUD::SetShown(play->m_pauseButton, false);
    player->m_fishTaken = true;
    m_splashDone = false;
    InitCam(player);
}

void PSTakeFish::InitCam(CPlayer* player)
{
    player->m_showHugeCatch = false;
    // UpdateChoice takes the camera from the angler model for this many frames of the close-up.
    counter = kCameraFrames;
    Fish* fish = player->m_hookedFish;
    if (fish)
    {
        fish->m_inCatchScene = true;
        if (fish->m_animManager)
            fish->m_animManager->SetCurrentAnim(kLiftClip, false);
    }
    if (FishingLine* line = player->m_fishingLine)
        m_fishRotGoal = RotationGoal(line->m_points[FishingLine::kLure], line->m_points[0]);
    CCameraControl* camera = CCameraControl::GetInstance();
    camera->SetControl(CAM_CATCH);
    m_camFrom = camera->m_position;
    irr::core::vector3df d = (fish ? fish->m_position : player->m_basePos) - player->m_basePos;
    d.normalize();
    m_camTo = irr::core::vector3df(player->m_basePos.X + d.X * kCamDistance, kCamHeight,
                                   player->m_basePos.Z + d.Z * kCamDistance);
    // The lift is timed by the wall clock measured from this moment, not by summing dt.
    m_camStart = static_cast<float>(GetCurrentTimeMiliseconds());
    player->SetFishermanAnim("take_fish", false, false);
}

void PSTakeFish::UpdateCam(CPlayer* player, unsigned int dt)
{
    const float t = static_cast<float>(GetCurrentTimeMiliseconds()) - m_camStart;
    const float step = static_cast<float>(dt);
    Fish* fish = player->m_hookedFish;
    FishingLine* line = player->m_fishingLine;
    if (line)
    {
        const irr::core::vector3df tip = line->m_points[0];
        irr::core::vector3df end = line->m_points[FishingLine::kLure];
        // After 500 ms the end also sinks by (t - 500) · dt · 0.0001 per frame. At t = 1500 with
        // dt = 20, that is 2 units.
        if (end.getDistanceFrom(tip) >= kLineEndNear)
        {
            irr::core::vector3df toTip = tip - end;
            toTip.normalize();
            end += toTip * (kLineEndSpeed * step);
            if (t > 500.f)
                end.Y -= (t - 500.f) * step * 0.0001f;
            line->SetBottomVertex(end);
            line->m_reeling = true;
        }
    }
    CCameraControl* camera = CCameraControl::GetInstance();
    // s1 reaches 1 at 2000 ms and s2 at 1000 ms. The square root makes the camera rise fast at
    // first: at t = 500, s1 is 0.25 and rise is 0.5, so the camera is already halfway.
    const float s1 = Clamp01(t * 0.0005f);
    const float s2 = Clamp01(t * 0.001f);
    const float rise = std::sqrt(s1);
    camera->m_position = m_camFrom + (m_camTo - m_camFrom) * rise;
    if (fish)
    {
        // Over the first second the look-at point slides from the fish to the boat's base.
        camera->m_target = fish->m_position + (player->m_basePos - fish->m_position) * s2;
        if (fish->m_node)
            fish->m_node->setRotation(LiftRotation(fish->m_node->getRotation(), m_fishRotGoal, s2));
    }
    GSGame* play = Play();
    // Underwater mode ends as soon as the camera rises above the surface at Y = 0.
    if (camera->m_position.Y > 0.f && GSGame::m_underWater && play)
        play->SetUnderwater(false);
    // The splash plays once, on the first frame the fish is above the surface. Its timeline is
    // rewound so it plays from the start at the line's end.
    if (fish && !m_splashDone && fish->m_position.Y > 0.f)
    {
        m_splashDone = true;
        if (AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance)
            game->QueueSound(static_cast<unsigned int>(getRand(kFirstSplashSound, kLastSplashSound)), 0, false, true);
        if (irr::scene::ISceneNode* splash = player->m_splashNode)
        {
            splash->setVisible(true);
            if (irr::scene::ITimelineController* timeline = CPlayer::FirstTimeline(splash))
                timeline->jumpTo(0);
            if (line)
                splash->setPosition(line->m_points[FishingLine::kLure]);
        }
    }
    // kLiftMs after the lift starts, the HUD fades out over kLiftMs. m_fadeTime counts dt from
    // that moment. DeinitCam then sets m_showHugeCatch, so Update stops calling UpdateCam and
    // DeinitCam runs once.
    if (t > static_cast<float>(kLiftMs))
    {
        if (!m_liftFadeStarted)
        {
            m_liftFadeStarted = true;
            if (HUD* hud = Hud())
                hud->FadeOut(kLiftMs);
        }
        m_fadeTime += dt;
        if (m_fadeTime > kLiftMs)
            DeinitCam(player);
    }
}

void PSTakeFish::DeinitCam(CPlayer* player)
{
    if (HUD* hud = Hud())
        hud->FadeIn(kCloseUpFadeInMs);
    player->m_showHugeCatch = true;
    Fish* fish = player->m_hookedFish;
    const int size = SizeIndex(fish);
    // The huge fish's close-up plays once; the others loop until the choice.
    player->SetFishermanAnim(F_SIZE_ANIM_NAME[size], size != 2, false);
    Show(player->m_splashNode, false);
    Show(player->m_rodNode, false);
    Show(player->m_reelNode, false);
    Show(player->m_fishingLine, false);
    if (player->m_lure)
        Show(player->m_lure->m_node, false);
    ShowButtons(true);
    PlayFishClip(fish, CPlayer::m_characterInfo.catchClip, true);
    if (Tutorial* tutorial = RunningTutorial())
        tutorial->TriggerAction(Tutorial::TSKeepOrRelease);
    if (player->m_fishingLine)
        player->m_fishingLine->Reset();
    CCameraControl::GetInstance()->SetControl(CAM_CATCH_END);
    SetFov(kCatchFov);
}

void PSTakeFish::Update(CPlayer* player, unsigned int dt)
{
    IState<CPlayer>::Update(player, dt);
    Fish* fish = player->m_hookedFish;
    if (!m_choiceMade)
    {
        if (!player->m_showHugeCatch)
            UpdateCam(player, dt);
        // If DeinitCam ran earlier in this same frame, the choice is already polled here.
        if (player->m_showHugeCatch && UpdateChoice(player, fish))
            return;
    }
    // The closing fade starts once, when the chosen end clip nears its end or cannot be waited on.
    if (m_choiceMade && EndClipEnding(player, fish))
    {
        if (!m_endFadeStarted)
        {
            if (HUD* hud = Hud())
                hud->FadeOut(kEndFadeMs);
            m_endFadeStarted = true;
        }
    }
    // Without a HUD there is no fade to wait for, so the catch finishes at once.
    if (m_endFadeStarted && (!Hud() || Hud()->IsFadeReady()))
    {
        FinishCatch(player, fish);
        return;
    }
    // The angler model is held at the boat's base yaw on every frame of the scene.
    if (player->m_anglerNode)
    {
        irr::core::quaternion yaw;
        yaw.fromAngleAxis(player->m_baseYaw * irr::core::DEGTORAD, irr::core::vector3df(0.f, 1.f, 0.f));
        player->m_anglerNode->setRotation(yaw);
    }
    player->UpdateBoatMovement();
}

bool PSTakeFish::UpdateChoice(CPlayer* player, Fish* fish)
{
    // Both clicks are taken every frame, so neither one is left pending for a later frame.
    const bool keep = HUD::TakeClick(m_keepButton);
    const bool release = HUD::TakeClick(m_releaseButton);
    if (!keep && !release)
    {
        // The counter keeps falling while no choice is made. Only its first kCameraFrames frames
        // copy the model's camera; after that the camera stays where it was last placed.
        if (--counter > 0)
            TakeAnglerView(player);
        return false;
    }
    if (Tutorial* tutorial = RunningTutorial())
    {
        tutorial->m_hintHidden = true;
        tutorial->SetUnderwater(false);
    }
    // A release wins when both buttons were let go in the same frame.
    if (release)
        Release(player, fish);
    else
        Keep(player, fish);
    if (player->m_anglerAnim)
        player->m_anglerAnim->SetLoop(false);
    for (HUD::Button* button : {m_keepButton, m_releaseButton})
        if (button)
            button->m_enabled = false;
    m_choiceMade = true;
    // Clearing the close-up flag together with m_choiceMade sends Update down the end-clip path
    // from the next frame on.
    player->m_showHugeCatch = false;
    return true;
}

void PSTakeFish::Keep(CPlayer* player, Fish* fish)
{
    if (fish)
    {
        // A fish kept during a mission counts for the mission.
        Livewell::GetInstance()->StoreFishStats(fish, !ProgressData::GetInstance()->m_missionActive);
        Statistics::GetInstance()->OnFishCatch(fish);
    }
    AchievementsManager* achievements = AchievementsManager::GetInstance();
    achievements->CheckFishGuru();
    achievements->CheckExplorer();
    achievements->CheckLuckyStarAngler();
    achievements->CheckThisBadMuchGreat(fish);
    achievements->CheckFishingFrenzy();
    achievements->CheckOneCastCatch();
    if (fish)
        fish->m_taken = true;
    // EndClipEnding watches this clip to decide when the closing fade starts.
    m_endClip = F_KEEP_ANIM_NAME[SizeIndex(fish)];
    PlayAnglerClip(player, m_endClip, false);
    PlayFishClip(fish, CPlayer::m_characterInfo.keepClip, false);
    if (m_keepButton)
        m_keepButton->m_visible = false;
}

void PSTakeFish::Release(CPlayer* player, Fish* fish)
{
    Statistics::GetInstance()->OnFishRelease();
    AchievementsManager* achievements = AchievementsManager::GetInstance();
    achievements->CheckFishGuru();
    achievements->CheckSportFisher();
    achievements->CheckExplorer();
    achievements->CheckOneCastCatch();
    achievements->CheckThisOneTime(fish);
    m_endClip = F_RELEASE_ANIM_NAME[SizeIndex(fish)];
    PlayAnglerClip(player, m_endClip, false);
    PlayFishClip(fish, CPlayer::m_characterInfo.releaseClip, false);
    if (m_releaseButton)
        m_releaseButton->m_visible = false;
}

void PSTakeFish::TakeAnglerView(CPlayer* player)
{
    CCameraControl* camera = CCameraControl::GetInstance();
    irr::scene::ISceneNode* model = player->m_anglerNode;
    irr::scene::ISceneNode* cam = model ? model->getSceneNodeFromName("D_cam1") : nullptr;
    irr::scene::ISceneNode* target = model ? model->getSceneNodeFromName("D_target1") : nullptr;
    if (!cam || !target)
    {
        // Without its view the close-up keeps the camera where the lift left it.
        if (!m_viewMissingLogged)
        {
            m_viewMissingLogged = true;
            CVavorivo::Log("PSTakeFish: the angler model has no \"D_cam1\" or \"D_target1\"");
        }
    }
    if (cam)
        camera->m_position = cam->getAbsolutePosition();
    if (target)
        camera->m_target = target->getAbsolutePosition();
}

// Returns true once the fade may start, that is, in the last kEndFadeMs of the clip. For example,
// with a clip length of 3000 and kEndFadeMs of 500, that is any frame past 2500.
bool PSTakeFish::EndClipEnding(const CPlayer* player, const Fish*) const
{
    const AnimationManager* anim = player->m_anglerAnim;
    // A model without the clip (or without clips) cannot hold the scene open.
    if (!anim || !anim->m_animator || !m_endClip || anim->m_animator->getAnimationClipIndex(m_endClip) < 0)
        return true;
    // While another clip is still current, the scene waits.
    if (!anim->IsCurrentAnim(m_endClip))
        return false;
    return anim->GetCurrentAnimFrame() > anim->GetCurrentAnimLength() - static_cast<int>(kEndFadeMs);
}

void PSTakeFish::FinishCatch(CPlayer* player, Fish* fish)
{
    if (fish)
    {
        // The fish goes back into the pool: it gets a new place and size, a random-swim state, and
        // is hidden and inactive.
        fish->m_direction = irr::core::vector3df(1.f, 0.f, 0.f);
        fish->SetRandomPosition();
        fish->SetRandomSize();
        fish->PushState(new FSRandom());
        fish->SetVisible(false);
        fish->SetActive(false);
    }
    // Setting the angler's stack deletes this state: nothing of it is used after that.
    player->Reset();
}

void PSTakeFish::ShowButtons(bool shown)
{
    HUD::SetShown(m_keepButton, shown);
    HUD::SetShown(m_releaseButton, shown);
}

void PSTakeFish::OnExit(CPlayer*)
{
    // The camera's field of view returns to the aiming value whichever way the scene ended.
    SetFov(kPlayFov);
    if (Tutorial* tutorial = RunningTutorial())
        tutorial->SetActionComplete(Tutorial::TSKeepOrRelease, false);
    if (AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance)
    {
        game->SetSpriteNeeded(m_fishSprite, false);
        game->RefreshSprites();
    }
    if (HUD* hud = Hud())
    {
        // The buttons are removed and their pointers cleared, so a later ShowButtons call or
        // OnExit does not reach removed buttons.
        hud->RemoveButton(m_keepButton);
        hud->RemoveButton(m_releaseButton);
    }
    m_keepButton = m_releaseButton = nullptr;
    GSGame* play = Play();
    // The pause button stays hidden while an achievement is on show.
    if (play && !play->m_achievementShown)
        HUD::SetShown(play->m_pauseButton, true);
}

void PSTakeFish::OnSuspend(CPlayer*, unsigned int)
{
    // The buttons are hidden while another state is on top of this one.
    ShowButtons(false);
}

void PSTakeFish::OnResume(CPlayer* player, unsigned int)
{
    // The buttons come back only during the close-up. The pause button stays hidden for the rest
    // of the scene.
    if (player->m_showHugeCatch)
        ShowButtons(true);
    if (GSGame* play = Play())
        HUD::SetShown(play->m_pauseButton, false);
}
