#include "Actors/PSRetrieve.h"

#include "ASprite.h"
#include "Actors/AnimationManager.h"
#include "Actors/CPlayer.h"
#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "Actors/Gear.h"
#include "Actors/PSReeling.h"
#include "Actors/PSTakeFish.h"
#include "AnglecrestGame.h"
#include "Camera/CCameraControl.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "Packs/WindowTexts.h"
#include "TouchScreen/CControlManager.h"
#include "Tutorial/Tutorial.h"

#include "ISceneNode.h"
#include "IVideoDriver.h"

int PSRetrieve::s_missCounter = 0;

namespace
{
// Clips used when the fish runs out again.
const int kEscapeClip = 36;
const int kPushBackClip = 21;
// The flick hint and the lure family icon.
const int kHintSprite = 107;
const int kHintFrame = 20;
const int kHintAnimation = 2;
const int kTackleSprite = 144;
const int kFamilyFrame = 8;
const int kCentred = 0x14;
const int kTopLeft = 0;

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

float CameraSwing()
{
    CCameraControl* camera = CCameraControl::s_instance;
    return camera ? camera->m_swingAngle : 0.f;
}
} // namespace

PSRetrieve::PSRetrieve() : IState<CPlayer>("PSRetrieve"), m_waitTime(0), m_calloutPlayed(false) {}

void PSRetrieve::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    m_waitTime = 0;
    m_calloutPlayed = false;
}

void PSRetrieve::OnExit(CPlayer*)
{
    // Left without the fish landed (it swam off): the landing tip closes and comes back at the
    // next visit to the boat. Landed, the step is already done and this does nothing.
    GSGame* play = Play();
    if (play && play->m_tutorial)
        play->m_tutorial->Withdraw(Tutorial::TSTakeFish);
}

void PSRetrieve::Update(CPlayer* player, unsigned int dt)
{
    IState<CPlayer>::Update(player, dt);
    if (CameraSwing() <= kCameraArrived)
        return;
    GSGame* play = Play();
    if (!m_calloutPlayed)
    {
        if (play)
            play->PlayVFX(kCallout, true);
        m_calloutPlayed = true;
    }
    if (play && play->m_tutorial)
    {
        Tutorial* tutorial = play->m_tutorial;
        // The counter-tilt tip still up was not done by reaching the boat: it closes undone and
        // comes back with the next side pull.
        if (tutorial->ShowsStep(Tutorial::TSStruggle1))
            tutorial->Withdraw(Tutorial::TSStruggle1);
        tutorial->TriggerAction(Tutorial::TSTakeFish);
    }
    m_waitTime += dt;
    // The time running out wins over a flick in the same frame.
    if (m_waitTime > kChanceMs)
    {
        MoveAwayFish(player);
        return;
    }
    CControlManager* controls = CControlManager::GetInstance();
    if (controls && controls->GetAccelRotSpeedFwdBack() < kFlickSpeed)
        TakeFish(player);
}

void PSRetrieve::TakeFish(CPlayer* player)
{
    GSGame* play = Play();
    if (play && play->m_tutorial)
        play->m_tutorial->SetActionComplete(Tutorial::TSTakeFish, false);
    // Setting the stack deletes this state: nothing of it is used after that.
    player->SetState(new PSTakeFish());
}

void PSRetrieve::MoveAwayFish(CPlayer* player)
{
    ++s_missCounter;
    Fish* fish = player->m_hookedFish;
    FishingLine* line = player->m_fishingLine;
    if (fish && line)
    {
        const irr::core::vector3df tip = line->m_points[0];
        const irr::core::vector3df end = line->m_points[FishingLine::kLure];
        irr::core::vector3df away(end.X - tip.X, 0.f, end.Z - tip.Z);
        if (away.X != 0.f || away.Z != 0.f)
            away.normalize();
        const irr::core::vector3df out(end.X + away.X * kRunOut, end.Y, end.Z + away.Z * kRunOut);
        fish->m_position = out;
        if (fish->m_node)
            fish->m_node->setPosition(out);
        line->SetBottomVertex(out);
        fish->m_direction = away;
    }
    if (fish)
    {
        FSStruggle* fight = dynamic_cast<FSStruggle*>(fish->GetCurrentState());
        if (s_missCounter >= kMissesToEscape)
        {
            s_missCounter = 0;
            if (fight)
                fight->SetStruggleState(FSStruggle::kEscape);
            if (fish->m_animManager)
            {
                fish->m_animManager->SetCurrentAnim(kEscapeClip, false);
                fish->m_animManager->SetLoop(false);
            }
        }
        else
        {
            if (fight)
            {
                fight->SetStruggleState(FSStruggle::kPushBack);
                fight->m_heading = 0.f;
                fight->m_pushForce = static_cast<float>(5 - fish->GetStrength());
            }
            fish->m_pullSpeed = 0.f;
            if (fish->m_animManager)
            {
                fish->m_animManager->SetScale(1.f);
                fish->m_animManager->SetCurrentAnim(kPushBackClip, false);
            }
        }
    }
    else if (s_missCounter >= kMissesToEscape)
        s_missCounter = 0;
    // Setting the stack deletes this state: nothing of it is used after that.
    player->SetState(new PSReeling());
    if (CCameraControl* camera = CCameraControl::s_instance)
        camera->m_swingAngle = 0.f;
    player->m_lineSlack = kSlackAfterMiss;
}

void PSRetrieve::Render(CPlayer*)
{
    if (CameraSwing() <= kCameraArrived)
        return;
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!game || !driver)
        return;
    driver->beginScene2D();
    if (GSGame* play = Play())
        play->PaintMessage(kMessage, false, 0);
    // The hand that flicks the device up; in a window the message names the key, and no hand is shown.
    ASprite* hint = WindowTexts::Windowed() ? nullptr : game->GetLoadedSprite(kHintSprite);
    if (hint)
    {
        hint->PaintFrame(kHintFrame, 240, 283, kCentred, 0, 0, 0, 255, 0, 100, 100, 0, 0);
        hint->PaintAnimation(kHintAnimation, 240, 278, kCentred, 0, true, 100, 100, 0, 0, 255);
    }
    const Gear* gear = Gear::GetInstance();
    if (ASprite* tackle = game->GetLoadedSprite(kTackleSprite); tackle && gear)
        tackle->PaintFrame(kFamilyFrame + gear->GetFamilyLureIndex(), 325, 5, kTopLeft, 0, 0, 0, 255, 0, 100, 100, 0,
                           0);
    driver->endScene2D();
}
