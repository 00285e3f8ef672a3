/*
 * Shows the confirmation for erasing all progress over the animated 3D menu background, with two
 * buttons that appear with the menu's button animation. Each update steps the buttons, the HUD,
 * the menu scene, the music and the reflection patch, then acts on at most one click. Erase resets
 * the progress through EraseProgress and pops the state; cancel only pops it. Suspending hides the
 * buttons, and resuming shows them again and restarts their animation. Exiting removes them from
 * the HUD.
 */
#include "Menus/GSNewGameEraseData.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "HUD/HUDSupport.h"
#include "IVideoDriver.h"
#include "CVavorivo.h"
#include "Menus/MenuScreen.h"
#include "Menus/MenuServices.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"
#include "Rendering/VertexPatch.h"

#include <cstdio>

namespace
{
const int kInterfaceSprite = 110;
const int kPanelFrame = 86;
const int kFont = 3;
const int kButtonFont = 5;
const int kWarningString = 11;
const int kEraseString = 39;
const int kCancelString = 40;
const int kEraseSound = 37;
const int kCancelSound = 35;
} // namespace

GSNewGameEraseData::GSNewGameEraseData() : GameState("GSNewGameEraseData"), m_buttons{} {}

void GSNewGameEraseData::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    game->SetFontNeeded(kFont, true);
    game->RefreshFonts();
    game->RefreshSprites();

    const MenuScreen::ButtonFrames frames = MenuScreen::MenuButtonFrames(game);
    // Both buttons use the menu button frames, and x puts their middle at 240. The cancel button
    // starts 5 pixels below the erase button's frame height (143 + height + 5).
    const int x = 240 - frames.width / 2;
    const int cancelTop = 148 + frames.height;
    CFont* font = MenuScreen::Font(game, kButtonFont);
    HUD* hud = HUD::s_instance;
    m_buttons[BUTTON_ERASE] = hud->AddButton(irr::core::rect<int>(x, 143, x + frames.width, 143 + frames.pressedHeight),
                                             frames.sprite, 0, 1, kEraseSound, kEraseString, font, 0, 0, 255, 0, 0);
    m_buttons[BUTTON_CANCEL] =
        hud->AddButton(irr::core::rect<int>(x, cancelTop, x + frames.width, cancelTop + frames.pressedHeight),
                       frames.sprite, 0, 1, kEraseSound, kCancelString, font, 0, 0, 255, 0, 0);
    // Both buttons press with the erase sound, but only cancel releases with its own sound.
    m_buttons[BUTTON_CANCEL]->m_releaseSound = kCancelSound;
    MenuServices::InitButtonsAnim(BUTTON_COUNT, m_buttons);
}

bool GSNewGameEraseData::EraseProgress()
{
    ProgressData* progress = ProgressData::GetInstance();
    // The new-game request is set before the reset. The live well is emptied even when writing
    // fails, so memory holds a new game whatever ResetProgress returns.
    progress->m_newGameRequested = 1;
    const bool written = progress->ResetProgress();
    Livewell::GetInstance()->ResetValues();
    return written;
}

void GSNewGameEraseData::Update(IGame* game, unsigned int elapsedMs)
{
    GameState::Update(game, elapsedMs);
    MenuServices::UpdateButtons(BUTTON_COUNT, m_buttons);
    HUD::s_instance->Update(elapsedMs);
    MenuScreen::AnimateMenuScene(elapsedMs, true);
    game->PlayMusic(true);
    if (MenuServices::m_reflectionPatch)
        MenuServices::m_reflectionPatch->Update(elapsedMs);

    // Clicks are taken after the HUD update. Erase is tested first, so at most one button acts per
    // frame, and nothing runs after PopState.
    if (HUD::TakeClick(m_buttons[BUTTON_ERASE]))
    {
        // The screen goes either way; what is in memory is a new game even when a file failed.
        if (!EraseProgress())
            std::printf("GSNewGameEraseData: the erased progress could not be saved\n");
        game->PopState();
    }
    else if (HUD::TakeClick(m_buttons[BUTTON_CANCEL]))
    {
        game->PopState();
    }
}

void GSNewGameEraseData::Render(IGame* game)
{
    // A frame that the menu screen does not begin is not drawn at all.
    if (!MenuScreen::BeginFrame(game, 0.5f, 0.2f, 0.8f))
        return;
    if (ASprite* panel = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kInterfaceSprite))
        panel->PaintFrame(kPanelFrame, 240, 160, 0x14, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    if (CFont* font = MenuScreen::Font(game, kFont))
    {
        // Negative spacing tightens the warning, which is wrapped to a width of 240 around x 240.
        font->SetCharSpacing(-2);
        font->SetLineSpacing(-1);
        font->DrawPage(game->GetString(kWarningString), 240, 80, 240, 0x10, false, 255);
    }
    MenuServices::ButtonsAnimationRender(BUTTON_COUNT, m_buttons);
    HUD::s_instance->Render();
    MenuScreen::EndFrame();
}

void GSNewGameEraseData::OnSuspend(IGame*, unsigned int)
{
    for (HUD::Button* button : m_buttons)
        HUD::SetShown(button, false);
}

void GSNewGameEraseData::OnResume(IGame*, unsigned int)
{
    for (HUD::Button* button : m_buttons)
        HUD::SetShown(button, true);
    MenuServices::InitButtonsAnim(BUTTON_COUNT, m_buttons);
}

void GSNewGameEraseData::OnExit(IGame*)
{
    MenuScreen::RemoveButtons(m_buttons, BUTTON_COUNT);
}
