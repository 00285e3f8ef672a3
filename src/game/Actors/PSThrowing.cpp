/*
 * The throw state. OnEnter takes the aim arrow's position as the aim point, hides the arrow,
 * switches the camera to throw control and zeroes the landing timer. While the line hangs, Update
 * watches the throw clip: past kStartSoundFrame it queues a start sound picked by cast distance,
 * and past kReleaseFrame it queues the cast loop and throws the line at the aim point. After the
 * lure lands, m_landedTime counts up. Past 1500 ms the screen fades out; past 3000 ms it fades
 * back in and PSReeling replaces this state. Render plays one splash sound at the landing and
 * draws the distance caption.
 */
#include "Actors/PSThrowing.h"

#include "Actors/AnimationManager.h"
#include "Actors/CPlayer.h"
#include "Actors/FishingLine.h"
#include "Actors/Lure.h"
#include "AnglecrestGame.h"
#include "Camera/CCameraControl.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "GameStates/GSGame.h"
#include "HUD/HUDSupport.h"
#include "SpecialFX/ParticleManager.h"
#include "Actors/PSReeling.h"
#include "Tutorial/Tutorial.h"
#include "data/WorldTables.h"

#include "ASprite.h"
#include "CFont.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ITimelineController.h"
#include "IVideoDriver.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// The line's flight time base (ms per 2500 units of distance).
const unsigned int kFlightBase = 1200;
// The cast loop is queued this many milliseconds late, both at the release and when GSGame asks
// for a restart.
const int kCastLoopDelayMs = 300;
// Milliseconds since the landing: the fade-out may start after the first, and reeling takes over
// after the second.
const int kFadeOutAfterMs = 1500;
const int kReelAfterMs = 3000;
const unsigned int kFadeMs = 1500;
// The lure animation set at the release; the false argument means it does not loop.
const int kFlightClip = 2;
// Render picks the landing splash with getRand between these two sounds.
const int kFirstSplashSound = 32;
const int kLastSplashSound = 34;
const int kHudSprite = 108;
const int kCastCaption = 602;
const int kDistanceUnit = 601;

AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

void Queue(unsigned int sound, int delay, bool loop)
{
    // Does nothing while the game singleton is absent; every queued sound here passes true as
    // QueueSound's last argument.
    if (AnglecrestGame* game = Game())
        game->QueueSound(sound, delay, loop, true);
}

// The node shown at the lure with its first animation restarted.
void ShowAt(irr::scene::ISceneNode* node, const irr::core::vector3df& at)
{
    if (!node)
        return;
    node->setVisible(true);
    // Jumping the timeline to 0 replays the wave or splash from its start at each landing, rather
    // than carrying on from the last one.
    if (irr::scene::ITimelineController* timeline = CPlayer::FirstTimeline(node))
        timeline->jumpTo(0);
    node->setPosition(at);
}

// "12.3 m": the distance between the points in metres (or feet), as the language writes it.
irr::core::stringw DistanceText(const irr::core::vector3df& from, const irr::core::vector3df& to)
{
    // Only X and Z count, so the lure's height does not lengthen the cast.
    const float dx = to.X - from.X;
    const float dz = to.Z - from.Z;
    // For example, dx 1200 and dz 500 give 1300 units, which becomes 13 before Measure writes it
    // in the language's distance unit.
    return HUDSupport::Measure(std::sqrt(dx * dx + dz * dz) * 0.01f, NUMBER_UNIT_DISTANCE, kDistanceUnit);
}
} // namespace

unsigned int PSThrowing::StartSound(float d)
{
    // Strict comparisons: 25 m gives the hard sound, 15 m the medium one, and exactly 10 m the
    // small one.
    return d > 20.f ? kHardStartSound : d > 10.f ? kMediumStartSound : kSmallStartSound;
}

void PSThrowing::OnEnter(CPlayer* player, unsigned int now)
{
    IState<CPlayer>::OnEnter(player, now);
    if (player->m_aimArrowNode)
    {
        const irr::core::vector3df arrow = player->m_aimArrowNode->getPosition();
        // The aim point is flattened to Y 0; Update measures the cast from here to m_basePos.
        player->m_aimPoint.set(arrow.X, 0.f, arrow.Z);
        player->m_aimArrowNode->setVisible(false);
    }
    CCameraControl::GetInstance()->SetControl(CAM_THROW);
    // A re-entered throw starts with the line not yet landed.
    m_landedTime = 0;
    if (player->m_waveNode)
        player->m_waveNode->setScale(irr::core::vector3df(4.f, 4.f, 4.f));
    if (player->m_lure && player->m_lure->m_anim)
        player->m_lure->m_anim->SetScale(1.f);
    GSGame* play = CSingletonFast<GSGame>::s_instance;
    if (play)
        play->PaintMessage(-1, false, 0);
    m_splashSoundPlayed = false;
    // The fader takes the location's fog colour, so the fade after the landing goes to the fog
    // rather than to another colour.
    if (HUD* hud = HUD::s_instance)
        if (play && play->GetLocation())
            hud->SetFaderColor(play->GetLocation()->fogColour);
    if (CVavorivo::s_scene)
        if (irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera())
            camera->setNearValue(5.f);
    if (play && play->m_tutorial)
        play->m_tutorial->SetActionComplete(Tutorial::TSCast2, false);
}

void PSThrowing::OnExit(CPlayer* player)
{
    for (irr::scene::ISceneNode* node : {player->m_waveNode, player->m_splashNode})
        if (node)
            node->setVisible(false);
    // The loop is stopped here too, for a throw left before Render has heard the splash.
    if (AnglecrestGame* game = Game())
        game->StopSound(kCastLoopSound);
}

