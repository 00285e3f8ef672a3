/*
 * Asks whether to play the tutorial again, over the frozen play scene. OnEnter loads the panel,
 * button sprites and menu font, then adds yes and no buttons. Update takes their clicks, and
 * either answer pops this state and checks the fishing achievement. Render draws the world, the
 * panel with the wrapped question, then the HUD.
 */
#include "GameStates/GSReplayTutorial.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GameStates/PlayOverlay.h"
#include "HUD/HUDSupport.h"
#include "Progress/AchievementsManager.h"
#include "Progress/ProgressData.h"
#include "Tutorial/Tutorial.h"

#include "IVideoDriver.h"

namespace
{
const int kMenuFont = 5;
const int kButtonsSprite = 84;
const int kInterfaceSprite = 110;
const int kPanelFrame = 0;
const int kQuestionString = 304;

// The question's margin inside the panel, both sides together.
const int kPanelMargin = 24;
} // namespace

GSReplayTutorial::GSReplayTutorial(Tutorial* tutorial)
    : GameState("GSReplayTutorial"), m_yesButton(nullptr), m_noButton(nullptr), m_tutorial(tutorial)
{
}

void GSReplayTutorial::OnEnter(IGame* game, unsigned int now)
{
    // Everything is marked needed first, then refreshed, so both refreshes see every mark.
    GameState::OnEnter(game, now);
    game->SetSpriteNeeded(kInterfaceSprite, true);
    game->SetSpriteNeeded(kButtonsSprite, true);
    game->SetFontNeeded(kMenuFont, true);
    game->RefreshFonts();
    game->RefreshSprites();
    PlayOverlay::AddQuestionButtons(game, m_yesButton, m_noButton);
}

void GSReplayTutorial::OnExit(IGame*)
{
    HUD::Release(m_yesButton);
    HUD::Release(m_noButton);
}

void GSReplayTutorial::ShowButtons(bool show)
{
    HUD::SetShown(m_yesButton, show);
    HUD::SetShown(m_noButton, show);
}

// The buttons are hidden while another state is on top; OnResume shows them again.
void GSReplayTutorial::OnSuspend(IGame*, unsigned int)
{
    ShowButtons(false);
}

void GSReplayTutorial::OnResume(IGame*, unsigned int)
{
    ShowButtons(true);
}

void GSReplayTutorial::Update(IGame* game, unsigned int dt)
{
    GameState::Update(game, dt);
    // The HUD is updated before TakeClick reads the buttons in the same frame.
    if (HUD* hud = HUD::s_instance)
        hud->Update(dt);
    if (HUD::TakeClick(m_yesButton))
    {
        // Popping deletes this state: the tutorial is kept aside first.
        Tutorial* tutorial = m_tutorial;
        if (tutorial)
            tutorial->Reset();
        game->PopState();
        // This is called after popping, through the manager's instance rather than through the
        // deleted state.
        AchievementsManager::GetInstance()->CheckJourneymanFisher();
        return;
    }
    if (HUD::TakeClick(m_noButton))
    {
        // Marked complete so the tutorial is not started again; the tutorial object itself is left
        // as it is.
        ProgressData::GetInstance()->SetTutorialComplete(true);
        game->PopState();
        AchievementsManager::GetInstance()->CheckJourneymanFisher();
    }
}

void GSReplayTutorial::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->beginScene();
    driver->clearBuffers(3);
    // The play world is drawn first so the panel stands over it.
    PlayOverlay::RenderWorld(game);
    driver->beginScene2D();
    ASprite* panel = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kInterfaceSprite);
    int width = 0;
    int height = 0;
    // The panel frame's width sets the question's page width: a frame 300 wide gives a 276-pixel
    // page (300 - 24).
    HUDSupport::FrameSize(panel, kPanelFrame, width, height);
    if (panel)
        panel->PaintFrame(kPanelFrame, 240, 160, ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_VCENTER, 0, 0, 0, 255, 0,
                          100, 100, 0, 0);
    if (CFont* font = game->GetFont(kMenuFont))
        font->DrawPage(game->GetString(kQuestionString), 240, 60, width - kPanelMargin,
                       ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_TOP, false, 255);
    if (HUD* hud = HUD::s_instance)
        hud->Render();
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}
