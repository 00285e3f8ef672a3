/*
 * Loads one spot of one location into the play state, one stage per update, under that spot's
 * loading picture and a progress bar. On entry it saves progress, releases what earlier screens
 * loaded, asks for the picture and the hint font, and gives the shared play state its location and
 * spot. Stage 0 loads the level and counts its fish to size the bar. Stage 1 repeats until
 * SpawnFish returns true. Later stages ask for sprites and sounds, then hold before the stack is
 * replaced with the play state.
 */
#include "GameStates/GSLoad.h"

#include "Packs/CSpriteDef.h"
#include "CVavorivo.h"
#include "GameStates/LoadingScreen.h"
#include "GlobalServices.h"
#include "Levels/CLevel.h"
#include "ISceneManager.h"
#include "Progress/ProgressData.h"
#include "GameStates/GSGame.h"
#include "TouchScreen/CControlManager.h"

namespace
{
// Steps counted besides the fish: the level, the three stages after spawning and the hold.
const int kStepsBesideFish = 5;
// The total until stage 0 counts the fish; with progress 0 the bar starts empty.
const int kStepsBeforeLevel = 100;
// Spots per location, in the order of the loading pictures.
const int kSpotsPerLocation = 3;

// Makes the play state on first use, so RunStage and the hand-over both work on the same instance.
GSGame* PlayState()
{
    if (!CSingletonFast<GSGame>::s_instance)
        CSingletonFast<GSGame>::s_instance = new GSGame();
    return CSingletonFast<GSGame>::s_instance;
}
} // namespace

GSLoad::GSLoad(int location, int spot)
    : GameState("GSLoad"), m_progress(0), m_total(kStepsBeforeLevel), m_stage(0), m_location(location), m_spot(spot),
      m_doneTime(0), m_spawnArea(0), m_spawnIndex(0)
{
}

int GSLoad::Picture() const
{
    // Location 2, spot 1 gives kLoadingPicture + 7; a spot above 2 would reach into the next
    // location's pictures.
    return CSpriteDef::kLoadingPicture + kSpotsPerLocation * m_location + m_spot;
}

void GSLoad::OnEnter(IGame* game, unsigned int /*now*/)
{
    CControlManager::GetInstance()->Deactivate();
    // Every trip starts from saved progress.
    ProgressData::GetInstance()->SaveGameProgress(true);
    LoadingScreen::ReleaseEverything(game);
    game->SetFontNeeded(GameData::kLoadingHintFont, true);
    game->SetSpriteNeeded(Picture(), true);
    game->RefreshFonts();
    game->RefreshSprites();
    PlayState()->SetLocationAndSpot(m_location, m_spot);
    m_stage = 0;
    m_doneTime = 0;
    m_spawnArea = 0;
    m_spawnIndex = 0;
    // Resets the counters the constructor also sets, so a re-entered state runs its stages and bar
    // from the start.
    m_progress = 0;
    m_total = kStepsBeforeLevel;
}

void GSLoad::Update(IGame* game, unsigned int elapsedMs)
{
    GameState::Update(game, elapsedMs);
    RunStage();
    // Setting the stack deletes this state: nothing of it is used after that.
    if (m_stage > kLastStage)
        game->SetState(PlayState());
}

void GSLoad::RunStage()
{
    GSGame* play = PlayState();
    switch (m_stage)
    {
    case 0:
    {
        play->LoadLevel();
        if (CVavorivo::s_scene)
            CVavorivo::s_scene->addCameraSceneNode(nullptr, irr::core::vector3df(0.0f, 0.0f, 0.0f),
                                                   irr::core::vector3df(0.0f, 0.0f, 100.0f), -1);
        const CLevel* level = CLevel::GetInstance();
        int fish = 0;
        for (irr::u32 area = 0; area < level->m_fishesAreas.size(); ++area)
            fish += static_cast<int>(level->m_fishesAreas[area]->GetFishInfos().size());
        // Areas of 4 and 6 fish give 15: this stage, one step per spawn call, stages 2 to 4 and
        // the hold.
        m_total = fish + kStepsBesideFish;
        ++m_progress;
        m_stage = 1;
        break;
    }
    case 1:
        ++m_progress;
        if (play->SpawnFish(m_spawnArea, m_spawnIndex))
            m_stage = 2;
        break;
    case 2:
        ++m_progress;
        m_stage = 3;
        break;
    case 3:
        play->SetSpritesNeeded(true);
        ++m_progress;
        m_stage = 4;
        break;
    case 4:
        play->SetSoundsNeeded(true);
        m_doneTime = GetCurrentTimeMiliseconds();
        ++m_progress;
        m_stage = 5;
        break;
    case kLastStage:
        // Stage 4 stamps m_doneTime, so the finished bar stays up for more than kHoldMs.
        if (GetCurrentTimeMiliseconds() > m_doneTime + kHoldMs)
        {
            // Fingers put down while loading are not passed on to the play state.
            CControlManager::GetInstance()->ReleaseAllTouchs();
            ++m_progress;
            m_stage = kLastStage + 1;
        }
        break;
    default:
        break;
    }
}

void GSLoad::Render(IGame* game)
{
    // 14 of 15 gives about 0.93 and is drawn as it is; 199 of 200 is above 0.99 and shows full.
    float done = static_cast<float>(m_progress) / static_cast<float>(m_total);
    // The last step shows the bar full.
    if (done > 0.99f)
        done = 1.0f;
    LoadingScreen::Draw(game, Picture(), LoadingScreen::BarWidth(done), false);
}

void GSLoad::OnExit(IGame* game)
{
    game->SetFontNeeded(GameData::kLoadingHintFont, false);
    game->RefreshSprites();
    LoadingScreen::NextHint();
    game->SetSpriteNeeded(Picture(), false);
    game->RefreshFonts();
    game->RefreshSprites();
    CControlManager* input = CControlManager::GetInstance();
    // Touches are dropped before input is turned back on, so the next state does not receive
    // fingers put down during loading.
    input->ReleaseAllTouchs();
    input->Activate();
}
