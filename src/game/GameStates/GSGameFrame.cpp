// One frame of play: the update order and the drawing order.
#include "GameStates/GSGame.h"

#include "Actors/CPlayer.h" // the angler it updates and draws each frame
#include "Actors/EntityManager.h" // the fish it updates each frame
#include "AnglecrestGame.h"
#include "Corelet/CProfiler.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GameStates/GSIGM.h"
#include "GameStates/GSReplayTutorial.h"
#include "GameStates/GSLoadMenu.h"
#include "Levels/CLevel.h"
#include "Levels/LevelServices.h"
#include "Progress/AchievementsManager.h"
#include "Progress/ProgressData.h"
#include "Tutorial/Tutorial.h"

#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "S3DVertex.h"
#include "SMaterial.h"
#include "video/gles/LibEffects.h"

#include <cstring>

namespace
{
// Bloom parameters of the current side; the views set them.
float m_bloomFactor = 0.4f;
float m_bloomThreshold = 0.2f;
float m_bloomColor = 0.8f;

// The bloom effect's flag the play state uses.
const unsigned int kBloomFlag = 2;

} // namespace

void GSGame::SetBloomSide(bool under)
{
    m_bloomFactor = under ? 0.6f : 0.4f;
    m_bloomThreshold = under ? 0.3f : 0.2f;
    m_bloomColor = 0.8f;
}

// Once the base state has updated, a paused game stops here, so nothing of play moves while the
// in-game menu is on top.
void GSGame::Update(IGame* game, unsigned int dt)
{
    GameState::Update(game, dt);
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    if (anglecrest->m_paused)
        return;
    if (m_quitToMainMenu)
    {
        m_quitToMainMenu = false;
        // Replacing the stack deletes this state: nothing of it is used after that.
        game->SetState(new GSLoadMenu(GS_MAIN_MENU));
        return;
    }
    // Play time counts the full elapsed time; only the simulation below gets the clamped step, so
    // a 2000 ms stall still adds 2000 ms here but moves the world by at most kMaxFrameMs.
    m_playTime += dt;
    if (dt > kMaxFrameMs)
        dt = kMaxFrameMs;

    CProfiler* profiler = CProfiler::GetInstance();
    // The profiler is reset each frame, so every slot measures only this frame's time between its
    // start and end.
    profiler->Reset();
    if (HUD* hud = HUD::s_instance)
        hud->Update(dt);
    profiler->StartProfiling(kSlotEntities);
    if (m_entityManager)
        m_entityManager->Update(dt);
    profiler->EndProfiling(kSlotEntities);
    profiler->StartProfiling(kSlotLevel);
    CLevel::GetInstance()->Update(dt);
    profiler->EndProfiling(kSlotLevel);
    profiler->StartProfiling(kSlotPlayer);
    m_player->Update(dt);
    profiler->EndProfiling(kSlotPlayer);
    // An angler state pushed a screen: the rest of the frame belongs to it.
    if (game->GetCurrentState() != this)
        return;

    profiler->StartProfiling(kSlotScene);
    CLevel* level = CLevel::GetInstance();
    // Transparent objects are flagged around the scene update and unflagged after it, so the flag
    // holds only while the scene manager animates.
    level->UpdateTransparentObjects(true);
    CVavorivo::s_scene->update(static_cast<float>(dt), false);
    level->UpdateTransparentObjects(false);
    profiler->EndProfiling(kSlotScene);

    // The side-specific update runs after the scene has moved, so it sees this frame's node
    // positions.
    if (m_underWater)
        UpdateUnderWater(game, dt);
    else
        UpdateUpWater(game, dt);
    WatchMusic();

    ProgressData* progress = ProgressData::GetInstance();
    // The lesson runs until progress marks it complete; once it finishes, the replay screen takes
    // over and the rest of this frame is skipped.
    if (m_tutorial && !progress->IsTutorialComplete())
    {
        m_tutorial->Update(dt);
        m_tutorial->SetUnderwater(m_underWater);
        if (m_tutorial->m_finished)
        {
            game->PushState(new GSReplayTutorial(m_tutorial));
            return;
        }
    }
    else if (m_tutorial)
    {
        // After the lesson the unbreakable line is switched off and the lesson is deleted, so this
        // branch runs once.
        m_safeLine = false;
        delete m_tutorial;
        m_tutorial = nullptr;
    }

    // Neither a mission nor the lesson is free fishing.
    if (!progress->m_missionActive && !m_tutorial)
        m_freeFishingTime += dt;
    else
        m_freeFishingTime = 0;
    AchievementsManager::GetInstance()->CheckFreestyler();
    // Mission completion is checked only while a mission runs and is neither paused nor held.
    if (progress->m_missionActive && !progress->m_missionPaused && !progress->m_holdCompletion)
        progress->CheckMissionDone();

    if (m_restartAmbient)
    {
        // A negative ambient id means there is no ambient loop to restart; the flag is set when
        // pausing, so the loop plays again after the menu closes.
        if (AmbientId() >= 0)
            game->PlaySound(static_cast<unsigned int>(AmbientId()), true);
        m_restartAmbient = false;
    }

    if (m_pauseButton && m_pauseButton->m_clicked)
    {
        m_pauseButton->m_clicked = false;
        m_paintMissionDeck = false;
        // Batching is switched off and the paused flag set before the menu is pushed, so the next
        // Update returns right after the base update.
        CVavorivo::s_driver->setOption(irr::video::EDO_BATCHING, false);
        anglecrest->m_paused = true;
        if (Device::s_instance)
            Device::s_instance->SetIdleTimer(true);
        m_restartAmbient = true;
        game->PushState(new GSIGM());
    }

    if (m_instantWin)
    {
        // The instant-win request set by the tap cheat is used once and then cleared.
        progress->InstanceWin();
        m_instantWin = false;
    }
    // The deck goes last, because a touch on it pushes the PDA over this state.
    UpdateMissionDeck(game);
}