void PSThrowing::Update(CPlayer* player, unsigned int dt)
{
    IState<CPlayer>::Update(player, dt);
    FishingLine* line = player->m_fishingLine;
    // The cast distance in metres (units times 0.01), used only to pick the start sound.
    const float d = (player->m_aimPoint - player->m_basePos).getLength() * 0.01f;
    bool released = false;
    if (line && line->m_hanging)
    {
        // Queued on every update from this clip time until the release.
        if (player->GetCurrentAnimFrame() > kStartSoundFrame)
            Queue(StartSound(d), 0, false);
        if (player->GetCurrentAnimFrame() > kReleaseFrame)
        {
            Queue(kCastLoopSound, kCastLoopDelayMs, true);
            // The line's bottom vertex goes to the rod tip before Throw, so the flight starts from
            // the tip.
            line->SetBottomVertex(line->m_points[FishingLine::kTip]);
            line->Throw(player->m_aimPoint, kFlightBase);
            if (player->m_lure && player->m_lure->m_anim)
                player->m_lure->m_anim->SetCurrentAnim(kFlightClip, false);
            // This keeps the restart below from queuing the loop a second time in the release
            // frame.
            released = true;
        }
    }
    GSGame* play = CSingletonFast<GSGame>::s_instance;
    // GSGame's request to restart the loop is served once and then cleared.
    if (!released && play && play->m_restartCastLoop)
    {
        Queue(kCastLoopSound, kCastLoopDelayMs, true);
        play->m_restartCastLoop = false;
    }
    if (line && !line->m_hanging)
    {
        // While the line flies, the landing timer stays at 0, so ShowLanding waits for the actual
        // landing.
        if (line->m_throwing)
            m_landedTime = 0;
        else
        {
            // ShowLanding runs while m_landedTime is still 0, normally on the first landed frame
            // only.
            if (m_landedTime == 0)
                ShowLanding(player);
            m_landedTime += static_cast<int>(dt);
            player->IsLineNear();
        }
    }

    HUD* hud = HUD::s_instance;
    // IsFadeReady gates the fade, so it is not started again on every frame past 1500 ms.
    if (m_landedTime > kFadeOutAfterMs && hud && hud->IsFadeReady())
        hud->FadeOut(kFadeMs);
    // Until 3000 ms after the landing, the boat keeps moving and the state stays.
    if (m_landedTime <= kReelAfterMs)
    {
        player->UpdateBoatMovement();
        return;
    }
    if (hud)
        hud->FadeIn(kFadeMs);
    // The hooked fish is cleared and the line set resting before reeling begins.
    player->m_hookedFish = nullptr;
    if (line)
        line->m_resting = true;
    // Setting the stack deletes this state: nothing of it is used after that.
    player->SetState(new PSReeling());
}

void PSThrowing::ShowLanding(CPlayer* player)
{
    const irr::core::vector3df lure = player->m_fishingLine->m_points[FishingLine::kLure];
    ParticleManager::GetInstance()->SetSplashParticles(lure);
    ShowAt(player->m_waveNode, lure);
    ShowAt(player->m_splashNode, lure);
    // The lure model hides; the splash and wave stand at its place.
    if (player->m_lure && player->m_lure->m_node)
        player->m_lure->m_node->setVisible(false);
}

void PSThrowing::Render(CPlayer* player)
{
    const FishingLine* line = player->m_fishingLine;
    // In the water means the line neither hangs nor flies.
    const bool inWater = line && !line->m_hanging && !line->m_throwing;
    AnglecrestGame* game = Game();
    // The splash is played once per throw: the loop stops, a random splash queues and the flag is
    // set. With no game instance, the flag stays false.
    if (inWater && !m_splashSoundPlayed && game)
    {
        game->StopSound(kCastLoopSound);
        game->QueueSound(static_cast<unsigned int>(getRand(kFirstSplashSound, kLastSplashSound)), 0, false, true);
        m_splashSoundPlayed = true;
    }
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver || !game || !line)
        return;
    driver->beginScene2D();
    if (ASprite* hud = game->GetLoadedSprite(kHudSprite))
        hud->PaintFrame(2, 240, 0, 0x10, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    const irr::core::stringw distance =
        DistanceText(line->m_points[FishingLine::kTip], line->m_points[FishingLine::kLure]);
    const char* language = game->GetLanguage();
    // For Korean and Simplified Chinese, the caption starts at x 180 instead of 155.
    const bool wide = language && (std::strcmp(language, "KO") == 0 || std::strcmp(language, "SC") == 0);
    if (CFont* font = game->GetFont(5))
    {
        irr::core::stringw text = HUDSupport::String(kCastCaption);
        text += L" ";
        text += distance;
        font->DrawString(text, wide ? 180 : 155, 15, 0, 200, 0, 100, 100, false, false);
    }
    // After the landing, the caption and the distance also stand large at y 130 and 190, both
    // centred on x 240; EndGoldMessage closes the pair once.
    if (inWater)
    {
        const irr::core::stringw caption = HUDSupport::String(kCastCaption);
        if (CFont* big = game->BeginGoldMessage(caption))
            big->DrawString(caption, 240, 130, 0x14, 255, 0, 100, 100, false, false);
        if (CFont* big = game->BeginGoldMessage(distance))
            big->DrawString(distance, 240, 190, 0x14, 255, 0, 100, 100, false, false);
        game->EndGoldMessage();
    }
    driver->endScene2D();
}
