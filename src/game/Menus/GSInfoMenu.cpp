/*
 * Runs the information menu over the animated 3D menu scene, with three animated buttons for help,
 * about and an external link, plus a back button. OnEnter builds the buttons and starts their
 * entry animation. Update advances that animation and the scene, then acts on at most one click
 * per frame. OnSuspend and OnResume hide and show the buttons and the scene while a pushed screen
 * is on top, and restart the animation on return; OnExit removes the buttons.
 */
#include "Menus/GSInfoMenu.h"

#include "CFont.h"
#include "CVavorivo.h"
#include "HUD/HUDSupport.h"
#include "IVideoDriver.h"
#include "Menus/GSAbout.h"
#include "Menus/GSHelp.h"
#include "Menus/MenuDrawing.h"
#include "Menus/MenuScreen.h"
#include "Menus/MenuServices.h"

namespace
{
const int kButtonFont = 5;
const int kTitleFont = 7;
const int kTitleString = 235;
const int kButtonSound = 37;
const int kMenuMusic = 33;
// The message and the button of the alert when the game page cannot be opened.
const int kLinkFailMessage = 695;
const int kLinkFailButton = 696;
const float kLinkTimeout = 30.0f;
// Label string ids of the animated buttons, in the order of the BUTTON_ values: help, about, link.
const int kLabels[GSInfoMenu::kAnimatedButtons] = {5, 6, 7};
} // namespace

GSInfoMenu::GSInfoMenu() : GameState("GSInfoMenu"), m_buttons{} {}

void GSInfoMenu::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    MenuScreen::ShowMenuScene(true);
    const MenuScreen::ButtonFrames frames = MenuScreen::MenuButtonFrames(game);
    CFont* font = MenuScreen::Font(game, kButtonFont);
    for (int i = 0; i < kAnimatedButtons; ++i)
    {
        // The buttons stack down from y 84, each spaced by the frame height plus 5; each rect is
        // pressedHeight tall.
        const int top = 84 + i * (5 + frames.height);
        m_buttons[i] =
            HUD::s_instance->AddButton(irr::core::rect<int>(140, top, 140 + frames.width, top + frames.pressedHeight),
                                       frames.sprite, 0, 1, kButtonSound, kLabels[i], font, 0, 0, 255, 0, 0);
    }
    // Back is added after the loop, so it lies outside the first kAnimatedButtons entries that get
    // animated.
    m_buttons[BUTTON_BACK] = HUD::s_instance->AddBackButton(irr::core::position2di(10, 270));
    MenuServices::InitButtonsAnim(kAnimatedButtons, m_buttons);
}

void GSInfoMenu::Update(IGame* game, unsigned int elapsedMs)
{
    GameState::Update(game, elapsedMs);
    game->PlayMusic(kMenuMusic, true);
    MenuServices::UpdateButtons(kAnimatedButtons, m_buttons);
    HUD::s_instance->Update(elapsedMs);
    MenuScreen::AnimateMenuScene(elapsedMs, true);

    // Pushing or popping ends this update.
    if (HUD::TakeClick(m_buttons[BUTTON_HELP]))
        game->PushState(new GSHelp());
    else if (HUD::TakeClick(m_buttons[BUTTON_ABOUT]))
        game->PushState(new GSAbout());
    else if (HUD::TakeClick(m_buttons[BUTTON_LINK]))
        game->OpenTwitter(game->GetString(kLinkFailMessage), game->GetString(kLinkFailButton), kLinkTimeout);
    else if (HUD::TakeClick(m_buttons[BUTTON_BACK]))
        game->PopState();
}

void GSInfoMenu::Render(IGame* game)
{
    if (!MenuScreen::BeginFrame(game, 0.5f, 0.2f, 0.8f))
        return;
    if (CFont* title = MenuScreen::Font(game, kTitleFont))
        title->DrawString(MenuDrawing::UpperString(game, kTitleString), 240, 20, 0x10, 255, 0, 100, 100, false, false);
    MenuServices::ButtonsAnimationRender(kAnimatedButtons, m_buttons);
    HUD::s_instance->Render();
    MenuScreen::EndFrame();
}

// While another screen is pushed on top, every button, back included, is hidden and the menu scene
// turned off.
void GSInfoMenu::OnSuspend(IGame*, unsigned int)
{
    for (HUD::Button* button : m_buttons)
        HUD::SetShown(button, false);
    MenuScreen::ShowMenuScene(false);
}

void GSInfoMenu::OnResume(IGame*, unsigned int)
{
    for (HUD::Button* button : m_buttons)
        HUD::SetShown(button, true);
    MenuScreen::ShowMenuScene(true);
    // Restarting the animation makes the buttons enter again on return.
    MenuServices::InitButtonsAnim(kAnimatedButtons, m_buttons);
}

void GSInfoMenu::OnExit(IGame*)
{
    // Removes all BUTTON_COUNT buttons, back included.
    MenuScreen::RemoveButtons(m_buttons, BUTTON_COUNT);
    MenuScreen::ShowMenuScene(false);
}