void GSGame::Render(IGame* game)
{
    // The frame in which all the set-up happened is not shown.
    if (m_skipNextRender)
    {
        m_skipNextRender = false;
        return;
    }
    const AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    const bool bloom = anglecrest->m_settings.m_postEffect != 0;
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    CProfiler* profiler = CProfiler::GetInstance();
    profiler->StartProfiling(kSlotRender);
    driver->beginScene();
    driver->clearBuffers(3);
    if (bloom)
        SetPostProcess();

    CLevel* level = CLevel::GetInstance();
    // Batching is on only for the reflection, the scene and the transparent objects; the angler
    // and the HUD are drawn without it.
    driver->setOption(irr::video::EDO_BATCHING, true);
    level->RenderReflection();
    CVavorivo::s_scene->drawAll();
    level->RenderTransparentObjects();
    driver->setOption(irr::video::EDO_BATCHING, false);
    if (bloom)
        driver->endPostProcess();

    if (m_player)
        m_player->Render();
    Render3DHud();

    driver->beginScene2D();
    // The sun flare shows only above water and never under the mission deck.
    if (!m_underWater && !m_paintMissionDeck)
        m_sunFlare.Render();
    RenderHUD(game);
    if (m_showHudWidgets && HUD::s_instance)
        HUD::s_instance->Render();
    // The deck is drawn after the HUD, so it covers the widgets.
    if (m_paintMissionDeck)
        RenderMissionDeck();
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
    profiler->EndProfiling(kSlotRender);
}

void GSGame::Render3DHud()
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    // The guide arrows are drawn only while reeling a hooked fish with no bite flag set. Each
    // arrow is shown just for its direct draw and hidden again, so drawAll never draws it in the
    // normal pass.
    if (m_player && m_player->m_hookedFish && !m_player->m_hasBite &&
        std::strcmp(m_player->GetCurrentState()->m_name, "PSReeling") == 0)
    {
        for (irr::scene::ISceneNode* arrow : m_arrowNodes)
        {
            arrow->setVisible(true);
            irr::core::array<irr::scene::ISceneNode*> meshes;
            CVavorivo::s_scene->getSceneNodesFromType(level::kMeshNode, meshes, arrow);
            // A direct draw names the buffer counted from 1: each arrow's mesh has the one.
            for (irr::u32 i = 0; i < meshes.size(); ++i)
                meshes[i]->render(reinterpret_cast<void*>(1));
            arrow->setVisible(false);
        }
    }
    // A line strip of two transparent points at the origin leaves the driver in the default
    // material before the 2D phase.
    static const irr::video::S3DVertex s_points[2] = {
        irr::video::S3DVertex(0, 0, 0, 0, 0, 0, irr::video::SColor(0, 255, 255, 255), 0, 0),
        irr::video::S3DVertex(0, 0, 0, 0, 0, 0, irr::video::SColor(0, 255, 255, 255), 0, 0)};
    static const irr::u16 s_indices[2] = {0, 1};
    driver->setMaterial(irr::video::SMaterial());
    driver->drawVertexPrimitiveList(s_points, s_indices, 0, 2, 1, irr::video::EVT_STANDARD, irr::scene::EPT_LINE_STRIP,
                                    irr::video::EIT_16BIT, nullptr);
}

void GSGame::SetPostProcess()
{
    const AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    // Without the game, post-process support or an effect manager, no post-process pass is
    // started.
    if (!game || !game->SupportsPostProcess())
        return;
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    LibEffects::Manager* effect = driver->getPostProcess();
    if (!effect)
        return;
    effect->Flags = kBloomFlag;
    // All four entries of the effect get the same factor, threshold and colour.
    for (int i = 0; i < 4; ++i)
    {
        effect->Factor[i] = m_bloomFactor;
        effect->Threshold[i] = m_bloomThreshold;
        effect->Color[i] = m_bloomColor;
    }
    driver->beginPostProcess();
}
